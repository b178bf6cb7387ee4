#pragma once
// The texts the stations and the train's feedback show on the field, in English and Simplified
// Chinese: each station's name, the one-line hint it gives the first time it can be used, the
// merge's "Lv 2!" and the wagon counter's line per level. Defaults are the shipped texts;
// assets/strings/stations.json may override any of them. The language is chosen as the tutorial's.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/tutorial/TutorialStrings.h"
#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
class Scene;
}  // namespace engine

namespace game {

struct StationStrings {
  static constexpr int kVersion = 1;
  static constexpr const char* kFile = "strings/stations.json";  // relative to the assets folder
  static constexpr std::size_t kMaxTextBytes = 160;              // one short line in either language

  enum Key {
    kSell, kUpgrades, kSpeed, kMaxWagons, kWagonsLevel, kWagonDepot, kWagon,
    kHintSell, kHintUpgrades, kHintSpeed, kHintMaxWagons, kHintWagonsLevel, kHintWagonDepot, kHintWagon,
    kMerged,         // "{0}" is the new level
    kWagonsOfLevel,  // "{0}" the level, "{1}" the wagons of it, "{2}" the wagons a level may have
    kKeyCount
  };
  static constexpr std::array<const char*, kKeyCount> kKeys{
      "sell", "upgrades", "speed", "maxWagons", "wagonsLevel", "wagonDepot", "wagon",
      "hintSell", "hintUpgrades", "hintSpeed", "hintMaxWagons", "hintWagonsLevel", "hintWagonDepot", "hintWagon",
      "merged", "wagonsOfLevel"};

  using Language = TutorialStrings::Language;

  std::array<std::array<std::string, kKeyCount>, TutorialStrings::kLanguageCount> texts{{
      {"Sell", "Upgrades", "Speed +", "Wagons +", "Wagon level +", "Wagon depot", "New wagon",
       "Let go here to stop and sell your load", "Stop here to open the upgrades", "Stop here to buy more speed",
       "Stop here to make room for a wagon", "Stop here for stronger new wagons",
       "Stop here: your coins build a wagon depot", "Stop here to take the new wagon", "Lv {0}!", "Lv{0} {1}/{2}"},
      {"出售", "升级", "加速 +", "车厢 +", "车厢等级 +", "车厢站", "新车厢", "在这里松手停车，卖掉货物",
       "在这里停车，打开升级", "在这里停车，购买加速", "在这里停车，增加车厢位", "在这里停车，新车厢更强",
       "在这里停车，用金币建造车厢站", "在这里停车，领取新车厢", "{0} 级！", "{0}级 {1}/{2}"},
  }};
  Language language = TutorialStrings::kEnglish;

  const std::string& Text(Key key) const { return texts[language][key]; }
  // The text with "{0}", "{1}", "{2}" replaced by the numbers given (a missing number leaves its mark).
  std::string Format(Key key, std::initializer_list<long long> numbers) const;

  static StationStrings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  static StationStrings Parse(std::string_view text, const std::string& fileName,
                              std::vector<engine::ContentFault>* faults = nullptr);
  // The scene's texts: the shipped file under the scene's assets, in the player's language.
  static StationStrings ForScene(engine::Scene& scene);

 private:
  static StationStrings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
