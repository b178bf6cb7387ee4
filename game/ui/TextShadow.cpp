/*
 * Makes a second text beside a label, then mirrors the label's look into it. Create copies the
 * rectangle once, so later moves of the label's rectangle are not followed, while Follow repeats
 * the text, size, alignment, alpha and scale. A label without a parent gets no shadow, and Create
 * returns null.
 */
#include "game/ui/TextShadow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

TextShadow* TextShadow::Create(engine::Text& label) {
  engine::Transform* parent = label.transform().parent();
  if (!parent) return nullptr;
  engine::Scene& scene = label.scene();
  // Children draw in their order: the label is moved to the end, after its new shadow.
  engine::Text* own = engine::UiFactory::CreateText(scene, *parent, label.gameObject().name() + " Shadow", label.text,
                                                    label.fontSize);
  label.transform().SetParent(nullptr, false);
  label.transform().SetParent(parent, false);
  auto* shadow = own->gameObject().AddComponent<TextShadow>();
  shadow->source = &label;
  shadow->_own = own;
  if (auto* from = label.gameObject().GetComponent<engine::RectTransform>()) {
    engine::RectTransform& to = engine::UiFactory::RectOf(*own);
    to.anchorMin = from->anchorMin;
    to.anchorMax = from->anchorMax;
    to.pivot = from->pivot;
    to.sizeDelta = from->sizeDelta;
    to.anchoredPosition = from->anchoredPosition + glm::vec2(kOffset, -kOffset);
  }
  // Sets alignment, colour and scale at once instead of waiting for the first LateUpdate.
  shadow->Follow();
  return shadow;
}

void TextShadow::Follow() {
  if (!source || !_own) return;
  if (_own->text != source->text) _own->text = source->text;
  _own->fontSize = source->fontSize;
  _own->align = source->align;
  // Multiplying the alphas fades the shadow with its label: at label alpha 0.5 the default 0.45
  // becomes 0.225.
  _own->color = glm::vec4(color.r, color.g, color.b, color.a * source->color.a);
  _own->transform().SetLocalScale(source->transform().localScale());
}

}  // namespace game
