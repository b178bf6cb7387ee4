#pragma once
// Tells the LayoutGroup of the parent how big this child wants to be (in reference pixels), or
// that it should be left out of the layout. Without one, a child keeps its own sizeDelta.

#include "platform/core/Component.h"

namespace engine {

class LayoutElement : public Component {
 public:
  static constexpr float kUnset = -1.f;  // take the child's own size on that axis

  float preferredWidth = kUnset;
  float preferredHeight = kUnset;
  float minWidth = 0.f;
  float minHeight = 0.f;
  bool ignoreLayout = false;
};

}  // namespace engine
