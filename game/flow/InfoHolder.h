#pragma once
// A door to the player's train for components that have no other way to it: a vein destroyed
// with its resources drops them at the train's collect point. One per scene, published in
// `instance` at creation and cleared when the scene goes.

#include "platform/core/Component.h"

namespace game {

class Train;

class InfoHolder : public engine::Component {
 public:
  static inline InfoHolder* instance = nullptr;
  Train* player = nullptr;

 protected:
  void Awake() override;
};

}  // namespace game
