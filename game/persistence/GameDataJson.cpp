/*
 * Turns a GameData record into JSON text and back, and holds what it reads to the limits of a
 * SaveShape. Write builds an ordered document with the help of a Writer, which notes the first
 * number that is not finite; such a fault replaces the text. Read parses under a depth limit,
 * compares the save version and only then lets ReadRecord fill a local record through a Reader.
 * The Reader keeps its first fault and turns later reads into no-ops, so the record is handed out
 * only after one final check, never half read.
 */
#include "game/persistence/GameDataJson.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/common/UpgradeKinds.h"
#include "game/persistence/SaveSettings.h"

namespace game {
namespace {

using Ordered = nlohmann::ordered_json;
using Json = nlohmann::json;

// The record as text: one member a line, and one entry a line in lists of records (a column of
// veins, a road side, a lying part), each written compactly. A text editor still shows one thing a
// line, while the file stays a third of the pretty-printed size (a 40 x 40 field's veins are most
// of it). Replace, not throw, should a text ever hold bytes that are not UTF-8.
std::string OneMemberALine(const Ordered& doc) {
  const auto compact = [](const Ordered& value) {
    return value.dump(-1, ' ', false, Ordered::error_handler_t::replace);
  };
  std::string out = "{";
  const char* between = "\n";
  for (const auto& [key, value] : doc.items()) {
    // The separator goes before each member and changes after the first one, so the last member
    // has no comma behind it, which JSON would not allow.
    out += between;
    between = ",\n";
    // The key goes through the same dump as the values, which adds its quotes and escapes.
    out += "  " + compact(Ordered(key)) + ": ";
    // Only the first entry decides the layout. [1,1,1,1] begins with a number and stays on one
    // line, while a list of objects is opened up. The empty test must come first, since front()
    // needs an entry.
    if (!value.is_array() || value.empty() || !value.front().is_structured()) {
      out += compact(value);
      continue;
    }
    out += "[";
    const char* entryBetween = "\n";
    for (const Ordered& entry : value) {
      out += entryBetween;
      entryBetween = ",\n";
      out += "    " + compact(entry);
    }
    out += "\n  ]";
  }
  return out + "\n}";
}

constexpr std::size_t kUpgradeCount = UpgradeKinds::kCount;  // one level per upgrade kind
constexpr std::size_t kSideCount = 4;     // top, right, bottom, left

// ---- Writing ---------------------------------------------------------------------------------

class Writer {
 public:
  // Empty as long as every number so far was finite. Later faults do not replace the first.
  std::string fault;

  // A float as the shortest decimal that reads back to the same float ("0.1", not
  // "0.10000000149011612"), so saves stay readable and byte-stable across a load and a save.
  Ordered Float(float value, std::string_view where) {
    // JSON has no NaN or infinity; the library would dump null, which Reader::Float refuses. The 0
    // only fills the place so that building can go on, because Write drops the whole document once
    // a fault is set.
    if (!std::isfinite(value)) {
      if (fault.empty()) fault = fmt::format("\"{}\" is not a finite number", where);
      return Ordered(0.0);
    }
    std::string shortest = fmt::format("{}", value);
    return Ordered(std::strtod(shortest.c_str(), nullptr));
  }
  Ordered Double(double value, std::string_view where) {
    if (!std::isfinite(value) && fault.empty()) fault = fmt::format("\"{}\" is not a finite number", where);
    return Ordered(std::isfinite(value) ? value : 0.0);
  }
  // The three components share one path, so a fault names the vector and not which of x, y or z
  // was bad.
  Ordered Vec3(glm::vec3 v, std::string_view where) {
    Ordered o = Ordered::object();
    o["x"] = Float(v.x, where);
    o["y"] = Float(v.y, where);
    o["z"] = Float(v.z, where);
    return o;
  }
  // Static, because whole numbers are always finite and can set no fault.
  static Ordered IVec2(glm::ivec2 v) {
    Ordered o = Ordered::object();
    o["x"] = v.x;
    o["y"] = v.y;
    return o;
  }
};

// ---- Reading ---------------------------------------------------------------------------------

std::string Join(std::string_view where, std::string_view name) {
  // An empty where stands for the top of the document: "money" stays "money", while "road" and
  // "width" become "road.width".
  return where.empty() ? std::string(name) : fmt::format("{}.{}", where, name);
}
// Counts from 0 like the array itself. Together with Join it builds paths such as
// "resourcesLines[3].resources[7].durability".
std::string Index(std::string_view where, std::size_t i) { return fmt::format("{}[{}]", where, i); }

// Reads members out of the parsed document; the first fault found is kept and every later read
// becomes a no-op, so callers can read in a row and look once at the end.
class Reader {
 public:
  std::string fault;
  bool ok() const { return fault.empty(); }

  // Returns false so that a check can end in "return Fail(...)" or "|| Fail(...)". A second fault
  // is dropped, since it may be no more than a result of the first.
  bool Fail(std::string what) {
    if (fault.empty()) fault = std::move(what);
    return false;
  }

  // Null means that a fault is set, either an earlier one or the missing member itself, so callers
  // just skip their read. The pointer leads into the parsed document and must not outlive it.
  const Json* Member(const Json& object, std::string_view name, std::string_view where) {
    if (!ok()) return nullptr;
    auto it = object.find(name);
    if (it == object.end()) {
      Fail(fmt::format("\"{}\" is missing", Join(where, name)));
      return nullptr;
    }
    return &*it;
  }

  // Strict about the kind: 0 and 1 are not taken for false and true. On failure out keeps its old
  // value, as it does in Int, Double, Float and String.
  bool Bool(const Json& value, std::string_view where, bool& out) {
    if (!ok()) return false;
    if (!value.is_boolean()) return Fail(fmt::format("\"{}\" is not true or false", where));
    out = value.get<bool>();
    return true;
  }
  bool Int(const Json& value, std::string_view where, std::int32_t& out) {
    if (!ok()) return false;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser stores whole numbers without a minus sign as unsigned, so they are compared in 64
    // bits before narrowing. 4294967297 is refused here; a bare cast would turn it into 1.
    if (value.is_number_unsigned()) {
      auto v = value.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(kMax)) return Fail(fmt::format("\"{}\" is too large", where));
      out = static_cast<std::int32_t>(v);
      return true;
    }
    // What is left is a negative whole number or no whole number at all. 5.0 and 1e3 are parsed as
    // floating point and end here too.
    if (!value.is_number_integer()) return Fail(fmt::format("\"{}\" is not a whole number", where));
    auto v = value.get<std::int64_t>();
    if (v < kMin || v > kMax) return Fail(fmt::format("\"{}\" is too large", where));
    out = static_cast<std::int32_t>(v);
    return true;
  }
  bool Double(const Json& value, std::string_view where, double& out) {
    if (!ok()) return false;
    // Whole numbers pass as well, so a speed may stand in the file as 7 or as 7.0.
    if (!value.is_number()) return Fail(fmt::format("\"{}\" is not a number", where));
    double v = value.get<double>();
    if (!std::isfinite(v)) return Fail(fmt::format("\"{}\" is not a finite number", where));
    out = v;
    return true;
  }
  bool Float(const Json& value, std::string_view where, float& out) {
    double v = 0.0;
    if (!Double(value, where, v)) return false;
    // Tested while still a double: 1e39 is finite there but beyond a float, and casting it would
    // be undefined.
    if (std::fabs(v) > std::numeric_limits<float>::max())
      return Fail(fmt::format("\"{}\" is not a finite number", where));
    out = static_cast<float>(v);
    return true;
  }
  bool String(const Json& value, std::string_view where, std::string& out) {
    if (!ok()) return false;
    if (!value.is_string()) return Fail(fmt::format("\"{}\" is not a text", where));
    out = value.get<std::string>();
    return true;
  }
  bool Object(const Json& value, std::string_view where) {
    if (!ok()) return false;
    return value.is_object() || Fail(fmt::format("\"{}\" is not an object", where));
  }
  bool Array(const Json& value, std::string_view where) {
    if (!ok()) return false;
    return value.is_array() || Fail(fmt::format("\"{}\" is not an array", where));
  }
  // For lists whose exact length is not known beforehand; callers use it before they size a vector
  // from the document.
  bool AtMost(const Json& array, std::string_view where, std::size_t most) {
    if (!ok()) return false;
    if (array.size() <= most) return true;
    return Fail(fmt::format("\"{}\" has {} entries, more than any grid's {}", where, array.size(), most));
  }
  // The text in what ends the message, as in: "resourcesLines" has 3 entries, the grid has 40
  // columns.
  bool Count(const Json& array, std::string_view where, std::size_t expected, std::string_view what) {
    if (!ok()) return false;
    if (array.size() == expected) return true;
    return Fail(fmt::format("\"{}\" has {} entries, {}", where, array.size(), what));
  }

  // Member helpers: the member must be there and of its kind.
  template <class T, class Read>
  bool Field(const Json& object, std::string_view name, std::string_view where, T& out, Read read) {
    // The reader for the value comes in as a pointer to a member function, so one body serves all
    // kinds. The && keeps a null from being dereferenced when the member is missing.
    const Json* value = Member(object, name, where);
    return value && (this->*read)(*value, Join(where, name), out);
  }
  bool BoolField(const Json& o, std::string_view n, std::string_view w, bool& out) {
    return Field(o, n, w, out, &Reader::Bool);
  }
  bool IntField(const Json& o, std::string_view n, std::string_view w, std::int32_t& out) {
    return Field(o, n, w, out, &Reader::Int);
  }
  bool FloatField(const Json& o, std::string_view n, std::string_view w, float& out) {
    return Field(o, n, w, out, &Reader::Float);
  }

  // Stops at the first bad component, so x may already be written when y fails. The record is
  // dropped then, so this does no harm.
  bool Vec3(const Json& value, std::string_view where, glm::vec3& out) {
    return Object(value, where) && FloatField(value, "x", where, out.x) && FloatField(value, "y", where, out.y) &&
           FloatField(value, "z", where, out.z);
  }
  bool IVec2(const Json& value, std::string_view where, glm::ivec2& out) {
    return Object(value, where) && IntField(value, "x", where, out.x) && IntField(value, "y", where, out.y);
  }
  bool Type(const Json& value, std::string_view where, ResourceType& out) {
    std::int32_t number = 0;
    if (!Int(value, where, number)) return false;
    // The range is tested on the plain number, because the cast to the enum checks nothing.
    if (number < 0 || number >= ResourceTypesManager::resourceTypesCount)
      return Fail(fmt::format("\"{}\" is {}, not a resource type (0 to {})", where, number,
                              ResourceTypesManager::resourceTypesCount - 1));
    out = static_cast<ResourceType>(number);
    return true;
  }
  bool NotNegative(std::int32_t value, std::string_view where) {
    return value >= 0 || Fail(fmt::format("\"{}\" is {}, below 0", where, value));
  }
  // T is deduced from value, low and high together, so all three must have the same type; a float
  // range therefore needs 0.f and not 0.
  template <class T>
  bool Within(T value, std::string_view where, T low, T high, std::string_view what = "") {
    // After an earlier fault the value may be just a default that was never read, so it is not
    // judged. This lets callers read several members and check them afterwards. Both ends of the
    // range are allowed.
    if (!ok()) return false;
    if (value >= low && value <= high) return true;
    if (what.empty()) return Fail(fmt::format("\"{}\" is {}, outside {} to {}", where, value, low, high));
    return Fail(fmt::format("\"{}\" is {}, outside {} {} to {}", where, value, what, low, high));
  }
  // A finite number of 0 or more (money, prices, durabilities).
  bool NotNegative(float value, std::string_view where) {
    return !ok() || value >= 0.f || Fail(fmt::format("\"{}\" is {}, below 0", where, value));
  }
  bool Name(const Json& value, std::string_view where, std::string& out) {
    if (!String(value, where, out)) return false;
    // size() counts bytes, so a letter outside ASCII uses up two or more of the limit.
    return out.size() <= SaveShape::kMaxNameLength ||
           Fail(fmt::format("\"{}\" is {} characters long, more than the {} allowed", where, out.size(),
                            SaveShape::kMaxNameLength));
  }
};

// A save may lack the camera as a whole, but once it is there both of its members are required.
void ReadCamera(Reader& r, const Json& value, const std::string& where, CameraFollowData& out) {
  if (!r.Object(value, where)) return;
  if (const Json* offset = r.Member(value, "offset", where)) r.Vec3(*offset, Join(where, "offset"), out.offset);
  r.FloatField(value, "smoothTime", where, out.smoothTime);
}

// The four extents are checked only after both pairs are read. With a smallest extent of 5 and a
// largest of 20, both 5 and 20 pass, while 4 and 21 are refused.
void ReadRoad(Reader& r, const Json& value, const std::string& where, const SaveShape& shape, RoadSize& out) {
  if (!r.Object(value, where)) return;
  if (const Json* width = r.Member(value, "width", where)) r.IVec2(*width, Join(where, "width"), out.width);
  if (const Json* height = r.Member(value, "height", where)) r.IVec2(*height, Join(where, "height"), out.height);
  // From the start size to the grid's edge: a track outside the grid would index past it.
  r.Within(out.width.x, Join(where, "width.x"), shape.minWidth.x, shape.MaxWidthExtent());
  r.Within(out.width.y, Join(where, "width.y"), shape.minWidth.y, shape.MaxWidthExtent());
  r.Within(out.height.x, Join(where, "height.x"), shape.minHeight.x, shape.MaxHeightExtent());
  r.Within(out.height.y, Join(where, "height.y"), shape.minHeight.y, shape.MaxHeightExtent());
}

// A part's level and price: a level of the parts' tables, a price of 0 or more.
void CheckPart(Reader& r, const std::string& where, const SaveShape& shape, std::int32_t levelType, float price) {
  // Takes the two values instead of a part, since the road's and the hold's parts are unrelated
  // types that share this rule.
  r.Within(levelType, Join(where, "levelType"), 0, shape.maxPartLevel, "the part levels");
  r.NotNegative(price, Join(where, "price"));
}

// A part without a count keeps the 1 of its default value. Write depends on this, as it leaves a
// count of 1 out, so the default and that condition must change together.
void ReadPartOnRoad(Reader& r, const Json& value, const std::string& where, const SaveShape& shape,
                    ResourcePartOnRoad& out) {
  if (!r.Object(value, where)) return;
  if (const Json* position = r.Member(value, "position", where))
    r.Vec3(*position, Join(where, "position"), out.position);
  if (const Json* type = r.Member(value, "type", where)) r.Type(*type, Join(where, "type"), out.type);
  r.IntField(value, "levelType", where, out.levelType);
  r.FloatField(value, "price", where, out.price);
  CheckPart(r, where, shape, out.levelType, out.price);
  // A heap of parts; a single part leaves the member out.
  if (r.ok() && value.contains("count") && r.IntField(value, "count", where, out.count) && out.count < 1)
    r.Fail(fmt::format("\"{}\" is {}, below 1", Join(where, "count"), out.count));
}

// Position and count are not looked for. Members that no reader asks for are ignored, here as in
// the other records, and cause no fault.
void ReadPartInInventory(Reader& r, const Json& value, const std::string& where, const SaveShape& shape,
                         ResourcePartInInventory& out) {
  if (!r.Object(value, where)) return;
  if (const Json* type = r.Member(value, "type", where)) r.Type(*type, Join(where, "type"), out.type);
  r.IntField(value, "levelType", where, out.levelType);
  r.FloatField(value, "price", where, out.price);
  CheckPart(r, where, shape, out.levelType, out.price);
}

// The cell's level and template must be the content's, its durability within 0 to the template's.
void CheckCell(Reader& r, const std::string& where, const SaveShape& shape, const ResourceData& cell) {
  // The signs come first because level and type are used as indexes below. A level of -1 would
  // slip past the test against the number of levels and become a huge index as std::size_t.
  r.NotNegative(cell.level, Join(where, "level"));
  r.NotNegative(cell.type, Join(where, "type"));
  r.NotNegative(cell.partsDropped, Join(where, "partsDropped"));
  r.NotNegative(cell.partsToDrop, Join(where, "partsToDrop"));
  r.NotNegative(cell.absorbedDamage, Join(where, "absorbedDamage"));
  r.NotNegative(cell.durability, Join(where, "durability"));
  // Without a durability table there is nothing to compare with, so only the checks against
  // negative values apply.
  if (!r.ok() || shape.maxDurability.empty()) return;
  const auto levels = static_cast<std::int32_t>(shape.maxDurability.size());
  // Level is checked before it picks a row, and type before it picks a template in that row. With
  // 3 levels, 0 to 2 pass and 3 is refused; a level without templates refuses every type.
  if (cell.level >= levels) {
    r.Fail(fmt::format("\"{}.level\" is {}, outside the vein levels 0 to {}", where, cell.level, levels - 1));
    return;
  }
  const auto& templates = shape.maxDurability[static_cast<std::size_t>(cell.level)];
  const auto count = static_cast<std::int32_t>(templates.size());
  if (cell.type >= count) {
    r.Fail(fmt::format("\"{}.type\" is {}, but vein level {} has {} templates", where, cell.type, cell.level, count));
    return;
  }
  // A durability equal to the template's is allowed. No tolerance is needed, because
  // Writer::Float's text reads back to the same float.
  const float most = templates[static_cast<std::size_t>(cell.type)];
  if (cell.durability > most)
    r.Fail(fmt::format("\"{}.durability\" is {}, more than the template's {}", where, cell.durability, most));
}

// The kind is held only to a length here; it is not compared with any list of known kinds. A
// costLeft of 0 must pass, since it stands for the full price.
void ReadStation(Reader& r, const Json& value, const std::string& where, StationData& out) {
  if (!r.Object(value, where)) return;
  if (const Json* kind = r.Member(value, "kind", where)) r.Name(*kind, Join(where, "kind"), out.kind);
  r.IntField(value, "purchases", where, out.purchases);
  r.IntField(value, "costLeft", where, out.costLeft);
  r.Within(out.purchases, Join(where, "purchases"), 0, SaveShape::kMaxStationPurchases);
  r.Within(out.costLeft, Join(where, "costLeft"), 0, SaveShape::kMaxStationCost);
}

// Reads without judging the values. CheckCell does that afterwards, as its limits need level, type
// and durability together.
void ReadCell(Reader& r, const Json& value, const std::string& where, ResourceData& out) {
  if (!r.Object(value, where)) return;
  r.BoolField(value, "active", where, out.active);
  r.IntField(value, "type", where, out.type);
  r.IntField(value, "level", where, out.level);
  r.FloatField(value, "durability", where, out.durability);
  r.FloatField(value, "absorbedDamage", where, out.absorbedDamage);
  r.IntField(value, "partsDropped", where, out.partsDropped);
  r.IntField(value, "partsToDrop", where, out.partsToDrop);
  // The stage is recomputed from the durability on load, so a file without it is still whole.
  if (r.ok() && value.contains("currentStage")) r.IntField(value, "currentStage", where, out.currentStage);
}

// Reads a required array, one readOne call per entry, each with its indexed path for messages. The
// length is checked before out is sized, so an overlong list costs no second allocation. Old
// entries of out, such as the four default sides, are replaced by default values first; after a
// fault the remaining ones stay that way, and the caller must look at ok().
template <class T, class ReadOne>
void ReadArray(Reader& r, const Json& object, std::string_view name, std::string_view where, std::vector<T>& out,
               ReadOne readOne, std::size_t maxEntries = SaveShape::kMaxParts) {
  const Json* array = r.Member(object, name, where);
  std::string path = Join(where, name);
  if (!array || !r.Array(*array, path)) return;
  if (array->size() > maxEntries) {
    r.Fail(fmt::format("\"{}\" has {} entries, more than the {} allowed", path, array->size(), maxEntries));
    return;
  }
  out.assign(array->size(), T{});
  for (std::size_t i = 0; i < array->size() && r.ok(); ++i) readOne(r, (*array)[i], Index(path, i), out[i]);
}

// Required members go through Member, which reports a missing one; optional ones are asked for
// with contains and otherwise keep the record's default. The early returns below happen only with
// a fault set, so the caller must test ok() before using d.
void ReadRecord(Reader& r, const Json& doc, const SaveShape& shape, GameData& d) {
  r.BoolField(doc, "restartLevel", "", d.restartLevel);
  r.IntField(doc, "expands", "", d.expands);
  if (r.ok() && (d.expands < 0 || d.expands > shape.MaxExpands()))
    r.Fail(fmt::format("\"expands\" is {}, outside the 0 to {} the grid allows", d.expands, shape.MaxExpands()));
  // No component reads the level number from the save, so a file without it is still whole.
  if (r.ok() && doc.contains("level")) r.IntField(doc, "level", "", d.level);
  r.BoolField(doc, "isTutorialCompleted", "", d.isTutorialCompleted);
  r.FloatField(doc, "money", "", d.money);
  r.NotNegative(d.money, "money");
  r.FloatField(doc, "gold", "", d.gold);
  r.NotNegative(d.gold, "gold");
  r.FloatField(doc, "maxSpeed", "", d.maxSpeed);
  r.Within(d.maxSpeed, "maxSpeed", 0.f, shape.maxSpeed, "the speeds");
  // A save from before the level's counts starts them from zero.
  if (r.ok() && doc.contains("levelPlayTime")) r.FloatField(doc, "levelPlayTime", "", d.levelPlayTime);
  if (r.ok() && doc.contains("levelCoinsEarned")) r.FloatField(doc, "levelCoinsEarned", "", d.levelCoinsEarned);
  // Without camera data the camera keeps its scene values, as with a smoothTime of 0.
  if (r.ok() && doc.contains("cameraData")) ReadCamera(r, doc["cameraData"], "cameraData", d.cameraData);

  ReadArray(r, doc, "upgradesLevels", "", d.upgradesLevels,
            [](Reader& r, const Json& v, const std::string& w, std::int32_t& out) {
              if (r.Int(v, w, out) && out < 1) r.Fail(fmt::format("\"{}\" is {}, below level 1", w, out));
            });
  // The count must be right before the next loop passes i to MaxUpgradeLevel, or an extra entry
  // would ask for the limit of a kind that does not exist. A fault here also keeps that loop from
  // starting.
  if (r.ok() && d.upgradesLevels.size() != kUpgradeCount)
    r.Fail(fmt::format("\"upgradesLevels\" has {} entries, not {}", d.upgradesLevels.size(), kUpgradeCount));
  for (std::size_t i = 0; i < d.upgradesLevels.size() && r.ok(); ++i)
    r.Within(d.upgradesLevels[i], Index("upgradesLevels", i), 1, shape.MaxUpgradeLevel(i), "the button's levels");

  // The length is free up to kMaxWagons, unlike the fixed number of upgrades.
  ReadArray(r, doc, "wagonsLevels", "", d.wagonsLevels,
            [&shape](Reader& r, const Json& v, const std::string& w, std::int32_t& out) {
              if (r.Int(v, w, out) && (out < shape.minWagonLevel || out > shape.maxWagonLevel))
                r.Fail(fmt::format("\"{}\" is {}, outside the wagon levels {} to {}", w, out, shape.minWagonLevel,
                                   shape.maxWagonLevel));
            },
            SaveShape::kMaxWagons);

  // A fraction in spite of its name: 0.25 is accepted, 25 is refused.
  if (const Json* percent = r.Member(doc, "playerPercentOnRoad", "")) {
    r.Double(*percent, "playerPercentOnRoad", d.playerPercentOnRoad);
    if (r.ok() && (d.playerPercentOnRoad < 0.0 || d.playerPercentOnRoad > 1.0))
      r.Fail(fmt::format("\"playerPercentOnRoad\" is {}, outside 0 to 1", d.playerPercentOnRoad));
  }
  if (const Json* road = r.Member(doc, "road", "")) ReadRoad(r, *road, "road", shape, d.road);

  // ReadArray passes its reader no shape, so this wrapper carries it along.
  auto partOnRoad = [&shape](Reader& r, const Json& v, const std::string& w, ResourcePartOnRoad& out) {
    ReadPartOnRoad(r, v, w, shape, out);
  };
  // The inner call gets the side's own path, so a bad price is reported as
  // "sides[2].parts[0].price". The kMaxParts limit counts for each side by itself.
  ReadArray(r, doc, "sides", "", d.sides, [&](Reader& r, const Json& v, const std::string& w, RoadSideStruct& out) {
    if (r.Object(v, w)) ReadArray(r, v, "parts", w, out.parts, partOnRoad);
  });
  if (r.ok() && d.sides.size() != kSideCount)
    r.Fail(fmt::format("\"sides\" has {} entries, not {}", d.sides.size(), kSideCount));

  ReadArray(r, doc, "inventoryParts", "", d.inventoryParts,
            [&shape](Reader& r, const Json& v, const std::string& w, ResourcePartInInventory& out) {
              ReadPartInInventory(r, v, w, shape, out);
            });

  // Check the counts before reading the cells, so a file of a million lines is refused at once.
  // A record of a won level (restartLevel) is never applied to the field: the next level starts
  // fresh, maybe on a field of another size and tables of another toughness, so its vein lines
  // need not fit this grid or these templates; they are read as they are, within the largest grid.
  const bool anyGrid = d.restartLevel;
  static const SaveShape kAnyContent;  // nor need its veins be of this level's templates and tables
  // Only the vein checks are relaxed for a won level; the track, upgrades, wagons and parts above
  // are held to the real shape either way.
  const SaveShape& cellShape = anyGrid ? kAnyContent : shape;
  const Json* lines = r.Member(doc, "resourcesLines", "");
  if (!lines || !r.Array(*lines, "resourcesLines") ||
      (anyGrid ? !r.AtMost(*lines, "resourcesLines", SaveShape::kMaxGridSide)
               : !r.Count(*lines, "resourcesLines", static_cast<std::size_t>(shape.gridWidth),
                          fmt::format("the grid has {} columns", shape.gridWidth))))
    return;
  // The length was checked just above, so the vector can be sized from the document: one line per
  // column, which is the width.
  d.resourcesLines.assign(lines->size(), ResourcesLine{});
  // x counts columns and y rows, so "resourcesLines[3].resources[7]" is column 3, row 7. Each
  // column's length is checked by itself, before its cells are created.
  for (std::size_t x = 0; x < lines->size() && r.ok(); ++x) {
    std::string where = Index("resourcesLines", x);
    const Json& line = (*lines)[x];
    if (!r.Object(line, where)) return;
    const Json* cells = r.Member(line, "resources", where);
    std::string cellsWhere = Join(where, "resources");
    if (!cells || !r.Array(*cells, cellsWhere) ||
        (anyGrid ? !r.AtMost(*cells, cellsWhere, SaveShape::kMaxGridSide)
                 : !r.Count(*cells, cellsWhere, static_cast<std::size_t>(shape.gridHeight),
                            fmt::format("the grid has {} rows", shape.gridHeight))))
      return;
    auto& out = d.resourcesLines[x].resources;
    out.assign(cells->size(), ResourceData{});
    for (std::size_t y = 0; y < cells->size() && r.ok(); ++y) {
      ReadCell(r, (*cells)[y], Index(cellsWhere, y), out[y]);
      CheckCell(r, Index(cellsWhere, y), cellShape, out[y]);
    }
  }

  // Members later builds added: a save without them loads as before.
  if (r.ok() && doc.contains("stations"))
    ReadArray(r, doc, "stations", "", d.stations, ReadStation, SaveShape::kMaxStations);
  // The contains test has to come first: on a const document, operator[] with a missing key is
  // undefined and does not report anything.
  if (r.ok() && doc.contains("layout")) r.Name(doc["layout"], "layout", d.layout);
}

// "[json.exception.parse_error.101] parse error at line 1, ..." without the library's tag.
std::string WithoutTag(std::string message) {
  if (!message.empty() && message.front() == '[') {
    // The first "] " closes the tag. Adding 2 removes the bracket and the space; a message without
    // a tag is returned unchanged.
    auto end = message.find("] ");
    if (end != std::string::npos) message.erase(0, end + 2);
  }
  return message;
}

}  // namespace

// Checks only that numbers are finite; the ranges are applied by Read. A caller that does not need
// the reason may pass a null error.
std::optional<std::string> GameDataJson::Write(const GameData& d, std::string* error) {
  Writer w;
  // This document type keeps its keys in the order they are added, so the assignments below set
  // the order in the file. Plain json would sort them by name.
  Ordered doc = Ordered::object();
  doc["_saveVersion"] = d._saveVersion;
  doc["restartLevel"] = d.restartLevel;
  doc["expands"] = d.expands;
  doc["level"] = d.level;
  doc["isTutorialCompleted"] = d.isTutorialCompleted;
  doc["money"] = w.Float(d.money, "money");
  doc["gold"] = w.Float(d.gold, "gold");
  doc["maxSpeed"] = w.Float(d.maxSpeed, "maxSpeed");
  doc["levelPlayTime"] = w.Float(d.levelPlayTime, "levelPlayTime");
  doc["levelCoinsEarned"] = w.Float(d.levelCoinsEarned, "levelCoinsEarned");
  Ordered camera = Ordered::object();
  camera["offset"] = w.Vec3(d.cameraData.offset, "cameraData.offset");
  camera["smoothTime"] = w.Float(d.cameraData.smoothTime, "cameraData.smoothTime");
  doc["cameraData"] = std::move(camera);
  doc["upgradesLevels"] = d.upgradesLevels;
  doc["wagonsLevels"] = d.wagonsLevels;
  doc["playerPercentOnRoad"] = w.Double(d.playerPercentOnRoad, "playerPercentOnRoad");
  Ordered road = Ordered::object();
  road["width"] = Writer::IVec2(d.road.width);
  road["height"] = Writer::IVec2(d.road.height);
  doc["road"] = std::move(road);

  Ordered sides = Ordered::array();
  for (const auto& side : d.sides) {
    Ordered parts = Ordered::array();
    for (const auto& part : side.parts) {
      Ordered p = Ordered::object();
      // These paths carry no index, so a fault tells which member was bad but not in which entry.
      p["position"] = w.Vec3(part.position, "sides.parts.position");
      // Stored as the enum's number, so renumbering the enum would change the meaning of existing
      // saves. Reader::Type checks the range on the way back.
      p["type"] = static_cast<std::int32_t>(part.type);
      p["levelType"] = part.levelType;
      p["price"] = w.Float(part.price, "sides.parts.price");
      if (part.count > 1) p["count"] = part.count;
      parts.push_back(std::move(p));
    }
    Ordered s = Ordered::object();
    s["parts"] = std::move(parts);
    sides.push_back(std::move(s));
  }
  doc["sides"] = std::move(sides);

  Ordered inventory = Ordered::array();
  for (const auto& part : d.inventoryParts) {
    Ordered p = Ordered::object();
    p["type"] = static_cast<std::int32_t>(part.type);
    p["levelType"] = part.levelType;
    p["price"] = w.Float(part.price, "inventoryParts.price");
    inventory.push_back(std::move(p));
  }
  doc["inventoryParts"] = std::move(inventory);

  Ordered lines = Ordered::array();
  // The nesting must match what ReadRecord counts: the outer list holds the columns, the inner one
  // the rows.
  for (const auto& line : d.resourcesLines) {
    Ordered cells = Ordered::array();
    for (const auto& cell : line.resources) {
      Ordered c = Ordered::object();
      c["active"] = cell.active;
      c["type"] = cell.type;
      c["level"] = cell.level;
      c["durability"] = w.Float(cell.durability, "resourcesLines.resources.durability");
      c["absorbedDamage"] = w.Float(cell.absorbedDamage, "resourcesLines.resources.absorbedDamage");
      c["partsDropped"] = cell.partsDropped;
      c["partsToDrop"] = cell.partsToDrop;
      c["currentStage"] = 0;  // recomputed from the durability on load
      cells.push_back(std::move(c));
    }
    Ordered l = Ordered::object();
    l["resources"] = std::move(cells);
    lines.push_back(std::move(l));
  }
  doc["resourcesLines"] = std::move(lines);

  // Stations and layout are written even when empty. An empty list or text reads back to the same
  // state as a missing member.
  Ordered stations = Ordered::array();
  for (const auto& station : d.stations) {
    Ordered st = Ordered::object();
    st["kind"] = station.kind;
    st["purchases"] = station.purchases;
    st["costLeft"] = station.costLeft;
    stations.push_back(std::move(st));
  }
  doc["stations"] = std::move(stations);
  doc["layout"] = d.layout;

  // One look at the end is enough, because the first fault is kept while the rest is built.
  if (!w.fault.empty()) {
    if (error) *error = w.fault;
    return std::nullopt;
  }
  return OneMemberALine(doc);
}

// There are three outcomes: an error, a full record, or, for another version, a record with
// nothing but its version set. The checks run from the raw text inwards, each relying on the one
// before.
GameDataJson::ReadResult GameDataJson::Read(std::string_view text, const SaveShape& shape) {
  ReadResult result;
  // Values nested past the record's own depth are dropped while parsing and the file refused, so
  // a file of a million "[" costs neither the stack nor the memory of a tree.
  bool tooDeep = false;
  // Returning false drops one value but lets the parser go on without an error, so the flag has to
  // remember it.
  auto limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth <= SaveSettings::kMaxDepth) return true;
    tooDeep = true;
    return false;
  };
  // The parser takes a NUL byte for the end of the text, so "{...}\0junk" would read as a whole
  // save; no JSON text holds one.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    result.error = fmt::format("it holds a NUL byte at byte {}", nul);
    return result;
  }
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end(), limitDepth);
  } catch (const Json::exception& e) {  // the parser reports a malformed text only by throwing
    result.error = WithoutTag(e.what());
    return result;
  }
  // Tested before any member is read, since dropped values would otherwise look like missing
  // members or shorter lists.
  if (tooDeep) {
    result.error = fmt::format("it nests deeper than {} levels", SaveSettings::kMaxDepth);
    return result;
  }
  // A bare number or a list is valid JSON too, but Member can look up names only in an object.
  if (!doc.is_object()) {
    result.error = "it does not hold a JSON object";
    return result;
  }

  Reader r;
  GameData d;
  // Member must run first: doc is not const, so operator[] would add a missing key as null. If the
  // version is missing or no text, the fault stays set, ReadRecord does nothing and the error is
  // returned below. An empty shape.saveVersion accepts every version.
  if (r.Member(doc, "_saveVersion", "") && r.String(doc["_saveVersion"], "_saveVersion", d._saveVersion) &&
      !shape.saveVersion.empty() && d._saveVersion != shape.saveVersion) {
    // Other members are not read, as this version's rules need not fit them. The caller sees the
    // flag and the version found, with no error set.
    result.otherVersion = true;
    GameData stamp;
    stamp._saveVersion = d._saveVersion;
    result.data = std::move(stamp);
    return result;
  }
  ReadRecord(r, doc, shape, d);
  if (!r.ok()) {
    result.error = r.fault;
    return result;
  }
  result.data = std::move(d);
  return result;
}

}  // namespace game
