#pragma once
// Shorthands that build interface objects: a canvas root, a bare rectangle, an image, a label, a
// button and a slider, each on a new object with a RectTransform under a parent. Game code and tests use
// them to put panels together in a few lines; the new rectangle is 100 x 100 at the parent's centre.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"

namespace engine {

class Button;
class Image;
class RectTransform;
class Scene;
class Slider;
class Text;

// How a slider is drawn: a bar across the middle of its rectangle, filled from the left up to the
// value, and a round handle at the value.
struct SliderLook {
  float barHeight = 20.f;  // reference pixels
  float handleSize = 56.f;
  glm::vec4 barColor{0.05f, 0.06f, 0.1f, 0.7f};
  glm::vec4 fillColor{0.45f, 0.75f, 1.f, 1.f};
  glm::vec4 handleColor{1.f};
};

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
  // A slider whose whole rectangle catches the pointer (make it a row's height, so a thumb finds
  // it) with its bar, fill and handle drawn from `look`; the bar spans the rectangle's width.
  static Slider* CreateSlider(Scene& scene, Transform& parent, const std::string& name, const SliderLook& look);
  // The RectTransform on a component's object (every object made here has one).
  static RectTransform& RectOf(const Component& component);
};

}  // namespace engine
