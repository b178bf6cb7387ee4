// The application events as the real frame loop raises them from the window: minimising and
// restoring the window pause and resume, losing focus is a focus loss, and closing it (SDL's quit)
// ends the run with one quit, raised while the scene still exists. The save triggers hang on these.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/DisplayScope.h"
#include "app/TempFolder.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace {

using Trace = std::vector<std::string>;

// Writes down every application event; on its third frame it sends the window the events a user
// makes by minimising and restoring it, clicking elsewhere, and closing it.
class Probe : public engine::Component {
 public:
  explicit Probe(Trace* trace) : _trace(trace) {}
  int updates = 0;

 protected:
  void Start() override {
    auto* application = scene().Get<engine::Application>();
    if (!application) return;
    application->onPause.Subscribe([this](bool paused) { _trace->push_back(paused ? "pause" : "resume"); });
    application->onFocus.Subscribe([this](bool focused) {
      // A window manager may hand focus over at start, and minimising may lose focus on its own
      // before the focus-loss event arrives: one loss in a row is what counts.
      if (!focused && (_trace->empty() || _trace->back() != "focus lost")) _trace->push_back("focus lost");
    });
    application->onQuit.Subscribe([this] { _trace->push_back("quit, scene alive"); });
  }
  void Update() override {
    if (++_frames != 3) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    const Uint32 id = window ? SDL_GetWindowID(window) : 0;
    for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_LOST}) {
      SDL_Event event{};
      event.type = SDL_WINDOWEVENT;
      event.window.windowID = id;
      event.window.event = what;
      SDL_PushEvent(&event);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }

 private:
  Trace* _trace;
  int _frames = 0;
};

TEST(EngineEvents, MinimiseFocusLossAndCloseRaiseTheApplicationEvents) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  const test_support::DisplayScope display;
  TempFolder folder;
  engine::LogCapture quiet;
  engine::Options options;
  options.frames = 600;  // the close ends the run long before
  options.dataDir = folder.path().string();
  options.seed = 1;
  Trace trace;
  engine::Engine engine(options);
  const int status = engine.Run([&trace](engine::Scene& scene, int) {
    scene.CreateObject("Probe")->AddComponent<Probe>(&trace);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(trace, (Trace{"pause", "resume", "focus lost", "quit, scene alive"}));
}

}  // namespace
