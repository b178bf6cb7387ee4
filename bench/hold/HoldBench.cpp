// The hold's cost with parts by the thousand: one frame of 2 000 parts flying into the hold, and a
// whole round of 2 000 parts taken, flown in, landed and swept out again as the selling station
// does. Both report the heap allocations per iteration once the hold's lists have grown: the
// steady state must make none. (Sanitizer builds cannot count and report -1.)

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "game/collection/Ladle.h"
#include "game/collection/ResourceCollectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kParts = 2000;     // a burst of a big wagon train on a rich ring
constexpr int kLandFrames = 8;   // a 0.1 s flight lands within 8 frames of 1/60 s

struct Hold {
  engine::Scene scene;
  game::Ladle* ladle = nullptr;
  engine::Transform* road = nullptr;
  std::vector<game::ResourceCollectable*> parts;
  int fill = 0;

  Hold() {
    engine::GameObject* car = scene.CreateObject("Hold");
    ladle = car->AddComponent<game::Ladle>();
    ladle->_resourcesParent = &scene.CreateObject("Parts", &car->transform())->transform();
    ladle->maxCount = kParts;
    ladle->OnCapacityChange.Subscribe([this](int count) { fill = count; });  // as the fill bar listens
    road = &scene.CreateObject("Road")->transform();
    for (int i = 0; i < kParts; ++i) {
      auto* part = scene.CreateObject("Part", road)->AddComponent<game::ResourceCollectable>();
      part->transform().SetPosition({static_cast<float>(i % 40), 0.f, static_cast<float>(i / 40)});
      parts.push_back(part);
    }
    scene.Update(kFrame);  // the hold starts
    scene.EndFrame();
  }

  void TakeAll() {
    for (game::ResourceCollectable* part : parts) {
      part->transform().SetLocalScale(glm::vec3(1.f));
      ladle->TakeResource(part);
    }
  }
  void SweepAll() {
    ladle->isSelling = true;
    while (game::ResourceCollectable* part = ladle->GetResource()) part->transform().SetParent(road, true);
    ladle->ReBuildResourcesInLadle();
    ladle->isSelling = false;
  }
};

double AllocationsPer(std::uint64_t before, std::int64_t iterations) {
  if (!bench::AllocationCounter::enabled()) return -1.0;
  return static_cast<double>(bench::AllocationCounter::thisThread() - before) / static_cast<double>(iterations);
}

// One frame of the hold's flights with every part in the air (the flight is made too long to end).
void BM_FlightFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  Hold hold;
  hold.ladle->_takeTime = 1.0e6f;
  hold.TakeAll();
  hold.ladle->StepFlights(kFrame);
  const std::uint64_t before = bench::AllocationCounter::thisThread();
  for (auto _ : state) hold.ladle->StepFlights(kFrame);
  state.counters["allocations"] = AllocationsPer(before, state.iterations());
  state.counters["flying"] = hold.ladle->flyingCount();
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond);

// 2 000 parts taken, flown in over eight frames, counted, and swept out in one go.
void BM_TakeLandSweep(benchmark::State& state) {
  engine::LogCapture quiet;
  Hold hold;
  for (int warm = 0; warm < 2; ++warm) {  // the lists and the parents' child lists grow here
    hold.TakeAll();
    for (int f = 0; f < kLandFrames; ++f) hold.ladle->StepFlights(kFrame);
    hold.SweepAll();
  }
  const std::uint64_t before = bench::AllocationCounter::thisThread();
  for (auto _ : state) {
    hold.TakeAll();
    for (int f = 0; f < kLandFrames; ++f) hold.ladle->StepFlights(kFrame);
    if (hold.ladle->activeResourcesAmount() != kParts) state.SkipWithError("the parts did not all land");
    hold.SweepAll();
  }
  state.counters["allocations"] = AllocationsPer(before, state.iterations());
  state.counters["frame_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLandFrames,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TakeLandSweep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
