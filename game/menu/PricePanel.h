#pragma once
// One price of a buy button: the resource's icon and the amount the next level costs in it,
// written short as the language does ("950", "1.5K", "2.3M"; "9500", "1.5万"), in its normal colour or in red while the button cannot be
// afforded. The button makes one per price from its template and sets cost and colour.

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "game/common/LanguageListener.h"
#include "platform/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PricePanel : public engine::Component {
 public:
  engine::Image* icon = nullptr;
  glm::vec4 _cantAffordColor{1.f, 0.f, 0.f, 1.f};  // opaque red: the player sees at once what is short

  // Wires the icon and the label; the label's colour now becomes the normal colour.
  void Bind(engine::Image* iconImage, engine::Text* priceText);
  void SetCost(std::int32_t cost);
  void SetCanAfford(bool canAfford);

  // The label text of a cost, as counters show amounts (NumberFormat), in the game's language.
  static std::string FormatCost(std::int32_t cost);

  engine::Text* priceText() const { return _priceText; }
  glm::vec4 normalColor() const { return _normalColor; }

 private:
  engine::Text* _priceText = nullptr;
  glm::vec4 _normalColor{1.f};
  // The cost the label shows: money changes by the hundred in a sale, and each asks the buttons
  // for their prices again, so an unchanged cost is not written out again.
  std::int64_t _shownCost = -1;
  LanguageListener _language{[this] { ShowCost(); }};

  void ShowCost();
};

}  // namespace game
