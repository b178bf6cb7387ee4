#pragma once
// Keeps a label in the game's language: it shows the text of one key of the strings table, with
// values put in its placeholders, and takes the new language's text as soon as the language
// changes. Labels whose whole text is a table text carry one; labels that show numbers refresh
// themselves through a LanguageListener.

#include <string>
#include <vector>

#include "game/common/LanguageListener.h"
#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class LocalizedText final : public engine::Component {
 public:
  // Adds the component to the label's object and shows the key's text at once.
  static LocalizedText* Attach(engine::Text& label, std::string key, std::vector<std::string> values = {});

  void Set(std::string key, std::vector<std::string> values = {});
  void SetValues(std::vector<std::string> values);
  const std::string& key() const { return _key; }

 private:
  void Refresh();

  engine::Text* _label = nullptr;
  std::string _key;
  std::vector<std::string> _values;
  LanguageListener _language{[this] { Refresh(); }};
};

}  // namespace game
