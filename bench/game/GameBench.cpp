// One headless frame of the whole game (app::BuildGameScene on the shipped assets) at the heaviest
// moment of the first level: the track grown to its limit with every ring outside it still standing,
// a train of 30 wagons driving with the screen held, a full hold of hundreds of parts and hundreds
// more lying on the road, which the pick-up box passes over every physics step. The tools are
// unbreakable and deal nothing, so the field stays as it is and every lap is alike. The frame is
// the scene's update (its physics steps included) and end of frame, without drawing, alone and with
// the interface passes the binary runs around it; the counters report the heap allocations a frame
// makes.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "app/GameScene.h"
#include "game/collection/Ladle.h"
#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/collection/RoadSide.h"
#include "game/common/ResourceType.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/train/Train.h"
#include "game/train/Wagon.h"
#include "game/train/WagonsFactory.h"
#include "game/train/Weapon.h"
#include "platform/app/CommandLine.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/spline/Spline.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMaxSpawnFrames = 1000;   // far past the 60 frames the shipped field takes
constexpr int kGrowFrames = 100;        // a growth's wait and stretch (1.4 s) and a little more
constexpr int kMaxGrowths = 40;         // more than any side of the 40-cell grid can grow
constexpr int kWagons = 30;
constexpr int kInHold = 400;            // the hold's capacity raised to this and filled
constexpr int kOnRoad = 400;            // parts left on the road: the full hold takes none
constexpr int kSettleFrames = 180;      // drops landed, flights into the hold ended, wagons grown in
constexpr int kDriveFrames = 300;       // top speed, and the strikes' effect pools grown past their 2 s turnover

struct Game {
  engine::LogCapture quiet;  // the ads and haptics stand-ins say hello
  engine::TextResources resources;
  engine::Scene scene;
  game::Train* train = nullptr;
  game::ResourcesSpawner* spawner = nullptr;
  game::TeckTrack* track = nullptr;
  game::ResourceCollectablesPool* pool = nullptr;

  Game() {
    scene.Provide<engine::TextResources>(&resources);
    app::BuildGameScene(scene, engine::Options{});
    spawner = scene.FindFirst<game::ResourcesSpawner>();
    for (int i = 0; i < kMaxSpawnFrames && !spawner->finishedSpawning; ++i) Frame();
    Frame();  // the new game's wagons join
    train = scene.FindFirst<game::Train>();
    track = spawner->track;
    pool = spawner->collectablesPool;
    GrowToLimit();
    auto* factory = scene.FindFirst<game::WagonsFactory>();
    while (static_cast<int>(train->wagons.size()) < kWagons) factory->JoinWagon(1);
    for (game::Wagon* wagon : train->wagons) {
      wagon->weapon->infiniteDurability = true;
      wagon->weapon->SetValues(wagon->weapon->MaxDurability(), 0.f, wagon->level());
    }
    FillHold();
    LayParts();
    for (int i = 0; i < kSettleFrames; ++i) Frame();
    scene.input().SetPointer(true);
    for (int i = 0; i < kDriveFrames; ++i) Frame();
  }

  // Clears the ring beside the track on every side, as the wagons would, until the track stands at
  // the spawner's limit; the rings outside it stay whole.
  void GrowToLimit() {
    for (int i = 0; i < kMaxGrowths && track->width.x < spawner->Limit(); ++i) {
      for (int side = 0; side < 4; ++side) spawner->ClearSide(side);
      for (int f = 0; f < kGrowFrames; ++f) Frame();
    }
    for (int f = 0; f < kGrowFrames; ++f) Frame();
  }

  void FillHold() {
    game::Ladle& ladle = *train->ladle;
    ladle.SetMaxCapacity(kInHold);
    for (int i = 0; i < kInHold; ++i) {
      game::ResourceCollectable* part = pool->GetItem();
      part->SetType(static_cast<game::ResourceType>(1 + i % 3), 0, 1.f);
      part->transform().SetPosition(train->collectPoint->position());
      ladle.TakeResource(part);
    }
  }

  // Parts dropped at random places along the whole road, each under its side's marker.
  void LayParts() {
    engine::Random& random = scene.random();
    const engine::Spline& road = *track->spline();
    for (int i = 0; i < kOnRoad; ++i) {
      game::ResourceCollectable* part = pool->GetItem();
      part->SetType(static_cast<game::ResourceType>(1 + i % 3), 0, 1.f);
      const glm::vec3 at = road.PositionAtFraction(random.Range(0.f, 1.f)) +
                           glm::vec3(random.Range(-0.4f, 0.4f), 0.f, random.Range(-0.4f, 0.4f));
      part->transform().SetPosition(at + glm::vec3(0.f, 1.5f, 0.f));
      part->Drop(at, track->sidePoints[static_cast<std::size_t>(track->GetSideIndex(at))]);
    }
  }

  void Frame() {
    scene.Update(kFrame);
    scene.EndFrame();
  }
  // The frame as the headless binary runs it: the interface's input pass before the update and its
  // draw list after, which lay out every open canvas (the HUD, the closed menu's buttons).
  void FrameWithInterface() {
    engine::UiSystem& ui = scene.System<engine::UiSystem>();
    ui.SetWindowSize(engine::UiSystem::kHeadlessWindowSize);
    ui.HandleInput();
    scene.Update(kFrame);
    ui.BuildDrawList();
    scene.EndFrame();
  }
};

void BM_GameFrameHeaviest(benchmark::State& state) {
  Game game;
  const bool withInterface = state.range(0) != 0;
  const std::uint64_t news = bench::AllocationCounter::thisThreadNew();
  const std::uint64_t mallocs = bench::AllocationCounter::thisThread();
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (withInterface)
      game.FrameWithInterface();
    else
      game.Frame();
    ++frames;
  }
  // Both read before the first counter is set: the counters' own map allocates.
  const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0.0;
  const double newsMade = static_cast<double>(bench::AllocationCounter::thisThreadNew() - news) * perFrame;
  const double mallocsMade = static_cast<double>(bench::AllocationCounter::thisThread() - mallocs) * perFrame;
  state.counters["news/frame"] = newsMade;
  state.counters["mallocs/frame"] = mallocsMade;
  state.counters["counting"] = bench::AllocationCounter::enabled() ? 1 : 0;
  state.counters["speed"] = game.train->speed();  // the train is driving, not standing at a station
  state.counters["wagons"] = static_cast<double>(game.train->wagons.size());
  state.counters["track"] = game.track->width.x;
  state.counters["limit"] = game.spawner->Limit();
  state.counters["in hold"] = static_cast<double>(game.train->ladle->CurrentCount());
  double onRoad = 0;
  for (engine::Transform* side : game.track->sidePoints)
    if (auto* road = side ? side->gameObject().GetComponent<game::RoadSide>() : nullptr)
      onRoad += static_cast<double>(road->GetResources().size());
  state.counters["on road"] = onRoad;
  state.counters["parts made"] = game.pool->createdCount;
  state.counters["ring veins"] = static_cast<double>(game.spawner->currentCircleVeins().size());
}
// 0: the scene's frame alone; 1: with the interface passes around it.
BENCHMARK(BM_GameFrameHeaviest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
