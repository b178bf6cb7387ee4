#pragma once
// The tutorial's steps in the order it shows them, and each step's hint: the text
// "tutorial.<step>" of the strings table (assets/strings/tutorial.json), in the game's language;
// likewise the hints that show a stuck player the way forward.

#include <array>
#include <string>

namespace game {

struct TutorialStrings {
  enum Step { kDrive, kCollect, kSell, kBuyWagon, kMerge, kStepCount };
  static constexpr std::array<const char*, kStepCount> kStepKeys{"tutorial.drive", "tutorial.collect", "tutorial.sell",
                                                                 "tutorial.buyWagon", "tutorial.merge"};

  static const std::string& Hint(Step step);

  // The hints that lead a player who is stuck: while a buying step cannot be bought yet (sell,
  // or mine when the hold is empty), and after the tutorial (a full hold not sold, a train
  // without a wagon, an upgrade waiting to be bought).
  enum Nudge { kEarnSell, kEarnMine, kFullHold, kNoWagon, kUpgrade, kNudgeCount };
  static constexpr std::array<const char*, kNudgeCount> kNudgeKeys{"tutorial.earnSell", "tutorial.earnMine",
                                                                   "tutorial.fullHold", "tutorial.noWagon",
                                                                   "tutorial.upgrade"};

  static const std::string& NudgeText(Nudge nudge);
};

}  // namespace game
