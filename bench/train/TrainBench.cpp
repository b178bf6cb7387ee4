// The train's cost in the real game scene (app::BuildGameScene on the shipped assets): one frame of
// a train of 30 wagons walking the first ring with the screen held (every wagon searches beside
// it and strikes the ring), against the same train rolling released (no searches), and the
// line-up of the cars alone. The tools are unbreakable and deal nothing, so the field stays as it
// is and every frame of the lap is alike. Headless: the scene's frame without drawing.

#include <benchmark/benchmark.h>

#include "app/GameScene.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/train/Train.h"
#include "game/train/Wagon.h"
#include "game/train/WagonsFactory.h"
#include "game/train/Weapon.h"
#include "platform/app/CommandLine.h"
#include "platform/app/TextResources.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMaxSpawnFrames = 1000;  // far past the 60 frames the shipped field takes
constexpr int kWagons = 30;

struct Game {
  engine::LogCapture quiet;  // the ads and haptics stand-ins say hello
  engine::TextResources resources;
  engine::Scene scene;
  game::Train* train = nullptr;

  explicit Game(int wagons) {
    scene.Provide<engine::TextResources>(&resources);
    app::BuildGameScene(scene, engine::Options{});
    auto* spawner = scene.FindFirst<game::ResourcesSpawner>();
    for (int i = 0; i < kMaxSpawnFrames && !spawner->finishedSpawning; ++i) Frame();
    Frame();  // the new game's wagons join
    train = scene.FindFirst<game::Train>();
    auto* factory = scene.FindFirst<game::WagonsFactory>();
    while (static_cast<int>(train->wagons.size()) < wagons) factory->JoinWagon(1);
    for (game::Wagon* wagon : train->wagons) {
      wagon->weapon->infiniteDurability = true;
      wagon->weapon->SetValues(wagon->weapon->MaxDurability(), 0.f, wagon->level());
    }
    for (int i = 0; i < 60; ++i) Frame();  // the wagons have grown in and started
  }
  void Frame() {
    scene.Update(kFrame);
    scene.EndFrame();
  }
};

// One frame with the screen held: the line-up, 30 searches and the ring walk's strikes.
void BM_TrainFrameHeld(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  game.scene.input().SetPointer(true);
  for (int i = 0; i < 10; ++i) game.Frame();  // up to the top speed
  for (auto _ : state) game.Frame();
  state.counters["wagons"] = static_cast<double>(game.train->wagons.size());
}
BENCHMARK(BM_TrainFrameHeld)->Arg(kWagons)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same train rolling released at a fixed speed: no searches, no strikes.
void BM_TrainFrameReleased(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  game.train->minSpeed = game.train->maxSpeed * 0.5f;  // keeps rolling without the pointer
  for (auto _ : state) game.Frame();
  state.counters["wagons"] = static_cast<double>(game.train->wagons.size());
}
BENCHMARK(BM_TrainFrameReleased)->Arg(kWagons)->Arg(1)->Unit(benchmark::kMicrosecond);

// The line-up alone: the engine moves, 32 cars are given their offsets and placed.
void BM_TrainPositionWagons(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  game.train->minSpeed = game.train->maxSpeed * 0.5f;
  game.Frame();
  for (auto _ : state) game.train->PositionWagons();
}
BENCHMARK(BM_TrainPositionWagons)->Arg(kWagons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
