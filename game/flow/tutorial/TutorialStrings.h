#pragma once
// The tutorial's steps in the order it shows them, and each step's hint: the text
// "tutorial.<step>" of the strings table (assets/strings/tutorial.json), in the game's language.

#include <array>
#include <string>

namespace game {

struct TutorialStrings {
  enum Step { kDrive, kCollect, kSell, kBuyWagon, kMerge, kStepCount };
  static constexpr std::array<const char*, kStepCount> kStepKeys{"tutorial.drive", "tutorial.collect", "tutorial.sell",
                                                                 "tutorial.buyWagon", "tutorial.merge"};

  static const std::string& Hint(Step step);
};

}  // namespace game
