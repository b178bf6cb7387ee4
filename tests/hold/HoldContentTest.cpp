// The hold's and the money's content files: the shipped values, what a bad entry says and what
// stands in for it, and the values reaching the hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetsCopy.h"
#include "game/collection/InventorySettings.h"
#include "game/collection/LadleSettings.h"
#include "hold/HoldScene.h"
#include "platform/core/Log.h"

namespace {

TEST(HoldContent, TheShippedFilesLoadCleanAndAStartLayerFitsTheCar) {
  // One list collects the faults of both loads, so a fault in the hold's file also shows up in the
  // money check below.
  std::vector<engine::ContentFault> faults;
  const game::LadleSettings hold = game::LadleSettings::Load(content_test::ShippedAssets() / game::LadleSettings::kFile, &faults);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  EXPECT_EQ(hold.width * hold.length, 12) << "a layer of twelve, as the hold's tests assume";
  EXPECT_GE(hold.maxCount, hold.width * hold.length);
  // The car's inside is about 0.74 across and 1.03 along; the outer slots' parts must stay inside.
  const float partSize = 0.28f * hold.scaleMultiplier;
  // The layer is centred, so its outermost slot lies offset x (width - 1) / 2 from the middle,
  // which is one offset when three stand across. Half a part is added, and the sum may not pass
  // half of the inside: 0.74 / 2 = 0.37 across and about 1.03 / 2 = 0.515 along.
  EXPECT_LE(hold.offset * static_cast<float>(hold.width - 1) / 2.f + partSize / 2.f, 0.37f);
  EXPECT_LE(hold.offset * static_cast<float>(hold.length - 1) / 2.f + partSize / 2.f, 0.515f);

  const game::InventorySettings money = game::InventorySettings::Load(content_test::ShippedAssets() / game::InventorySettings::kFile, &faults);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  EXPECT_FALSE(money.infiniteMoney) << "the shipped game charges for what it sells";
}

struct BadEntry {
  const char* json;
  std::string line;
};

TEST(HoldContent, ABadEntryIsNamedAndItsDefaultStandsIn) {
  const BadEntry cases[] = {
      {R"({"version": 1, "maxCount": 0})", "hold.json: /maxCount: must be a whole number from 1 to 100000; using the default 24"},
      {R"({"version": 1, "width": 2.5})", "hold.json: /width: must be a whole number from 1 to 16; using the default 3"},
      {R"({"version": 1, "takeTime": 0})", "hold.json: /takeTime: must be a number from 0.01 to 10; using the default 0.1"},
      {R"({"version": 1, "yjump": 3})", "hold.json: /yjump: is not a known entry; it is ignored"},
  };
  for (const BadEntry& c : cases) {
    SCOPED_TRACE(c.json);
    engine::LogCapture log;
    std::vector<engine::ContentFault> faults;
    const game::LadleSettings s = game::LadleSettings::Parse(c.json, "hold.json", &faults);
    EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{c.line});
    // A default-built object is the reference, and all three fields are compared in each case: the
    // bad entry must fall back and the entries left out must keep their defaults.
    const game::LadleSettings defaults;
    EXPECT_EQ(s.maxCount, defaults.maxCount);
    EXPECT_EQ(s.width, defaults.width);
    EXPECT_EQ(s.takeTime, defaults.takeTime);
  }
  std::vector<engine::ContentFault> faults;
  engine::LogCapture log;
  // Both entries are wrong and both must be reported, so parsing goes on after the first fault.
  // The number 1 is not taken for true.
  const game::InventorySettings s =
      game::InventorySettings::Parse(R"({"version": 1, "startMoney": -5, "infiniteMoney": 1})", "inventory.json", &faults);
  // The extra parentheses around the vector keep the macro from splitting it at its comma.
  EXPECT_EQ(content_test::FaultLines(faults), (std::vector<std::string>{
                               "inventory.json: /startMoney: must be a whole number from 0 to 1000000000; using the default 0",
                               "inventory.json: /infiniteMoney: must be true or false; using the default false"}));
  EXPECT_EQ(s.startMoney, 0);
  EXPECT_FALSE(s.infiniteMoney);
}

TEST(HoldContent, TheSettingsShapeTheHold) {
  std::vector<engine::ContentFault> faults;
  const game::LadleSettings s = game::LadleSettings::Parse(
      R"({"version": 1, "maxCount": 5, "width": 2, "length": 3, "offset": 0.5, "scaleMultiplier": 0.5,
          "takeTime": 0.2, "yJump": 1})",
      "hold.json", &faults);
  // Ends the test on a fault, because a default would then stand in for a value the checks below
  // rely on.
  ASSERT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  hold_test::HoldScene scene;
  s.ApplyTo(*scene.ladle);
  EXPECT_EQ(scene.ladle->maxCount, 5);
  EXPECT_EQ(scene.ladle->GetLayerAmount(), 6);
  // Slots count from 0 and a layer holds 2 x 3 = 6, so 6 opens the second layer, at x = -0.5 x (2
  // - 1) / 2 = -0.25 and z = -0.5 x (3 - 1) / 2 = -0.5. The point is worked out even though
  // maxCount is 5.
  const glm::vec3 slot = scene.ladle->GetLocalPointFor(6);  // the second layer's first slot
  EXPECT_FLOAT_EQ(slot.x, -0.25f);
  EXPECT_FLOAT_EQ(slot.y, 0.5f);
  EXPECT_FLOAT_EQ(slot.z, -0.5f);
  EXPECT_FLOAT_EQ(scene.ladle->_takeTime, 0.2f);
  EXPECT_FLOAT_EQ(scene.ladle->_yJump, 1.f);
  EXPECT_FLOAT_EQ(scene.ladle->_resourcesScaleMultiplier, 0.5f);
}

}  // namespace
