#pragma once
// A window with its GL context and an initialised renderer, for tests that draw: the display
// scope, the window and the renderer, torn down in the right order. Call SkipReason() first and
// skip where there is no display.

#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/DisplayScope.h"

namespace test_support {

class RenderWindow {
 public:
  // False with the reason in error().
  bool Open(int width, int height) {
    if (!window.Open(width, height, "render test")) {
      _error = window.error();
      return false;
    }
    return renderer.Initialize(_error);
  }
  const std::string& error() const { return _error; }

 private:
  DisplayScope _display;  // declared first: undone last

 public:
  engine::Window window;
  engine::Renderer renderer;

 private:
  std::string _error;
};

}  // namespace test_support
