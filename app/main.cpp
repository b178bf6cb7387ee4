// The loopline binary: parse the command line, then let the engine run the game's scenes.

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/CompositionRoot.h"
#include "app/EditorScene.h"
#include "app/LevelTools.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace {

// Whether a window can be shown: an X or Wayland display, or a video driver chosen on purpose
// (SDL_VIDEODRIVER, as tests choose the dummy one). Without any, SDL would fall back to a driver
// that draws nowhere and the game would run unseen.
bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed output pipe (`loopline --help | head -1`) ends nothing
  engine::ParsedCommandLine parsed = engine::CommandLine::Parse(argc, argv);
  if (!parsed.ok()) {
    engine::Log::Error(parsed.error);
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(engine::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::puts("loopline " LOOPLINE_VERSION);
    return 0;
  }
  if (parsed.options.checkContent) return app::CheckContent() ? 0 : 1;
  if (parsed.options.numbers) return app::RunNumbers(parsed.options);
  if (!parsed.options.importImage.empty()) return app::RunImageImport(parsed.options);
  if (!app::CheckRequiredContent()) return 1;  // content nothing can stand in for is broken
  if (const int status = app::CheckLevelChoice(parsed.options); status != 0) return status;
  if (!parsed.options.headless && !DisplayAvailable()) {
    std::fputs("no display: set DISPLAY or use --headless\n", stderr);
    return 1;
  }
  if (parsed.options.editor && !parsed.options.size)  // the editor wants room beside the field
    parsed.options.size = engine::WindowSize{app::kEditorWidth, app::kEditorHeight};

  engine::Engine engine(parsed.options);
  return engine.Run(app::CompositionRoot(parsed.options));
}
