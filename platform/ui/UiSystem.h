#pragma once
// The scene's interface pass (one per scene, scene.System<UiSystem>()): it knows the enabled
// canvases and the window size, lays out their trees, routes the pointer to buttons and sliders,
// answers the input's "pointer over an interface element" test and fills the frame's draw list.
// The frame loop drives it: SetWindowSize and HandleInput after sampling input and before the
// scene's update, BuildDrawList after the update (after the late updates) and before rendering.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Canvas;
class Scene;

class UiSystem {
 public:
  static constexpr glm::vec2 kHeadlessWindowSize{540.f, 960.f};  // half of the reference, portrait

  // Installs the over-interface test on the scene's input, which the scene outlives this system by.
  explicit UiSystem(Scene& scene);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void SetWindowSize(glm::vec2 windowPixels) { _windowSize = windowPixels; }
  glm::vec2 windowSize() const { return _windowSize; }

  // Presses, clicks and drags with this frame's pointer edges. It lays every canvas out first when
  // the pointer is pressed or released or drags a slider; otherwise only when a query would.
  void HandleInput();
  // Lays out every canvas and fills drawList() with what is visible, in drawing order.
  void BuildDrawList();
  const UiDrawList& drawList() const { return _drawList; }

  // Lays out every canvas and refreshes the pointer targets (also part of the two passes above).
  void Layout();
  // The queries answer from the last pass (HandleInput's or BuildDrawList's), laid out again first
  // only when the scene's structure changed since (an object made, destroyed, activated,
  // deactivated or re-parented, a component enabled or disabled) or the window size did.
  // The topmost object whose graphic catches the pointer at a window point, or null.
  GameObject* HitTest(glm::vec2 windowPoint);
  // True over any graphic that catches the pointer; installed as the input's interface test.
  bool IsOverInterface(glm::vec2 windowPoint);

  // Called by Canvas when it is enabled and disabled.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

 private:
  // What a subtree inherits from the objects above it during a pass.
  struct Context {
    UiRect rect;                    // the parent's layout rectangle
    glm::vec2 offset{0.f};          // layout space to window pixels: window = offset + scale * layout
    glm::vec2 scale{1.f};
    float rotation = 0.f;           // degrees counter-clockwise, summed down the tree
    float alpha = 1.f;              // product of the canvas groups above
    bool interactable = true;       // every canvas group above is interactable
    bool blocksRaycasts = true;     // every canvas group above blocks and is not faded out
    float scaleFactor = 1.f;        // the canvas's window pixels per reference pixel
    ObjectId handler;               // the nearest button or slider at or above this object
    bool handlerInteractable = true;  // the canvas groups above that handler allow interaction
  };
  // A graphic that catches the pointer, in drawing order.
  struct Target {
    UiRect rect;
    ObjectId handler;
    ObjectId object;
    bool handlerInteractable;
  };

  void Pass(bool draw);
  void LayOutIfChanged();  // before a query
  void Walk(GameObject& object, const Context& parent, bool isRoot);
  const Target* Topmost(glm::vec2 windowPoint) const;
  void Press(glm::vec2 windowPoint);
  void Release(glm::vec2 windowPoint);
  void Drag(glm::vec2 windowPoint);

  Scene& _scene;
  std::vector<Canvas*> _canvases;  // sorted by sortOrder, then by registration
  glm::vec2 _windowSize = kHeadlessWindowSize;
  UiDrawList _drawList;
  std::vector<Target> _targets;
  bool _laidOut = false;              // a pass has run
  std::uint64_t _laidOutVersion = 0;  // the scene's structure version at the last pass
  glm::vec2 _laidOutWindow{0.f};      // and the window size
  bool _drawing = false;
  ObjectId _pressedButton;
  ObjectId _draggedSlider;
};

}  // namespace engine
