// The web build's program. The page (loopline-page.js) has already mounted the data folder in
// IndexedDB and loaded it, packaged the assets and the font, and turned its URL parameters into
// these arguments; here the engine runs one frame per animation frame of the browser. When the
// run ends (or the page is closing) the engine shuts down as the desktop's does, and the page is
// told the exit status.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "app/CompositionRoot.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float kFirstFrameSeconds = 1.f / 60.f;  // the first frame has no previous one to measure from

std::unique_ptr<engine::Engine> gEngine;
double gLastFrameMs = 0.0;
long gFrames = 0;  // frames drawn; the page and the browser test read the count
bool gEnded = false;

// What the page (loopline-page.js) is told: the run's exit status, and each frame drawn.
EM_JS(void, TellPage, (int status), {
  if (Module.looplineEnded) Module.looplineEnded(status);
});
EM_JS(void, TellPageFrame, (int frames), {
  Module.looplineFrames = frames;
  if (frames === 1 && Module.looplineFirstFrame) Module.looplineFirstFrame();
});

void Finish() {
  if (!gEngine || gEnded) return;
  gEnded = true;
  TellPage(gEngine->End());
}

EM_BOOL OnAnimationFrame(double nowMs, void*) {
  if (gEnded) return EM_FALSE;
  const float dt = gLastFrameMs > 0.0 ? static_cast<float>((nowMs - gLastFrameMs) / 1000.0) : kFirstFrameSeconds;
  gLastFrameMs = nowMs;
  const bool running = gEngine->Step(dt);
  TellPageFrame(static_cast<int>(++gFrames));
  if (running) return EM_TRUE;
  Finish();
  return EM_FALSE;
}

}  // namespace

// The page calls this on pagehide: closing the tab is a quit, so the game saves as it does on the
// desktop, and the page writes the data folder back to IndexedDB right after.
extern "C" EMSCRIPTEN_KEEPALIVE void loopline_page_hide() {
  if (!gEngine || gEnded) return;
  gEngine->Quit();
  Finish();
}

// The page calls this when the tab goes to the background: the browser sends no animation frames
// then, so the frame that handles the pause (and saves) is run at once.
extern "C" EMSCRIPTEN_KEEPALIVE void loopline_step_now() {
  if (!gEngine || gEnded) return;
  if (!gEngine->Step(0.f)) Finish();
}

int main(int argc, char** argv) {
  engine::ParsedCommandLine parsed = engine::CommandLine::Parse(argc, argv);
  if (!parsed.ok()) {
    engine::Log::Error(parsed.error);
    TellPage(2);
    return 2;
  }
  if (!app::CheckRequiredContent()) {
    TellPage(1);
    return 1;
  }
  gEngine = std::make_unique<engine::Engine>(parsed.options);
  if (!gEngine->Begin(app::CompositionRoot(parsed.options))) {
    gEnded = true;
    TellPage(gEngine->exitStatus());
    return gEngine->exitStatus();
  }
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return 0;
}
