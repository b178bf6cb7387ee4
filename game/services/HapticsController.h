#pragma once
// Plays the light impact when a tool strikes a vein, at most once per impactDelay, so a burst of
// hits reads as a steady buzz instead of a blur. One controller lives for the whole run: it
// survives scene loads and a second one removes itself. Veins call PlayImpactVibration() through
// `instance`; it plays through the scene's haptics service.

#include "platform/core/Component.h"

namespace game {

class HapticsController : public engine::Component {
 public:
  static HapticsController* instance;

  float impactDelay = 0.1f;  // seconds; hits closer together than this stay silent

  void PlayImpactVibration();

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _impactDelayRemains = 0.f;
};

}  // namespace game
