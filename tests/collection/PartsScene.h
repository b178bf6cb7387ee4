#pragma once
// A headless scene for the parts' tests: the playfield's test track, an ordinary parts pool and a
// gold one filled from a small look table, an inventory, the flying parts' interface point, a hold,
// and a train reduced to its pick-up box and that hold, whose CollectResources a test calls as a physics step would.

#include <string>

#include "game/collection/FlyingPartsUI.h"
#include "game/collection/GoldCollectable.h"
#include "game/collection/Inventory.h"
#include "game/collection/Ladle.h"
#include "game/collection/PartTemplates.h"
#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "playfield/PlayfieldScene.h"

namespace collection_test {

constexpr const char* kParts = R"({"version": 1, "types": {
  "Gold": [[[1, 0.8, 0.2]]], "Wood": [[[0.6, 0.4, 0.2], [0.5, 0.3, 0.2]], [[0.3, 0.2, 0.1]]],
  "Rock": [[[0.6, 0.6, 0.6]]], "Ore": [[[0.9, 0.5, 0.2]]], "SpecialGold": [[[0.4, 0.8, 1]]]}})";

struct PartsScene : playfield_test::PlayfieldScene {
  game::ResourceCollectablesPool* pool = nullptr;
  game::ResourceCollectablesPool* goldPool = nullptr;
  game::Inventory* inventory = nullptr;
  game::FlyingPartsUI* ui = nullptr;
  game::Train* train = nullptr;
  game::Ladle* ladle = nullptr;

  PartsScene() {
    scene.random().Seed(11);
    inventory = scene.CreateObject("Inventory")->AddComponent<game::Inventory>();
    ui = scene.CreateObject("Flying Parts UI")->AddComponent<game::FlyingPartsUI>();
    const game::PartTemplates looks = game::PartTemplates::Parse(kParts, "parts.json");
    pool = MakePool("Parts", looks, false);
    goldPool = MakePool("Gold Parts", looks, true);
    // The train stays inactive: only its pick-up box is used, stepped by the test.
    engine::GameObject* root = scene.CreateObject("Train");
    root->SetActive(false);
    train = root->AddComponent<game::Train>();
    train->collectPoint = &scene.CreateObject("Collect Point")->transform();
    train->collectSize = glm::vec3(1.f);
    train->collectMask = engine::LayerMask(game::ResourceCollectable::kLayer);
    ladle = scene.CreateObject("Ladle")->AddComponent<game::Ladle>();
    train->ladle = ladle;
  }

  game::ResourceCollectablesPool* MakePool(const char* name, const game::PartTemplates& looks, bool gold) {
    auto* made = scene.CreateObject(name)->AddComponent<game::ResourceCollectablesPool>();
    made->track = &track();
    made->inventory = inventory;
    made->uiPartsPool = ui;
    looks.Fill(*made, gold);
    return made;
  }

  // A part of `type` lying still at `at` (world), as after a finished drop.
  game::ResourceCollectable* Lying(game::ResourceCollectablesPool& from, game::ResourceType type, glm::vec3 at,
                                   float value = 1.f) {
    game::ResourceCollectable* part = from.GetItem();
    part->SetType(type, 0, value);
    part->transform().SetPosition(at);
    return part;
  }
};

}  // namespace collection_test
