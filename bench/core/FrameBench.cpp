// One frame of a busy scene: 10 000 components on 2 500 objects, 5 000 routines waiting in loops
// (for the next frame, the next physics step or some seconds) and 8 000 ping-pong tweens that never
// finish. The frame is Update then EndFrame, as the app loop runs it.
//
// BM_BusyFrame gives every component all three per-frame callbacks, the worst case. BM_MixedFrame
// is the same scene with components shaped like the game's: per object one with nothing to do per
// frame (renderers, colliders), one per-frame controller (Update), one follower (LateUpdate), and a
// fourth that is physics-driven (FixedUpdate and Update) on one object in four, idle elsewhere.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace {

using engine::Component;
using engine::EaseType;
using engine::NextFrame;
using engine::NextPhysicsStep;
using engine::Routine;
using engine::Scene;
using engine::WaitSeconds;

constexpr int kObjects = 2500;
constexpr int kComponentsPerObject = 4;  // 10 000 components
constexpr int kRoutines = 5000;
constexpr int kObjectTweens = 7500;  // move, scale and rotate on every object
constexpr int kValueTweens = 500;    // 8 000 tweens in all
constexpr float kFrame = 1.f / 60.f;

// The routines every kind of component runs; no per-frame callbacks of its own.
class Busy : public Component {
 public:
  float value = 0.f;
  int resumes = 0;

  Routine Frames() {
    for (;;) {
      auto wait = NextFrame{};
      co_await wait;
      ++resumes;
    }
  }
  Routine Steps() {
    for (;;) {
      auto wait = NextPhysicsStep{};
      co_await wait;
      ++resumes;
    }
  }
  Routine Seconds(float seconds) {
    for (;;) {
      auto wait = WaitSeconds{seconds};
      co_await wait;
      ++resumes;
    }
  }
};

// A little work in every callback, so the loop cannot be optimised away.
class Ticker : public Busy {
 protected:
  void FixedUpdate() override { value += 0.5f; }
  void Update() override { value += scene().time().deltaTime(); }
  void LateUpdate() override { value *= 0.999f; }
};

class Controller : public Busy {
 protected:
  void Update() override { value += scene().time().deltaTime(); }
};

class Follower : public Busy {
 protected:
  void LateUpdate() override { value *= 0.999f; }
};

class PhysicsDriven : public Busy {
 protected:
  void FixedUpdate() override { value += 0.5f; }
  void Update() override { value += scene().time().deltaTime(); }
};

// Adds component number `c` (0..3) of object number `i`.
using AddFn = Busy* (*)(engine::GameObject& object, int i, int c);

Busy* AddTicker(engine::GameObject& object, int, int) { return object.AddComponent<Ticker>(); }

Busy* AddMixed(engine::GameObject& object, int i, int c) {
  switch (c) {
    case 0: return object.AddComponent<Busy>();
    case 1: return object.AddComponent<Controller>();
    case 2: return object.AddComponent<Follower>();
    default: return i % 4 == 0 ? static_cast<Busy*>(object.AddComponent<PhysicsDriven>()) : object.AddComponent<Busy>();
  }
}

std::unique_ptr<Scene> BuildBusyScene(float timeScale, AddFn add) {
  auto scene = std::make_unique<Scene>();
  scene->time().SetTimeScale(timeScale);
  auto& tweens = scene->tweens();
  int routines = 0;
  for (int i = 0; i < kObjects; ++i) {
    auto* object = scene->CreateObject("busy");
    object->transform().SetLocalPosition({float(i % 50), 0.f, float(i / 50)});
    for (int c = 0; c < kComponentsPerObject; ++c) {
      Busy* component = add(*object, i, c);
      if (routines < kRoutines) {
        switch (routines % 3) {
          case 0: component->StartRoutine(component->Frames()); break;
          case 1: component->StartRoutine(component->Steps()); break;
          default: component->StartRoutine(component->Seconds(0.05f + 0.01f * float(routines % 10))); break;
        }
        ++routines;
      }
    }
    const float duration = 0.5f + 0.001f * float(i % 700);
    tweens.MoveLocal(*object, object->transform().localPosition() + glm::vec3(0.f, 1.f, 0.f), duration)
        .SetLoopPingPong(-1)
        .SetEase(EaseType::InOutCubic);
    tweens.Scale(*object, glm::vec3(1.2f), duration * 0.7f).SetLoopPingPong(-1).SetEase(EaseType::OutBack);
    tweens.Rotate(*object, {0.f, 90.f, 0.f}, duration * 1.3f).SetLoopPingPong(-1);
  }
  for (int i = 0; i < kValueTweens; ++i) {
    auto* target = scene->FindFirst<Busy>();
    tweens.Value(&target->gameObject(), 0.f, 1.f, 0.4f + 0.002f * float(i), [target](float v) { target->value += v; })
        .SetLoopPingPong(-1)
        .SetEase(EaseType::Spring);
  }
  return scene;
}

void RunFrames(benchmark::State& state, AddFn add) {
  const float timeScale = static_cast<float>(state.range(0));
  auto scene = BuildBusyScene(timeScale, add);
  for (int i = 0; i < 120; ++i) {  // past the first Start calls and into the steady state
    scene->Update(kFrame);
    scene->EndFrame();
  }
  if (scene->routines().RunningCount() != std::size_t(kRoutines) ||
      scene->tweens().ActiveCount() != std::size_t(kObjectTweens + kValueTweens)) {
    state.SkipWithError("the busy scene lost routines or tweens");
    return;
  }
  const auto stepsBefore = scene->time().physicsStepCount();
  for (auto _ : state) {
    scene->Update(kFrame);
    scene->EndFrame();
  }
  state.counters["routines"] = double(scene->routines().RunningCount());
  state.counters["tweens"] = double(scene->tweens().ActiveCount());
  state.counters["components"] = double(kObjects * kComponentsPerObject);
  state.counters["steps/frame"] =
      double(scene->time().physicsStepCount() - stepsBefore) / double(state.iterations());
}

void BM_BusyFrame(benchmark::State& state) { RunFrames(state, AddTicker); }
void BM_MixedFrame(benchmark::State& state) { RunFrames(state, AddMixed); }
BENCHMARK(BM_BusyFrame)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond)->ArgName("timeScale");
BENCHMARK(BM_MixedFrame)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond)->ArgName("timeScale");

}  // namespace

BENCHMARK_MAIN();
