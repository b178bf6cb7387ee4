#include "platform/ui/UiDrawList.h"

#include <utility>

namespace engine {

UiDrawItem& UiDrawList::Next(UiDrawItem::Kind kind) {
  if (_count == _slots.size()) _slots.emplace_back();
  UiDrawItem& item = _slots[_count++];
  item.kind = kind;
  return item;
}

// Each resets every field but hands the slot's string back, emptied, with the room it had.
UiQuad& UiDrawList::AddQuad() {
  UiQuad& quad = Next(UiDrawItem::Kind::Quad).quad;
  std::string sprite = std::move(quad.sprite);
  quad = UiQuad{};
  sprite.clear();
  quad.sprite = std::move(sprite);
  return quad;
}

UiText& UiDrawList::AddText() {
  UiText& text = Next(UiDrawItem::Kind::Text).text;
  std::string run = std::move(text.text);
  text = UiText{};
  run.clear();
  text.text = std::move(run);
  return text;
}

}  // namespace engine
