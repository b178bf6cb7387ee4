/*
 * Polls the key each frame and flips the panel's own active flag; the panel is found by id, so
 * once it is gone a press does nothing.
 */
#include "game/flow/TuningPanelKey.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"

namespace game {

void TuningPanelKey::Update() {
  if (scene().input().KeyDown(kKey)) Toggle();
}

void TuningPanelKey::Toggle() {
  if (engine::GameObject* object = scene().Find(panel)) object->SetActive(!object->activeSelf());
}

}  // namespace game
