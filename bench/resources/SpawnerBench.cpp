// The resource field's cost in the real game scene (app::BuildGameScene on the shipped assets, or
// on a copy with a 60 x 60 grid and a layout to match): one frame of the spawn (30 veins), the
// whole spawn from start to the last vein, and an idle frame once the field stands, against the
// same scene with an empty field. Headless: the scene's frame without drawing.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "game/resources/ResourcesSpawner.h"
#include "platform/app/CommandLine.h"
#include "platform/app/TextResources.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMaxSpawnFrames = 1000;  // far past the 130 frames 3 600 veins take

// The shipped assets, or a copy of them with a grid of `grid` cells a side and a layout of rings
// that fits it (trees and rocks inside, ore and gold further out).
std::filesystem::path Assets(int grid) {
  const std::filesystem::path shipped = engine::TextResources().assetsRoot();
  if (grid == 40) return shipped;
  const std::filesystem::path copy = std::filesystem::temp_directory_path() / ("loopline-bench-assets-" + std::to_string(grid));
  std::filesystem::remove_all(copy);
  std::filesystem::copy(shipped, copy, std::filesystem::copy_options::recursive);
  nlohmann::json playfield = nlohmann::json::parse(std::ifstream(copy / "config/playfield.json"));
  playfield["gridWidth"] = grid;
  playfield["gridHeight"] = grid;
  std::ofstream(copy / "config/playfield.json") << playfield.dump();
  nlohmann::json columns = nlohmann::json::array();
  for (int x = 0; x < grid; ++x) {
    nlohmann::json column = nlohmann::json::array();
    for (int y = 0; y < grid; ++y) {
      const int ring = std::max(std::abs(x - grid / 2), std::abs(y - grid / 2));
      const int level = std::min(ring / 4, 5);
      column.push_back({{"ResourceId", (x * 7 + y * 3 + ring) % 4}, {"level", level}});
    }
    columns.push_back(std::move(column));
  }
  std::ofstream(copy / "Resources/Levels/Level1.txt")
      << nlohmann::json{{"version", 1}, {"levelName", "Level1"}, {"levelLayout", std::move(columns)}}.dump();
  return copy;
}

struct Game {
  engine::LogCapture quiet;  // the ads and haptics stand-ins say hello
  engine::TextResources resources;
  engine::Scene scene;
  game::ResourcesSpawner* spawner = nullptr;

  explicit Game(const std::filesystem::path& assets) : resources(assets) {
    scene.Provide<engine::TextResources>(&resources);
    app::BuildGameScene(scene, engine::Options{});
    spawner = scene.FindFirst<game::ResourcesSpawner>();
  }
  void Frame() {
    scene.Update(kFrame);
    scene.EndFrame();
  }
  // Steps through the spawn's first pause, up to the first frame that creates veins.
  void ToFirstVeins() {
    for (int i = 0; i < kMaxSpawnFrames && spawner->lastResourceCountID() == 0; ++i) Frame();
  }
  void ToFullField() {
    for (int i = 0; i < kMaxSpawnFrames && !spawner->finishedSpawning; ++i) Frame();
  }
};

// One frame of the spawn: 30 veins from their templates, placed, set up and stored.
void BM_SpawnFrame(benchmark::State& state) {
  const std::filesystem::path assets = Assets(static_cast<int>(state.range(0)));
  std::unique_ptr<Game> game;
  int veins = 0;
  for (auto _ : state) {
    if (!game || game->spawner->finishedSpawning) {
      state.PauseTiming();
      game.reset();
      game = std::make_unique<Game>(assets);
      game->ToFirstVeins();
      state.ResumeTiming();
    }
    const int before = game->spawner->lastResourceCountID();
    game->Frame();
    veins += game->spawner->lastResourceCountID() - before;
  }
  state.counters["veins/frame"] = benchmark::Counter(veins, benchmark::Counter::kAvgIterations);
  game.reset();
}
BENCHMARK(BM_SpawnFrame)->Arg(40)->Arg(60)->Unit(benchmark::kMicrosecond);

// The whole spawn, from the scene's build to the last vein, frame by frame (the 0.1 s pause's six
// frames included).
void BM_SpawnWholeField(benchmark::State& state) {
  const std::filesystem::path assets = Assets(static_cast<int>(state.range(0)));
  int veins = 0;
  for (auto _ : state) {
    auto game = std::make_unique<Game>(assets);
    game->ToFullField();
    veins = game->spawner->lastResourceCountID();
    state.PauseTiming();
    game.reset();  // the scene's teardown is not the spawn's cost
    state.ResumeTiming();
  }
  state.counters["veins"] = veins;
}
BENCHMARK(BM_SpawnWholeField)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

// A frame of the game with the whole field standing and nothing struck; against the same scene
// whose layout never spawns (range 1 = 0), the difference is what the standing veins cost.
void BM_IdleFrame(benchmark::State& state) {
  const int grid = static_cast<int>(state.range(0));
  const bool field = state.range(1) != 0;
  Game game(Assets(grid));
  if (field) {
    game.ToFullField();
  } else {
    game.spawner->StopAllRoutines();  // the spawn never starts its work
    game.spawner->finishedSpawning = true;
  }
  for (int i = 0; i < 120; ++i) game.Frame();  // the stretch and the first starts are over
  for (auto _ : state) game.Frame();
  state.counters["veins"] = game.spawner->lastResourceCountID();
  state.counters["components"] = static_cast<double>(game.scene.FindAll<engine::Component>(true).size());
}
BENCHMARK(BM_IdleFrame)->Args({40, 1})->Args({40, 0})->Args({60, 1})->Args({60, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
