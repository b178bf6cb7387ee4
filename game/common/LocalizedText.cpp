/*
 * Stores a key and its values, and rewrites the label from the strings table whenever either
 * changes or the language listener fires.
 */
#include "game/common/LocalizedText.h"

#include <string_view>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

LocalizedText* LocalizedText::Attach(engine::Text& label, std::string key, std::vector<std::string> values) {
  auto* localized = label.gameObject().AddComponent<LocalizedText>();
  // Must precede Set, whose refresh does nothing without a label.
  localized->_label = &label;
  localized->Set(std::move(key), std::move(values));
  return localized;
}

void LocalizedText::Set(std::string key, std::vector<std::string> values) {
  _key = std::move(key);
  _values = std::move(values);
  Refresh();
}

void LocalizedText::SetValues(std::vector<std::string> values) {
  _values = std::move(values);
  Refresh();
}

void LocalizedText::Refresh() {
  if (!_label || _key.empty()) return;
  // The views borrow from _values, which stays unchanged during the call.
  std::vector<std::string_view> values(_values.begin(), _values.end());
  _label->text = Strings::Format(_key, values);
}

}  // namespace game
