#pragma once
// What a save must look like to be applied to this scene: the grid its vein lines must fit, the
// track's extents the grid allows, and the ranges the content gives every number (wagon and
// upgrade levels, speed, vein levels, templates and durabilities, part levels), with the version
// stamp the game writes. The save reader checks a parsed record against it before anything is
// handed out; the defaults refuse only what no content allows.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace game {

struct SaveShape {
  // Until the wagon configuration is loaded the allowed wagon levels are 1..kDefaultMaxWagonLevel,
  // a bound far above any wagon table, so only nonsense (0, negative, huge) is refused.
  static constexpr std::int32_t kDefaultMaxWagonLevel = 100;
  // Upgrade buttons without a last level (the wagon purchase, the merge) and station purchases stop
  // here: far more than a player can buy, and small enough that no price or level arithmetic built
  // on them can overflow.
  static constexpr std::int32_t kMaxUpgradeLevel = 10000;
  static constexpr std::int32_t kMaxStationPurchases = 10000;
  static constexpr std::int32_t kMaxStationCost = 1'000'000'000;  // a station's price never grows past it
  static constexpr std::size_t kMaxStations = 100;                // a track holds a handful
  static constexpr std::size_t kMaxNameLength = 200;              // a station kind or a layout name

  // Bounds on the lists a file sets the length of, far above any real game, so a file of millions of
  // wagons or parts is refused before anything is built from it.
  static constexpr std::size_t kMaxWagons = 1000;   // a train holds a few dozen at most
  static constexpr std::size_t kMaxParts = 100000;  // per road side, and in the hold
  static constexpr std::size_t kMaxGridSide = 200;  // the playfield's bound: a won level's lines fit it

  int gridWidth = 40;   // columns: the number of vein lines
  int gridHeight = 40;  // rows: the entries of every vein line
  std::int32_t minWagonLevel = 1;
  std::int32_t maxWagonLevel = kDefaultMaxWagonLevel;
  // A file stamped with another version is a new game, not a broken file; empty accepts any stamp.
  std::string saveVersion;

  // The track: no side is shorter than at the start, none reaches past the grid's edge (the scene
  // sets both from its playfield; the defaults take any extent a file can hold).
  static constexpr std::int32_t kAnyExtent = 1'000'000;
  glm::ivec2 minWidth{0, 0}, minHeight{0, 0};
  std::int32_t maxWidthExtent = kAnyExtent, maxHeightExtent = kAnyExtent;
  int MaxWidthExtent() const { return maxWidthExtent; }
  int MaxHeightExtent() const { return maxHeightExtent; }
  // Every side grown from its start to the grid's edge: the most expansions a track can count.
  std::int64_t MaxExpands() const {
    return std::int64_t{MaxWidthExtent()} * 2 - minWidth.x - minWidth.y + std::int64_t{MaxHeightExtent()} * 2 -
           minHeight.x - minHeight.y;
  }

  // The train's top speed, from 0 to the start speed plus everything the menu and the kiosks add.
  float maxSpeed = std::numeric_limits<float>::max();
  // The last level of each menu button, in menu order; a button beyond the list has kMaxUpgradeLevel.
  std::vector<std::int32_t> maxUpgradeLevels;
  // Part levels ("levelType") from 0 to this.
  std::int32_t maxPartLevel = 1000;
  // Per vein level, per template (the cell's "type"), the most durability a vein has. Empty: any
  // level, template and finite durability of 0 or more is taken.
  std::vector<std::vector<float>> maxDurability;

  std::int32_t MaxUpgradeLevel(std::size_t button) const {
    return button < maxUpgradeLevels.size() ? maxUpgradeLevels[button] : kMaxUpgradeLevel;
  }
};

}  // namespace game
