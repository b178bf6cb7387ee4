#pragma once
// A headless scene for vein tests: the playfield of the playfield tests (a 40-cell grid, track
// extents 3), a parts pool with plain parts and the two effect pools, and veins made from a small
// test template (a tree of four stages, no random variation) at a chosen cell.

#include <glm/vec3.hpp>

#include "game/collection/PartTemplates.h"
#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/VeinDestroyEffectsPool.h"
#include "game/resources/VeinImpactParticlesPool.h"
#include "game/resources/VeinParticleEffect.h"
#include "game/resources/VeinTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleBurst.h"
#include "playfield/PlayfieldScene.h"

namespace vein_test {

inline game::VeinTemplate TestTemplate(int stages = 4) {
  game::VeinTemplate settings;
  settings.kind = "test";
  settings.model = game::VeinTemplate::Model::Tree;
  settings.type = game::ResourceType::Wood;
  settings.typeLevel = 0;
  settings.stageCount = stages;
  settings.timeToShake = 0.3f;
  settings.destroyParticlesColor = {0.2f, 0.4f, 0.6f, 1.f};
  return settings;
}

inline game::VeinParticleEffect* MakeEffect(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject* object = scene.CreateObject("Effect", parent);
  object->AddComponent<engine::ParticleBurst>();
  return object->AddComponent<game::VeinParticleEffect>();
}

struct VeinScene : playfield_test::PlayfieldScene {
  game::ResourceCollectablesPool* parts = nullptr;
  game::VeinDestroyEffectsPool* bursts = nullptr;
  game::VeinImpactParticlesPool* sprays = nullptr;
  game::VeinTemplates templates;

  VeinScene() {
    scene.random().Seed(7);
    parts = scene.CreateObject("Parts")->AddComponent<game::ResourceCollectablesPool>();
    parts->track = &track();
    game::PartTemplates looks = game::PartTemplates::Parse(
        R"({"version": 1, "types": {"Gold": [[[1, 0.8, 0.2]]], "Wood": [[[0.6, 0.4, 0.2]]], "Rock": [[[0.6, 0.6, 0.6]]],
            "Ore": [[[0.9, 0.5, 0.2]]], "SpecialGold": [[[0.4, 0.8, 1]]]}})",
        "parts.json");
    looks.Fill(*parts);
    bursts = scene.CreateObject("Bursts")->AddComponent<game::VeinDestroyEffectsPool>();
    bursts->effectTemplate = &MakeEffect;
    sprays = scene.CreateObject("Sprays")->AddComponent<game::VeinImpactParticlesPool>();
    sprays->effectTemplate = &MakeEffect;
    templates.levels = {{TestTemplate()}};
    templates.Build();
  }

  // A vein of `settings` in the cell right of the track (side 1), set up fresh with `durability`.
  game::ResourceVein* MakeVein(int durability = 100, const game::VeinTemplate* settings = nullptr,
                               glm::vec3 at = {4.5f, 0.f, 0.5f}) {
    const game::VeinTemplate& use = settings ? *settings : templates.levels[0][0];
    game::ResourceVein* vein =
        game::VeinTemplates::Instantiate(scene, use, nullptr, at, glm::quat(1.f, 0.f, 0.f, 0.f));
    vein->Init(nullptr, nextId++, &track(), parts, bursts, sprays);
    vein->SetDurability(durability);
    return vein;
  }

  int nextId = 0;
};

}  // namespace vein_test
