#pragma once
// A button of the upgrade menu that sells one upgrade in levels. It shows the level ("Lv. 3", or
// "MAX 8" at the last level, in the game's language), one price panel per resource the next level
// costs, and an active or greyed look depending on whether the player can afford it. A press spends the prices from the
// train's inventory, runs its buy action with the level being bought, offers the "upgrade"
// advertisement chance, tells the menu, plays a press animation with a haptic pulse and advances
// the level; a refused press only shakes. The upgrade menu wires the train and the index in.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/common/LanguageListener.h"
#include "game/menu/BuyButtonInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace game {

class MenuBuyAction;
class PricePanel;
class Train;
class UpgradesSpritesController;

class MenuBuyButton : public engine::Component {
 public:
  // Builds one price panel under `parent`.
  using PriceTemplate = std::function<PricePanel*(engine::Scene& scene, engine::Transform& parent)>;

  static constexpr float kBoughtScale = 1.2f;     // a purchase pops the button up by a fifth
  static constexpr float kRefusedScale = 0.9f;    // a refusal squeezes it ...
  static constexpr float kRefusedAngle = 5.f;     // ... and shakes it by this many degrees
  static constexpr int kRefusedShakes = 3;        // ping-pong loops of the shake
  static constexpr const char* kAdPlacement = "upgrade";

  // ---- Settings ----------------------------------------------------------------------------------
  BuyButtonInfo buttonInfo;
  std::string _keyToActivate = "capslock";  // a desktop shortcut that presses the button; empty for none
  UpgradesSpritesController* _overlay = nullptr;
  engine::Transform* _priceParent = nullptr;  // holds the price panels; hidden at the last level
  PriceTemplate _priceTemplate;
  MenuBuyAction* actionOnBuy = nullptr;
  engine::Text* currentLevelText = nullptr;
  engine::Image* BG = nullptr;     // the button's background
  engine::Image* Price = nullptr;  // the price area's background
  engine::Image* icon = nullptr;   // the upgrade's icon
  float _visualizeDuration = 0.24f;
  bool _firstValueIsStarting = false;  // a button restored at level 1 applies the level-1 value
  bool _applyLevelOnLoad = true;       // a button restored above level 1 re-applies the level last bought
  std::string _levelPrefix = "menu.level";        // the strings key of the level line, "Lv. {0}"
  std::string _maxLevelPrefix = "menu.maxLevel";  // the same at the last level, "MAX {0}"

  // ---- Wiring and state --------------------------------------------------------------------------
  Train* train = nullptr;  // its inventory pays
  engine::Button* button = nullptr;
  std::int32_t index = 0;  // position in the menu
  engine::Event<int> OnActionStart;  // a purchase succeeded; carries `index`

  std::int32_t CurrentLevel() const { return currentLevel; }
  void SetTrain(Train* value) { train = value; }
  bool interactable() const { return _interactable; }
  bool isAnimating() const { return _isAnimating; }
  bool initialized() const { return _initialized; }
  const std::vector<PricePanel*>& pricePanels() const { return _pricePanels; }

  // The start-time set-up (the interface button, the action's values, the price panels, the level
  // text, the inventory subscription, the first affordability check). Runs once: when the button
  // starts, or earlier when the menu or a load needs it while the panel is still hidden.
  void Initialize();

  // The click handler (and the shortcut key): buys the next level or refuses.
  void Buy();
  bool CanBuy();
  void ShowIfCanAfford(bool canAfford);
  void SendEventButtonPressed();
  void SetButtonInteractable(bool interactable);
  // The interface button does not react (the tutorial lets only one button react).
  bool Restricted() const;
  void Visualize();
  void VisualizeCantBuy();

  virtual void InitButtonAction();
  virtual void ShowIfCanAfford();
  virtual float GetValue() const;
  virtual std::int32_t GetCost(int priceIndex);
  virtual void IncreaseLevel();
  virtual bool IsMaxLevel() const;
  virtual void MaxLevel();
  virtual void UpdateLevelText();
  // Restores a saved level: prices, level text, the lock at the last level, and the action.
  virtual void SetLevel(std::int32_t level);
  virtual void InitializeLevel();

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The set-up steps; the merge and wagon buttons add their own after the base ones.
  virtual void OnInitialize();
  void UpdatePrice();
  void SetPriceAffordState(bool canAfford);
  void UpdateLevel();
  // The price table entry of the current level, kept inside the table.
  std::int32_t TableCost(int priceIndex) const;
  // Unsubscribes `subscription` from the train's wagon count, when the train is still there.
  void LeaveWagonCount(engine::Subscription& subscription);

  std::int32_t currentLevel = 1;  // the level the next purchase buys
  bool _interactable = false;
  bool _atMax = false;  // locked at the last level: final for the scene

 private:
  void InitializePrices();
  void SetMaxLevel();
  void ResetPose();  // stops the press animation and puts scale and rotation back
  engine::Routine Bought(float duration);
  engine::Routine Refused(float duration);

  engine::RoutineHandle _scaling;
  bool _isAnimating = false;
  LanguageListener _language{[this] { UpdateLevelText(); }};
  bool _initialized = false;
  std::vector<PricePanel*> _pricePanels;
  engine::Subscription _click, _resourcesChange;
  engine::ObjectId _trainObject{};      // the train's object, to know whether it still exists
  engine::ObjectId _inventoryObject{};  // the inventory's, likewise
};

}  // namespace game
