#include "game/menu/UpgradesConfig.h"

#include <functional>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/common/ResourceType.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

namespace game {

namespace {

const bool kRegistered = engine::ContentRegistry::Add<&UpgradesConfig::Load>(UpgradesConfig::kFile, /*required=*/true);

using Open = std::function<engine::ContentReader(engine::ContentReader::Rules)>;

constexpr std::size_t kMaxCaption = 64;  // bytes: a caption wider than this runs off its button
constexpr std::size_t kMaxSprite = 32;   // bytes: every sprite name is a short word

bool IsSpriteName(std::string_view value) {
  if (value.size() > kMaxSprite) return false;
  for (char c : value)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}
bool IsCaption(std::string_view value) {
  if (value.empty() || value.size() > kMaxCaption) return false;
  for (char c : value)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.')) return false;
  return true;
}
bool IsKeyName(std::string_view value) { return value.size() <= 16 && IsSpriteName(value); }

const engine::ContentReader::StringRule kSpriteRule{"a sprite name of at most 32 lower-case letters, digits or '_'",
                                                    &IsSpriteName};
const engine::ContentReader::StringRule kCaptionRule{"the strings key of a caption, such as \"menu.wagon\"",
                                                     &IsCaption};
const engine::ContentReader::StringRule kKeyRule{"a key name such as \"capslock\", or empty for none", &IsKeyName};

std::string Base(int kind) { return fmt::format("/buttons/{}", UpgradeKinds::Of(kind).content); }
// The merge and wagon buttons never lock, so their level count and values are not read.
bool Locks(int kind) { return kind == UpgradeKinds::kSpeed || kind == UpgradeKinds::kCapacity; }

std::size_t Count(engine::ContentReader& reader, const std::string& pointer) {
  const nlohmann::json* node = reader.Find(pointer);
  return node && node->is_array() ? node->size() : 0;
}

// Every table and every entry in one: nothing can stand in for a price. An entry the reader is told
// is required also counts as read, so a container is required only while it is missing or broken:
// once it is there, its own entries are, and a misspelt key beside them is still named.
std::vector<std::string> RequiredEntries(engine::ContentReader& shape) {
  std::vector<std::string> required;
  for (int kind = 0; kind < UpgradesConfig::kButtonCount; ++kind) {
    const std::string base = Base(kind);
    const nlohmann::json* button = shape.Find(base);
    if (!button || !button->is_object()) {
      required.push_back(base);
      continue;
    }
    if (Locks(kind)) {
      required.push_back(base + "/maxLevel");
      required.push_back(base + "/values");
      for (std::size_t i = 0; i < Count(shape, base + "/values"); ++i) required.push_back(fmt::format("{}/values/{}", base, i));
    }
    const std::size_t prices = Count(shape, base + "/prices");
    if (prices == 0) required.push_back(base + "/prices");
    for (std::size_t p = 0; p < prices; ++p) {
      const std::string price = fmt::format("{}/prices/{}", base, p);
      required.push_back(price + "/resource");
      required.push_back(price + "/values");
      for (std::size_t i = 0; i < Count(shape, price + "/values"); ++i) required.push_back(fmt::format("{}/values/{}", price, i));
    }
  }
  return required;
}

void ReadLook(engine::ContentReader& reader, engine::ContentReader& shape, const std::string& pointer, SpriteLook& look) {
  if (!shape.Find(pointer)) return;
  reader.Read(pointer + "/sprite", look.sprite, kSpriteRule);
  const std::string colorPointer = pointer + "/color";
  const nlohmann::json* color = reader.Find(colorPointer);
  if (!color) return;
  if (!color->is_array() || (color->size() != 3 && color->size() != 4)) {
    reader.Refuse(colorPointer, "must be [red, green, blue] or [red, green, blue, alpha], each from 0 to 1",
                  "the colour in code stands in");
    return;
  }
  glm::vec4 read = look.color;
  read.a = 1.f;
  bool good = true;
  for (std::size_t c = 0; c < color->size(); ++c)
    good = reader.Read(fmt::format("{}/{}", colorPointer, c), read[static_cast<int>(c)], 0.0, 1.0) && good;
  if (good) look.color = read;
}

void ReadLooks(engine::ContentReader& reader, engine::ContentReader& shape, const std::string& base, BuyButtonInfo& info) {
  ReadLook(reader, shape, base + "/icon/active", info.activeIcon);
  ReadLook(reader, shape, base + "/icon/inactive", info.inactiveIcon);
  ReadLook(reader, shape, base + "/background/active", info.sprites.backGround.activeSprite);
  ReadLook(reader, shape, base + "/background/inactive", info.sprites.backGround.inactiveSprite);
  ReadLook(reader, shape, base + "/pricePanel/active", info.sprites.pricePanel.activeSprite);
  ReadLook(reader, shape, base + "/pricePanel/inactive", info.sprites.pricePanel.inactiveSprite);
}

// A list of numbers; false (with a line) when it is not a list, an entry is bad or it is shorter
// than `atLeast`.
template <class T, class Bound>
bool ReadList(engine::ContentReader& reader, const std::string& pointer, Bound min, Bound max, std::size_t atLeast,
              const char* why, std::vector<T>& out) {
  const nlohmann::json* node = reader.Find(pointer);
  if (!node) return false;  // the reader has named it missing
  if (!node->is_array()) {
    reader.Refuse(pointer, "must be a list of numbers, one per level");
    return false;
  }
  std::vector<T> read;
  bool good = true;
  for (std::size_t i = 0; i < node->size(); ++i) {
    T value{};
    good = reader.Read(fmt::format("{}/{}", pointer, i), value, min, max) && good;
    read.push_back(value);
  }
  if (read.size() < atLeast) {
    reader.Refuse(pointer, fmt::format("has {} entries, and {} needs at least {}", read.size(), why, atLeast));
    good = false;
  }
  if (good) out = std::move(read);
  return good;
}

void ReadButton(engine::ContentReader& reader, engine::ContentReader& shape, int kind, UpgradeButtonConfig& button) {
  const std::string base = Base(kind);
  const nlohmann::json* entry = shape.Find(base);
  if (!entry) return;  // the reader has named it missing
  if (!entry->is_object()) {
    reader.Refuse(base, "must be an object with the button's prices and looks");
    return;
  }
  BuyButtonInfo& info = button.info;
  reader.Read(base + "/title", info.title, kCaptionRule);
  reader.Read(base + "/applyLevelOnLoad", button.applyLevelOnLoad);
  reader.Read(base + "/firstValueIsStarting", button.firstValueIsStarting);
  reader.Read(base + "/key", button.key, kKeyRule);
  ReadLooks(reader, shape, base, info);

  // A locking button sells levels 1 to maxLevel − 1: one value and one price per level sold. The
  // others read their price table at any level (the wagon's keeps its last entry, the merge's
  // scales its first) and no values.
  std::size_t sold = 1;
  UpgradeValues values = info.upgradeValues;
  bool good = true;
  std::string why = "a price";
  if (Locks(kind)) {
    good = reader.Read(base + "/maxLevel", values.maxLevel, 2, UpgradesConfig::kMaxLevels);
    sold = good ? static_cast<std::size_t>(values.maxLevel - 1) : 1;
    why = fmt::format("maxLevel {}", values.maxLevel);
    good = ReadList<float>(reader, base + "/values", 0.0, UpgradesConfig::kMaxValue, sold, why.c_str(), values.values) &&
           good;
  }
  std::vector<Price> prices;
  const std::string pricesPointer = base + "/prices";
  const nlohmann::json* list = shape.Find(pricesPointer);  // each price's entries are read one by one
  if (list && (!list->is_array() || list->empty())) {
    reader.Find(pricesPointer);  // named once, as refused, not also as unknown
    reader.Refuse(pricesPointer, "must be a list of prices, each {\"resource\", \"icon\", \"values\"}");
    good = false;
  } else if (list) {
    for (std::size_t p = 0; p < list->size(); ++p) {
      const std::string pointer = fmt::format("{}/{}", pricesPointer, p);
      Price price;
      const bool resource = reader.Read(pointer + "/resource", price.resourceID, 0, ResourceTypesManager::resourceTypesCount - 1);
      reader.Read(pointer + "/icon", price.resourceIcon, kSpriteRule);
      const bool table =
          ReadList<std::int32_t>(reader, pointer + "/values", std::int64_t{0}, std::int64_t{UpgradesConfig::kMaxCost},
                                 sold, why.c_str(), price.values);
      good = resource && table && good;
      prices.push_back(std::move(price));
    }
  }
  if (!good || !list) return;  // the tables in code stand in as a whole, so they fit each other
  info.upgradeValues = std::move(values);
  info.priceList = std::move(prices);
}

UpgradesConfig Read(const Open& open, std::vector<engine::ContentFault>* faults) {
  // A first, silent look at the file's shape names every table entry as one nothing can stand in
  // for; the reader proper then reports each fault once.
  std::optional<engine::ContentReader> shape;
  {
    engine::LogCapture quiet;
    shape.emplace(open({.version = UpgradesConfig::kVersion, .fallback = {}, .required = {}}));
  }
  engine::ContentReader reader = open({.version = UpgradesConfig::kVersion, .fallback = {}, .required = RequiredEntries(*shape)});
  UpgradesConfig config;
  for (int kind = 0; kind < UpgradesConfig::kButtonCount; ++kind)
    ReadButton(reader, *shape, kind, config.buttons[static_cast<std::size_t>(kind)]);
  reader.Read("/wagonsBuyToIncreaseLevel", config.wagonsBuyToIncreaseLevel, 1, UpgradesConfig::kMaxLevels);
  reader.Read("/mergeCostMultiplier", config.mergeCostMultiplier, 0.0, 100.0);
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return config;
}

UpgradeButtonConfig MakeButton(const char* title, const char* icon, glm::vec4 color, std::int32_t maxLevel,
                               std::vector<float> values, std::vector<std::int32_t> prices) {
  constexpr glm::vec4 kGrey{0.42f, 0.44f, 0.48f, 1.f};        // the greyed background of a button out of reach
  constexpr glm::vec4 kPriceArea{0.f, 0.f, 0.f, 0.22f};       // a dark band under the price
  constexpr glm::vec4 kPriceAreaGrey{0.f, 0.f, 0.f, 0.32f};
  constexpr glm::vec4 kIconGrey{0.78f, 0.78f, 0.8f, 0.75f};
  UpgradeButtonConfig button;
  BuyButtonInfo& info = button.info;
  info.title = title;
  info.activeIcon = {icon, glm::vec4(1.f)};
  info.inactiveIcon = {icon, kIconGrey};
  info.sprites.backGround = {{"", color}, {"", kGrey}};
  info.sprites.pricePanel = {{"", kPriceArea}, {"", kPriceAreaGrey}};
  info.upgradeValues.maxLevel = maxLevel;
  info.upgradeValues.values = std::move(values);
  info.priceList.push_back(Price{static_cast<std::int32_t>(ResourceType::Gold), "coin", std::move(prices)});
  return button;
}

}  // namespace

std::array<UpgradeButtonConfig, UpgradesConfig::kButtonCount> UpgradesConfig::DefaultButtons() {
  std::array<UpgradeButtonConfig, kButtonCount> buttons{
      MakeButton("menu.wagon", "", {0.96f, 0.6f, 0.18f, 1.f}, kMaxLevels, {},
                 {60, 80, 100, 125, 150, 175, 200, 230, 260, 290, 320, 360, 400, 440, 480}),
      MakeButton("menu.merge", "star", {0.62f, 0.4f, 0.9f, 1.f}, kMaxLevels, {}, {100}),
      MakeButton("menu.speed", "ring", {0.24f, 0.58f, 0.95f, 1.f}, 11, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
                 {80, 150, 260, 420, 650, 1000, 1500, 2200, 3200, 4600, 6500}),
      MakeButton("menu.capacity", "", {0.3f, 0.75f, 0.36f, 1.f}, 11,
                 {40, 55, 75, 100, 130, 170, 220, 280, 350, 440},
                 {100, 180, 300, 480, 750, 1150, 1700, 2500, 3600, 5200, 7500}),
  };
  // The merge and the speed are kept elsewhere (the wagons, the train's saved top speed): applying
  // them again at load would merge for free or add the speed once more.
  buttons[UpgradeKinds::kMerge].applyLevelOnLoad = false;
  buttons[UpgradeKinds::kSpeed].applyLevelOnLoad = false;
  return buttons;
}

UpgradesConfig UpgradesConfig::Load(const std::filesystem::path& file, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  return Read([&](engine::ContentReader::Rules rules) { return engine::ContentReader::Open(file, std::move(rules)); },
              faults);
}

UpgradesConfig UpgradesConfig::Parse(std::string_view text, const std::string& fileName,
                                     std::vector<engine::ContentFault>* faults) {
  return Read(
      [&](engine::ContentReader::Rules rules) { return engine::ContentReader::Parse(text, fileName, std::move(rules)); },
      faults);
}

}  // namespace game
