/*
 * Translates SDL events into WindowEvents and forwards drawing, screenshots and statistics to the
 * renderer, presentation and size queries to the window. Open has to succeed before the other
 * calls, because they use both objects without checking for null. A frame is a Draw, which renders
 * the scene with the interface list, followed by Present, which swaps the result onto the screen.
 */
#include "platform/engine/EngineWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

// SDL names keys "Space", "A", "CapsLock"; the engine uses "space", "a", "capslock".
std::string KeyName(SDL_Keycode key) {
  // SDL gives an empty string for a key it has no name for, so such a key still reaches the
  // handler, with an empty name. "Left Shift" becomes "leftshift".
  std::string name = SDL_GetKeyName(key);
  std::erase(name, ' ');
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes of
  // a non-ASCII key name could be.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

}  // namespace

EngineWindow::EngineWindow() = default;
EngineWindow::~EngineWindow() {
  _renderer.reset();  // GL objects go while the context still exists
  _window.reset();
}

bool EngineWindow::Open(int width, int height, const std::string& title) {
  _window = std::make_unique<Window>();
  if (!_window->Open(width, height, title)) {
    Log::Error(_window->error());
    return false;
  }
  // The renderer comes second because its GL objects need the context that the opened window
  // brings.
  _renderer = std::make_unique<Renderer>();
  std::string error;
  if (!_renderer->Initialize(error)) {
    Log::Error(error);
    return false;
  }
  return true;
}

void EngineWindow::PollEvents(const std::function<void(const WindowEvent&)>& handler) {
  // Within this lambda, break leads on to the handler call at the end, while return drops the SDL
  // event, so the handler runs at most once per event.
  _window->PollEvents([&handler](const SDL_Event& e) {
    WindowEvent event;
    switch (e.type) {
      case SDL_QUIT: event.type = WindowEvent::Type::Quit; break;
      case SDL_APP_WILLENTERBACKGROUND: event.type = WindowEvent::Type::Background; break;
      case SDL_APP_DIDENTERFOREGROUND: event.type = WindowEvent::Type::Foreground; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_RIGHT) {
          event.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::SecondaryDown : WindowEvent::Type::SecondaryUp;
          event.position = glm::vec2(e.button.x, e.button.y);
          break;
        }
        if (e.button.button != SDL_BUTTON_LEFT) return;  // touches arrive as the left button too
        event.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
        event.position = glm::vec2(e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        event.type = WindowEvent::Type::PointerMove;
        event.position = glm::vec2(e.motion.x, e.motion.y);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key gives one KeyDown and then one KeyUp.
        if (e.key.repeat) return;
        event.type = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
        event.key = KeyName(e.key.keysym.sym);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            event.type = WindowEvent::Type::Resized;
            event.position = glm::vec2(e.window.data1, e.window.data2);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST: event.type = WindowEvent::Type::FocusLost; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: event.type = WindowEvent::Type::FocusGained; break;
          case SDL_WINDOWEVENT_MINIMIZED: event.type = WindowEvent::Type::Background; break;
          // SDL also sends this when a maximized window returns to normal size, so a Foreground
          // can come without a Background before it.
          case SDL_WINDOWEVENT_RESTORED: event.type = WindowEvent::Type::Foreground; break;
          default: return;
        }
        break;
      default: return;
    }
    handler(event);
  });
}

void EngineWindow::Draw(Scene& scene, const UiDrawList& ui) { _renderer->Render(scene, *_window, &ui); }

void EngineWindow::Present() { _window->Swap(); }

bool EngineWindow::SaveScreenshot(const std::string& path) { return _renderer->SaveScreenshot(path); }

int EngineWindow::drawCalls() const { return _renderer->stats().drawCalls; }

std::int64_t EngineWindow::triangles() const {
  return _renderer->stats().triangles + _renderer->stats().shadowTriangles;
}

bool EngineWindow::minimized() const { return _window->IsMinimized(); }

glm::ivec2 EngineWindow::size() const { return _window->size(); }

}  // namespace engine
