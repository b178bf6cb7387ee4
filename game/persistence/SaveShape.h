#pragma once
// What a save must look like to be applied to this scene: the grid its vein lines must fit, the
// range of wagon levels the wagon configuration knows, and the version stamp the game writes. The
// save reader checks a parsed record against it before anything is handed out.

#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

struct SaveShape {
  // Until the wagon configuration is loaded the allowed wagon levels are 1..kDefaultMaxWagonLevel,
  // a bound far above any wagon table, so only nonsense (0, negative, huge) is refused.
  static constexpr std::int32_t kDefaultMaxWagonLevel = 100;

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
};

}  // namespace game
