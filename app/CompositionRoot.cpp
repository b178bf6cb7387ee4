#include "app/CompositionRoot.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/BezierScene.h"
#include "app/EditorScene.h"
#include "app/GameScene.h"
#include "game/editor/ReturnToEditor.h"
#include "platform/core/GameObject.h"
#include "platform/app/TextResources.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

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

bool CheckContent() {
  const engine::TextResources resources;  // the assets folder, LOOPLINE_ASSETS when set
  const std::vector<engine::ContentFault> faults =
      engine::ContentRegistry::CheckAll(engine::ContentRegistry::Loaders(), resources.assetsRoot());
  if (!faults.empty()) {
    engine::Log::Errorf("content: {} {}", faults.size(), faults.size() == 1 ? "fault" : "faults");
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
  return !fatal;
}

}  // namespace app
