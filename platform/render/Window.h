#pragma once
// The desktop window and its OpenGL 3.3 core context, made with SDL2 and loaded with libepoxy.
// The frame loop owns one: Open() it, PollEvents() each frame into its own handler, draw with the
// Renderer, Swap(). Window pixels (what input and the interface use) and drawable pixels (what GL
// draws into) differ on high-DPI screens; both are reported. Headless runs never make one.

#include <functional>
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Window {
 public:
  static constexpr int kDefaultWidth = 540;   // portrait phone proportions, 9:16
  static constexpr int kDefaultHeight = 960;

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens a resizable window with a GL 3.3 core context; on failure returns false and error()
  // says why in one line.
  bool Open(int width = kDefaultWidth, int height = kDefaultHeight, const std::string& title = "Loopline");
  void Close();
  bool isOpen() const { return _window != nullptr; }
  const std::string& error() const { return _error; }

  // Hands every pending SDL event to `handler` (quit, resize, touch, keys, focus).
  void PollEvents(const std::function<void(const SDL_Event&)>& handler);
  void Swap();
  // Waits for the display between frames (true) or not; returns false when the driver refuses.
  bool SetVsync(bool on);

  glm::ivec2 size() const;          // window pixels (input, interface)
  glm::ivec2 drawableSize() const;  // GL pixels
  float pixelRatio() const;         // drawable ÷ window, 2 on a typical high-DPI screen
  bool IsMinimized() const;
  SDL_Window* sdlWindow() const { return _window; }

 private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;  // SDL_GLContext
  bool _ownsVideo = false;
  std::string _error;
};

}  // namespace engine
