/*
 * Fills the tuning sliders once, then turns each slider movement into a game value. The first
 * enable puts the stored start health and the current wagon values into the sliders, subscribes
 * the handlers and hides the object; later enables return at once, and the subscriptions last
 * until OnDestroy. Start health goes only to the preferences and raises no event.
 */
#include "game/flow/GameSettings.h"

#include "game/common/Rounding.h"
#include "platform/app/Preferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Slider.h"

namespace game {

void GameSettings::OnEnable() {
  if (_firstEnableDone) return;  // once, when first enabled
  _firstEnableDone = true;
  const engine::Preferences* preferences = scene().Get<engine::Preferences>();
  const int stored = preferences ? preferences->GetInt(kStartHpKey, 0) : 0;
  // The slider counts steps: a stored 18 with a step of 6 shows 3, and UpdateStartHealth
  // multiplies it back to 18. A step of 0 cannot be divided by, so the slider then shows 0.
  if (startHealth) startHealth->SetValue(step != 0 ? static_cast<float>(stored / step) : 0.f);
  if (wagonsStartHp) wagonsStartHp->SetValue(static_cast<float>(WagonsHp));
  if (wagonsStrength) wagonsStrength->SetValue(static_cast<float>(WagonsStrength));
  if (modifier) modifier->SetValue(Modifier);
  // Subscribed only after the sliders are filled in, so the SetValue calls above cannot run these
  // handlers.
  if (startHealth) _startHealthChanged = startHealth->onValueChanged.Subscribe([this](float v) { UpdateStartHealth(v); });
  if (wagonsStartHp) _wagonsHpChanged = wagonsStartHp->onValueChanged.Subscribe([this](float v) { UpdateWagonsStartHp(v); });
  if (wagonsStrength)
    _strengthChanged = wagonsStrength->onValueChanged.Subscribe([this](float v) { UpdateWagonsStrength(v); });
  if (modifier) _modifierChanged = modifier->onValueChanged.Subscribe([this](float v) { UpdateModifier(v); });
  gameObject().SetActive(false);
}

void GameSettings::OnDestroy() {
  if (startHealth) startHealth->onValueChanged.Unsubscribe(_startHealthChanged);
  if (wagonsStartHp) wagonsStartHp->onValueChanged.Unsubscribe(_wagonsHpChanged);
  if (wagonsStrength) wagonsStrength->onValueChanged.Unsubscribe(_strengthChanged);
  if (modifier) modifier->onValueChanged.Unsubscribe(_modifierChanged);
}

void GameSettings::UpdateStartHealth(float value) {
  if (engine::Preferences* preferences = scene().Get<engine::Preferences>())
    preferences->SetInt(kStartHpKey, step * Rounding::Truncate(value));
}

void GameSettings::UpdateWagonsStartHp(float value) {
  _wagonsHp = Rounding::Truncate(value);
  // The unscaled value stays in _wagonsHp, so modifiers do not pile up: 10 at modifier 1.5 gives
  // 15, and a later modifier of 2 gives 20, not 30.
  WagonsHp = Rounding::Truncate(Modifier * static_cast<float>(_wagonsHp));
  OnValuesChange.Raise();
}

void GameSettings::UpdateWagonsStrength(float value) {
  _wagonsStrength = Rounding::Truncate(value);
  WagonsStrength = Rounding::Truncate(Modifier * static_cast<float>(_wagonsStrength));
  OnValuesChange.Raise();
}

void GameSettings::UpdateModifier(float value) {
  Modifier = value;
  WagonsHp = Rounding::Truncate(static_cast<float>(_wagonsHp) * value);
  WagonsStrength = Rounding::Truncate(static_cast<float>(_wagonsStrength) * value);
  OnValuesChange.Raise();
}

}  // namespace game
