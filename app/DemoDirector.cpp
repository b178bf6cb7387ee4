/*
 * Runs two endless routines, one raising a tick event each second and one turning the spinner on
 * physics steps, while the director listens to its own event to log and bounce.
 */
#include "app/DemoDirector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace app {

void DemoDirector::Start() {
  _tickSubscription = onTick.Subscribe([this](std::int32_t tick) { OnTick(tick); });
  StartRoutine(Ticker());
  if (spinner) StartRoutine(Spin());
  engine::Log::Info("demo: started");
}

void DemoDirector::OnDestroy() { onTick.Unsubscribe(_tickSubscription); }

engine::Routine DemoDirector::Ticker() {
  for (;;) {
    // The wait comes before the count, so the first tick is number 1, about a second after the
    // start.
    auto second = engine::WaitSeconds{1.f};
    co_await second;
    ++_ticks;
    onTick.Raise(_ticks);
  }
}

engine::Routine DemoDirector::Spin() {
  for (;;) {
    auto step = engine::NextPhysicsStep{};
    co_await step;
    glm::vec3 euler = spinner->transform().localEulerAngles();
    euler.y += 90.f * scene().time().deltaTime();  // a quarter turn per second
    spinner->transform().SetLocalEulerAngles(euler);
  }
}

void DemoDirector::OnTick(std::int32_t tick) {
  engine::Log::Infof("demo: tick {} at {:.2f} s", tick, scene().time().time());
  // The tick is logged before this test, so a scene without a bouncer still shows its ticks.
  if (!bouncer) return;
  scene()
      .tweens()
      .Scale(*bouncer, glm::vec3(1.4f), 0.25f)
      .SetEase(engine::EaseType::OutBack)
      .SetLoopPingPong(1)
      .SetOnComplete([tick] { engine::Log::Infof("demo: bounce {} done", tick); });
}

}  // namespace app
