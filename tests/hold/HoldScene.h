#pragma once
// A headless scene with one hold car (away from the origin, so local and world differ), the parts'
// parent a little above it, plain parts made on demand and a parts pool for loading. It records
// the hold's two events.

#include <vector>

#include <glm/vec3.hpp>

#include "game/collection/Ladle.h"
#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace hold_test {

inline game::ResourceCollectable* MakePart(engine::Scene& scene, engine::Transform* parent) {
  return scene.CreateObject("Part", parent)->AddComponent<game::ResourceCollectable>();
}

struct HoldScene {
  static constexpr float kFrame = 1.f / 60.f;

  engine::Scene scene;
  game::Ladle* ladle = nullptr;
  engine::Transform* partsParent = nullptr;
  game::ResourceCollectablesPool* pool = nullptr;
  std::vector<int> fills;       // OnCapacityChange, in order
  std::vector<int> capacities;  // OnMaxCapacityChange, in order

  explicit HoldScene(int maxCount = 12) {
    engine::GameObject* car = scene.CreateObject("Hold");
    car->transform().SetPosition({5.f, 0.f, 2.f});
    ladle = car->AddComponent<game::Ladle>();
    partsParent = &scene.CreateObject("Parts", &car->transform())->transform();
    partsParent->SetLocalPosition({0.f, 0.5f, 0.f});
    ladle->_resourcesParent = partsParent;
    ladle->maxCount = maxCount;
    ladle->OnCapacityChange.Subscribe([this](int count) { fills.push_back(count); });
    ladle->OnMaxCapacityChange.Subscribe([this](int count) { capacities.push_back(count); });

    pool = scene.CreateObject("Pool")->AddComponent<game::ResourceCollectablesPool>();
    pool->transform().SetPosition({-3.f, 1.f, 0.f});
    pool->partTemplate = MakePart;
    ladle->_pool = pool;
    Frame();  // the hold starts
  }

  // A part standing at `world`, as the train's Take hands it over.
  game::ResourceCollectable* Part(game::ResourceType type = game::ResourceType::Wood, float value = 1.f,
                                  glm::vec3 world = {5.f, 1.f, 4.f}) {
    game::ResourceCollectable* part = MakePart(scene, nullptr);
    part->SetType(type, 0, value);
    part->transform().SetPosition(world);
    return part;
  }
  // Takes `count` parts worth `value` each.
  std::vector<game::ResourceCollectable*> Take(int count, float value = 1.f) {
    std::vector<game::ResourceCollectable*> taken;
    for (int i = 0; i < count; ++i) {
      taken.push_back(Part(game::ResourceType::Wood, value));
      ladle->TakeResource(taken.back());
    }
    return taken;
  }

  void Frame(float dt = kFrame) {
    scene.Update(dt);
    scene.EndFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Enough frames for every flight of the default take time to land.
  void Land() { Frames(12); }
};

}  // namespace hold_test
