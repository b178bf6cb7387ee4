#include "app/CompositionRoot.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/BalanceTargets.h"
#include "app/BezierScene.h"
#include "app/EditorScene.h"
#include "app/GameScene.h"
#include "game/editor/ReturnToEditor.h"
#include "platform/core/GameObject.h"
#include "platform/app/TextResources.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"
#include "platform/text/Font.h"

namespace app {

engine::Scene::Builder CompositionRoot(const engine::Options& options) {
  // The editor's Play turns this run into a game on the layout it saved, from the next scene load
  // on; Escape in that game turns it back into the editor on the same layout.
  auto current = std::make_shared<engine::Options>(options);
  auto fromEditor = std::make_shared<bool>(false);
  return [current, fromEditor](engine::Scene& scene, int /*sceneIndex*/) {
    if (current->editor) {
      BuildEditorScene(scene, *current, [current, fromEditor, &scene](const std::string& levelName) {
        current->editor = false;
        current->level = levelName;
        *fromEditor = true;
        scene.LoadScene(scene.sceneIndex());
      });
      return;
    }
    if (current->scene == "bezier-tracks") return BuildBezierScene(scene, *current);
    BuildGameScene(scene, *current);
    if (*fromEditor)
      scene.CreateObject("Return To Editor")->AddComponent<game::ReturnToEditor>()->onReturn = [current, &scene] {
        current->editor = true;
        scene.LoadScene(scene.sceneIndex());
      };
  };
}

namespace {

// The designer's targets are read by scripts/balance, not by the game, so no code the game runs
// would link a registration beside their loader; the binary's content check registers them here.
const bool kBalanceTargetsRegistered = engine::ContentRegistry::Add<&BalanceTargets::Load>(BalanceTargets::kFile);

// A font chosen with LOOPLINE_FONT is content the player picked: when it cannot be used, the run
// stops with its line instead of showing no text. Without a choice the game looks for the
// system's fonts and, finding none, draws shapes without text. Returns the faults (0 or 1).
std::size_t CheckChosenFont() {
  if (engine::Font::ChosenPath().empty()) return 0;
  std::string error;
  if (engine::Font::Default(error)) return 0;
  engine::Log::Error(error);
  return 1;
}

}  // namespace

bool CheckContent() {
  (void)kBalanceTargetsRegistered;
  const engine::TextResources resources;  // the assets folder, LOOPLINE_ASSETS when set
  const std::vector<engine::ContentFault> faults =
      engine::ContentRegistry::CheckAll(engine::ContentRegistry::Loaders(), resources.assetsRoot());
  const std::size_t count = faults.size() + CheckChosenFont();
  if (count > 0) {
    engine::Log::Errorf("content: {} {}", count, count == 1 ? "fault" : "faults");
    return false;
  }
  engine::Log::Info("content: ok");
  return true;
}

bool CheckRequiredContent() {
  const engine::TextResources resources;
  std::vector<engine::ContentFault> faults;
  {
    engine::LogCapture quiet;  // the scene reports the faults that have a default when it loads them
    faults = engine::ContentRegistry::CheckAll(engine::ContentRegistry::Loaders(), resources.assetsRoot(), true);
  }
  bool fatal = false;
  for (const engine::ContentFault& fault : faults) {
    if (!fault.fatal) continue;
    engine::Log::Error(fault.line);
    fatal = true;
  }
  if (CheckChosenFont() > 0) fatal = true;
  return !fatal;
}

}  // namespace app
