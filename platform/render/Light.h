#pragma once
// The scene's directional light (the sun): it shines along its object's forward, lights every lit
// material, sets the ambient fill and, when shadows are on, has the renderer draw a shadow map of
// the renderers that cast. The renderer uses the first enabled light.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class Light : public Component {
 public:
  glm::vec3 color{1.f, 0.97f, 0.9f};     // warm afternoon sun
  float intensity = 1.f;
  glm::vec3 ambient{0.45f, 0.5f, 0.58f};  // sky fill so shadowed sides stay readable
  bool shadows = true;
  float shadowStrength = 0.7f;  // 1: shadowed ground gets only the ambient light
  float shadowDistance = 40.f;   // shadows are drawn this deep into the view from where it meets the ground: the field, not the horizon
  int shadowMapSize = 1024;      // texels a side; plenty for the phone's view at 60 units

  glm::vec3 direction() const;  // unit vector the light travels along

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
