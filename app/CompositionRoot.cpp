#include "app/CompositionRoot.h"

#include <algorithm>

#include "app/BezierScene.h"
#include "app/GameScene.h"
#include "platform/app/TextResources.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

namespace app {

engine::Scene::Builder CompositionRoot(const engine::Options& options) {
  return [options](engine::Scene& scene, int /*sceneIndex*/) {
    if (options.scene == "bezier-tracks")
      BuildBezierScene(scene, options);
    else
      BuildGameScene(scene, options);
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
