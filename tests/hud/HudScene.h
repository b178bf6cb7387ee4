#pragma once
// A headless interface scene for the HUD's widgets: a canvas, the interface pass and a camera,
// stepped frame by frame at the headless frame time.

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/ShippedStrings.h"
#include "ui/UiTestScene.h"

namespace hud_test {

struct HudScene : uitest::UiTestScene {
  engine::Camera* camera = nullptr;

  HudScene() {
    test_support::UseShippedStrings();
    engine::GameObject* eye = scene.CreateObject("Main Camera");
    camera = eye->AddComponent<engine::Camera>();
    eye->transform().SetPosition({0.f, 20.f, -15.f});
    eye->transform().SetEulerAngles({50.f, 0.f, 0.f});
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames covering at least `seconds` of game time.
  void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }
};

}  // namespace hud_test
