/*
 * Registers a label with its scene's RenderWorld while enabled, and removes it when disabled.
 */
#include "platform/render/WorldText.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void WorldText::OnEnable() { scene().System<RenderWorld>().Add(this); }
void WorldText::OnDisable() { scene().System<RenderWorld>().Remove(this); }

}  // namespace engine
