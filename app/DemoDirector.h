#pragma once
// Drives the demonstration scene: a routine ticks once a second and raises an event, a listener
// bounces one of the blocks with a tween and logs what happened, and a physics-step routine spins
// another block. It logs every step so headless runs show the engine working.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {
class GameObject;
}

namespace app {

class DemoDirector : public engine::Component {
 public:
  engine::GameObject* bouncer = nullptr;  // scaled up and back on every tick
  engine::GameObject* spinner = nullptr;  // turned a little every physics step
  engine::Event<std::int32_t> onTick;

  int ticks() const { return _ticks; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Ticker();
  engine::Routine Spin();
  void OnTick(std::int32_t tick);

  engine::Subscription _tickSubscription;
  int _ticks = 0;
};

}  // namespace app
