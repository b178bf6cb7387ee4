/*
 * Implements the hammer's Damage as a log message, ignoring the vein.
 */
#include "game/train/Hammer.h"

#include "platform/core/Log.h"

namespace game {

void Hammer::Damage(ResourceVein*) { engine::Log::Info("Hammer Worked"); }

}  // namespace game
