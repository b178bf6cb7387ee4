/*
 * Carries one purchase button from set-up through payment to its lock at the last level.
 * Initialize wires the click, the price panels and the inventory event; after that a change in
 * money or level leads to ShowIfCanAfford, which keeps its verdict in _interactable. Buy reads
 * that flag, asks CanBuy again, pays, runs the action and only then raises currentLevel, so prices
 * and action see the same level. A saved level comes in through SetLevel, which applies an effect
 * without payment. The train must be set before Initialize, because its inventory is subscribed to
 * only there.
 */
#include "game/menu/MenuBuyButton.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "game/collection/Inventory.h"
#include "game/common/GameSounds.h"
#include "game/common/Strings.h"
#include "game/menu/MenuBuyAction.h"
#include "game/menu/PricePanel.h"
#include "game/menu/UpgradesConfig.h"
#include "game/menu/UpgradesSpritesController.h"
#include "game/services/ADS.h"
#include "game/services/HapticsController.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

Inventory* InventoryOf(const Train* train) { return train ? train->inventory : nullptr; }

}  // namespace

void MenuBuyButton::Start() { Initialize(); }

void MenuBuyButton::Initialize() {
  if (_initialized) return;
  // Set before the steps run, so a nested call to Initialize returns at once instead of
  // subscribing twice.
  _initialized = true;
  // The id is kept so that teardown can ask the scene whether the train still exists before
  // following the pointer.
  if (train) _trainObject = train->gameObject().id();
  OnInitialize();
}

void MenuBuyButton::OnInitialize() {
  button = gameObject().GetComponent<engine::Button>();
  if (button) _click = button->onClick.Subscribe([this] { Buy(); });
  InitButtonAction();
  // The panels must exist before the affordability check at the end, which colours them.
  InitializePrices();
  UpdateLevelText();
  if (icon) {
    icon->sprite = buttonInfo.activeIcon.sprite;
    icon->color = buttonInfo.activeIcon.color;
  }
  // Without a train or inventory nothing is subscribed, and CanBuy keeps the button refused.
  if (Inventory* inventory = InventoryOf(train)) {
    _inventoryObject = inventory->gameObject().id();
    _resourcesChange = inventory->onResourcesChange.Subscribe([this] { ShowIfCanAfford(); });
  }
  ShowIfCanAfford();
}

void MenuBuyButton::OnDestroy() {
  if (button && _click) button->onClick.Unsubscribe(_click);
  // At a scene's end the inventory may already be gone; its events went with it.
  if (_resourcesChange && scene().Find(_inventoryObject))
    if (Inventory* inventory = InventoryOf(train)) inventory->onResourcesChange.Unsubscribe(_resourcesChange);
}

void MenuBuyButton::LeaveWagonCount(engine::Subscription& subscription) {
  if (subscription && train && scene().Find(_trainObject)) train->wagonsCountChange.Unsubscribe(subscription);
}

void MenuBuyButton::InitButtonAction() {
  if (actionOnBuy) actionOnBuy->values = buttonInfo.upgradeValues;
}

void MenuBuyButton::InitializePrices() {
  _pricePanels.clear();
  for (std::size_t i = 0; i < buttonInfo.priceList.size(); ++i) {
    PricePanel* panel = (_priceTemplate && _priceParent) ? _priceTemplate(scene(), *_priceParent) : nullptr;
    // A null is stored too, so that panel i keeps matching entry i of the price list; UpdatePrice
    // relies on this.
    _pricePanels.push_back(panel);
    if (!panel) continue;
    if (panel->icon) panel->icon->sprite = buttonInfo.priceList[i].resourceIcon;
    panel->SetCost(GetCost(static_cast<int>(i)));
  }
}

void MenuBuyButton::UpdatePrice() {
  for (std::size_t i = 0; i < _pricePanels.size(); ++i) {
    PricePanel* panel = _pricePanels[i];
    if (!panel) continue;
    if (panel->icon) panel->icon->sprite = buttonInfo.priceList[i].resourceIcon;
    panel->SetCost(GetCost(static_cast<int>(i)));
  }
}

bool MenuBuyButton::CanBuy() {
  Inventory* inventory = InventoryOf(train);
  if (!inventory) return false;  // nothing to pay with
  // Each price must be affordable before Buy spends the first one, so a purchase never stops half
  // paid for want of a second resource. With an empty price list the level is free.
  for (std::size_t i = 0; i < buttonInfo.priceList.size(); ++i)
    if (!inventory->CanAfford(buttonInfo.priceList[i].resourceID, GetCost(static_cast<int>(i)))) return false;
  return true;
}

void MenuBuyButton::ShowIfCanAfford() {
  if (_atMax) return;  // the lock has settled the look; there is no next level to judge
  ShowIfCanAfford(CanBuy());
}

void MenuBuyButton::ShowIfCanAfford(bool canAfford) {
  // A button the tutorial holds back looks as it acts: not lit, and not bought by its key either.
  if (_overlay) _overlay->Activate(canAfford && !Restricted());
  // The price colour follows the money alone: a restricted button that could be paid for is unlit
  // but keeps its normal price colour.
  SetPriceAffordState(canAfford);
  _interactable = canAfford && !Restricted();
}

// Without an interface button there is nothing to hold back, so the answer is false.
bool MenuBuyButton::Restricted() const { return button && !button->interactable; }

void MenuBuyButton::SetPriceAffordState(bool canAfford) {
  for (PricePanel* panel : _pricePanels)
    if (panel) panel->SetCanAfford(canAfford);
}

void MenuBuyButton::Buy() {
  // _interactable is a stored verdict that also covers the restriction and the last-level lock;
  // CanBuy checks the money as it stands now.
  if (!_interactable || !CanBuy()) {
    VisualizeCantBuy();
    return;
  }
  Inventory* inventory = InventoryOf(train);
  for (std::size_t i = 0; i < buttonInfo.priceList.size(); ++i)
    inventory->Buy(buttonInfo.priceList[i].resourceID, GetCost(static_cast<int>(i)));
  // Runs before IncreaseLevel, since the action expects the level just paid for: a button at level
  // 3 charges the level 3 price, calls Buy(3) and then moves to 4.
  if (actionOnBuy) actionOnBuy->Buy(currentLevel);
  if (ADS::instance) ADS::instance->TryShowAd(kAdPlacement);
  SendEventButtonPressed();
  Visualize();
  IncreaseLevel();
  // Judges the new level's price; after the last purchase _atMax makes the base check return at
  // once, so the locked look stays.
  ShowIfCanAfford();
}

void MenuBuyButton::SendEventButtonPressed() { OnActionStart.Raise(index); }

void MenuBuyButton::SetButtonInteractable(bool interactable) {
  if (!button) return;
  button->interactable = interactable;
  // Before set-up the flag is only stored, as OnInitialize ends with the check that reads it.
  if (_initialized) ShowIfCanAfford();  // the look follows; nothing changes at the last level
}

float MenuBuyButton::GetValue() const { return buttonInfo.upgradeValues.ValueAt(currentLevel); }

// Level 1 reads entry 0, and levels past the table go on paying its last entry: with five entries,
// level 3 reads entry 2 and level 9 reads entry 4. An empty table costs 0.
std::int32_t MenuBuyButton::TableCost(int priceIndex) const {
  const std::vector<std::int32_t>& table = buttonInfo.priceList[static_cast<std::size_t>(priceIndex)].values;
  if (table.empty()) return 0;
  const std::size_t last = table.size() - 1;
  return table[std::min(static_cast<std::size_t>(std::max(currentLevel - 1, 0)), last)];
}

// The overridable price; CanBuy, Buy and the panels all ask here, so a subclass with its own
// formula shows and charges the same amount.
std::int32_t MenuBuyButton::GetCost(int priceIndex) { return TableCost(priceIndex); }

void MenuBuyButton::IncreaseLevel() {
  // A button without a last level (the wagon purchase, the merge) stops counting far past any
  // player, so no level arithmetic runs off the end of an int32.
  currentLevel = std::min(currentLevel + 1, UpgradesConfig::kMaxLevels);
  if (IsMaxLevel()) {
    MaxLevel();
  } else {
    UpdatePrice();
    UpdateLevelText();
  }
}

// The last level is reached, not sold: with maxLevel 8, buying level 7 raises the level to 8 and
// locks the button.
bool MenuBuyButton::IsMaxLevel() const { return currentLevel >= buttonInfo.upgradeValues.maxLevel; }

void MenuBuyButton::MaxLevel() {
  // Comes first because it runs the affordability check, which may grey the button; SetMaxLevel
  // then lights it for good.
  SetButtonInteractable(false);
  SetMaxLevel();
}

void MenuBuyButton::SetMaxLevel() {
  _atMax = true;
  // Swapping the key, not just the text, keeps the last-level wording when a language change calls
  // UpdateLevelText again.
  _levelPrefix = _maxLevelPrefix;
  UpdateLevelText();
  if (_priceParent) _priceParent->gameObject().SetActive(false);
  if (_resourcesChange && scene().Find(_inventoryObject))
    if (Inventory* inventory = InventoryOf(train)) inventory->onResourcesChange.Unsubscribe(_resourcesChange);
  if (_overlay) _overlay->Activate(true);
  SetPriceAffordState(true);
  _interactable = false;  // neither a click nor the key buys past the last level
}

void MenuBuyButton::UpdateLevelText() {
  if (currentLevelText) currentLevelText->text = Strings::Format(_levelPrefix, {std::to_string(currentLevel)});
}

void MenuBuyButton::SetLevel(std::int32_t level) {
  Initialize();  // the price panels must exist before they show the restored level
  // A saved level of 0 or below becomes 1, so InitializeLevel never asks the action for a level
  // under 1.
  currentLevel = std::clamp<std::int32_t>(level, 1, UpgradesConfig::kMaxLevels);
  UpdateLevel();
  InitializeLevel();
}

void MenuBuyButton::UpdateLevel() {
  UpdatePrice();
  UpdateLevelText();
  if (IsMaxLevel())
    MaxLevel();
  else
    ShowIfCanAfford();
}

void MenuBuyButton::InitializeLevel() {
  if (!actionOnBuy) return;
  // A level above 1 means the levels below it were bought: the last of them is what the player
  // has, so that one is applied again (the level itself is what the next purchase buys).
  if (currentLevel == 1) {
    if (_firstValueIsStarting) actionOnBuy->Buy(1);
  } else if (_applyLevelOnLoad) {
    actionOnBuy->Buy(currentLevel - 1);
  }
}

void MenuBuyButton::Update() {
  if (!_keyToActivate.empty() && scene().input().KeyDown(_keyToActivate)) Buy();
}

void MenuBuyButton::ResetPose() {
  // The routine stops before its tweens are cancelled; left running, it would start its next tween
  // and clear _isAnimating in the middle of a newer animation.
  StopRoutine(_scaling);
  scene().tweens().CancelAll(gameObject());
  transform().SetLocalScale(glm::vec3(1.f));
  transform().SetLocalEulerAngles(glm::vec3(0.f));
  _isAnimating = false;
}

void MenuBuyButton::OnDisable() {
  // A panel closed in the middle of a press would otherwise keep the button half scaled.
  if (_isAnimating) ResetPose();
}

void MenuBuyButton::Visualize() {
  if (HapticsController::instance) HapticsController::instance->Play(HapticsController::Kind::Purchase);
  ResetPose();
  // Set after ResetPose, which clears it; OnDisable needs the flag to know there is a pose to
  // undo.
  _isAnimating = true;
  _scaling = StartRoutine(Bought(_visualizeDuration));
}

void MenuBuyButton::VisualizeCantBuy() {
  if (HapticsController::instance) HapticsController::instance->Play(HapticsController::Kind::Refused);
  if (auto* sounds = scene().Get<GameSounds>()) sounds->Refused();
  ResetPose();
  _isAnimating = true;
  _scaling = StartRoutine(Refused(_visualizeDuration));
}

engine::Routine MenuBuyButton::Bought(float duration) {
  const float half = duration * 0.5f;
  scene().tweens().Scale(gameObject(), glm::vec3(kBoughtScale), half).SetEase(engine::EaseType::OutCubic);
  auto grown = engine::WaitSeconds{half};
  co_await grown;
  scene().tweens().Scale(gameObject(), glm::vec3(1.f), half).SetEase(engine::EaseType::InCubic);
  auto back = engine::WaitSeconds{half};
  co_await back;
  _scaling = {};
  _isAnimating = false;
}

engine::Routine MenuBuyButton::Refused(float duration) {
  engine::TweenManager& tweens = scene().tweens();
  tweens.Scale(gameObject(), glm::vec3(kRefusedScale), duration).SetEase(engine::EaseType::OutCubic);
  transform().SetLocalEulerAngles(glm::vec3(0.f));
  tweens.Rotate(gameObject(), glm::vec3(0.f, 0.f, kRefusedAngle), duration / 5.f).SetLoopPingPong(kRefusedShakes);
  auto squeezed = engine::WaitSeconds{duration};
  co_await squeezed;
  tweens.Scale(gameObject(), glm::vec3(1.f), duration * 0.25f).SetEase(engine::EaseType::OutCubic);
  auto back = engine::WaitSeconds{duration * 0.25f};
  co_await back;
  // Levels the button whatever angle the shake stopped at.
  transform().SetLocalEulerAngles(glm::vec3(0.f));
  _scaling = {};
  _isAnimating = false;
}

}  // namespace game
