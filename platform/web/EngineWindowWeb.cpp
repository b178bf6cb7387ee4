// EngineWindow on the web: the page's canvas (WebCanvas) in place of the SDL window. The browser
// shows a frame when the animation-frame callback returns, so Present has nothing to do.
#include "platform/engine/EngineWindow.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/web/WebCanvas.h"

namespace engine {

EngineWindow::EngineWindow() = default;
EngineWindow::~EngineWindow() {
  _renderer.reset();  // GL objects go while the context still exists
  _canvas.reset();
}

bool EngineWindow::Open(int, int, const std::string&) {
  _canvas = std::make_unique<WebCanvas>();
  std::string error;
  if (!_canvas->Open(error)) {
    Log::Error(error);
    return false;
  }
  _renderer = std::make_unique<Renderer>();
  if (!_renderer->Initialize(error)) {
    Log::Error(error);
    return false;
  }
  Log::Infof("window: {}x{} canvas ({}x{} drawable)", _canvas->size().x, _canvas->size().y,
             _canvas->drawableSize().x, _canvas->drawableSize().y);
  return true;
}

void EngineWindow::PollEvents(const std::function<void(const WindowEvent&)>& handler) {
  _canvas->PollEvents(handler);
}

void EngineWindow::Draw(Scene& scene, const UiDrawList& ui) {
  _renderer->Render(scene, _canvas->size(), _canvas->drawableSize(), &ui);
}

void EngineWindow::Present() {}

bool EngineWindow::SaveScreenshot(const std::string& path) { return _renderer->SaveScreenshot(path); }

int EngineWindow::drawCalls() const { return _renderer->stats().drawCalls; }

std::int64_t EngineWindow::triangles() const {
  return _renderer->stats().triangles + _renderer->stats().shadowTriangles;
}

bool EngineWindow::minimized() const { return _canvas->hidden(); }

glm::ivec2 EngineWindow::size() const { return _canvas->size(); }

}  // namespace engine
