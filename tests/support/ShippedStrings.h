#pragma once
// The shipped strings table in a chosen language, for tests whose scenes show texts or numbers:
// the table is read once per test program and put in place again for every scene.

#include "content/AssetsCopy.h"
#include "game/common/Language.h"
#include "game/common/StringTable.h"
#include "game/common/Strings.h"

namespace test_support {

inline void UseShippedStrings(game::Language language = game::Language::English) {
  static const game::StringTable table =
      game::StringTable::LoadFolder(content_test::ShippedAssets() / game::StringTable::kFolder);
  game::Strings::Use(table);
  game::Strings::SetLanguage(language);
}

}  // namespace test_support
