/*
 * Registers the light with the scene's RenderWorld while it is enabled and takes its direction
 * from the object's forward axis.
 */
#include "platform/render/Light.h"

#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace engine {

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::OnEnable() { scene().System<RenderWorld>().Add(this); }
void Light::OnDisable() { scene().System<RenderWorld>().Remove(this); }

}  // namespace engine
