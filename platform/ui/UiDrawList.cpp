#include "platform/ui/UiDrawList.h"

#include <string>
#include <utility>

namespace engine {

UiDrawItem& UiDrawList::Next(UiDrawItem::Kind kind) {
  if (_count == _slots.size()) _slots.emplace_back();
  UiDrawItem& item = _slots[_count++];
  item.kind = kind;
  return item;
}

namespace {

// Resets every field of a reused slot but hands its string back, emptied, with the room it had.
template <class T>
T& Refill(T& item, std::string T::*kept) {
  std::string room = std::move(item.*kept);
  item = T{};
  room.clear();
  item.*kept = std::move(room);
  return item;
}

}  // namespace

UiQuad& UiDrawList::AddQuad() { return Refill(Next(UiDrawItem::Kind::Quad).quad, &UiQuad::sprite); }

UiText& UiDrawList::AddText() { return Refill(Next(UiDrawItem::Kind::Text).text, &UiText::text); }

}  // namespace engine
