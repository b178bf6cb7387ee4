#pragma once
// The tuning panel's speed sliders: top speed, acceleration and brake, written straight into the
// player's train as they move. The brake is negative in the train and shown positive. Each time
// the panel opens the sliders take the train's current values, so upgrades bought meanwhile show.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {
class Slider;
}

namespace game {

class Train;

class AdjustSpeedMenu : public engine::Component {
 public:
  engine::Slider* maxSpeed = nullptr;
  engine::Slider* acceleration = nullptr;
  engine::Slider* breakSpeed = nullptr;
  Train* train = nullptr;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool _subscribed = false;
  engine::Subscription _maxSpeedChanged, _accelerationChanged, _breakSpeedChanged;
};

}  // namespace game
