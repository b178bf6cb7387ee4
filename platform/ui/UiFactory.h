#pragma once
// Shorthands that build interface objects: a canvas root, a bare rectangle, an image, a label and
// a button, each on a new object with a RectTransform under a parent. Game code and tests use
// them to put panels together in a few lines; the new rectangle is 100 x 100 at the parent's centre.

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"

namespace engine {

class Button;
class Image;
class RectTransform;
class Scene;
class Text;

class UiFactory {
 public:
  // A root object with a Canvas and a RectTransform filling the window.
  static GameObject* CreateCanvas(Scene& scene, const std::string& name = "Canvas");
  static RectTransform* CreateRect(Scene& scene, Transform& parent, const std::string& name);
  static Image* CreateImage(Scene& scene, Transform& parent, const std::string& name, glm::vec4 color,
                            const std::string& sprite = "");
  static Text* CreateText(Scene& scene, Transform& parent, const std::string& name, const std::string& text,
                          float fontSize);
  // A button with an image (the part that catches the pointer) on the same object.
  static Button* CreateButton(Scene& scene, Transform& parent, const std::string& name, glm::vec4 color,
                              const std::string& sprite = "");
  // The RectTransform on a component's object (every object made here has one).
  static RectTransform& RectOf(const Component& component);
};

}  // namespace engine
