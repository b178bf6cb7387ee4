// One headless frame of the whole game (app::BuildGameScene on the shipped assets) at the heaviest
// moment of the first level: the track grown to its limit with every ring outside it still standing,
// a train of 30 wagons driving with the screen held, a full hold of hundreds of parts and hundreds
// more lying on the road, which the pick-up box passes over every physics step. The tools are
// unbreakable and deal nothing, so the field stays as it is and every lap is alike. The frame is
// the scene's update (its physics steps included) and end of frame, without drawing, alone and with
// the interface passes the binary runs around it; the counters report the heap allocations a frame
// makes. The moment is bench/support's HeaviestMoment, which the render benchmark draws.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "HeaviestMoment.h"
#include "game/collection/Ladle.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/collection/RoadSide.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {

void BM_GameFrameHeaviest(benchmark::State& state) {
  bench::HeaviestMoment game;
  if (!game.problem().empty()) {
    state.SkipWithError(game.problem().c_str());
    return;
  }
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
