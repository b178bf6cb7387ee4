#include "app/GameScene.h"

#include <filesystem>

#include "game/playfield/PlayfieldBuilder.h"
#include "game/playfield/TeckTrack.h"
#include "game/services/ADS.h"
#include "game/services/AdsConfig.h"
#include "game/services/HapticsController.h"
#include "platform/app/CommandLine.h"
#include "platform/app/TextResources.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace app {
namespace {

using engine::UiFactory;

std::filesystem::path ConfigPath(engine::Scene& scene, const char* name) {
  const engine::TextResources* resources = scene.Get<engine::TextResources>();
  const std::filesystem::path root = resources ? resources->assetsRoot() : std::filesystem::path("assets");
  return root / "config" / name;
}

void BuildCameraAndSun(engine::Scene& scene) {
  // Looks down at the starting track from the south; the following camera comes later.
  engine::GameObject* camera = scene.CreateObject("Main Camera");
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPosition(glm::vec3(0.f, 19.f, -13.f));
  camera->transform().SetEulerAngles(glm::vec3(56.f, 0.f, 0.f));

  engine::GameObject* sun = scene.CreateObject("Sun");
  sun->AddComponent<engine::Light>();
  sun->transform().SetEulerAngles(glm::vec3(50.f, -35.f, 0.f));
}

// A debug control in the top left corner: its button runs the track's ExpandCircle.
void BuildDebugPanel(engine::Scene& scene, game::TeckTrack& track) {
  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, "Debug Canvas");
  engine::Button* grow = UiFactory::CreateButton(scene, canvas->transform(), "Expand Circle",
                                                 glm::vec4(0.1f, 0.12f, 0.18f, 0.8f));
  grow->gameObject().GetComponent<engine::Image>()->cornerRadius = 28.f;
  UiFactory::RectOf(*grow).Place({0.f, 1.f}, {40.f, -40.f}, {300.f, 110.f});
  engine::Text* caption = UiFactory::CreateText(scene, grow->transform(), "Caption", "Expand", 48.f);
  UiFactory::RectOf(*caption).Stretch();
  engine::ObjectId trackId = track.gameObject().id();
  grow->onClick.Subscribe([&scene, trackId] {
    if (engine::GameObject* object = scene.Find(trackId))
      if (auto* t = object->GetComponent<game::TeckTrack>()) t->ExpandCircle();
  });
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const engine::Options& options) {
  const game::PlayfieldSettings settings = game::PlayfieldSettings::Load(ConfigPath(scene, "playfield.json"));
  // --debug or the settings' debugLines: either turns the debug lines and cell labels on.
  const game::Playfield playfield = game::BuildPlayfield(scene, settings, options.debug);
  BuildCameraAndSun(scene);

  engine::GameObject* services = scene.CreateObject("Services");
  auto* ads = services->AddComponent<game::ADS>(game::AdsConfig::Load(ConfigPath(scene, "ads.json")));
  game::TeckTrack* track = playfield.track;
  ads->trackExpands = [track] { return track->expands; };

  if (!game::HapticsController::instance) {
    engine::GameObject* haptics = scene.CreateObject("Haptics");
    haptics->AddComponent<game::HapticsController>();
  }

  BuildDebugPanel(scene, *track);
}

}  // namespace app
