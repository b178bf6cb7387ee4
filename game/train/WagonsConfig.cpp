#include "game/train/WagonsConfig.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

namespace game {

namespace {

constexpr const char* kMaxLevel = "/maxLevel";
constexpr const char* kDurability = "/levelValues/durability";
constexpr const char* kDamage = "/levelValues/damage";
constexpr const char* kColors = "/levelColors/colors";
constexpr double kMaxTableValue = 1e9;  // far beyond any vein; keeps sums of strikes finite

const bool kRegistered = engine::ContentRegistry::Add<&WagonsConfig::Load>(WagonsConfig::kFile, /*required=*/true);

using Open = std::function<engine::ContentReader(engine::ContentReader::Rules)>;

std::size_t Count(engine::ContentReader& shape, const char* pointer) {
  const nlohmann::json* node = shape.Find(pointer);
  return node && node->is_array() ? node->size() : 0;
}

// The tables and every entry in them: nothing can stand in for the durability or the strength of
// a level the game hands out.
std::vector<std::string> RequiredEntries(engine::ContentReader& shape) {
  std::vector<std::string> required{kMaxLevel, kDurability, kDamage};
  for (const char* table : {kDurability, kDamage})
    for (std::size_t i = 0; i < Count(shape, table); ++i) required.push_back(fmt::format("{}/{}", table, i));
  return required;
}

// Reads one table; false (with a line) when it is not a list or misses a level.
bool ReadTable(engine::ContentReader& reader, const char* pointer, double min, std::int32_t levels,
               UpgradeValues& table) {
  const nlohmann::json* node = reader.Find(pointer);
  if (!node) return false;  // the reader has named it missing
  if (!node->is_array()) {
    reader.Refuse(pointer, "must be a list of numbers, one per level");
    return false;
  }
  UpgradeValues read;
  bool good = true;
  for (std::size_t i = 0; i < node->size(); ++i) {
    float value = 0.f;
    good = reader.Read(fmt::format("{}/{}", pointer, i), value, min, kMaxTableValue) && good;
    read.values.push_back(value);
  }
  if (static_cast<std::int32_t>(read.values.size()) < levels) {
    reader.Refuse(pointer, fmt::format("has {} entries, and maxLevel {} needs one per level", read.values.size(), levels));
    good = false;
  }
  if (!good) return false;
  read.maxLevel = static_cast<std::int32_t>(read.values.size());
  table = std::move(read);
  return true;
}

void ReadColors(engine::ContentReader& reader, WagonLevelsColors& colors) {
  reader.Read("/levelColors/modelsChangeStart", colors.ModelsChangeStart, 1, WagonsConfig::kMaxLevelLimit);
  const nlohmann::json* node = reader.Find(kColors);
  if (!node) {
    colors.BuildMaterials();  // the colours in code stand in
    return;
  }
  if (!node->is_array()) {
    reader.Refuse(kColors, "must be a list of [red, green, blue] colours, one per coloured level");
  } else {
    std::vector<glm::vec4> read;
    for (std::size_t i = 0; i < node->size(); ++i) {
      glm::vec4 color{1.f};
      const std::string entry = fmt::format("{}/{}", kColors, i);
      const nlohmann::json* rgb = reader.Find(entry);
      if (!rgb || !rgb->is_array() || rgb->size() != 3) {
        reader.Refuse(entry, "must be [red, green, blue], each from 0 to 1", "that level is drawn white");
      } else {
        for (int c = 0; c < 3; ++c) reader.Read(fmt::format("{}/{}", entry, c), color[c], 0.0, 1.0);
      }
      read.push_back(color);
    }
    colors.colors = std::move(read);
  }
  const auto count = static_cast<std::int32_t>(colors.colors.size());
  if (count < colors.ModelsChangeStart)
    reader.Refuse(kColors,
                  fmt::format("has {} colours, and modelsChangeStart {} needs one per coloured level", count,
                              colors.ModelsChangeStart),
                  "the levels without one keep the colour they had");
  colors.BuildMaterials();
}

WagonsConfig Read(const Open& open, std::vector<engine::ContentFault>* faults) {
  // A first, silent look at the file's shape names every table entry as one nothing can stand in
  // for; the reader proper then reports each fault once.
  std::optional<engine::ContentReader> shape;
  {
    engine::LogCapture quiet;
    shape.emplace(open({.version = WagonsConfig::kVersion}));
  }
  engine::ContentReader reader = open({.version = WagonsConfig::kVersion, .required = RequiredEntries(*shape)});
  WagonsConfig config;
  // Without a good maxLevel the tables are checked on their own, so one fault is not told three times.
  const bool maxLevel = reader.Read(kMaxLevel, config.maxLevel, 1, WagonsConfig::kMaxLevelLimit);
  const std::int32_t levels = maxLevel ? config.maxLevel : 0;
  UpgradeValues durability = config.levelValues.durability, damage = config.levelValues.damage;
  // A durability below 1 would hand out a tool that is spent before its first strike.
  // Both tables are read, so a fault in each is told.
  const bool durabilityRead = ReadTable(reader, kDurability, 1.0, levels, durability);
  const bool damageRead = ReadTable(reader, kDamage, 0.0, levels, damage);
  const bool tables = durabilityRead && damageRead;
  if (tables) config.levelValues = {std::move(durability), std::move(damage)};
  // The levels never run past the tables in use: the file's when they are good, else the defaults,
  // which stand in only as a whole. Without a good maxLevel the tables say how many there are.
  config.maxLevel = std::min({config.maxLevel, static_cast<std::int32_t>(config.levelValues.durability.values.size()),
                              static_cast<std::int32_t>(config.levelValues.damage.values.size())});
  config.maxLevel = std::max<std::int32_t>(config.maxLevel, 1);
  if (reader.Read("/currentLevel", config.currentLevel, 1, WagonsConfig::kMaxLevelLimit) &&
      config.currentLevel > config.maxLevel) {
    reader.Refuse("/currentLevel", fmt::format("must be at most maxLevel ({})", config.maxLevel), "using 1");
    config.currentLevel = 1;
  }
  ReadColors(reader, config.levelColors);
  reader.Read("/attackCoolDown", config.attackCoolDown, 0.0, 60.0);
  reader.Read("/shake/roll", config.swayRoll, 0.0, 45.0);
  reader.Read("/shake/bump", config.swayBump, 0.0, 1.0);
  reader.Read("/shake/recoil", config.recoil, 0.0, 1.0);
  reader.Read("/shake/recoilTime", config.recoilTime, 0.0, 5.0);
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return config;
}

}  // namespace

WagonsUpgradeValues WagonsConfig::DefaultTables() {
  WagonsUpgradeValues tables;
  tables.durability.values = {1000, 1300, 1700, 2200, 2800, 3600, 4600, 5800, 7300, 9200, 11500, 14500};
  tables.damage.values = {10, 16, 25, 38, 56, 80, 112, 155, 210, 280, 370, 480};
  tables.durability.maxLevel = tables.damage.maxLevel = static_cast<std::int32_t>(tables.damage.values.size());
  return tables;
}

std::int32_t WagonsConfig::DurabilityAt(std::int32_t level) const {
  return static_cast<std::int32_t>(std::trunc(levelValues.durability.ValueAt(level)));
}

float WagonsConfig::DamageAt(std::int32_t level) const { return levelValues.damage.ValueAt(level); }

WagonsConfig WagonsConfig::Load(const std::filesystem::path& file, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  return Read([&](engine::ContentReader::Rules rules) { return engine::ContentReader::Open(file, std::move(rules)); },
              faults);
}

WagonsConfig WagonsConfig::Parse(std::string_view text, const std::string& fileName,
                                 std::vector<engine::ContentFault>* faults) {
  return Read(
      [&](engine::ContentReader::Rules rules) { return engine::ContentReader::Parse(text, fileName, std::move(rules)); },
      faults);
}

}  // namespace game
