// What the upgrade menu costs when money moves: the selling station credits every part of a sale
// one by one, and each credit raises the inventory's change event, which every button answers by
// judging its prices again (the merge button also looks for a pair among the wagons and announces
// its cost, which refreshes the wagon button's price). Measured in the real game scene on the
// shipped assets, with a full train: 30 wagons that can merge, and 12 of distinct levels that
// cannot (the merge search then walks every pair).

#include <benchmark/benchmark.h>

#include "app/GameScene.h"
#include "game/collection/Inventory.h"
#include "game/menu/UpgradeMenu.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/train/Train.h"
#include "game/train/WagonsFactory.h"
#include "platform/app/CommandLine.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMaxSpawnFrames = 1000;
constexpr int kPartsPerSale = 400;  // a hold of the last capacity levels, sold in one sweep

struct Game {
  engine::LogCapture quiet;
  engine::TextResources resources;
  engine::Scene scene;
  game::Inventory* inventory = nullptr;

  explicit Game(bool distinctLevels) {
    scene.Provide<engine::TextResources>(&resources);
    app::BuildGameScene(scene, engine::Options{});
    auto* train = scene.FindFirst<game::Train>();
    if (!train->inventory) train->inventory = scene.CreateObject("Inventory")->AddComponent<game::Inventory>();
    inventory = train->inventory;
    auto* spawner = scene.FindFirst<game::ResourcesSpawner>();
    for (int i = 0; i < kMaxSpawnFrames && !spawner->finishedSpawning; ++i) Frame();
    Frame();
    auto* factory = scene.FindFirst<game::WagonsFactory>();
    const int wagons = distinctLevels ? 12 : 30;
    for (int i = static_cast<int>(train->wagons.size()); i < wagons; ++i) factory->JoinWagon(distinctLevels ? i + 1 : 1);
    train->maxWagons = 100;
    for (int i = 0; i < 30; ++i) Frame();
  }
  void Frame() {
    scene.Update(kFrame);
    scene.EndFrame();
  }
};

void BM_SaleCreditedPartByPart(benchmark::State& state) {
  Game game(state.range(0) != 0);
  for (auto _ : state) {
    for (int i = 0; i < kPartsPerSale; ++i) game.inventory->AddResource(0, 1.f);
    game.inventory->MinusResources(0, static_cast<float>(kPartsPerSale));
  }
  state.counters["parts"] = kPartsPerSale;
}
BENCHMARK(BM_SaleCreditedPartByPart)->Arg(0)->Arg(1)->ArgName("distinct")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
