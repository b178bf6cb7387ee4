#pragma once
// A headless scene with one canvas and the interface pass, stepped the way the frame loop steps
// it: HandleInput, the scene's update, BuildDrawList, EndFrame. Pointer helpers press, move and
// release at window points.

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

class UiTestScene {
 public:
  static constexpr float kFrame = 1.f / 60.f;  // the headless frame time

  explicit UiTestScene(glm::vec2 window = engine::UiSystem::kHeadlessWindowSize)
      : ui(scene.System<engine::UiSystem>()) {
    ui.SetWindowSize(window);
    canvasObject = engine::UiFactory::CreateCanvas(scene);
    canvas = canvasObject->GetComponent<engine::Canvas>();
  }

  engine::Transform& root() { return canvasObject->transform(); }

  void Frame() {
    ui.HandleInput();
    scene.Update(kFrame);
    ui.BuildDrawList();
    scene.EndFrame();
  }
  void Press(glm::vec2 point) {
    scene.input().SetPointerPosition(point);
    scene.input().SetPointer(true);
    Frame();
  }
  void MoveTo(glm::vec2 point) {
    scene.input().SetPointerPosition(point);
    Frame();
  }
  void Release(glm::vec2 point) {
    scene.input().SetPointerPosition(point);
    scene.input().SetPointer(false);
    Frame();
  }
  void Tap(glm::vec2 point) {
    Press(point);
    Release(point);
  }

  engine::Scene scene;
  engine::UiSystem& ui;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
