#pragma once
// In a game started from the level editor's Play: the Escape key goes back to the editor on the
// same layout, so a designer can try a change and return to it. The composition root puts it in
// such a game scene only; `onReturn` loads the editor again.

#include <functional>

#include "platform/core/Component.h"

namespace game {

class ReturnToEditor : public engine::Component {
 public:
  static constexpr const char* kKey = "escape";

  std::function<void()> onReturn;

 protected:
  void Update() override;
};

}  // namespace game
