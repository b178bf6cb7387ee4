/*
 * Builds interface objects step by step: CreateRect makes the object and its RectTransform, the
 * image and label builders add a graphic to it, and CreateButton adds a Button to a finished
 * image. The returned components belong to objects already placed in the scene, so callers only
 * adjust them.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

GameObject* UiFactory::CreateCanvas(Scene& scene, const std::string& name) {
  GameObject* root = scene.CreateObject(name);
  // UiSystem lays out a canvas root as the whole window whatever its anchors say; stretching keeps
  // the stored values in line with that.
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
  // Colour and alignment keep the Text defaults, white and centred.
  label->text = text;
  label->fontSize = fontSize;
  return label;
}

Button* UiFactory::CreateButton(Scene& scene, Transform& parent, const std::string& name, glm::vec4 color,
                                const std::string& sprite) {
  Image* image = CreateImage(scene, parent, name, color, sprite);
  // The image's raycastTarget is on by default, which is what lets the pointer reach the button.
  return image->gameObject().AddComponent<Button>();
}

RectTransform& UiFactory::RectOf(const Component& component) {
  // The object must have a RectTransform, as the result is dereferenced unchecked.
  return *component.gameObject().GetComponent<RectTransform>();
}

}  // namespace engine
