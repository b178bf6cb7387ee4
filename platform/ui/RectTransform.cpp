/*
 * Resolves anchors, pivot, size and offset to a rectangle in window pixels, and runs the same sum
 * backwards to put the pivot on a given window point. Both directions start from AnchorReference,
 * which keeps them consistent. The backward one also needs the parent rectangle, scale map and
 * canvas factor that the last interface pass stored here.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

// The point of the parent's rectangle that anchoredPosition counts from: the anchors' box
// interpolated by the pivot, in window pixels (y down).
glm::vec2 AnchorReference(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot) {
  const glm::vec2 size = parent.size();
  const float left = parent.min.x + anchorMin.x * size.x;
  const float right = parent.min.x + anchorMax.x * size.x;
  // Anchors count upward while window pixels count downward, so heights are subtracted from the
  // parent's lower edge.
  const float bottom = parent.max.y - anchorMin.y * size.y;
  const float top = parent.max.y - anchorMax.y * size.y;
  return {left + (right - left) * pivot.x, bottom - (bottom - top) * pivot.y};
}

}  // namespace

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.f);
  anchorMax = glm::vec2(1.f);
  sizeDelta = glm::vec2(0.f);
  anchoredPosition = glm::vec2(0.f);
}

void RectTransform::Place(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = size;
}

UiRect RectTransform::LayoutRect(const UiRect& parent, float scaleFactor) const {
  // Across a parent 1000 pixels wide, anchors 0 and 1 with a sizeDelta of -100 at factor 0.5 give
  // 1000 - 50 = 950.
  const glm::vec2 span = (anchorMax - anchorMin) * parent.size();
  const glm::vec2 size = span + sizeDelta * scaleFactor;
  const glm::vec2 reference = AnchorReference(parent, anchorMin, anchorMax, pivot);
  const float pivotX = reference.x + anchoredPosition.x * scaleFactor;
  const float pivotY = reference.y - anchoredPosition.y * scaleFactor;
  const float left = pivotX - pivot.x * size.x;
  const float bottom = pivotY + pivot.y * size.y;
  return UiRect{{left, bottom - size.y}, {left + size.x, bottom}};
}

void RectTransform::SetPivotPosition(glm::vec2 windowPoint) {
  constexpr float kTiny = 1e-6f;  // a collapsed parent scale cannot be inverted; keep the position
  if (std::abs(_parentScale.x) < kTiny || std::abs(_parentScale.y) < kTiny || _scaleFactor < kTiny) return;
  // Undoes window = offset + scale * layout, since anchors are resolved before the parents' scales
  // apply.
  const glm::vec2 layoutPoint = (windowPoint - _parentOffset) / _parentScale;
  const glm::vec2 reference = AnchorReference(_parentLayout, anchorMin, anchorMax, pivot);
  anchoredPosition = glm::vec2(layoutPoint.x - reference.x, reference.y - layoutPoint.y) / _scaleFactor;
  // Shifts the stored results too, so rect() and pivotPosition() agree with the new place before
  // the next pass.
  const glm::vec2 shift = windowPoint - _pivotPosition;
  _rect.min += shift;
  _rect.max += shift;
  _pivotPosition = windowPoint;
}

}  // namespace engine
