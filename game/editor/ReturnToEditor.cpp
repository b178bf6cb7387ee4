/*
 * Calls onReturn on the frame kKey goes down, and ignores the key while onReturn is empty.
 */
#include "game/editor/ReturnToEditor.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

void ReturnToEditor::Update() {
  if (!onReturn || !scene().input().KeyDown(kKey)) return;
  engine::Log::Info("editor: back to the editor");
  onReturn();
}

}  // namespace game
