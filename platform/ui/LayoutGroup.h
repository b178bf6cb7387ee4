#pragma once
// Lines up the active children of its object in a row (Horizontal, left to right) or a column
// (Vertical, top to bottom) inside the object's rectangle, with padding, spacing and an alignment
// of the block. The interface system calls Arrange before it lays out the children; Arrange
// rewrites their RectTransforms (anchored to the top left), so they keep their own pivots.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {

enum class LayoutAxis { Horizontal, Vertical };
enum class ChildAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Reference pixels kept free inside the group's edges.
struct LayoutPadding {
  float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

class LayoutGroup final : public Component {
 public:
  LayoutAxis axis = LayoutAxis::Horizontal;
  float spacing = 0.f;  // reference pixels between neighbours
  LayoutPadding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  bool stretchCrossAxis = false;  // children take the padded height of a row (width of a column)

  // Places the children in a group of this size in reference pixels.
  void Arrange(glm::vec2 groupSize);
};

}  // namespace engine
