#pragma once
// Puts the upgrade menu into a scene: a canvas holding the UpgradeMenu and, at the bottom of the
// screen, its panel of four big buttons (wagon, merge, speed, capacity), each with its caption,
// icon, level line and price, wired to their buy actions, the train, the wagon factory and the
// hold. The panel starts closed; the upgrade station opens it. The composition root and the
// tests build the menu through it.

#include "game/menu/UpgradesConfig.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class Ladle;
class MenuBuyButton;
class Train;
class UpgradeMenu;
class WagonsFactory;

struct UpgradeMenuParts {
  UpgradeMenu* menu = nullptr;
  engine::GameObject* panel = nullptr;  // what the upgrade station shows and hides
  MenuBuyButton* buttons[UpgradesConfig::kButtonCount] = {};
};

class UpgradeMenuBuilder {
 public:
  static constexpr int kSortOrder = 20;  // over the counters and the world labels, under pop-ups

  // Builds the menu for `train`; `factory` makes the wagons bought and `ladle` is the hold whose
  // capacity is sold (either may be null in a scene without them).
  static UpgradeMenuParts Build(engine::Scene& scene, const UpgradesConfig& config, Train* train,
                                WagonsFactory* factory, Ladle* ladle);
};

}  // namespace game
