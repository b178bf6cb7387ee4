#pragma once
// What the grid needs from a vein standing in one of its cells: waking it up as part of the next
// ring, removing it at once (debug clearing of a side), and its damage multiplier, which the side
// checks raise for the last veins of a side. `ResourceVein` derives from this; the grid only holds
// references and never owns a vein.

namespace game {

class GridVein {
 public:
  virtual ~GridVein() = default;

  // Makes the vein hittable and visible as part of the next ring beside the track.
  virtual void SetInteractable() = 0;
  // Removes the vein without parts or burst; its owner still hears about it.
  virtual void ClearDestroy() = 0;

  float damageMultiplier = 1.f;  // every hit is multiplied by it; the grid raises it, never lowers it
};

}  // namespace game
