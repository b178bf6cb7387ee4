#pragma once
// A headless scene with the playfield (a 40-cell grid of 1-unit tiles by default), a resource
// spawner wired to it, two small vein templates (a tree of type Wood and a gold deposit, each with
// four stages and a switched-off collider) for levels 0 to 2, small tables and a layout of template
// 0 everywhere. Tests change the settings, then call Spawn and step frames.

#include <algorithm>
#include <string>
#include <vector>

#include "game/persistence/GameData.h"
#include "game/playfield/Grid.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/PlayfieldBuilder.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/ResourcesSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/FakeAnalytics.h"

namespace resources_test {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kTree = "test tree";
constexpr const char* kGold = "test gold";
constexpr int kStages = 4;

inline game::PlayfieldSettings Settings(int grid, glm::ivec2 width, glm::ivec2 height) {
  game::PlayfieldSettings settings;
  settings.gridWidth = grid;
  settings.gridHeight = grid;
  settings.startWidth = width;
  settings.startHeight = height;
  return settings;
}

inline engine::GameObject* BuildVein(engine::Scene& scene, const char* name, game::ResourceType type) {
  engine::GameObject* object = scene.CreateObject(name);
  auto* vein = object->AddComponent<game::ResourceVein>();
  vein->SetTemplateType(type);
  engine::GameObject* visual = scene.CreateObject("visual", &object->transform());
  vein->SetVisual(&visual->transform());
  for (int i = 0; i < kStages; ++i) {
    engine::GameObject* stage = scene.CreateObject("stage" + std::to_string(i), &visual->transform());
    stage->SetActive(i == kStages - 1);
    vein->stages.push_back(&stage->transform());
    vein->partsPositions.push_back(&stage->transform());
  }
  auto* collider = object->AddComponent<engine::BoxCollider>();
  collider->SetEnabled(false);
  vein->collider = collider;
  return object;
}

struct SpawnerScene {
  engine::Scene scene;
  engine::FakeAnalytics analytics;
  game::Playfield playfield;
  game::ResourcesSpawner* spawner = nullptr;
  int allDestroyed = 0;  // OnAllResourcesDestroyed raises

  explicit SpawnerScene(int grid = 40, glm::ivec2 width = {5, 5}, glm::ivec2 height = {5, 5}) {
    scene.Provide<engine::IAnalytics>(&analytics);
    playfield = game::BuildPlayfield(scene, Settings(grid, width, height));
    scene.RegisterTemplate(kTree, [](engine::Scene& s) { return BuildVein(s, kTree, game::ResourceType::Wood); });
    scene.RegisterTemplate(kGold, [](engine::Scene& s) { return BuildVein(s, kGold, game::ResourceType::Gold); });
    spawner = scene.CreateObject("Spawner")->AddComponent<game::ResourcesSpawner>();
    spawner->gridSystem = playfield.gridSystem;
    spawner->track = playfield.track;
    for (int level = 0; level < 3; ++level) spawner->resourcesTemplates.push_back({{kTree, kGold}});
    spawner->ResourcesDurability.linesValues = {12, 24, 36};
    spawner->PartsValues.linesValues = {1, 2, 3};
    spawner->levelData.Resize(grid, grid);
    spawner->OnAllResourcesDestroyed.Subscribe([this] { ++allDestroyed; });
  }

  game::Grid& grid() { return *playfield.gridSystem->grid(); }
  game::TeckTrack& track() { return *playfield.track; }
  int c() { return grid().centerIndexAdd; }
  game::ResourceVein* vein(int x, int y) { return dynamic_cast<game::ResourceVein*>(grid().GetResource(x, y)); }

  void Frame(float dt = kFrame) {
    scene.Update(dt);
    scene.EndFrame();
  }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }

  // Starts the spawn and steps until it has finished and the first rings are awake.
  void Spawn(int maxFrames = 200) {
    engine::RoutineHandle spawning = spawner->StartRoutine(spawner->Spawn());
    for (int i = 0; i < maxFrames && spawner->IsRunning(spawning); ++i) Frame();
  }

  // The array cell a vein stands in.
  glm::ivec2 CellOf(const game::ResourceVein* v) {
    int x = 0, y = 0;
    grid().GetXY(v->transform().position(), x, y);
    return {x, y};
  }

  // Empties a cell as the grid sees it, without a removal (so nothing grows).
  void Empty(int x, int y) { grid().SetValue(x, y, game::Grid::kEmpty); }
};

// A new record for a grid: every cell active with zero values, as a new game's record.
inline game::GameData NewRecord(int grid) {
  game::GameData data;
  data.resourcesLines.assign(static_cast<std::size_t>(grid), game::ResourcesLine(grid));
  return data;
}

}  // namespace resources_test
