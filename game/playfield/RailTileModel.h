#pragma once
// The rail tile TileTrack::SetUpRailsTiles copies onto the cells of its top row: one cell's length
// of track, two steel rails along X on wooden sleepers with a bed of ballast under them, centred
// on the cell and lying on the ground. Procedural low-poly geometry, one mesh per tile size.

#include "platform/render/Mesh.h"

namespace game {

class RailTileModel {
 public:
  static constexpr int kSleepers = 3;  // a cell of 1 unit reads as track with three

  static engine::Mesh Build(float tileSize);
};

}  // namespace game
