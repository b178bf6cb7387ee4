#pragma once
// A door to the player's train for components that have no other way to it. Nothing in play reads
// it (a vein destroyed with its resources is handed the train's collect point); the tuning panel
// (TuningPanelBuilder) makes one with the train.

#include "platform/core/Component.h"

namespace game {

class Train;

class InfoHolder : public engine::Component {
 public:
  Train* player = nullptr;
};

}  // namespace game
