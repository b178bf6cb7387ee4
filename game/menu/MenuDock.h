#pragma once
// Lays the upgrade menu's panel out for the window's shape: on a portrait window a band along
// the bottom with the four buttons in a row; on a landscape one a block docked at the right edge
// with the buttons two by two (shrunk on a short window to stay under the top counters), so the track
// keeps the rest of the window. It checks the shape every frame and moves the panel, the row and
// each button (and its shadow) only when it changes.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class MenuDock : public engine::Component {
 public:
  static constexpr float kMargin = 12.f;  // reference pixels between the panel and the window's edges

  engine::RectTransform* panel = nullptr;
  engine::RectTransform* row = nullptr;  // holds the buttons and their shadows
  glm::vec2 button{236.f, 372.f};        // a button's size
  float gap = 20.f;                      // between buttons
  float bandHeight = 500.f;              // the portrait band's height
  float topReserve = 260.f;              // reference pixels the two rows of counters need over a docked block

  // Takes the row's children where the builder put them (the portrait row) as the base of both shapes.
  void Capture();
  // Lays the panel out for a window of `size` pixels (landscape when wider than tall).
  void Apply(glm::vec2 size);
  bool landscape() const { return _landscape; }

 protected:
  void LateUpdate() override;

 private:
  struct Child {
    engine::RectTransform* rect = nullptr;
    glm::vec2 portrait{0.f};  // its anchored position in the row
  };
  std::vector<Child> _children;
  bool _landscape = false;
  bool _applied = false;
  glm::vec2 _size{0.f};
};

}  // namespace game
