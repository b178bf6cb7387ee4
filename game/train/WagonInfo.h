#pragma once
// One model a wagon can show: the body and the tool, each a transform with its mesh renderer. A
// wagon has its base model and a few special models; WagonVisual shows one of them at a time and
// hands the tool's transform to the wagon's Weapon.

#include "platform/core/Component.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class WagonInfo : public engine::Component {
 public:
  engine::Transform* Visual = nullptr;                  // the body
  engine::MeshRenderer* VisualRenderer = nullptr;       // its painted renderer
  engine::Transform* WeaponVisual = nullptr;            // the tool model
  engine::MeshRenderer* weaponVisualRenderer = nullptr;  // its painted renderer

  // Fetches the two renderers from the two transforms' objects.
  void Init();
};

}  // namespace game
