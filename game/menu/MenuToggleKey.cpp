/*
 * Flips the panel's own active flag when the key goes down; without a panel nothing happens.
 */
#include "game/menu/MenuToggleKey.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"

namespace game {

void MenuToggleKey::Update() {
  if (panel && scene().input().KeyDown(key)) panel->SetActive(!panel->activeSelf());
}

}  // namespace game
