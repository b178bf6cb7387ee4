#include "game/ui/MoveToCursor.h"

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

void MoveToCursor::Awake() {
  if (!_camera) _camera = engine::Camera::Main(scene());
}

void MoveToCursor::LateUpdate() {
  if (!_camera) _camera = engine::Camera::Main(scene());
  if (!_camera) return;
  const engine::Input& input = scene().input();
  if (_onlyOnClick && input.pointerDown()) return;  // only the primary pointer exists on a phone
  // The object keeps its distance in front of the camera; only its place across the view follows.
  const float depth = _camera->WorldToScreen(transform().position()).z;
  const glm::vec2 pointer = input.pointerPosition();
  transform().SetPosition(_camera->ScreenToWorld({pointer.x, pointer.y, depth}));
}

}  // namespace game
