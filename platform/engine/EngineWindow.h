#pragma once
// The windowed half of the frame loop: the SDL window (on the web, the page's canvas), the renderer
// that draws into it, and the translation of SDL's or the browser's events into the few the engine
// cares about (pointer, keys, size, focus, background, quit). Mouse and touch both arrive as the
// primary pointer; the right mouse button is the secondary one. Headless runs have none.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Renderer;
class Scene;
class WebCanvas;
class Window;
struct UiDrawList;

struct WindowEvent {
  enum class Type {
    PointerDown, PointerUp, PointerMove, SecondaryDown, SecondaryUp, KeyDown, KeyUp, Resized,
    FocusLost, FocusGained, Background, Foreground, Quit
  };
  Type type = Type::Quit;
  glm::vec2 position{0.f};  // window pixels of pointer events; the new size of Resized
  std::string key;          // lower-case key name of key events ("space", "a", "capslock")
};

class EngineWindow {
 public:
  EngineWindow();
  ~EngineWindow();

  // Opens the window and prepares the renderer; false after logging the reason.
  bool Open(int width, int height, const std::string& title);
  void PollEvents(const std::function<void(const WindowEvent&)>& handler);
  void Draw(Scene& scene, const UiDrawList& ui);
  void Present();
  bool SaveScreenshot(const std::string& path);
  bool minimized() const;
  // Draw calls and triangles (every pass) of the last frame drawn.
  int drawCalls() const;
  std::int64_t triangles() const;
  glm::ivec2 size() const;

 private:
#ifdef __EMSCRIPTEN__
  std::unique_ptr<WebCanvas> _canvas;  // the page's canvas (platform/web)
#else
  std::unique_ptr<Window> _window;
#endif
  std::unique_ptr<Renderer> _renderer;
};

}  // namespace engine
