#pragma once
// The interface rectangle of an object: anchors in the parent's rectangle, a pivot, a size and a
// position in reference pixels, resolved to window pixels by the interface system on every pass.
// Anchors, pivot and positions count y upward as on a canvas ((0, 0) is the bottom left, (1, 1)
// the top right); the resolved rect() is in window pixels with (0, 0) at the top left, like input.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {

// A rectangle in window pixels: min is the top-left corner, max the bottom-right one.
struct UiRect {
  glm::vec2 min{0.f}, max{0.f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
  }
};

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.f};        // reference pixels added to the anchors' span (the size when they meet)
  glm::vec2 anchoredPosition{0.f};   // reference pixels from the anchor point to the pivot, y up

  // Fills the parent's rectangle: anchors at the corners, no offsets.
  void Stretch();
  // Anchors and pivot at one point of the parent (e.g. (1, 1) top right), with a size and offset.
  void Place(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size);

  // The rectangle in the parent's layout space (window pixels before the objects' own scales), for
  // a parent rectangle and the canvas scale factor. Pure; the interface pass uses it.
  UiRect LayoutRect(const UiRect& parent, float scaleFactor) const;

  // Results of the last interface pass, in window pixels, with the objects' scales applied.
  UiRect rect() const { return _rect; }
  glm::vec2 pivotPosition() const { return _pivotPosition; }
  bool laidOut() const { return _laidOut; }
  // Moves anchoredPosition so that the pivot lands on a window point (after the last pass).
  void SetPivotPosition(glm::vec2 windowPoint);

 private:
  friend class UiSystem;
  // Where the last pass placed this rectangle: the parent's layout rectangle and the scale map
  // from layout space to window pixels (window = offset + scale * layout), and the canvas factor.
  UiRect _parentLayout;
  glm::vec2 _parentOffset{0.f}, _parentScale{1.f};
  float _scaleFactor = 1.f;
  UiRect _rect;
  glm::vec2 _pivotPosition{0.f};
  bool _laidOut = false;
};

}  // namespace engine
