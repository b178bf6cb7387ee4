/*
 * Turns the JSON text of the stations' tuning into a StationsSettings value, checking names and
 * ranges on the way. Loading from a path and parsing a string differ only in how the reader is
 * opened; both end in the private Read, which starts from the struct's defaults and overwrites
 * them member by member. ReadStation handles the list one entry at a time and returns nothing for
 * an entry that cannot stand, so one bad station does not cost the others. Each complaint raised
 * here goes into the reader, and Read collects them from it once the last member has been read.
 */
#include "game/stations/StationsSettings.h"

#include <array>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

constexpr int kMaxStations = 16;        // more than fit beside the longest track; a longer list is a mistake
constexpr double kMaxLength = 20.0;     // world units watched; longer than a side of the start track
constexpr double kMaxSeconds = 60.0;    // a wait longer than a minute at a station is no game
constexpr double kMaxOffset = 10.0;     // world units from the road's middle; further stands among the veins
constexpr int kMaxParts = 1000;         // parts per batch; beyond any hold
// Caps a payment part as well as a price, and still fits a 32-bit int, whose top is 2,147,483,647.
constexpr int kMaxCost = 1'000'000'000; // the stations' own cap on a price
constexpr double kMaxFactor = 100.0;    // a price factor; more and the second price is out of reach
constexpr double kMaxSpeedAdd = 50.0;   // the train's own top speed bound
constexpr int kMaxWagonsAdd = 100;      // the train's own wagon limit bound

// The loader is registered as this constant is initialised, so no function here has to do it; Read
// names the constant only to mark it as used.
const bool kRegistered = engine::ContentRegistry::Add<&StationsSettings::Load>(StationsSettings::kFile);

// An index here is cast straight to Kind and back, so the order must be the enum's: "speed" is at
// 3 and Kind::Speed is 3. A kind inserted in only one of the two would shift the names after it.
constexpr std::array<const char*, StationsSettings::kKindCount> kKindNames{
    "selling", "upgrade", "wagon", "speed", "maxWagons", "wagonsLevel", "building"};
// Indices are cast to ResourceType, so the order has to follow that enum; kToolNames depends on
// WagonModels::Tool in the same way.
constexpr std::array<const char*, 5> kTypeNames{"Gold", "Wood", "Rock", "Ore", "SpecialGold"};
constexpr std::array<const char*, WagonModels::kToolCount> kToolNames{"hammer", "pickaxe", "saw", "universal"};

// Exact, case-sensitive search: "speed" among the kinds gives 3, "Speed" gives nothing.
template <std::size_t N>
std::optional<int> IndexOf(const std::array<const char*, N>& names, std::string_view value) {
  for (std::size_t i = 0; i < N; ++i)
    if (value == names[i]) return static_cast<int>(i);
  return std::nullopt;
}

bool IsKind(std::string_view value) { return IndexOf(kKindNames, value).has_value(); }
// A plot may not deliver another plot, so "building" is a valid kind but not a valid delivery.
bool IsDelivered(std::string_view value) { return IsKind(value) && value != "building"; }
bool IsType(std::string_view value) { return IndexOf(kTypeNames, value).has_value(); }
bool IsTool(std::string_view value) { return IndexOf(kToolNames, value).has_value(); }

// The descriptions are typed out by hand, so a name added to a table must be added to its text
// too.
const engine::ContentReader::StringRule kKindRule{
    "one of \"selling\", \"upgrade\", \"wagon\", \"speed\", \"maxWagons\", \"wagonsLevel\", \"building\"", &IsKind};
const engine::ContentReader::StringRule kDeliveredRule{"a station kind other than \"building\"", &IsDelivered};
const engine::ContentReader::StringRule kTypeRule{"one of \"Gold\", \"Wood\", \"Rock\", \"Ore\", \"SpecialGold\"", &IsType};
const engine::ContentReader::StringRule kToolRule{"one of \"hammer\", \"pickaxe\", \"saw\", \"universal\"", &IsTool};

// Decides both which members Known accepts and whether ReadStation goes on to the price.
bool IsPurchase(StationsSettings::Kind kind) {
  using Kind = StationsSettings::Kind;
  return kind == Kind::Speed || kind == Kind::MaxWagons || kind == Kind::WagonsLevel || kind == Kind::Building;
}

const char* KindNameOf(StationsSettings::Kind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

// Whether `key` is a member a station of `kind` reads.
bool Known(StationsSettings::Kind kind, std::string_view key) {
  using Kind = StationsSettings::Kind;
  // This list mirrors what ReadStation reads: a member read there but absent here would be
  // reported as ignored although it took effect.
  if (key == "kind" || key == "fraction") return true;
  // A "cost" on a selling station is therefore reported, not silently accepted.
  if (!IsPurchase(kind)) return false;
  if (key == "cost" || key == "costIncreaseModifier" || key == "paymentPart" || key == "anyResource" || key == "type")
    return true;
  switch (kind) {
    case Kind::Speed: return key == "valueToAdd" || key == "stepToMultiply" || key == "multiplier";
    case Kind::MaxWagons: return key == "valueToAdd";
    case Kind::Building: return key == "delivers";
    default: return false;
  }
}

// One entry of /stations, or nothing when its kind cannot be read (the line says it is left out).
std::optional<StationsSettings::Station> ReadStation(engine::ContentReader& reader, int i) {
  using Kind = StationsSettings::Kind;
  const std::string at = fmt::format("/stations/{}", i);
  const nlohmann::json* entry = reader.Find(at);
  if (!entry || !entry->is_object()) {
    reader.Refuse(at, "must be an object with a \"kind\" and a \"fraction\"", "this station is left out");
    return std::nullopt;
  }
  const nlohmann::json* kindNode = reader.Find(at + "/kind");
  // The string test must come before get_ref, which throws on a node of another type.
  if (!kindNode || !kindNode->is_string() || !IsKind(kindNode->get_ref<const std::string&>())) {
    reader.Refuse(at + "/kind", fmt::format("must be {}", kKindRule.description), "this station is left out");
    return std::nullopt;
  }
  StationsSettings::Station s;
  s.kind = static_cast<Kind>(*IndexOf(kKindNames, kindNode->get_ref<const std::string&>()));
  // The reader does not walk into an entry found whole, so the station's own members are checked
  // here: a misspelt price would otherwise pass as the default without a word.
  for (const auto& [key, value] : entry->items()) {
    (void)value;
    // Only reported: the station itself is still read and kept.
    if (!Known(s.kind, key)) reader.Refuse(at + "/" + key, fmt::format("is not an entry of a \"{}\" station", KindNameOf(s.kind)), "it is ignored");
  }
  // Without its place the station has nowhere to stand: it is left out rather than piled on 0.
  const nlohmann::json* fraction = reader.Find(at + "/fraction");
  if (!fraction) {
    reader.Refuse(at + "/fraction", "is missing; it must be a number from 0 to 1", "this station is left out");
    return std::nullopt;
  }
  // Both ends are allowed, and whole numbers count, so 0 and 1 pass.
  if (!fraction->is_number() || !(fraction->get<double>() >= 0.0 && fraction->get<double>() <= 1.0)) {
    reader.Refuse(at + "/fraction", "must be a number from 0 to 1", "this station is left out");
    return std::nullopt;
  }
  s.fraction = fraction->get<float>();
  if (!IsPurchase(s.kind)) return s;
  reader.Read(at + "/cost", s.cost, 1, kMaxCost);
  // A lower bound of 1 keeps out factors that would make a price fall.
  reader.Read(at + "/costIncreaseModifier", s.costIncreaseModifier, 1.0, kMaxFactor);
  reader.Read(at + "/paymentPart", s.paymentPart, 1, kMaxCost);
  reader.Read(at + "/anyResource", s.anyResource);
  // The rule works on text, so the default is turned into its name, offered to the reader, and
  // turned back into the enum.
  std::string type = kTypeNames[static_cast<std::size_t>(s.type)];
  if (reader.Read(at + "/type", type, kTypeRule)) s.type = static_cast<ResourceType>(*IndexOf(kTypeNames, type));
  switch (s.kind) {
    case Kind::Speed:
      reader.Read(at + "/valueToAdd", s.valueToAdd, 0.0, kMaxSpeedAdd);
      reader.Read(at + "/stepToMultiply", s.stepToMultiply, 1.0, 1'000'000.0);
      reader.Read(at + "/multiplier", s.multiplier, 0.0, 1.0);
      break;
    // The file's "valueToAdd" is a whole number of wagons here and lands in wagonsToAdd; for a
    // speed station the same key is a fraction-capable speed.
    case Kind::MaxWagons: reader.Read(at + "/valueToAdd", s.wagonsToAdd, 1, kMaxWagonsAdd); break;
    case Kind::Building: {
      std::string delivers = kKindNames[static_cast<std::size_t>(s.delivers)];
      if (reader.Read(at + "/delivers", delivers, kDeliveredRule))
        s.delivers = static_cast<Kind>(*IndexOf(kKindNames, delivers));
      break;
    }
    // Reached by wagonsLevel, which has only the shared members; the kinds without a price
    // returned earlier.
    default: break;
  }
  return s;
}

}  // namespace

const char* StationsSettings::KindName(Kind kind) { return KindNameOf(kind); }

// Serves as the initial value of `stations` and as the fallback in Read. Fields not set here keep
// Station's defaults, so the speed station has a price factor of 1.5.
std::vector<StationsSettings::Station> StationsSettings::DefaultStations() {
  std::vector<Station> list(4);
  list[0].kind = Kind::Selling;
  list[0].fraction = 0.08f;
  list[1].kind = Kind::Upgrade;
  list[1].fraction = 0.13f;
  list[2].kind = Kind::Building;
  list[2].fraction = 0.58f;
  list[2].cost = 150;
  // Overrides the default 1.5, which would turn 150 into 225.
  list[2].costIncreaseModifier = 1.f;
  list[2].delivers = Kind::Wagon;
  list[3].kind = Kind::Speed;
  list[3].fraction = 0.83f;
  list[3].cost = 100;
  return list;
}

StationsSettings StationsSettings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

StationsSettings StationsSettings::Parse(std::string_view text, const std::string& fileName,
                                         std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

StationsSettings StationsSettings::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  StationsSettings s;
  // With an unusable reader the defaults all stand and only the faults are gathered.
  if (reader.usable()) {
    reader.Read("/triggerLenght", s.triggerLenght, 0.1, kMaxLength);
    reader.Read("/delayToInteract", s.delayToInteract, 0.0, kMaxSeconds);
    reader.Read("/sideOffset", s.sideOffset, 0.0, kMaxOffset);
    reader.Read("/selling/flyTime", s.flyTime, 0.01, kMaxSeconds);
    reader.Read("/selling/collectTime", s.collectTime, 0.0, kMaxSeconds);
    reader.Read("/selling/partsPerTake", s.partsPerTake, 1, kMaxParts);
    reader.Read("/selling/destroyTime", s.destroyTime, 0.01, kMaxSeconds);
    reader.Read("/selling/destroyWait", s.destroyWait, 0.0, kMaxSeconds);
    // Growing a wagon may take far longer than the other waits: up to 600 seconds.
    reader.Read("/wagon/spawnTime", s.spawnTime, 0.1, kMaxSeconds * 10.0);
    reader.Read("/wagon/snapTime", s.snapTime, 0.01, kMaxSeconds);

    // No "tools" entry keeps all four silently. Valid names are gathered apart from the defaults,
    // in file order with repeats kept: "saw" and "axe" give one saw and one complaint.
    if (const nlohmann::json* tools = reader.Find("/wagon/tools")) {
      std::vector<WagonModels::Tool> read;
      if (tools->is_array())
        for (std::size_t i = 0; i < tools->size(); ++i) {
          const std::string at = fmt::format("/wagon/tools/{}", i);
          const nlohmann::json* tool = reader.Find(at);
          if (tool && tool->is_string() && IsTool(tool->get_ref<const std::string&>()))
            read.push_back(static_cast<WagonModels::Tool>(*IndexOf(kToolNames, tool->get_ref<const std::string&>())));
          else
            reader.Refuse(at, fmt::format("must be {}", kToolRule.description), "this tool is left out");
        }
      // Also catches a value that is no list, and a list whose entries were all refused.
      if (read.empty())
        reader.Refuse("/wagon/tools", "must be a list of at least one tool", "using all four tools");
      else
        s.wagonTools = std::move(read);
    }

    if (const nlohmann::json* list = reader.Find("/stations")) {
      // Checked before anything is cleared: a list of 17 is refused whole, not cut to 16.
      if (!list->is_array() || list->empty() || list->size() > static_cast<std::size_t>(kMaxStations)) {
        reader.Refuse("/stations", fmt::format("must be a list of 1 to {} stations", kMaxStations),
                      "using the shipped stations");
      } else {
        // The shipped stations are already in the vector; without this the file's would be added
        // behind them.
        s.stations.clear();
        // `i` counts the file's entries, not the stations kept, so a complaint names the right one
        // even after a skipped entry.
        for (int i = 0; i < static_cast<int>(list->size()); ++i)
          if (std::optional<Station> station = ReadStation(reader, i)) s.stations.push_back(*station);
        // A track without a single station could never sell its first part.
        if (s.stations.empty()) {
          reader.Refuse("/stations", "has no station that could be read", "using the shipped stations");
          s.stations = DefaultStations();
        }
      }
    }
  }
  std::vector<engine::ContentFault> found = reader.Finish();
  // Replaces whatever the caller's vector held; a null pointer means the faults are not wanted.
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace game
