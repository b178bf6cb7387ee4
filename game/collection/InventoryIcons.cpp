/*
 * Holds a built-in icon for each resource type, lets a JSON file override single entries, and puts
 * the result on a counter's images. Load and Parse differ only in where the text comes from; both
 * end in Read, which starts from the built-in set and overwrites what the file validly gives.
 * Apply then looks the type up through Get, which has an answer for every integer.
 */
#include "game/collection/InventoryIcons.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {

constexpr double kMaxInset = 0.4;  // past this the front shape is a dot inside its back
// Read pairs these with the images array by index, so the order must match and there must be a
// name for each resource type.
constexpr const char* kNames[] = {"gold", "wood", "rock", "ore", "specialGold"};  // the entries of /icons, by ResourceType

// Set during static initialisation, so the loader is registered under its file name without a call
// from elsewhere.
const bool kRegistered = engine::ContentRegistry::Add<&InventoryIcons::Load>(InventoryIcons::kFile);

bool IsSprite(std::string_view name) { return engine::UiRenderer::SpriteIndex(std::string(name)) >= 0; }
const engine::ContentReader::StringRule kSprite{"the name of a sprite the renderer draws (docs/sprites.md)", &IsSprite};

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.f}; }

void ReadColor(engine::ContentReader& reader, const std::string& entry, glm::vec4& color) {
  const nlohmann::json* node = reader.Find(entry);
  // A missing colour leaves the caller's value as it was, and nothing is refused here.
  if (!node) return;
  if (!node->is_array() || node->size() != 3) {
    reader.Refuse(entry, "must be [red, green, blue], each from 0 to 1", "the shipped colour stands in");
    return;
  }
  // All three or none: one bad channel keeps the whole shipped colour, not a mix of both.
  glm::vec4 read = color;
  bool good = true;
  // Read stands left of the && so that it still runs after a bad channel: for [2, 0.5, 3] channels
  // 0 and 2 are both checked, and good stays false once it has been cleared.
  for (int c = 0; c < 3; ++c) good = reader.Read(fmt::format("{}/{}", entry, c), read[c], 0.0, 1.0) && good;
  if (good) color = read;
}

}  // namespace

InventoryIcons::InventoryIcons() {
  // A coin: the coin shape's cut ring shows the darker rim disc behind it.
  images[0] = {"coin", Rgb(0.96f, 0.77f, 0.26f), "circle", Rgb(0.72f, 0.52f, 0.12f), 0.f};
  images[1] = {"ring", Rgb(0.87f, 0.69f, 0.45f), "circle", Rgb(0.45f, 0.28f, 0.14f), 0.12f};  // log end
  images[2] = {"circle", Rgb(0.72f, 0.72f, 0.70f), "circle", Rgb(0.42f, 0.42f, 0.42f), 0.12f};  // boulder
  images[3] = {"diamond", Rgb(0.55f, 0.45f, 0.95f), "circle", Rgb(0.30f, 0.30f, 0.34f), 0.22f};  // ore crystal
  images[4] = {"diamond", Rgb(1.f, 0.86f, 0.30f), "diamond", Rgb(0.90f, 0.52f, 0.10f), 0.2f};  // gold gem
}

const InventoryIcons::Icon& InventoryIcons::Get(int type) const {
  // The negative test comes before the cast below, which would turn -1 into a huge index.
  if (type < 0 || type >= static_cast<int>(images.size())) return images[0];
  return images[static_cast<std::size_t>(type)];
}

void InventoryIcons::Apply(int type, engine::Image* back, engine::Image& front) const {
  const Icon& icon = Get(type);
  if (back) {
    back->sprite = icon.back;
    back->color = icon.backColor;
  }
  front.sprite = icon.sprite;
  front.color = icon.color;
  if (auto* rect = front.gameObject().GetComponent<engine::RectTransform>()) {
    // The anchors are shares of the parent's rectangle, and a zero sizeDelta makes the image fill
    // exactly the span between them. An inset of 0.12 gives anchors 0.12 and 0.88, so the front
    // covers 76% of each side; the largest inset, 0.4, leaves 20%.
    rect->anchorMin = glm::vec2(icon.inset);
    rect->anchorMax = glm::vec2(1.f - icon.inset);
    rect->sizeDelta = glm::vec2(0.f);
    rect->anchoredPosition = glm::vec2(0.f);
  }
}

InventoryIcons InventoryIcons::Load(const std::filesystem::path& file, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(file, {.version = kVersion});
  return Read(reader, faults);
}

InventoryIcons InventoryIcons::Parse(std::string_view text, const std::string& fileName,
                                     std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

InventoryIcons InventoryIcons::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  InventoryIcons icons;
  for (std::size_t type = 0; type < icons.images.size(); ++type) {
    const std::string entry = fmt::format("/icons/{}", kNames[type]);
    Icon& icon = icons.images[type];
    reader.Read(entry + "/sprite", icon.sprite, kSprite);
    ReadColor(reader, entry + "/color", icon.color);
    reader.Read(entry + "/back", icon.back, kSprite);
    ReadColor(reader, entry + "/backColor", icon.backColor);
    reader.Read(entry + "/inset", icon.inset, 0.0, kMaxInset);
  }
  // Finish follows the last read so that it covers every entry. The caller's list is replaced, not
  // appended to.
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return icons;
}

}  // namespace game
