/*
 * Looks up the renderers of a model's body and tool transforms, which must be set first; a null
 * transform leaves its renderer unchanged.
 */
#include "game/train/WagonInfo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void WagonInfo::Init() {
  if (Visual) VisualRenderer = Visual->gameObject().GetComponent<engine::MeshRenderer>();
  if (WeaponVisual) weaponVisualRenderer = WeaponVisual->gameObject().GetComponent<engine::MeshRenderer>();
}

}  // namespace game
