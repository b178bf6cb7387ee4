#pragma once
// The upgrade menu: one buy button per upgrade kind, in the kinds' order (UpgradeKinds), wired to
// the train and numbered, each purchase reported as the `upgrade` analytics event, presses restricted to one button for the tutorial, and the buttons' levels
// saved and restored. The panel object it shows is opened and closed by the upgrade station; the
// menu itself stays on an object that is always active, so it saves and loads while closed.

#include <array>
#include <cstdint>
#include <vector>

#include "game/common/IDataPersistence.h"
#include "game/common/UpgradeKinds.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuBuyButton;
class Train;

class UpgradeMenu : public engine::Component, public IDataPersistence {
 public:
  static constexpr int kButtonCount = UpgradeKinds::kCount;  // the save record keeps one level per kind

  Train* _train = nullptr;
  std::vector<MenuBuyButton*> _buyButtons;  // exactly four, in menu order
  engine::GameObject* panel = nullptr;     // what the upgrade station shows and hides

  // Every button's interface button becomes interactive.
  void SetInteractable();
  // Only the button at `index` stays interactive.
  void SetInteractableOnly(int index);

  void LoadData(GameData& data) override;
  void SaveData(GameData& data) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUpButtons();
  void SendEventOfButtonAction(int index);

  std::vector<engine::Subscription> _actions;
};

}  // namespace game
