// The part motion batches at 2 000 objects: one headless frame of the scene (scene loop included)
// with the drop and take lists of ResourcePartsBehaviour holding 1 000 entries each, with the
// ShakeBehaviour holding 2 000 shakes, and with both at once. "Steady" frames move every entry and
// finish none: the full pass, the dearest frame. "Churn" runs entries of half a second, so entries
// keep finishing (at most one a frame, which ends that frame's pass early), and the benchmark hands
// each finished one straight back, so the lists keep their size. Each reports the operator new
// calls a frame inside the timed loop: the movers' promise is 0 beyond list growth.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "game/collection/ResourcePartsBehaviour.h"
#include "game/collection/ShakeBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kObjects = 2000;
constexpr float kForever = 1e6f;  // seconds: an entry that never finishes inside the benchmark
constexpr float kChurn = 0.5f;     // seconds: about a take or a drop of the game

struct MotionScene {
  engine::Scene scene;
  game::ResourcePartsBehaviour* parts = nullptr;
  game::ShakeBehaviour* shaker = nullptr;
  engine::Transform* target = nullptr;
  std::vector<engine::Transform*> objects;
  std::int64_t taken = 0;
  int nextCountId = 0;

  MotionScene(int dropsAndTakes, int shakes, bool churn) {
    engine::GameObject* movers = scene.CreateObject("Movers");
    parts = movers->AddComponent<game::ResourcePartsBehaviour>();
    shaker = movers->AddComponent<game::ShakeBehaviour>();
    parts->inventory = [this](game::ResourceType, int amount) { taken += amount; };
    parts->Reserve(static_cast<std::size_t>(dropsAndTakes));
    shaker->Reserve(static_cast<std::size_t>(shakes));
    target = &scene.CreateObject("Cart")->transform();
    const float seconds = churn ? kChurn : kForever;
    parts->dropTime = parts->dropJumpDuration = parts->takeTime = seconds;
    for (int i = 0; i < dropsAndTakes + shakes; ++i) {
      engine::GameObject* object = scene.CreateObject("Part " + std::to_string(i));
      object->transform().SetPosition(glm::vec3(static_cast<float>(i % 50), 0.f, static_cast<float>(i / 50)));
      objects.push_back(&object->transform());
    }
    for (int i = 0; i < dropsAndTakes; ++i) Add(i, dropsAndTakes);
    for (int i = 0; i < shakes; ++i) Shake(dropsAndTakes + i, churn ? kChurn : kForever);
    for (int i = 0; i < 3; ++i) Frame();  // every component has started
  }

  void Add(int i, int dropsAndTakes) {
    engine::Transform& object = *objects[static_cast<std::size_t>(i)];
    if (i % 2 == 0 || dropsAndTakes == 1)
      parts->AddToDropCalculator(object, object.position(), object.position() + glm::vec3(3.f, 0.f, 1.f), 0.f,
                                 glm::vec3(0.f, 0.3f, 0.f));
    else
      parts->AddToTakeCalculator(object, object.position(), *target, game::ResourceType::Wood);
  }
  void Shake(int i, float seconds) {
    game::ResourceItemInfo info;
    info.item = objects[static_cast<std::size_t>(i)];
    info.countId = nextCountId++;
    info.pushDirection = glm::vec3(1.f, 0.f, 0.f);
    info.yValue = 0.1f;
    info.timeToShake = seconds;
    info.shakeStrength = 0.2f;
    shaker->AddToShakeCalculator(info);
  }
  void Frame() {
    target->SetPosition(target->position() + glm::vec3(0.01f, 0.f, 0.f));  // the cart drives on
    scene.Update(kFrame);
    scene.EndFrame();
  }
};

void Run(benchmark::State& state, int dropsAndTakes, int shakes, bool churn) {
  MotionScene s(dropsAndTakes, shakes, churn);
  const std::size_t listed = s.parts->itemsToDrop().size() + s.parts->itemsToTake().size();
  std::int64_t frames = 0, refills = 0;
  const std::uint64_t before = bench::AllocationCounter::thisThreadNew();
  for (auto _ : state) {
    s.Frame();
    ++frames;
    // Hand a finished entry straight back, into the room the list already has.
    for (std::size_t n = s.parts->itemsToDrop().size() + s.parts->itemsToTake().size(); n < listed; ++n, ++refills)
      s.Add(static_cast<int>(refills % static_cast<std::int64_t>(dropsAndTakes)), dropsAndTakes);
    for (std::size_t n = s.shaker->items().size(); n < static_cast<std::size_t>(shakes); ++n, ++refills)
      s.Shake(dropsAndTakes + static_cast<int>(refills % shakes), kChurn);
  }
  const std::uint64_t news = bench::AllocationCounter::thisThreadNew() - before;
  state.counters["objects"] = static_cast<double>(dropsAndTakes + shakes);
  state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(news) / static_cast<double>(frames) : 0.0;
  state.counters["finished/frame"] = frames > 0 ? static_cast<double>(refills) / static_cast<double>(frames) : 0.0;
}

void BM_PartsSteady(benchmark::State& state) { Run(state, kObjects, 0, false); }
void BM_PartsChurn(benchmark::State& state) { Run(state, kObjects, 0, true); }
void BM_ShakeSteady(benchmark::State& state) { Run(state, 0, kObjects, false); }
void BM_ShakeChurn(benchmark::State& state) { Run(state, 0, kObjects, true); }
void BM_BothSteady(benchmark::State& state) { Run(state, kObjects, kObjects, false); }
void BM_EmptyScene(benchmark::State& state) { Run(state, 0, 0, false); }  // the scene loop alone

BENCHMARK(BM_PartsSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartsChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShakeSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShakeChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BothSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
