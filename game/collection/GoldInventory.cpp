/*
 * Keeps one running amount and passes each addition or purchase to an optional counter; Start
 * overwrites the amount with the start value, so anything added before it is lost.
 */
#include "game/collection/GoldInventory.h"

#include "game/collection/InventoryDisplay.h"

namespace game {

void GoldInventory::Start() {
  _amount = _startValue;
  if (!panel) return;
  panel->AddUiElement(resourceId, true);
  panel->SetCounterValue(resourceId, _amount);
}

void GoldInventory::AddResource(int /*type*/, float count) {
  _amount += count;
  if (panel) panel->UpdateCounter(resourceId, _amount, count);
}

bool GoldInventory::Buy(int type, int cost) {
  if (!CanAfford(type, cost)) return false;
  _amount -= static_cast<float>(cost);
  if (panel) panel->UpdateCounter(resourceId, _amount);
  return true;
}

}  // namespace game
