#pragma once
// A text label in the world (a cell's debug number, a price over a station, "+25" over a sold
// part), drawn with the interface font at its object's position. By default it turns to face the
// camera; otherwise it lies in its object's x–y plane. It adds itself to the RenderWorld.

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class WorldText : public Component {
 public:
  WorldText() = default;
  explicit WorldText(std::string text, float size = 0.6f, glm::vec4 color = glm::vec4(1.f))
      : text(std::move(text)), size(size), color(color) {}

  std::string text;            // UTF-8
  float size = 0.6f;           // world height of a line
  glm::vec4 color{1.f};
  TextAlign align = TextAlign::Center;  // around the object's position
  bool faceCamera = true;      // a billboard; false lies in the object's x–y plane
  bool depthTest = true;       // false draws it over the scene (labels that must stay readable)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
