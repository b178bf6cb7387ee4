// The money and resource amounts: the counters the inventory sets up, buying and affording,
// infinite money, the save, and the simpler gold inventory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/collection/GoldInventory.h"
#include "game/collection/Inventory.h"
#include "game/collection/InventoryDisplay.h"
#include "game/persistence/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

using game::ResourceType;

// Writes down every call, so a test sees what reached the screen and in which form.
class RecordingDisplay : public game::InventoryDisplay {
 public:
  // Entries stay in call order, so comparing the whole list checks order, arguments and the
  // absence of extra calls at once. Floats are printed in their shortest form: 0.f becomes "0" and
  // 30.5f becomes "30.5".
  std::vector<std::string> calls;
  void Init(int typesCount) override { calls.push_back(fmt::format("Init {}", typesCount)); }
  void AddUiElement(int type, bool display) override { calls.push_back(fmt::format("Add {} {}", type, display)); }
  void SetCounterValue(int type, float value) override { calls.push_back(fmt::format("Set {} {}", type, value)); }
  void UpdateCounter(int type, float value) override { calls.push_back(fmt::format("Update {} {}", type, value)); }
  // The trailing "+" part tells this overload from the one above: additions arrive here with the
  // amount gained, deductions arrive there without it.
  void UpdateCounter(int type, float value, float collected) override {
    calls.push_back(fmt::format("Update {} {} +{}", type, value, collected));
  }
};

// An inventory with its display attached and its set-up calls already wiped from the record, so a
// test sees only what it caused itself.
struct InventoryScene {
  engine::Scene scene;
  RecordingDisplay display;
  game::Inventory* inventory = nullptr;
  int changes = 0;

  explicit InventoryScene(int startMoney = 0, bool infinite = false) {
    inventory = scene.CreateObject("Inventory")->AddComponent<game::Inventory>();
    inventory->_startMoney = startMoney;
    inventory->_infiniteMoney = infinite;
    // The start amount must be set before this call, which copies it into the amounts; SetPanel
    // then shows those amounts on the display.
    inventory->ResetAmounts();
    inventory->SetPanel(&display);
    // The callback holds this object's address, so an InventoryScene has to stay where it was
    // constructed.
    inventory->onResourcesChange.Subscribe([this] { ++changes; });
    display.calls.clear();
  }
  // Goes through loading because the start amount is a whole number and some cases need fractions
  // such as 39.9. The special gold is overwritten too, with the default of the fresh record.
  void SetMoney(float money) {
    game::GameData data;
    data.money = money;
    inventory->LoadData(data);
    display.calls.clear();
  }
};

TEST(Inventory, SetUpShowsOnlyTheMoneyCounterAndLeavesSpecialGoldToThePanel) {
  engine::Scene scene;
  RecordingDisplay display;
  auto* inventory = scene.CreateObject("Inventory")->AddComponent<game::Inventory>();
  inventory->_startMoney = 25;
  inventory->ResetAmounts();
  inventory->SetPanel(&display);
  // Types run from 0 to 4. Type 0 alone is added as visible; 1 to 3 get hidden counters that still
  // receive the start amount. Type 4 has a value but no Add call, and starts at 0 instead of 25.
  EXPECT_EQ(display.calls, (std::vector<std::string>{"Init 5", "Add 0 true", "Set 0 25", "Add 1 false", "Set 1 25",
                                                     "Add 2 false", "Set 2 25", "Add 3 false", "Set 3 25", "Set 4 0"}));
  EXPECT_FLOAT_EQ(inventory->GetAmount(ResourceType::Ore), 25.f);
  EXPECT_FLOAT_EQ(inventory->GetAmount(ResourceType::SpecialGold), 0.f);
}

// One purchase and all its traces: the answer, the money left, the number of change events and the
// exact display calls.
struct BuyCase {
  const char* what;
  float money;
  int cost;
  bool infinite;
  bool bought;
  float moneyAfter;
  int changes;
  std::vector<std::string> shown;
};

TEST(Inventory, BuySpendsOnlyWhatIsAffordable) {
  // The limit is inclusive: 40 against 40 buys, 39.9 against 40 does not. A free purchase still
  // counts as a change and is shown, while one with infinite money leaves the amount alone and so
  // announces nothing.
  const BuyCase cases[] = {
      {"exact money is enough and leaves nothing", 40.f, 40, false, true, 0.f, 1, {"Update 0 0"}},
      {"more than enough", 40.5f, 10, false, true, 30.5f, 1, {"Update 0 30.5"}},
      {"short by a fraction: refused, nothing changes", 39.9f, 40, false, false, 39.9f, 0, {}},
      {"no money at all", 0.f, 1, false, false, 0.f, 0, {}},
      {"a free purchase", 0.f, 0, false, true, 0.f, 1, {"Update 0 0"}},
      {"infinite money buys anything and keeps the money", 3.f, 1000, true, true, 3.f, 0, {}},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.what);
    InventoryScene s(0, c.infinite);
    s.SetMoney(c.money);
    s.changes = 0;
    // CanAfford runs before Buy on the same inventory, so the counts below also prove that asking
    // has no side effect.
    EXPECT_EQ(s.inventory->CanAfford(ResourceType::Gold, c.cost), c.bought);
    EXPECT_EQ(s.inventory->Buy(ResourceType::Gold, c.cost), c.bought);
    EXPECT_FLOAT_EQ(s.inventory->money(), c.moneyAfter);
    EXPECT_EQ(s.changes, c.changes);
    EXPECT_EQ(s.display.calls, c.shown);
  }
}

TEST(Inventory, EachTypeIsPaidFromItsOwnAmount) {
  InventoryScene s(5);
  // Replaces the money only; wood keeps the 5 it got from the start amount, which is why a cost of
  // 6 is refused and 5 leaves exactly 0.
  s.SetMoney(100.f);
  EXPECT_FALSE(s.inventory->Buy(ResourceType::Wood, 6)) << "plenty of money, too little wood";
  EXPECT_TRUE(s.inventory->Buy(ResourceType::Wood, 5));
  EXPECT_FLOAT_EQ(s.inventory->GetAmount(ResourceType::Wood), 0.f);
  EXPECT_FLOAT_EQ(s.inventory->money(), 100.f);
}

TEST(Inventory, AdditionsCountUpAndAreAnnouncedEvenWithInfiniteMoney) {
  // The infinite flag stops deductions, not additions, so both rounds must give identical results.
  for (bool infinite : {false, true}) {
    SCOPED_TRACE(infinite);
    InventoryScene s(0, infinite);
    s.inventory->AddResource(ResourceType::Gold, 2.5f);
    // The overload taking a plain number; 4 is SpecialGold, as the last check of the loop
    // confirms.
    s.inventory->AddResource(4, 1.f);
    EXPECT_EQ(s.changes, 2);
    EXPECT_EQ(s.display.calls, (std::vector<std::string>{"Update 0 2.5 +2.5", "Update 4 1 +1"}));
    EXPECT_FLOAT_EQ(s.inventory->money(), 2.5f);
    EXPECT_FLOAT_EQ(s.inventory->GetAmount(ResourceType::SpecialGold), 1.f);
  }
}

TEST(Inventory, DeductingDirectlyMayGoBelowZeroUnlessMoneyIsInfinite) {
  InventoryScene s;
  // Unlike Buy, this deduction does not ask whether the amount suffices: 0 - 3 gives -3, and the
  // change is still shown and announced.
  s.inventory->MinusResources(ResourceType::Gold, 3.f);
  EXPECT_FLOAT_EQ(s.inventory->money(), -3.f);
  EXPECT_EQ(s.display.calls, (std::vector<std::string>{"Update 0 -3"}));
  EXPECT_EQ(s.changes, 1);
  InventoryScene infinite(0, true);
  infinite.inventory->MinusResources(ResourceType::Gold, 3.f);
  EXPECT_FLOAT_EQ(infinite.inventory->money(), 0.f);
  EXPECT_EQ(infinite.changes, 0);
}

TEST(Inventory, MoneyAndGoldComeFromTheSaveAndTheRestRestartsAtTheStartAmount) {
  InventoryScene s(7);
  s.inventory->AddResource(ResourceType::Rock, 10.f);
  game::GameData data;
  data.money = 123.5f;
  data.gold = 4.f;
  s.display.calls.clear();
  s.changes = 0;
  s.inventory->LoadData(data);
  EXPECT_FLOAT_EQ(s.inventory->money(), 123.5f);
  EXPECT_FLOAT_EQ(s.inventory->GetAmount(ResourceType::SpecialGold), 4.f);
  EXPECT_EQ(s.display.calls, (std::vector<std::string>{"Set 0 123.5", "Set 4 4"})) << "shown at once, no count-up";
  // Loading sets the display directly and raises no change event, so subscribers hear nothing of
  // it.
  EXPECT_EQ(s.changes, 0);

  s.inventory->AddResource(ResourceType::Gold, 0.5f);
  game::GameData saved;
  // A value no correct save would leave here, so the check below proves that SaveData overwrites
  // the field: 123.5 + 0.5 = 124.
  saved.money = -1.f;
  s.inventory->SaveData(saved);
  EXPECT_FLOAT_EQ(saved.money, 124.f);
  EXPECT_FLOAT_EQ(saved.gold, 4.f);

  // Stands for the next session. Loading fills in money and special gold only, so rock keeps the 7
  // this inventory started with instead of the 17 reached above.
  InventoryScene next(7);
  next.inventory->LoadData(saved);
  EXPECT_FLOAT_EQ(next.inventory->GetAmount(ResourceType::Rock), 7.f) << "rock is never saved";
  EXPECT_FLOAT_EQ(next.inventory->money(), 124.f);
}

TEST(Inventory, ATypeThatDoesNotExistIsReportedAndChangesNothing) {
  InventoryScene s(10);
  engine::LogCapture log;
  // 5 and -1 lie just outside the two ends of the valid range.
  s.inventory->AddResource(5, 1.f);
  s.inventory->MinusResources(-1, 1.f);
  EXPECT_FALSE(s.inventory->Buy(9, 1));
  // Refused although the cost is 0: an unknown type is not treated as an empty amount. Buy and
  // CanAfford answer false without logging, so the log holds just the two lines from the calls
  // above.
  EXPECT_FALSE(s.inventory->CanAfford(9, 0));
  EXPECT_EQ(log.errors(), (std::vector<std::string>{
                              "inventory: addition of resource type 5, which does not exist (0 to 4); ignored",
                              "inventory: deduction of resource type -1, which does not exist (0 to 4); ignored"}));
  EXPECT_EQ(s.changes, 0);
  EXPECT_TRUE(s.display.calls.empty());
  EXPECT_FLOAT_EQ(s.inventory->GetAmount(5), 0.f);
}

TEST(Inventory, WorksWithoutADisplay) {
  engine::Scene scene;
  auto* inventory = scene.CreateObject("Inventory")->AddComponent<game::Inventory>();
  // Neither ResetAmounts nor SetPanel has been called, so the amounts must be usable as soon as
  // the component exists, and each change has to skip the absent display.
  inventory->AddResource(ResourceType::Gold, 3.f);
  EXPECT_TRUE(inventory->Buy(ResourceType::Gold, 3));
  EXPECT_FLOAT_EQ(inventory->money(), 0.f);
}

struct GoldScene {
  engine::Scene scene;
  RecordingDisplay display;
  game::GoldInventory* gold = nullptr;

  explicit GoldScene(float start) {
    gold = scene.CreateObject("Gold")->AddComponent<game::GoldInventory>();
    gold->_startValue = start;
    // Picks the counter this inventory writes to; the type passed to its methods plays no part in
    // that.
    gold->resourceId = 4;
    gold->panel = &display;
    // The start value is applied and the counter added during this first update, so the fields
    // above have to be set before it.
    scene.Update(1.f / 60.f);  // it starts
    scene.EndFrame();
  }
};

TEST(GoldInventory, StartsAtItsStartValueWithItsCounterShown) {
  GoldScene s(12.f);
  EXPECT_FLOAT_EQ(s.gold->amount(), 12.f);
  EXPECT_EQ(s.display.calls, (std::vector<std::string>{"Add 4 true", "Set 4 12"}));
}

TEST(GoldInventory, BuysFromItsOneAmountWhateverTheType) {
  struct Case {
    float amount;
    int cost;
    bool bought;
    float after;
  };
  const Case cases[] = {{10.f, 10, true, 0.f}, {10.f, 11, false, 10.f}, {2.5f, 2, true, 0.5f}};
  for (const Case& c : cases) {
    // The same amounts must come out for each type, since the type argument does not select
    // anything here.
    for (int type : {0, 1, 4}) {
      SCOPED_TRACE(testing::Message() << c.amount << " - " << c.cost << ", type " << type);
      GoldScene s(c.amount);
      s.display.calls.clear();
      EXPECT_EQ(s.gold->CanAfford(type, c.cost), c.bought);
      EXPECT_EQ(s.gold->Buy(type, c.cost), c.bought);
      EXPECT_FLOAT_EQ(s.gold->amount(), c.after);
      EXPECT_EQ(s.display.calls.size(), c.bought ? 1u : 0u) << "a refused buy shows nothing";
    }
  }
  GoldScene s(1.f);
  s.gold->AddResource(0, 2.f);
  EXPECT_FLOAT_EQ(s.gold->amount(), 3.f);
  // Type 0 was passed in, yet the call names counter 4, the inventory's own resourceId; 1 + 2 = 3.
  EXPECT_EQ(s.display.calls.back(), "Update 4 3 +2");
}

}  // namespace
