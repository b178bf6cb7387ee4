// The loopline binary: parse the command line, then let the engine run the game's scenes.

#include <csignal>
#include <cstdio>

#include "app/CompositionRoot.h"
#include "app/EditorScene.h"
#include "app/LevelTools.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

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
  if (parsed.options.checkContent) return app::CheckContent() ? 0 : 1;
  if (parsed.options.numbers) return app::RunNumbers(parsed.options);
  if (!parsed.options.importImage.empty()) return app::RunImageImport(parsed.options);
  if (!app::CheckRequiredContent()) return 1;  // content nothing can stand in for is broken
  if (const int status = app::CheckLevelChoice(parsed.options); status != 0) return status;
  if (parsed.options.editor && !parsed.options.size)  // the editor wants room beside the field
    parsed.options.size = engine::WindowSize{app::kEditorWidth, app::kEditorHeight};

  engine::Engine engine(parsed.options);
  return engine.Run(app::CompositionRoot(parsed.options));
}
