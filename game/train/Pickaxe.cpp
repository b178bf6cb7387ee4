/*
 * Implements the pickaxe's Damage as a log message, ignoring the vein.
 */
#include "game/train/Pickaxe.h"

#include "platform/core/Log.h"

namespace game {

void Pickaxe::Damage(ResourceVein*) { engine::Log::Info("Pickaxe Worked"); }

}  // namespace game
