#pragma once
// A headless scene for the tool tests: the vein test scene with a wagon object carrying a tool of
// the chosen kind, built by WagonModels with the test configuration, and veins to strike.

#include <memory>

#include "game/train/WagonModels.h"
#include "game/train/WagonsConfig.h"
#include "game/train/Weapon.h"
#include "game/train/WeaponDurabilityBar.h"
#include "platform/core/GameObject.h"
#include "resources/VeinTestScene.h"

namespace weapon_test {

// Tables small enough to reason about: level L has durability 10 × L and strength 2 × L.
inline game::WagonsConfig TestConfig() {
  game::WagonsConfig config;
  config.maxLevel = 8;
  config.levelValues.durability.values = {10, 20, 30, 40, 50, 60, 70, 80};
  config.levelValues.damage.values = {2, 4, 6, 8, 10, 12, 14, 16};
  config.levelColors.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
  config.levelColors.BuildMaterials();
  return config;
}

struct WeaponScene : vein_test::VeinScene {
  std::unique_ptr<game::WagonsConfig> config = std::make_unique<game::WagonsConfig>(TestConfig());

  // A wagon carrying `tool` with the given durability and strength, started (one frame run).
  game::WagonModels::Looks MakeWagon(game::WagonModels::Tool tool = game::WagonModels::Tool::Hammer,
                                     int durability = 5, float strength = 3.f) {
    engine::GameObject* wagon = scene.CreateObject("Wagon");
    game::WagonModels::Looks looks = game::WagonModels::Build(*wagon, tool, *config);
    looks.weapon->SetValues(durability, strength, 1);
    Frame();
    return looks;
  }

  void Frame(float dt = 1.f / 60.f) {
    scene.Update(dt);
    scene.EndFrame();
  }
};

}  // namespace weapon_test
