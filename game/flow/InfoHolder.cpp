/*
 * Registers the component with its scene as `instance` when it wakes.
 */
#include "game/flow/InfoHolder.h"

#include "platform/core/Scene.h"

namespace game {

void InfoHolder::Awake() { scene().RegisterInstance(instance, this); }

}  // namespace game
