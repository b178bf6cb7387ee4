#pragma once
// The page's canvas as the game's window on the web: it makes the WebGL 2 context, keeps the
// drawing buffer at the canvas's CSS size times the device pixel ratio (sharp on a phone), and turns
// the browser's touch, mouse, keyboard, focus and page-visibility callbacks into the WindowEvents
// the frame loop polls. EngineWindow's web form owns one; the desktop uses the SDL Window instead.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/EngineWindow.h"

namespace engine {

class WebCanvas {
 public:
  static constexpr const char* kSelector = "#canvas";  // the page's canvas element

  WebCanvas() = default;
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Makes the WebGL 2 context and registers the callbacks; false with a one-line `error`.
  bool Open(std::string& error);
  // Hands the events queued since the last call to `handler`, a size change first.
  void PollEvents(const std::function<void(const WindowEvent&)>& handler);

  glm::ivec2 size() const { return _size; }          // CSS pixels: input and the interface
  glm::ivec2 drawableSize() const { return _drawable; }  // WebGL pixels
  bool hidden() const;                               // the tab is in the background

 private:
  friend struct CanvasCallbacks;  // the browser's callbacks (WebCanvas.cpp) queue events here

  bool UpdateSize();  // true when the size changed

  int _context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE; 0: none
  glm::ivec2 _size{0}, _drawable{0};
  std::vector<WindowEvent> _queue;
  int _primaryTouch = -1;  // the touch that acts as the pointer; -1: none held
  bool _mouseDown = false;
  glm::vec2 _lastPointer{0.f};
};

}  // namespace engine
