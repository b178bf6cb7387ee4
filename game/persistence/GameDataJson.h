#pragma once
// The save file's text form of GameData: pretty-printed JSON with the record's members by name, in
// the record's order. Reading parses into a fresh record and checks every member against the
// scene's SaveShape before the record is handed out, so a broken file is refused whole, with the
// first fault named, and never half applied. FileDataHandler drives it; the fuzz target too.

#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/GameData.h"
#include "game/persistence/SaveShape.h"

namespace game {

class GameDataJson {
 public:
  struct ReadResult {
    std::optional<GameData> data;  // a good save; for another version, a record with only its stamp
    bool otherVersion = false;     // stamped with another version: a new game, not a broken file
    std::string error;             // the first fault, when neither of the above
  };

  // The record as save-file text; nothing, with the reason in `error`, when it holds a number the
  // file cannot represent (NaN or infinite), so such a record never replaces a good save.
  static std::optional<std::string> Write(const GameData& data, std::string* error = nullptr);
  static ReadResult Read(std::string_view text, const SaveShape& shape);
};

}  // namespace game
