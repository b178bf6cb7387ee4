// Once a scene has settled into what it does every frame, its frames allocate nothing: the pools,
// lists and buffers keep what they grew to, and nothing on the way makes a heap object per frame.
// Each scene here runs through its pattern once to warm up, then once more while the heap
// allocations are counted (the steady frames of the game's heaviest moment, in miniature).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AllocationHook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "train/WeaponTestScene.h"
#include "ui/UiTestScene.h"

namespace {

using alloc_test::AllocationCount;

constexpr float kFrame = 1.f / 60.f;

// Runs `frames` frames of `frame` to warm up, then as many again counting the allocations.
template <class Frame>
std::uint64_t SteadyAllocations(int frames, Frame frame) {
  for (int i = 0; i < frames; ++i) frame(i);
  AllocationCount count;
  for (int i = 0; i < frames; ++i) frame(frames + i);
  return count.count();
}

TEST(SteadyFrame, TheCountSeesAnAllocation) {
  AllocationCount count;
  auto made = std::make_unique<int>(1);
  const std::string longer(40, 'x');  // past what a short string keeps inline
  EXPECT_EQ(count.count(), 2u);
}

// Tools striking veins as fast as they can: the tool's pulse, the vein's squash and the impact
// sprays, whose pool takes each spray back two seconds later and hands the oldest out again.
TEST(SteadyFrame, ToolsStrikingVeinsAllocateNothing) {
  weapon_test::WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon(game::WagonModels::Tool::Saw, 5, 0.f);
  wagon.weapon->infiniteDurability = true;
  game::ResourceVein* veins[] = {s.MakeVein(100), s.MakeVein(100, nullptr, {4.5f, 0.f, 1.5f})};
  const std::uint64_t made = SteadyAllocations(240, [&](int frame) {  // 4 s: past the sprays' return
    wagon.weapon->TryDamage(veins[frame % 2]);  // the other vein each frame: no cool-down applies
    s.Frame();
  });
  EXPECT_EQ(made, 0u);
  EXPECT_GT(s.sprays->createdCount, 1) << "the sprays were played and taken back";
}

// A cluster of colliders driving laps around the field, as the parts of a full hold ride with the
// train, queried every frame: the grid's cells keep the room they grew to on the first lap.
TEST(SteadyFrame, CollidersDrivingLapsAndTheQueryAllocateNothing) {
  engine::Scene scene;
  engine::PhysicsWorld& world = scene.System<engine::PhysicsWorld>();
  constexpr int kColliders = 60;
  constexpr int kLap = 240;         // frames a lap takes
  constexpr float kRadius = 14.f;   // about 45 cells of 2 units around
  std::vector<engine::Transform*> bodies;
  for (int i = 0; i < kColliders; ++i) {
    engine::GameObject* object = scene.CreateObject("Body");
    object->AddComponent<engine::SphereCollider>(0.3f, glm::vec3(0.f), 3);
    bodies.push_back(&object->transform());
  }
  std::vector<engine::Collider*> found;
  std::size_t foundEveryFrame = kColliders;
  const std::uint64_t made = SteadyAllocations(kLap, [&](int frame) {
    const float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(frame % kLap) / static_cast<float>(kLap);
    const glm::vec3 centre(kRadius * std::cos(angle), 0.f, kRadius * std::sin(angle));
    for (int i = 0; i < kColliders; ++i)
      bodies[static_cast<std::size_t>(i)]->SetPosition(
          centre + glm::vec3(0.2f * static_cast<float>(i % 8), 0.f, 0.2f * static_cast<float>(i / 8)));
    foundEveryFrame = std::min(foundEveryFrame, world.OverlapSphere(centre, 3.f, engine::LayerMask(3), found));
    scene.Update(kFrame);
    scene.EndFrame();
  });
  EXPECT_EQ(made, 0u);
  EXPECT_EQ(foundEveryFrame, static_cast<std::size_t>(kColliders)) << "the query saw the whole cluster";
}

// The interface as the HUD uses it, with the pointer held: a sprite and labels longer than a short
// string keeps inline, one of them a counter rewritten every frame, laid out and drawn each frame.
TEST(SteadyFrame, TheInterfacePassesAllocateNothing) {
  uitest::UiTestScene ui;
  engine::UiFactory::CreateImage(ui.scene, ui.root(), "Badge", glm::vec4(1.f), "a-sprite-with-a-long-name");
  engine::UiFactory::CreateText(ui.scene, ui.root(), "Title", "等级 12 · 千 (a long label)", 40);
  engine::Text* counter = engine::UiFactory::CreateText(ui.scene, ui.root(), "Counter", "", 40);
  engine::Button* button = engine::UiFactory::CreateButton(ui.scene, ui.root(), "Buy", glm::vec4(1.f), "rounded");
  engine::UiFactory::CreateText(ui.scene, button->transform(), "Price", "Buy for 12 345 coins", 30);
  const std::string counts[] = {"Coins: 1 000 001", "Coins: 1 000 002"};
  ui.scene.input().SetPointerPosition({270.f, 700.f});
  ui.scene.input().SetPointer(true);  // held over the field, as while driving
  const std::uint64_t made = SteadyAllocations(60, [&](int frame) {
    counter->text = counts[frame % 2];
    ui.Frame();
  });
  EXPECT_EQ(made, 0u);
  EXPECT_EQ(ui.ui.drawList().items().size(), 5u) << "two images and three labels drawn";
}

}  // namespace
