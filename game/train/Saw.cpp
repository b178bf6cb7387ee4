/*
 * Implements the saw's Damage as a log message, ignoring the vein.
 */
#include "game/train/Saw.h"

#include "platform/core/Log.h"

namespace game {

void Saw::Damage(ResourceVein*) { engine::Log::Info("Saw Worked"); }

}  // namespace game
