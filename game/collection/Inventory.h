#pragma once
// The player's amounts per resource type. In play only two move: Gold (0) is the money, credited
// by the selling station and spent by the menu buttons and the purchase stations, and SpecialGold
// (4) is a second currency credited by the flying gold coins. Every change goes to the display and
// raises onResourcesChange, which the buy buttons use to grey out. Money and gold are saved; wood,
// rock and ore always restart at the start amount.

#include <array>

#include "game/common/IDataPersistence.h"
#include "game/common/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class InventoryDisplay;

class Inventory : public engine::Component, public IDataPersistence {
 public:
  static constexpr int kTypesCount = ResourceTypesManager::resourceTypesCount;

  // ---- Settings ----------------------------------------------------------------------------------
  InventoryDisplay* panel = nullptr;  // give it through SetPanel, so the counters are made
  int _startMoney = 0;                // every type but SpecialGold starts with this much
  bool _infiniteMoney = false;        // every purchase affordable, nothing ever deducted

  // ---- Events ------------------------------------------------------------------------------------
  engine::Event<> onResourcesChange;  // after every addition or deduction

  // ---- Interface ---------------------------------------------------------------------------------
  // Sets the display and makes its counters for the current amounts (only money's is visible).
  void SetPanel(InventoryDisplay* display);
  // Puts every amount back to its start: _startMoney, and 0 for SpecialGold. Runs at creation;
  // call it again after changing _startMoney.
  void ResetAmounts();

  void AddResource(int type, float count);
  void AddResource(ResourceType type, float count) { AddResource(static_cast<int>(type), count); }
  // Not checked against the amount: may go below 0 when called directly. Nothing with infinite money.
  void MinusResources(int type, float count);
  void MinusResources(ResourceType type, float count) { MinusResources(static_cast<int>(type), count); }
  // Spends the cost when affordable; refused, it changes nothing and raises nothing.
  bool Buy(int type, int cost);
  bool Buy(ResourceType type, int cost) { return Buy(static_cast<int>(type), cost); }
  bool CanAfford(int type, int cost) const;
  bool CanAfford(ResourceType type, int cost) const { return CanAfford(static_cast<int>(type), cost); }
  float GetAmount(int type) const;  // 0 for a type outside 0..4
  float GetAmount(ResourceType type) const { return GetAmount(static_cast<int>(type)); }
  float money() const { return GetAmount(ResourceType::Gold); }

  void LoadData(GameData& data) override;  // money and gold, shown at once
  void SaveData(GameData& data) override;

 protected:
  void Awake() override;

 private:
  static bool Valid(int type) { return type >= 0 && type < kTypesCount; }
  bool Check(int type, const char* operation) const;  // logs a type outside 0..4

  std::array<float, kTypesCount> _resources{};
};

}  // namespace game
