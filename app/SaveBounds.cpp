#include "app/SaveBounds.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "game/common/UpgradeKinds.h"
#include "game/flow/AdjustSpeedMenu.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/MergeMenuButton.h"
#include "game/menu/UpgradeMenu.h"
#include "game/menu/UpgradesConfig.h"
#include "game/menu/WagonMenuBuyButton.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/LevelData.h"
#include "game/resources/ResourcesDurabilityOnLine.h"
#include "game/resources/VeinTemplates.h"
#include "game/stations/SellingStation.h"
#include "game/stations/TrainSpeedUpgradeStation.h"
#include "game/train/WagonsConfig.h"
#include "game/train/WagonsFactory.h"
#include "platform/core/Scene.h"
#include "platform/ui/Slider.h"

namespace app {

using namespace game;  // the content classes the bounds are read from

namespace {

// What one speed kiosk adds over every purchase it can sell, replayed as the kiosk does it.
float KioskSpeed(const TrainSpeedUpgradeStation& kiosk) {
  double total = 0.0;
  double value = kiosk.valueToAdd;
  for (std::int32_t level = 1; level <= SellingStation::kMaxPurchases; ++level) {
    total += std::max(0.0, value);
    if (kiosk.stepToMultiply <= static_cast<float>(level + 1)) value *= kiosk.multiplier;
  }
  return static_cast<float>(std::min(total, static_cast<double>(std::numeric_limits<float>::max() / 4)));
}

}  // namespace

void SaveBounds::FromPlayfield(const GridSystem& grid, const TeckTrack& track, SaveShape& shape) {
  shape.maxWidthExtent = grid.width / 2;  // relative cells run from -width/2 to width/2 - 1
  shape.maxHeightExtent = grid.height / 2;
  // The scene's extents are the start: a track only grows.
  shape.minWidth = glm::min(track.width, glm::ivec2(shape.maxWidthExtent));
  shape.minHeight = glm::min(track.height, glm::ivec2(shape.maxHeightExtent));
}

void SaveBounds::FromScene(engine::Scene& scene, SaveShape& shape) {
  if (const WagonsFactory* factory = scene.FindFirst<WagonsFactory>(true); factory && factory->config)
    shape.maxWagonLevel = std::max(1, factory->config->maxLevel);

  // The speed bound needs to know everything that raises the speed: without a menu it stays open.
  float speed = kStartSpeed;
  const UpgradeMenu* menu = scene.FindFirst<UpgradeMenu>(true);
  if (!menu) return;
  {
    shape.maxUpgradeLevels.clear();
    for (const MenuBuyButton* button : menu->_buyButtons) {
      const bool endless = dynamic_cast<const MergeMenuButton*>(button) || dynamic_cast<const WagonMenuBuyButton*>(button);
      shape.maxUpgradeLevels.push_back(!button || endless ? SaveShape::kMaxUpgradeLevel
                                                          : std::clamp(button->buttonInfo.upgradeValues.maxLevel, 1,
                                                                       SaveShape::kMaxUpgradeLevel));
    }
    if (menu->_buyButtons.size() > UpgradeKinds::kSpeed)
      if (const MenuBuyButton* button = menu->_buyButtons[UpgradeKinds::kSpeed])
        for (float v : button->buttonInfo.upgradeValues.values) speed += std::max(0.f, v);
  }
  for (const TrainSpeedUpgradeStation* kiosk : scene.FindAll<TrainSpeedUpgradeStation>(true)) speed += KioskSpeed(*kiosk);
  // The tuning panel sets any speed of its slider.
  if (const AdjustSpeedMenu* tuning = scene.FindFirst<AdjustSpeedMenu>(true); tuning && tuning->maxSpeed)
    speed = std::max(speed, tuning->maxSpeed->maxValue);
  shape.maxSpeed = speed * 1.001f;  // what float sums of the same values may round to
}

void SaveBounds::FromVeins(const VeinTemplates& templates, const ResourcesDurabilityOnLine& durability,
                           SaveShape& shape) {
  shape.maxDurability.clear();
  std::int32_t partLevel = 0;
  for (int level = 0; level < templates.levelCount(); ++level) {
    std::vector<float> most;
    for (int id = 0; id < templates.templateCount(level); ++id) {
      const VeinTemplate* vein = templates.Find(level, id);
      most.push_back(vein ? static_cast<float>(std::max(0, vein->MaxDurabilityFor(durability.At(level)))) : 0.f);
      if (vein) partLevel = std::max(partLevel, vein->typeLevel);
    }
    shape.maxDurability.push_back(std::move(most));
  }
  shape.maxPartLevel = partLevel;
}

std::string SaveBounds::LayoutStamp(const LevelData& level) {
  // FNV-1a over the size and every cell: cheap, and any edit of the layout changes it.
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xffu;
      hash *= 1099511628211ull;
    }
  };
  mix(level.layoutWidth());
  mix(level.layoutHeight());
  for (int x = 0; x < level.layoutWidth(); ++x)
    for (int y = 0; y < level.layoutHeight(); ++y) {
      mix(level.At(x, y).ResourceId);
      mix(level.At(x, y).level);
    }
  return fmt::format("{} {:016x}", level.assetName, hash);
}

}  // namespace app
