#pragma once
// The game's sound cues that have no event of their own: a tool's strike on a vein, a sweep of
// the selling station, a station's purchase, a refused purchase. The game's audio (game/audio)
// provides itself to the scene as this; the vein, the stations and the menu's buttons find it with
// scene().Get<GameSounds>() and call it, and a scene without it stays silent.

#include <cstdint>

#include "game/common/ResourceType.h"

namespace game {

class GameSounds {
 public:
  virtual ~GameSounds() = default;
  // A tool struck a vein of `type`; `destroyed` when that strike took its last durability.
  virtual void VeinStruck(ResourceType type, bool destroyed) = 0;
  // The selling station swept `parts` parts out of the hold.
  virtual void Sold(std::int32_t parts) = 0;
  // A station beside the track took its last payment.
  virtual void Purchased() = 0;
  // A menu button was pressed that cannot buy now.
  virtual void Refused() = 0;
};

}  // namespace game
