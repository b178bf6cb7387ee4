/*
 * Reads the list of levels, works out which entry and multipliers a level number plays, and checks
 * the content the list names. Load and Parse go through the JSON twice: a silenced first reading
 * counts the levels, and that count builds the list of entries the second reading requires. Read
 * then returns a Campaign whose levels are either complete or empty, so callers test usable()
 * first. At turns a number into a Level, whose methods adapt the base settings, durabilities and
 * prices. Check runs Load and then tests names and layouts level by level.
 */
#include "game/resources/Campaign.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/common/StringTable.h"
#include "game/resources/LevelContent.h"
#include "game/resources/LevelData.h"
#include "platform/app/TextResources.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

namespace game {

namespace {

constexpr const char* kNothingStandsIn = "nothing can stand in for it";
constexpr std::size_t kMaxName = 40;

// Accepts 1 to 40 plain ASCII characters. A layout name becomes part of a resource path, so dots
// and separators are refused here.
bool IsName(std::string_view value) {
  if (value.empty() || value.size() > kMaxName) return false;
  return std::all_of(value.begin(), value.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

const engine::ContentReader::StringRule kLayoutRule{"a layout name of letters, digits or '_', such as \"Level1\"",
                                                    &IsName};
const engine::ContentReader::StringRule kNameRule{"a key of assets/strings/levels.json, such as \"rings\"", &IsName};

std::vector<engine::ContentFault> CheckFile(const std::filesystem::path& file) {
  return Campaign::Check(file.parent_path().parent_path());
}

// The registration happens while this constant is initialised; Load mentions the value only so
// that it counts as used.
const bool kRegistered = engine::ContentRegistry::Add({Campaign::kFile, &CheckFile, /*required=*/true});

// Builds a JSON pointer with the index counted from 0: 2 and "name" give /levels/2/name.
std::string Pointer(std::size_t i, const char* member) { return fmt::format("/levels/{}/{}", i, member); }

// Every entry a level must have: nothing can stand in for a layout or a field.
std::vector<std::string> RequiredEntries(std::size_t count) {
  // The multipliers are not in this list; Entry and Campaign start them at 1.
  std::vector<std::string> required{"/levels", "/repeatFrom"};
  for (std::size_t i = 0; i < count; ++i)
    for (const char* member : {"layout", "name", "field"}) required.push_back(Pointer(i, member));
  return required;
}

std::size_t CountLevels(engine::ContentReader& shape) {
  const nlohmann::json* node = shape.Find("/levels");
  // A missing list or one of the wrong type counts as 0. Stopping one past the limit, at 1001,
  // keeps the required list bounded for a huge file, which Read refuses anyway.
  return node && node->is_array() ? std::min(node->size(), Campaign::kMaxLevels + 1) : 0;
}

Campaign Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  Campaign c;
  const nlohmann::json* list = reader.Find("/levels");
  if (list && (!list->is_array() || list->empty() || list->size() > Campaign::kMaxLevels))
    reader.Refuse("/levels", fmt::format("must be a list of 1 to {} levels", Campaign::kMaxLevels));
  // An unfit list is not walked, yet the fields after the loop are still read, so their faults
  // come out in the same run.
  const bool listed = list && list->is_array() && !list->empty() && list->size() <= Campaign::kMaxLevels;
  bool whole = listed;
  for (std::size_t i = 0; listed && i < list->size(); ++i) {
    Campaign::Entry entry;
    bool ok = reader.Read(Pointer(i, "layout"), entry.layout, kLayoutRule);
    // The read stands to the left of && so that it runs even after an earlier failure; one pass
    // then covers all three fields.
    ok = reader.Read(Pointer(i, "name"), entry.name, kNameRule) && ok;
    ok = reader.Read(Pointer(i, "field"), entry.field, Campaign::kMinField, Campaign::kMaxField) && ok;
    if (ok && entry.field % 2 != 0) {
      reader.Refuse(Pointer(i, "field"), "must be even, so that the field has a centre cell on each side alike");
      ok = false;
    }
    // The results of the two multipliers stay out of ok; a fault in them empties the list only
    // when Finish returns it as fatal.
    reader.Read(Pointer(i, "toughness"), entry.toughness, Campaign::kMinMultiplier, Campaign::kMaxMultiplier);
    reader.Read(Pointer(i, "prices"), entry.prices, Campaign::kMinMultiplier, Campaign::kMaxMultiplier);
    whole = whole && ok;
    // A faulty entry is added too, so that repeatFrom is checked against the real length of the
    // list.
    c.levels.push_back(std::move(entry));
  }
  const int count = static_cast<int>(c.levels.size());
  // The inner max keeps the range valid, as 1 to 1, when no level was read.
  reader.Read("/repeatFrom", c.repeatFrom, 1, std::max(count, 1));
  reader.Read("/lapToughness", c.lapToughness, 1.0, Campaign::kMaxLapMultiplier);
  reader.Read("/lapPrices", c.lapPrices, 1.0, Campaign::kMaxLapMultiplier);
  std::vector<engine::ContentFault> found = reader.Finish();
  if (std::any_of(found.begin(), found.end(), [](const engine::ContentFault& f) { return f.fatal; })) whole = false;
  if (!whole) c.levels.clear();  // a list with a hole would play the wrong level
  if (faults) *faults = std::move(found);
  return c;
}

}  // namespace

PlayfieldSettings Campaign::Level::Playfield(PlayfieldSettings base) const {
  base.gridWidth = field;
  base.gridHeight = field;
  return base;
}

ResourcesDurabilityOnLine Campaign::Level::Durability(const ResourcesDurabilityOnLine& base) const {
  ResourcesDurabilityOnLine scaled = base;
  for (std::int32_t& value : scaled.linesValues) {
    // Entries of 0 or less pass through unscaled. The others end between 1 and kMaxValue: 3 at
    // toughness 1.5 is 4.5 and becomes 5, while 3 at 0.05 rounds to 0 and is lifted to 1.
    if (value <= 0) continue;
    const double v = std::round(static_cast<double>(value) * toughness);
    value = static_cast<std::int32_t>(std::clamp(v, 1.0, static_cast<double>(ResourcesDurabilityOnLine::kMaxValue)));
  }
  return scaled;
}

std::int32_t Campaign::Level::Price(std::int32_t base, std::int32_t limit) const {
  if (base <= 0) return base;
  const double v = std::round(static_cast<double>(base) * prices);
  // The limit must be at least 1, or the clamp has no valid range. A base of 0 or less has already
  // been returned without scaling or limit.
  return static_cast<std::int32_t>(std::clamp(v, 1.0, static_cast<double>(limit)));
}

Campaign::Level Campaign::At(int number) const {
  Level level;
  level.number = std::max(number, 0);
  // With no levels the result is a default Level that carries only the number; its layout and name
  // are empty.
  if (levels.empty()) return level;
  const int count = static_cast<int>(levels.size());
  // Turns the 1-based repeatFrom into an index. The clamp holds for a Campaign filled by hand as
  // well, and it keeps the period below at 1 or more, so the division cannot be by zero.
  const int from = std::clamp(repeatFrom, 1, count) - 1;
  if (level.number < count) {
    level.entry = level.number;
  } else {
    const int period = count - from;
    const int past = level.number - count;
    // With 5 levels and repeatFrom 3, from is 2 and the period is 3. Number 5 has past 0: lap 1,
    // entry 2. Number 9 has past 4: lap 2, entry 3.
    level.lap = 1 + past / period;
    level.entry = from + past % period;
  }
  const Entry& entry = levels[static_cast<std::size_t>(level.entry)];
  level.layout = entry.layout;
  level.name = entry.name;
  level.field = entry.field;
  // Lap 0 gives a power of 1, so the first pass uses the entry's own value. Toughness 2 with
  // lapToughness 1.5 gives 4.5 on lap 2. The cap comes after the product, so a power that
  // overflows to infinity still ends at kMaxEffective.
  level.toughness = std::min(entry.toughness * std::pow(static_cast<double>(lapToughness), level.lap), kMaxEffective);
  level.prices = std::min(entry.prices * std::pow(static_cast<double>(lapPrices), level.lap), kMaxEffective);
  return level;
}

Campaign Campaign::Load(const std::filesystem::path& file, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  std::size_t count = 0;
  {
    engine::LogCapture quiet;  // the real reading below says what is wrong
    engine::ContentReader shape = engine::ContentReader::Open(file, {.version = kVersion});
    count = CountLevels(shape);
  }
  engine::ContentReader reader = engine::ContentReader::Open(file, {.version = kVersion, .required = RequiredEntries(count)});
  return Read(reader, faults);
}

Campaign Campaign::Parse(std::string_view text, const std::string& fileName, std::vector<engine::ContentFault>* faults) {
  std::size_t count = 0;
  {
    engine::LogCapture quiet;
    engine::ContentReader shape = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
    count = CountLevels(shape);
  }
  engine::ContentReader reader =
      engine::ContentReader::Parse(text, fileName, {.version = kVersion, .required = RequiredEntries(count)});
  return Read(reader, faults);
}

std::vector<engine::ContentFault> Campaign::Check(const std::filesystem::path& assetsRoot) {
  const std::filesystem::path file = assetsRoot / kFile;
  std::vector<engine::ContentFault> faults;
  const Campaign campaign = Load(file, &faults);
  if (!campaign.usable()) {
    // A list can be empty without a recorded fault; one is made here so that the caller does not
    // take an empty result for a pass.
    if (faults.empty()) {
      engine::ContentFault fault;
      fault.file = file.string();
      fault.fatal = true;
      fault.line = fmt::format("{}: lists no level; {}", file.string(), kNothingStandsIn);
      engine::Log::Error(fault.line);
      faults.push_back(std::move(fault));
    }
    return faults;
  }
  PlayfieldSettings base;
  StringTable names;
  {
    engine::LogCapture quiet;  // their own loaders report these files
    base = PlayfieldSettings::Load(assetsRoot / "config/playfield.json");
    names.Load(assetsRoot / "strings/levels.json");
  }
  // The vein tables are checked against the first layout by its own check; when they do not fit it,
  // every other layout would only repeat its lines.
  bool tablesFit = true;
  {
    engine::LogCapture quiet;
    std::vector<engine::ContentFault> first;
    LevelContent::Load(assetsRoot, LevelContent::kFirstLevel, &first, /*quietOthers=*/false);
    tablesFit = first.empty();
  }
  for (std::size_t i = 0; i < campaign.levels.size(); ++i) {
    // Since i is below the count, At stays on lap 0 and picks entry i, the same one that
    // Pointer(i, ...) names in the faults.
    const Level level = campaign.At(static_cast<int>(i));
    for (Language language : {Language::English, Language::Chinese}) {
      if (names.Find("levels." + level.name, language)) continue;
      engine::ContentFault fault;
      fault.file = file.string();
      fault.pointer = Pointer(i, "name");
      fault.fatal = true;
      fault.line = fmt::format("{}: {}: \"{}\" has no text in assets/strings/levels.json for every language; {}",
                               file.string(), fault.pointer, level.name, kNothingStandsIn);
      engine::Log::Error(fault.line);
      faults.push_back(std::move(fault));
      // One fault per name is enough; a second missing language would give the same line again.
      break;
    }
    // The first layout on the grid of playfield.json has its own check (LevelContent's): said once.
    if (level.layout == LevelContent::kFirstLevel && level.field == base.gridWidth && level.field == base.gridHeight)
      continue;
    const PlayfieldSettings settings = level.Playfield(base);
    const std::string fieldName = fmt::format("{} {}", kFile, Pointer(i, "field"));
    std::vector<engine::ContentFault> found;
    // Both branches use the settings with this level's own field, so a layout shared by two levels
    // is checked against each of their sizes.
    if (tablesFit) {
      LevelContent::Load(assetsRoot, level.layout, &found, /*quietOthers=*/true, {}, &settings, fieldName);
    } else {
      // Tables that do not fit the first layout have said so there; here only the layout itself.
      const engine::TextResources resources(assetsRoot);
      const LevelData layout = LevelData::Load(resources, level.layout, &found);
      const std::string layoutName =
          resources.Resolve(LevelData::ResourcePath(level.layout)).value_or(level.layout).string();
      const std::vector<engine::ContentFault> size =
          LevelContent::Check(layout, settings, nullptr, nullptr, nullptr, {.layout = layoutName, .playfield = fieldName});
      found.insert(found.end(), size.begin(), size.end());
    }
    faults.insert(faults.end(), found.begin(), found.end());
  }
  return faults;
}

}  // namespace game
