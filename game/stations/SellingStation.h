#pragma once
// A purchase station: a building beside the track that sells one thing to a train standing slowly
// in front of it. It shows its price on a label and, once per physics step while the train stays,
// takes one payment part from the inventory; when the price is paid it delivers its goods (Buy,
// which each kind of station defines) and, for goods that can be bought again, raises its price.
// Partial payments stay paid while the train is away.

#include <cstdint>

#include "game/common/ResourceType.h"
#include "game/stations/TrackBuilding.h"

namespace engine {
class WorldText;
}

namespace game {

class SellingStation : public TrackBuilding {
 public:
  static constexpr std::int32_t kMaxCost = 1'000'000'000;  // far beyond any purse; keeps a raised price inside an int32

  bool anyResource = false;                // pay in a type that changes every step instead of Type
  std::int32_t currentResourceIndex = 0;   // the step counter of that cycle
  ResourceType Type = ResourceType::Gold;  // what pays when anyResource is off
  engine::WorldText* costText = nullptr;   // shows the price still to pay; may be empty
  std::int32_t cost = 100;                 // full price of the next purchase
  float costIncreaseModifier = 1.5f;       // factor on the price after each purchase
  std::int32_t paymentPart = 1;            // paid per step; a purchase sets it to a hundredth of the price
  std::int32_t currentLvl = 1;
  engine::Event<> onBought;                // the price is paid, just before the goods are delivered

  std::int32_t costLeft() const { return _costLeft; }
  std::int32_t purchases() const { return _purchases; }  // completed since the game began
  static constexpr std::int32_t kMaxPurchases = 10000;  // counted up to here; far past any purse

  // Puts the station back as a save left it: `purchases` purchases made (each one's price step
  // replayed, and goods that no other part of the save keeps delivered again), then `costLeft`
  // still to pay (0: the full price; never more than the price).
  void Restore(std::int32_t purchases, std::int32_t costLeft);

  void UpdateCostText();
  // The price again in full, paid in parts of a hundredth of it (at least 1).
  void ResetCostLeft();
  // The price times costIncreaseModifier, to the nearest whole number (halves to even).
  virtual void IncreaseCost();
  void UpdateCost();
  virtual void ChangeUpgradeValues();

  // One physics step of paying; public so that tests can drive it.
  void Pay();

 protected:
  void Start() override;
  void FixedUpdate() override { Pay(); }
  // The price set-up when the scene starts.
  virtual void SetUpCost();
  // The goods, once the price is paid.
  virtual void Buy() = 0;
  // One purchase again at load, without payment: what the purchase changed that the save keeps
  // nowhere else. The base buys again; a station whose goods the save keeps elsewhere overrides it.
  virtual void Replay() { Buy(); }
  // How many purchases the station can have: a plot is bought once.
  virtual std::int32_t MaxPurchases() const { return kMaxPurchases; }

  std::int32_t _costLeft = 0;
  std::int32_t _purchases = 0;
};

}  // namespace game
