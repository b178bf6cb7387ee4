#pragma once
// The tuning panel's settings sliders: the veins' start health (stored in steps under the
// preference "ResourcesStartHp"), the wagons' health and strength, and a modifier that scales both.
// Every change raises OnValuesChange, for whoever tunes with the values. It sits on the tuning panel's root and closes the panel when it first starts.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {
class Slider;
}

namespace game {

class GameSettings : public engine::Component {
 public:
  static constexpr const char* kStartHpKey = "ResourcesStartHp";  // the preference the start-health slider writes

  // The four sliders, handed in when the component is made: its first enable comes at once and
  // needs them.
  struct Sliders {
    engine::Slider* startHealth = nullptr;
    engine::Slider* wagonsStartHp = nullptr;
    engine::Slider* wagonsStrength = nullptr;
    engine::Slider* modifier = nullptr;
  };
  GameSettings() = default;
  explicit GameSettings(const Sliders& sliders)
      : startHealth(sliders.startHealth),
        wagonsStartHp(sliders.wagonsStartHp),
        wagonsStrength(sliders.wagonsStrength),
        modifier(sliders.modifier) {}

  // ---- Values ------------------------------------------------------------------------------------
  engine::Event<> OnValuesChange;
  std::int32_t WagonsHp = 10;
  std::int32_t WagonsStrength = 2;
  float Modifier = 1.f;

  // ---- Settings ----------------------------------------------------------------------------------
  engine::Slider* startHealth = nullptr;
  engine::Slider* wagonsStartHp = nullptr;
  engine::Slider* wagonsStrength = nullptr;
  engine::Slider* modifier = nullptr;
  std::int32_t step = 6;  // the unit of the start-health slider

  // The sliders' handlers (public for code that tunes without the panel).
  void UpdateStartHealth(float value);
  void UpdateWagonsStartHp(float value);
  void UpdateWagonsStrength(float value);
  void UpdateModifier(float value);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::int32_t _wagonsHp = 10;
  std::int32_t _wagonsStrength = 2;
  bool _firstEnableDone = false;
  engine::Subscription _startHealthChanged, _wagonsHpChanged, _strengthChanged, _modifierChanged;
};

}  // namespace game
