#include "app/CompositionRoot.h"

#include "app/GameScene.h"
#include "game/playfield/PlayfieldSettings.h"
#include "game/services/AdsConfig.h"
#include "platform/app/TextResources.h"
#include "platform/core/Log.h"

namespace app {

engine::Scene::Builder CompositionRoot(const engine::Options& options) {
  return [options](engine::Scene& scene, int /*sceneIndex*/) { BuildGameScene(scene, options); };
}

bool CheckContent() {
  // Each loader logs one error line per problem it finds; a clean run logs none.
  std::vector<std::string> errors;
  {
    engine::LogCapture capture;
    const engine::TextResources resources;
    game::PlayfieldSettings::Load(resources.assetsRoot() / "config" / "playfield.json");
    game::AdsConfig::Load(resources.assetsRoot() / "config" / "ads.json");
    errors = capture.errors();
  }
  for (const std::string& error : errors) engine::Log::Error(error);
  if (errors.empty()) engine::Log::Info("content: ok");
  return errors.empty();
}

}  // namespace app
