#pragma once
// A headless scene for the upgrade menu's tests: the train's test scene (track, train, recording
// wagons), an inventory, a hold, a wagon factory that makes the test wagons, fake haptics, and the
// menu built by UpgradeMenuBuilder from small known tables. Its panel is opened, so the buttons
// take clicks; tests set the money and press.

#include <string>
#include <vector>

#include "game/collection/Inventory.h"
#include "game/collection/Ladle.h"
#include "game/common/ResourceType.h"
#include "game/common/UpgradeKinds.h"
#include "game/menu/MenuBuyAction.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/PricePanel.h"
#include "game/menu/UpgradeMenu.h"
#include "game/menu/UpgradeMenuBuilder.h"
#include "game/services/HapticsController.h"
#include "game/menu/UpgradesConfig.h"
#include "game/train/WagonsFactory.h"
#include "platform/services/FakeHaptics.h"
#include "platform/ui/Text.h"
#include "train/TrainScene.h"
#include "support/ShippedStrings.h"

namespace menu_test {

constexpr int kMoney = static_cast<int>(game::ResourceType::Gold);
constexpr int kWood = static_cast<int>(game::ResourceType::Wood);

// Small tables whose every number a test can name.
inline game::UpgradesConfig TestConfig() {
  game::UpgradesConfig config;
  auto& b = config.buttons;
  b[game::UpgradeKinds::kWagon].info.priceList = {{kMoney, "coin", {10, 20, 30}}};
  b[game::UpgradeKinds::kMerge].info.priceList = {{kMoney, "coin", {100}}};
  b[game::UpgradeKinds::kSpeed].info.upgradeValues = {4, {0.5f, 0.75f, 1.f}};
  b[game::UpgradeKinds::kSpeed].info.priceList = {{kMoney, "coin", {50, 60, 70, 80}}};
  b[game::UpgradeKinds::kCapacity].info.upgradeValues = {4, {20.f, 30.5f, 45.9f}};
  b[game::UpgradeKinds::kCapacity].info.priceList = {{kMoney, "coin", {40, 80, 160, 320}}};
  return config;
}

// Remembers every level it is asked to buy.
class RecordingAction : public game::MenuBuyAction {
 public:
  std::vector<int> bought;
  void Buy(std::int32_t level) override { bought.push_back(level); }
};

struct MenuScene : train_test::TrainScene {
  engine::FakeHaptics haptics;
  game::Inventory* inventory = nullptr;
  game::Ladle* ladle = nullptr;
  game::WagonsFactory* factory = nullptr;
  game::UpgradeMenuParts parts;

  explicit MenuScene(const game::UpgradesConfig& upgrades = TestConfig(), bool open = true) {
    test_support::UseShippedStrings();
    scene.Provide<engine::IHaptics>(&haptics);
    scene.CreateObject("Haptics")->AddComponent<game::HapticsController>();
    inventory = scene.CreateObject("Inventory")->AddComponent<game::Inventory>();
    train->inventory = inventory;
    ladle = scene.CreateObject("Hold")->AddComponent<game::Ladle>();
    train->ladle = ladle;
    factory = scene.CreateObject("WagonsFactory")->AddComponent<game::WagonsFactory>();
    factory->config = &config;
    factory->_train = train;
    factory->wagonTemplate = [this](engine::Scene&, glm::vec3) { return MakeWagon(); };
    parts = game::UpgradeMenuBuilder::Build(scene, upgrades, train, factory, ladle);
    if (open) parts.panel->SetActive(true);
    Frames(2);
  }

  game::MenuBuyButton& button(int index) { return *parts.buttons[index]; }
  game::UpgradeMenu& menu() { return *parts.menu; }

  void SetMoney(float amount) {
    inventory->MinusResources(kMoney, inventory->GetAmount(kMoney));
    inventory->AddResource(kMoney, amount);
  }
  float money() const { return inventory->GetAmount(kMoney); }

  static std::string PriceText(game::MenuBuyButton& b, int panel = 0) {
    return b.pricePanels().at(static_cast<std::size_t>(panel))->priceText()->text;
  }
  static std::string LevelText(game::MenuBuyButton& b) { return b.currentLevelText->text; }
  static bool Red(game::MenuBuyButton& b, int panel = 0) {
    const game::PricePanel* p = b.pricePanels().at(static_cast<std::size_t>(panel));
    return p->priceText()->color == p->_cantAffordColor;
  }

  // Puts a recording action in place of a button's own.
  RecordingAction* Record(game::MenuBuyButton& b) {
    auto* action = b.gameObject().AddComponent<RecordingAction>();
    b.actionOnBuy = action;
    return action;
  }
};

}  // namespace menu_test
