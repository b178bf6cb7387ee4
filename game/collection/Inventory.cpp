/*
 * Holds one float per resource type. An addition or deduction writes the amount first, then tells
 * the panel, then raises the event, so a listener reads the new value. Buy goes through CanAfford
 * and MinusResources, so it notifies like a direct deduction. The panel is optional: amounts
 * change without it, and SetPanel shows them as they stand when it is called.
 */
#include "game/collection/Inventory.h"

#include "game/collection/InventoryDisplay.h"
#include "game/persistence/GameData.h"
#include "platform/core/Log.h"

namespace game {

namespace {
constexpr int kMoney = static_cast<int>(ResourceType::Gold);
constexpr int kGold = static_cast<int>(ResourceType::SpecialGold);
}  // namespace

void Inventory::Awake() { ResetAmounts(); }

void Inventory::ResetAmounts() {
  // Only the array is written: no event is raised, and counters already on screen keep their old
  // values.
  for (int type = 0; type < kTypesCount; ++type) _resources[type] = type == kGold ? 0.f : static_cast<float>(_startMoney);
}

void Inventory::SetPanel(InventoryDisplay* display) {
  panel = display;
  if (!panel) return;
  // Init comes before the counters, as it makes the places they are stored in.
  panel->Init(kTypesCount);
  // Money's counter is the only one shown; SpecialGold uses the panel's own gold counter, which
  // Init puts in the last place.
  for (int type = 0; type < kTypesCount - 1; ++type) {
    panel->AddUiElement(type, type == kMoney);
    panel->SetCounterValue(type, _resources[type]);
  }
  panel->SetCounterValue(kGold, _resources[kGold]);
}

bool Inventory::Check(int type, const char* operation) const {
  if (Valid(type)) return true;
  engine::Log::Errorf("inventory: {} of resource type {}, which does not exist (0 to {}); ignored", operation, type,
                      kTypesCount - 1);
  return false;
}

float Inventory::GetAmount(int type) const { return Valid(type) ? _resources[type] : 0.f; }

void Inventory::AddResource(int type, float count) {
  if (!Check(type, "addition")) return;
  _resources[type] += count;
  if (panel) panel->UpdateCounter(type, _resources[type], count);
  onResourcesChange.Raise();
}

void Inventory::MinusResources(int type, float count) {
  // With infinite money this returns before the type check, so even an invalid type is not logged.
  if (_infiniteMoney || !Check(type, "deduction")) return;
  _resources[type] -= count;
  if (panel) panel->UpdateCounter(type, _resources[type]);
  onResourcesChange.Raise();
}

bool Inventory::CanAfford(int type, int cost) const {
  if (_infiniteMoney) return true;
  if (!Valid(type)) return false;
  // Spending everything is allowed: 50 against a cost of 50 leaves 0 and passes, a cost of 51
  // leaves -1 and fails.
  return _resources[type] - static_cast<float>(cost) >= 0.f;
}

bool Inventory::Buy(int type, int cost) {
  if (!CanAfford(type, cost)) return false;
  MinusResources(type, static_cast<float>(cost));
  return true;
}

// Refreshes the two saved counters at once, without counting toward the value, and raises no
// event.
void Inventory::LoadData(GameData& data) {
  _resources[kMoney] = data.money;
  _resources[kGold] = data.gold;
  if (!panel) return;
  panel->SetCounterValue(kMoney, _resources[kMoney]);
  panel->SetCounterValue(kGold, _resources[kGold]);
}

void Inventory::SaveData(GameData& data) {
  data.money = _resources[kMoney];
  data.gold = _resources[kGold];
}

}  // namespace game
