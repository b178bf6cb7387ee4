/*
 * The helpers build on one another: CreateRect makes the object with its RectTransform,
 * CreateImage and CreateText put a graphic on it, and CreateButton and CreateSlider start from
 * CreateImage. Nothing is kept here; the returned pointers lead to components on objects that the
 * scene created.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {

GameObject* UiFactory::CreateCanvas(Scene& scene, const std::string& name) {
  GameObject* root = scene.CreateObject(name);
  root->AddComponent<RectTransform>()->Stretch();
  root->AddComponent<Canvas>();
  return root;
}

RectTransform* UiFactory::CreateRect(Scene& scene, Transform& parent, const std::string& name) {
  return scene.CreateObject(name, &parent)->AddComponent<RectTransform>();
}

Image* UiFactory::CreateImage(Scene& scene, Transform& parent, const std::string& name, glm::vec4 color,
                              const std::string& sprite) {
  RectTransform* rect = CreateRect(scene, parent, name);
  Image* image = rect->gameObject().AddComponent<Image>();
  image->color = color;
  image->sprite = sprite;
  return image;
}

Text* UiFactory::CreateText(Scene& scene, Transform& parent, const std::string& name, const std::string& text,
                            float fontSize) {
  RectTransform* rect = CreateRect(scene, parent, name);
  Text* label = rect->gameObject().AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  return label;
}

Button* UiFactory::CreateButton(Scene& scene, Transform& parent, const std::string& name, glm::vec4 color,
                                const std::string& sprite) {
  Image* image = CreateImage(scene, parent, name, color, sprite);
  return image->gameObject().AddComponent<Button>();
}

Slider* UiFactory::CreateSlider(Scene& scene, Transform& parent, const std::string& name, const SliderLook& look) {
  // UiSystem takes an image as a pointer target whatever its colour's alpha, so this invisible
  // track still catches presses.
  Image* track = CreateImage(scene, parent, name, glm::vec4(0.f));  // seen only through its bar
  Image* bar = CreateImage(scene, track->transform(), "Bar", look.barColor);
  bar->raycastTarget = false;
  bar->cornerRadius = look.barHeight * 0.5f;
  RectTransform& barRect = RectOf(*bar);
  barRect.anchorMin = {0.f, 0.5f};
  barRect.anchorMax = {1.f, 0.5f};
  // The anchors already span the track's width, so x adds 0; they meet in y, so the height is
  // barHeight alone. With the default look a 400 x 80 track gets a 400 x 20 bar.
  barRect.sizeDelta = {0.f, look.barHeight};
  Image* fill = CreateImage(scene, bar->transform(), "Fill", look.fillColor);
  fill->raycastTarget = false;
  fill->cornerRadius = look.barHeight * 0.5f;
  fill->fillMethod = FillMethod::Horizontal;
  RectOf(*fill).Stretch();
  Image* handle = CreateImage(scene, bar->transform(), "Handle", look.handleColor, "circle");
  handle->raycastTarget = false;
  RectOf(*handle).Place({0.f, 0.5f}, {0.f, 0.f}, glm::vec2(look.handleSize));
  // Place has set the pivot to the left edge as well. Centring it afterwards puts the handle's
  // middle on the anchor, so a handle 56 wide reaches 28 to either side of it.
  RectOf(*handle).pivot = {0.5f, 0.5f};
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->SetFillImage(fill);
  slider->SetHandle(&RectOf(*handle));
  return slider;
}

RectTransform& UiFactory::RectOf(const Component& component) {
  // The object must already have a RectTransform, since the result is dereferenced directly.
  return *component.gameObject().GetComponent<RectTransform>();
}

}  // namespace engine
