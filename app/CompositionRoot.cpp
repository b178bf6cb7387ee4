#include "app/CompositionRoot.h"

#include "app/DemoScene.h"

namespace app {

engine::Scene::Builder CompositionRoot(const engine::Options& options) {
  return [options](engine::Scene& scene, int /*sceneIndex*/) { BuildDemoScene(scene, options); };
}

bool CheckContent() { return true; }

}  // namespace app
