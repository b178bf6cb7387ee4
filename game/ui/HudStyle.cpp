/*
 * Builds HUD pieces as small trees of images and texts under a parent the caller supplies. Part
 * does the shared work: it makes an image that ignores the pointer and ties its edges to fractions
 * of its parent; a pill's face and both icons are made of such parts. Siblings draw in creation
 * order, so the order of calls inside an icon decides what covers what.
 */
#include "game/ui/HudStyle.h"

#include "game/ui/TextShadow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

using engine::UiFactory;

engine::Image* HudStyle::Pill(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              glm::vec2 size, glm::vec4 color) {
  engine::Image* pill = UiFactory::CreateImage(scene, parent, name, kRim);
  pill->cornerRadius = size.y * 0.5f;
  pill->raycastTarget = false;  // holding the finger on a counter still drives the train
  UiFactory::RectOf(*pill).sizeDelta = size;
  // The face's radius is smaller by the rim width, which keeps the rim even around the ends: a 200
  // by 80 pill has radius 40 outside and 36 on its 192 by 72 face.
  engine::Image* face = Part(scene, pill->transform(), "Face", color, "", {0.f, 0.f}, {1.f, 1.f},
                             size.y * 0.5f - kRimWidth);
  UiFactory::RectOf(*face).sizeDelta = glm::vec2(-2.f * kRimWidth);
  return pill;
}

engine::Text* HudStyle::Label(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              float fontSize, float left, float right, const std::string& text) {
  engine::Text* label = UiFactory::CreateText(scene, parent, name, text, fontSize);
  label->color = kLabel;
  label->align = engine::TextAlign::Left;
  engine::RectTransform& rect = UiFactory::RectOf(*label);
  rect.Stretch();
  // Stretched anchors: the size delta trims both sides and the position shifts the box.
  rect.sizeDelta = {-(left + right), 0.f};
  // With left 60 and right 20 the box is 80 narrower than its parent and moves 20 right, leaving
  // 60 and 20 clear.
  rect.anchoredPosition = {(left - right) * 0.5f, 0.f};
  // Comes last because the shadow copies the rectangle only once, on creation.
  TextShadow::Create(*label);
  return label;
}

engine::RectTransform* HudStyle::IconSlot(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                          float size, float inset) {
  engine::RectTransform* slot = UiFactory::CreateRect(scene, parent, name);
  // Anchor and pivot share the left middle, so `inset` is the gap between the two left edges and
  // the slot stays centred vertically.
  slot->anchorMin = slot->anchorMax = {0.f, 0.5f};
  slot->pivot = {0.f, 0.5f};
  slot->sizeDelta = glm::vec2(size);
  slot->anchoredPosition = {inset, 0.f};
  return slot;
}

engine::Image* HudStyle::Part(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              glm::vec4 color, const std::string& sprite, glm::vec2 min, glm::vec2 max,
                              float cornerRadius) {
  engine::Image* image = UiFactory::CreateImage(scene, parent, name, color, sprite);
  image->raycastTarget = false;
  image->cornerRadius = cornerRadius;
  engine::RectTransform& rect = UiFactory::RectOf(*image);
  rect.anchorMin = min;
  rect.anchorMax = max;
  // No extra size: the anchors alone set the edges, so icons scale with their slot.
  rect.sizeDelta = glm::vec2(0.f);
  return image;
}

void HudStyle::WagonIcon(engine::Scene& scene, engine::Transform& slot) {
  Part(scene, slot, "Body", kWagonBody, "", {0.04f, 0.3f}, {0.96f, 0.82f}, 10.f);
  Part(scene, slot, "Rim", {1.f, 1.f, 1.f, 0.35f}, "", {0.04f, 0.72f}, {0.96f, 0.82f}, 4.f);
  Part(scene, slot, "Window", {0.75f, 0.9f, 1.f, 1.f}, "", {0.2f, 0.46f}, {0.8f, 0.66f}, 4.f);
  // The wheels reach up to 0.36, over the body's lower edge at 0.3, so they are made after it.
  Part(scene, slot, "Wheel L", kWheel, "circle", {0.12f, 0.06f}, {0.42f, 0.36f});
  Part(scene, slot, "Wheel R", kWheel, "circle", {0.58f, 0.06f}, {0.88f, 0.36f});
}

void HudStyle::CrateIcon(engine::Scene& scene, engine::Transform& slot) {
  // Parts heaped in it first, so the crate's front hides their lower halves.
  Part(scene, slot, "Heap L", {0.72f, 0.72f, 0.7f, 1.f}, "circle", {0.1f, 0.56f}, {0.46f, 0.92f});
  Part(scene, slot, "Heap R", {0.96f, 0.77f, 0.26f, 1.f}, "circle", {0.5f, 0.6f}, {0.88f, 0.98f});
  Part(scene, slot, "Heap M", {0.55f, 0.45f, 0.95f, 1.f}, "diamond", {0.32f, 0.64f}, {0.68f, 1.f});
  // Its top at 0.7 leaves only the upper 0.22 of Heap L showing.
  Part(scene, slot, "Crate", kCrateShade, "", {0.06f, 0.08f}, {0.94f, 0.7f}, 8.f);
  Part(scene, slot, "Front", kCrate, "", {0.14f, 0.16f}, {0.86f, 0.58f}, 5.f);
  Part(scene, slot, "Slat", kCrateShade, "", {0.14f, 0.34f}, {0.86f, 0.4f});
}

}  // namespace game
