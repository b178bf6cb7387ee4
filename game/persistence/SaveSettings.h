#pragma once
// Fixed settings of the save file that every build must share, or files written by one build could
// not be read by another. Kept here rather than in the classes that use them so that they are
// changed in one place, and never per build.

#include <string_view>

namespace game {

struct SaveSettings {
  // The scramble's code word: four lower-case ASCII letters. Changing it makes every scrambled save
  // written before unreadable, so it never changes.
  static constexpr std::string_view kEncryptionCodeWord = "lume";
  static constexpr std::string_view kFileName = "data";             // the save in the data folder
  static constexpr std::string_view kBackupSuffix = ".bak";         // the last save that loaded
  static constexpr std::string_view kCorruptSuffix = ".corrupt";    // the last file that did not
  static constexpr int kMaxDepth = 16;                              // the record nests 5 deep; deeper is junk
};

}  // namespace game
