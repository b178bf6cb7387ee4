#pragma once
// The tutorial panels' hint texts in every language the game ships (English and Simplified
// Chinese), one per step, and the choice of language: the preference "Language" ("en" or "zh")
// when the player has set it, otherwise the system's language (LC_ALL, LC_MESSAGES, LANG on the
// desktop). Defaults are the shipped texts; assets/strings/tutorial.json may override any of them.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
}

namespace game {

struct TutorialStrings {
  static constexpr int kVersion = 1;                               // the "version" the loader accepts
  static constexpr const char* kFile = "strings/tutorial.json";    // relative to the assets folder
  static constexpr const char* kLanguageKey = "Language";          // the preference that picks the language
  static constexpr std::size_t kMaxHintBytes = 240;                // two short lines of Chinese or English

  // The steps in the order the tutorial shows them.
  enum Step { kDrive, kCollect, kSell, kBuyWagon, kMerge, kStepCount };
  enum Language { kEnglish, kChinese, kLanguageCount };
  static constexpr std::array<const char*, kStepCount> kStepKeys{"drive", "collect", "sell", "buyWagon", "merge"};
  static constexpr std::array<const char*, kLanguageCount> kLanguageKeys{"en", "zh"};

  std::array<std::array<std::string, kStepCount>, kLanguageCount> hints{{
      {"Hold the screen to drive", "Drive past the blocks to mine them\nand pick up the parts",
       "Stop at the station to sell the load", "Buy a new wagon", "Merge two equal wagons\ninto a stronger one"},
      {"按住屏幕，火车前进", "驶过方块开采资源，\n收集掉落的零件", "在车站停下，卖掉货物", "购买一节新车厢",
       "合并两节相同的车厢，\n升级为更强的车厢"},
  }};

  const std::string& Hint(Language language, Step step) const { return hints[language][step]; }

  // The hints that lead a player who is stuck: while a buying step cannot be bought yet (sell,
  // or mine when the hold is empty), and after the tutorial (a full hold not sold, a train
  // without a wagon, an upgrade waiting to be bought).
  enum Nudge { kEarnSell, kEarnMine, kFullHold, kNoWagon, kUpgrade, kNudgeCount };
  static constexpr std::array<const char*, kNudgeCount> kNudgeKeys{"earnSell", "earnMine", "fullHold", "noWagon",
                                                                   "upgrade"};
  std::array<std::array<std::string, kNudgeCount>, kLanguageCount> nudges{{
      {"Release to stop at the mill and sell", "Hold the screen to mine more parts",
       "The hold is full:\nrelease to stop at the mill and sell", "No wagon left:\nstop at the workshop to buy one",
       "Stop at the workshop to upgrade"},
      {"松开手指，在磨坊停下卖货", "按住屏幕，继续开采零件", "货舱已满：\n松开手指，在磨坊停下卖货",
       "没有车厢了：\n在工坊停下买一节", "在工坊停下，购买升级"},
  }};

  const std::string& NudgeText(Language language, Nudge nudge) const { return nudges[language][nudge]; }

  // The player's setting ("en", "zh"; anything else is no setting) wins; otherwise a locale name
  // beginning with "zh" is Chinese and every other one English.
  static Language ChooseLanguage(std::string_view setting, std::string_view locale);
  // The desktop's locale name: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
  static std::string SystemLocale();

  static TutorialStrings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  static TutorialStrings Parse(std::string_view text, const std::string& fileName,
                               std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static TutorialStrings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
