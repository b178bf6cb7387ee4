/*
 * Shows one cost and colours it by affordability. Bind comes first: until then SetCost stores
 * nothing and SetCanAfford has no effect.
 */
#include "game/menu/PricePanel.h"

#include "game/common/NumberFormat.h"

#include "platform/ui/Text.h"

namespace game {

void PricePanel::Bind(engine::Image* iconImage, engine::Text* priceText) {
  icon = iconImage;
  _priceText = priceText;
  // No real cost is -1, so the next SetCost writes the new label, even for a cost of 0.
  _shownCost = -1;
  if (_priceText) _normalColor = _priceText->color;
}

std::string PricePanel::FormatCost(std::int32_t cost) { return NumberFormat::Counter(static_cast<float>(cost)); }

void PricePanel::SetCost(std::int32_t cost) {
  if (!_priceText || cost == _shownCost) return;
  _shownCost = cost;
  ShowCost();
}

void PricePanel::ShowCost() {
  // A language change before the first cost writes nothing.
  if (_priceText && _shownCost >= 0) _priceText->text = FormatCost(static_cast<std::int32_t>(_shownCost));
}

void PricePanel::SetCanAfford(bool canAfford) {
  if (_priceText) _priceText->color = canAfford ? _normalColor : _cantAffordColor;
}

}  // namespace game
