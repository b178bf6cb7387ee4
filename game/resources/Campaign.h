#pragma once
// The campaign: the levels in play order, each with its layout, its name, the side of its square
// field and its toughness and price multipliers, read from assets/config/campaign.json. After the
// last level the list repeats from the level the file names, every lap tougher and dearer, so any
// level number picks a level. --check-content reads the list and every layout it names.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/playfield/PlayfieldSettings.h"
#include "game/resources/ResourcesDurabilityOnLine.h"
#include "platform/content/ContentFault.h"

namespace game {

class Campaign {
 public:
  static constexpr int kVersion = 1;
  static constexpr const char* kFile = "config/campaign.json";
  static constexpr int kMinField = 24;          // the track's limit (side / 2 - 6) must lie past its start (5)
  static constexpr int kMaxField = 200;         // the grid's own bound
  static constexpr double kMinMultiplier = 0.05;
  static constexpr double kMaxMultiplier = 100.0;
  static constexpr double kMaxLapMultiplier = 10.0;
  static constexpr double kMaxEffective = 1000.0;  // a lap's multiplier stops growing here
  static constexpr std::size_t kMaxLevels = 1000;

  struct Entry {
    std::string layout;  // "Level3": Levels/Level3 among the text resources
    std::string name;    // its strings key under levels.json: "rings" shows levels.rings
    int field = 40;      // the square field's side in cells
    float toughness = 1.f;  // multiplies every vein's durability
    float prices = 1.f;     // multiplies every upgrade's price
  };

  // One level as played: the entry it plays and the multipliers of its lap.
  struct Level {
    int number = 0;  // counted from 0, as "LevelSave" keeps it; players see number + 1
    int entry = 0;   // index into levels
    int lap = 0;     // 0 on the first pass through the list
    std::string layout;
    std::string name;
    int field = 40;
    double toughness = 1.0;
    double prices = 1.0;

    // The playfield settings with this level's field size.
    PlayfieldSettings Playfield(PlayfieldSettings base) const;
    // The durability table scaled by the toughness, every entry at least 1 where it was.
    ResourcesDurabilityOnLine Durability(const ResourcesDurabilityOnLine& base) const;
    // A price scaled by the level's price multiplier, rounded, at least 1, at most `limit`.
    std::int32_t Price(std::int32_t base, std::int32_t limit) const;
  };

  std::vector<Entry> levels;
  int repeatFrom = 1;        // the level of the list (from 1) that follows the last one
  float lapToughness = 1.f;  // multiplies the toughness again each lap
  float lapPrices = 1.f;     // multiplies the prices again each lap

  bool usable() const { return !levels.empty(); }
  // The level played as level number `number` (from 0; a negative number plays the first).
  Level At(int number) const;

  // Reads the file. Every fault is fatal: nothing can stand in for the list of levels.
  static Campaign Load(const std::filesystem::path& file, std::vector<engine::ContentFault>* faults = nullptr);
  static Campaign Parse(std::string_view text, const std::string& fileName,
                        std::vector<engine::ContentFault>* faults = nullptr);

  // The list and then every layout it names, each against its level's field and the vein tables
  // under `assetsRoot`; the faults of both, each logged once.
  static std::vector<engine::ContentFault> Check(const std::filesystem::path& assetsRoot);
};

}  // namespace game
