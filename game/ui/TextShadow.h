#pragma once
// A soft drop shadow for a label: a darker copy of another label's text, drawn just before it and
// a few pixels down and right, so white numbers read over the bright sky and lawn. It follows the
// label's text, size and alignment after every frame's updates.

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class TextShadow : public engine::Component {
 public:
  static constexpr float kOffset = 4.f;  // reference pixels down and to the right

  engine::Text* source = nullptr;
  glm::vec4 color{0.f, 0.f, 0.f, 0.45f};

  // A shadow for `label`: a sibling placed just before it with the same rectangle, offset.
  static TextShadow* Create(engine::Text& label);
  // Copies the source's look now (also done after every frame's updates).
  void Follow();

 protected:
  void LateUpdate() override { Follow(); }

 private:
  engine::Text* _own = nullptr;
};

}  // namespace game
