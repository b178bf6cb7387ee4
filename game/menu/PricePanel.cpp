#include "game/menu/PricePanel.h"

#include <fmt/format.h>

#include "platform/ui/Text.h"

namespace game {

void PricePanel::Bind(engine::Image* iconImage, engine::Text* priceText) {
  icon = iconImage;
  _priceText = priceText;
  _shownCost = -1;
  if (_priceText) _normalColor = _priceText->color;
}

std::string PricePanel::FormatCost(std::int32_t cost) {
  // The divisions are single precision, as the labels have always been; fmt rounds the exact
  // binary value to one decimal with halves to even, never with a locale's separator.
  if (cost >= 1000000) return fmt::format("{:.1f}M", static_cast<float>(cost) / 1000000.f);
  if (cost >= 1000) return fmt::format("{:.1f}千", static_cast<float>(cost) / 1000.f);
  return fmt::format("{}", cost);
}

void PricePanel::SetCost(std::int32_t cost) {
  if (!_priceText || cost == _shownCost) return;
  _shownCost = cost;
  _priceText->text = FormatCost(cost);
}

void PricePanel::SetCanAfford(bool canAfford) {
  if (_priceText) _priceText->color = canAfford ? _normalColor : _cantAffordColor;
}

}  // namespace game
