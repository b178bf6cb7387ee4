/*
 * Accepts every vein type; its Damage ignores the vein and writes a log line.
 */
#include "game/train/UniversalWeapon.h"

#include "platform/core/Log.h"

namespace game {

void UniversalWeapon::Damage(ResourceVein*) { engine::Log::Info("Locomotive Weapon Worked"); }

bool UniversalWeapon::CheckVeinType(game::ResourceType) const { return true; }

}  // namespace game
