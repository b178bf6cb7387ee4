#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// The child's rectangle if it takes part in the layout, and its wanted size in reference pixels.
RectTransform* Participant(Transform* child, glm::vec2& size) {
  GameObject& object = child->gameObject();
  if (!object.activeSelf()) return nullptr;
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect || !rect->enabled()) return nullptr;
  size = rect->sizeDelta;
  if (const LayoutElement* element = object.GetComponent<LayoutElement>(); element && element->enabled()) {
    if (element->ignoreLayout) return nullptr;
    if (element->preferredWidth >= 0.f) size.x = element->preferredWidth;
    if (element->preferredHeight >= 0.f) size.y = element->preferredHeight;
    size = glm::max(size, glm::vec2(element->minWidth, element->minHeight));
  }
  return rect;
}

}  // namespace

void LayoutGroup::Arrange(glm::vec2 groupSize) {
  const bool horizontal = axis == LayoutAxis::Horizontal;
  const int main = horizontal ? 0 : 1;
  const int cross = 1 - main;
  // Where the block sits in the free space: 0 = left / top, 0.5 = centre, 1 = right / bottom.
  const int alignment = static_cast<int>(childAlignment);
  const glm::vec2 align(static_cast<float>(alignment % 3) * 0.5f, static_cast<float>(alignment / 3) * 0.5f);
  // Layout space of the group: x to the right and y downward from its top-left corner.
  const glm::vec2 start(padding.left, padding.top);
  const glm::vec2 inner = groupSize - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);

  float total = 0.f;
  int count = 0;
  for (Transform* child : transform().children()) {
    glm::vec2 size(0.f);
    if (!Participant(child, size)) continue;
    total += size[main];
    ++count;
  }
  if (count == 0) return;
  total += spacing * static_cast<float>(count - 1);

  float along = start[main] + (inner[main] - total) * align[main];
  for (Transform* child : transform().children()) {
    glm::vec2 size(0.f);
    RectTransform* rect = Participant(child, size);
    if (!rect) continue;
    if (stretchCrossAxis) size[cross] = inner[cross];
    glm::vec2 topLeft;
    topLeft[main] = along;
    topLeft[cross] = start[cross] + (inner[cross] - size[cross]) * align[cross];
    along += size[main] + spacing;

    rect->anchorMin = rect->anchorMax = glm::vec2(0.f, 1.f);
    rect->sizeDelta = size;
    const glm::vec2 pivotFromTopLeft(rect->pivot.x * size.x, (1.f - rect->pivot.y) * size.y);
    rect->anchoredPosition = glm::vec2(topLeft.x + pivotFromTopLeft.x, -(topLeft.y + pivotFromTopLeft.y));
  }
}

}  // namespace engine
