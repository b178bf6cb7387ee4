/*
 * Opens one SDL window with an OpenGL context and reports its size in two units. Open() starts
 * from a closed state and goes from video subsystem to window to context to version check; a
 * failure after the window call runs Close(), which leaves the error text alone. The other methods
 * test the window pointer, so before Open() or after Close() they give zeros, false or a ratio of
 * 1.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::Open(int width, int height, const std::string& title) {
  Close();
  _error.clear();
  if (width <= 0 || height <= 0) {
    _error = "window: bad size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  // Close() shuts SDL video down only if this object started it, so another user's video subsystem
  // keeps running.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      _error = std::string("window: cannot start SDL video: ") + SDL_GetError();
      return false;
    }
    _ownsVideo = true;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    _error = std::string("window: cannot open a ") + std::to_string(width) + "x" + std::to_string(height) +
             " OpenGL window: " + SDL_GetError();
    Close();
    return false;
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    _error = std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(_window, _context);
  // epoxy reports 10 × major + minor, so 3.3 reads as 33; the query needs the context made current
  // above.
  if (epoxy_gl_version() < 33) {
    _error = "window: OpenGL " + std::to_string(epoxy_gl_version()) + " is too old, 3.3 is needed";
    Close();
    return false;
  }
  SetVsync(false);
  Log::Infof("window: {}x{} ({}x{} drawable), {}", width, height, drawableSize().x, drawableSize().y,
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void Window::Close() {
  // The context goes before its window, and both before the video subsystem. Nulling the pointers
  // makes a second call harmless, as when the destructor follows Close().
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(_window);
  _context = nullptr;
  _window = nullptr;
  if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  _ownsVideo = false;
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
  SDL_Event event;
  // The queue is drained even with an empty handler.
  while (SDL_PollEvent(&event))
    if (handler) handler(event);
}

void Window::Swap() {
  if (_window) SDL_GL_SwapWindow(_window);
}

bool Window::SetVsync(bool on) { return _window && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  if (_window) SDL_GetWindowSize(_window, &w, &h);
  return {w, h};
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
  return {w, h};
}

float Window::pixelRatio() const {
  const glm::ivec2 window = size(), drawable = drawableSize();
  // A 540-wide window with a 1080-wide drawable gives 2; zero width falls back to 1, avoiding a
  // division by zero.
  return window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.f;
}

bool Window::IsMinimized() const {
  return _window && (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

}  // namespace engine
