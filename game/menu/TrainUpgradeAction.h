#pragma once
// A buy action that works on the player's train. The train is handed in by whoever builds the
// action; when it is not, the first train in the scene is taken at creation, before any purchase.

#include "game/menu/MenuBuyAction.h"

namespace game {

class Train;

class TrainUpgradeAction : public MenuBuyAction {
 public:
  Train* train = nullptr;

 protected:
  void Awake() override;
};

}  // namespace game
