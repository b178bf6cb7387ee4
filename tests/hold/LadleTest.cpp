// The hold: where the slots lie, how parts fly in and are counted, the fill and capacity events,
// the selling mode, and the hold in the save.
#include <gtest/gtest.h>

#include "game/common/Ease.h"
#include "game/persistence/GameData.h"
#include "hold/HoldScene.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using game::ResourceType;
using hold_test::HoldScene;

// Compares component by component with a small tolerance, because the positions come out of float
// sums and transforms. `what` names the failed comparison.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// A hold's geometry, a slot number counted from 0 and the slot's place in the local space of the
// parts' parent.
struct SlotCase {
  int width, length;
  float offset;
  int index;
  glm::vec3 expected;
};

// With width w and length l, a slot's number splits into layer, row and column: index = layer x w
// x l + row x w + column. Columns and rows are centred on the parent, while layers start at height
// 0. Slot 25 of a 4 x 3 hold is layer 2, row 0, column 1, so x = (1 - 1.5) x 0.4 = -0.2, y = 2 x
// 0.4 = 0.8 and z = (0 - 1) x 0.4 = -0.4.
TEST(Ladle, SlotsFillARowAcrossThenAlongThenStackUpward) {
  const SlotCase cases[] = {
      {4, 3, 0.4f, 0, {-0.6f, 0.f, -0.4f}},   // first slot: a corner of the bottom layer
      {4, 3, 0.4f, 1, {-0.2f, 0.f, -0.4f}},   // across the car first
      {4, 3, 0.4f, 3, {0.6f, 0.f, -0.4f}},    // the end of the first row
      {4, 3, 0.4f, 4, {-0.6f, 0.f, 0.f}},     // then one step along the car
      {4, 3, 0.4f, 11, {0.6f, 0.f, 0.4f}},    // the last slot of the bottom layer
      {4, 3, 0.4f, 12, {-0.6f, 0.4f, -0.4f}}, // the second layer starts over the first slot
      {4, 3, 0.4f, 25, {-0.2f, 0.8f, -0.4f}}, // third layer, second slot
      {2, 2, 1.f, 3, {0.5f, 0.f, 0.5f}},      // another geometry stays centred on the parent
      {2, 2, 1.f, 4, {-0.5f, 1.f, -0.5f}},
      {1, 1, 0.5f, 2, {0.f, 1.f, 0.f}},       // a one-slot hold is a column
  };
  for (const SlotCase& c : cases) {
    HoldScene s;
    // The hold has already started when the geometry changes here, so slots have to be worked out
    // from the fields at the time of the call and not from values kept at the start.
    s.ladle->_width = c.width;
    s.ladle->_lenght = c.length;
    s.ladle->_offset = c.offset;
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.length << " slot " << c.index);
    ExpectNear(s.ladle->GetLocalPointFor(c.index), c.expected, "slot");
    EXPECT_EQ(s.ladle->GetLayerAmount(), c.width * c.length);
  }
  HoldScene s;
  // The centre offset is the place of slot 0, the corner from which the other slots are counted.
  ExpectNear(s.ladle->centerOffset(), {-0.6f, 0.f, -0.4f}, "the centre offset of the default hold");
}

TEST(Ladle, TheTwelfthPartFillsTheBottomLayerAndAGoldPartStartsTheNext) {
  HoldScene s(12);
  auto parts = s.Take(11);
  EXPECT_FALSE(s.ladle->IsMax());
  parts.push_back(s.Part());
  s.ladle->TakeResource(parts.back());
  // Checked before any part has landed: a hold is full as soon as enough parts are on their way,
  // which keeps a burst from overfilling it.
  EXPECT_TRUE(s.ladle->IsMax()) << "twelve parts in a hold of twelve";
  s.Land();
  ASSERT_EQ(s.ladle->activeResourcesAmount(), 12);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parts[i]->transform().parent(), s.partsParent);
    ExpectNear(parts[i]->transform().localPosition(), s.ladle->GetLocalPointFor(i), "landed in its own slot");
    EXPECT_FLOAT_EQ(parts[i]->transform().localPosition().y, 0.f);
  }
  // A gold part is taken even into a full hold: it goes on top.
  game::ResourceCollectable* gold = s.Part(ResourceType::Gold, 5.f);
  // The count may therefore pass maxCount: 13 parts in a hold of 12, worth 12 x 1 + 5 = 17. Code
  // that works with the fill must not take maxCount as its upper limit.
  s.ladle->TakeResource(gold);
  s.Land();
  ExpectNear(gold->transform().localPosition(), {-0.6f, 0.4f, -0.4f}, "slot 12, one layer up");
  EXPECT_EQ(s.ladle->CurrentCount(), 13);
  EXPECT_FLOAT_EQ(s.ladle->currentValue(), 17.f);
}

// However a part comes in (the train's pick-up, a test or a bench handing it over), once in the
// hold it is out of the physics world: the pick-up box never finds it again, and the grid does not
// re-file hundreds of parts riding with the train every frame.
TEST(Ladle, APartTakenLeavesThePhysicsWorld) {
  // A part comes in by two paths, flying while driving and dropped straight in while selling. Both
  // have to switch the collider off.
  for (const bool selling : {false, true}) {
    SCOPED_TRACE(selling ? "taken while the station sells" : "taken while driving");
    HoldScene s;
    s.ladle->isSelling = selling;
    game::ResourceCollectable* part = s.Part();
    part->collider = part->gameObject().AddComponent<engine::SphereCollider>(0.2f, glm::vec3(0.f),
                                                                             game::ResourceCollectable::kLayer);
    engine::PhysicsWorld& world = s.scene.System<engine::PhysicsWorld>();
    // The part must be found before it is taken; otherwise finding nothing afterwards would prove
    // nothing.
    ASSERT_EQ(world.OverlapSphere(part->transform().position(), 0.5f).size(), 1u);
    s.ladle->TakeResource(part);
    s.Land();
    EXPECT_FALSE(part->collider->enabled());
    EXPECT_TRUE(world.OverlapSphere(part->transform().position(), 0.5f).empty());
    // The search above looks only around the part's new place. The count also catches a collider
    // left behind in the world somewhere else.
    EXPECT_EQ(world.colliderCount(), 0u);
  }
}

// The hold keeps two counts. CurrentCount includes flying parts and decides whether there is room;
// activeResourcesAmount, the value and the two getters deal with landed parts alone.
TEST(Ladle, PartsInFlightCountTowardTheFillButNotAsResources) {
  HoldScene s(3);
  s.Take(3, 2.f);
  EXPECT_FALSE(s.ladle->HasResources()) << "nothing has landed yet";
  EXPECT_TRUE(s.ladle->IsMax());
  EXPECT_EQ(s.ladle->CurrentCount(), 3);
  EXPECT_EQ(s.ladle->activeResourcesAmount(), 0);
  EXPECT_FLOAT_EQ(s.ladle->currentValue(), 0.f);
  EXPECT_EQ(s.ladle->GetResource(), nullptr) << "a flying part is not handed out";
  EXPECT_EQ(s.ladle->GetFirstResource(), nullptr);
  // Asking for a part while none has landed returns null and must leave the flying ones in the
  // list.
  EXPECT_EQ(s.ladle->CurrentCount(), 3);
  EXPECT_TRUE(s.fills.empty());
  s.Land();
  EXPECT_TRUE(s.ladle->HasResources());
  EXPECT_EQ(s.ladle->activeResourcesAmount(), 3);
  EXPECT_FLOAT_EQ(s.ladle->currentValue(), 6.f);
  // The event carries the count with flying parts included, so three parts landing together report
  // 3 three times and not 1, 2, 3.
  EXPECT_EQ(s.fills, (std::vector<int>{3, 3, 3})) << "each landing reports the whole burst";
}

// The parent stands at (5, 0.5, 2), so the part starts at (0, 0.5, 2) in its space and heads for
// (-0.6, 0, -0.4). Halfway, the straight line is at y = 0.25 and the arc adds its full 2, so the
// part is at 2.25.
TEST(Ladle, APartRisesOnAnArcAndLandsExactlyInItsSlot) {
  HoldScene s;
  game::ResourceCollectable* part = s.Part(ResourceType::Rock, 1.f, {5.f, 1.f, 4.f});
  // A scale other than 1 and a turned part make the next checks mean something: the scale has to
  // be multiplied, 1.1 x 0.4 = 0.44, not replaced by 0.4, and the rotation has to be cleared.
  part->transform().SetLocalScale(glm::vec3(1.1f));
  part->transform().SetEulerAngles({0.f, 30.f, 0.f});
  s.ladle->TakeResource(part);
  const glm::vec3 start = s.partsParent->InverseTransformPoint({5.f, 1.f, 4.f});
  const glm::vec3 slot = s.ladle->GetLocalPointFor(0);
  EXPECT_EQ(part->transform().parent(), s.partsParent);
  ExpectNear(part->transform().localPosition(), start, "it leaves from where it was taken");
  ExpectNear(part->transform().localScale(), glm::vec3(1.1f * 0.4f), "shrunk once on entering");
  ExpectNear(part->transform().localEulerAngles(), glm::vec3(0.f), "lined up with the car");

  // With frames of 1/60 s and a take time of 0.1 s the progress moves by 1/6 a frame; the take
  // itself made the first step, with the time of the frame it came in.
  float highest = 0.f;
  for (int frame = 1; frame <= 3; ++frame) {
    s.Frame();
    const float p = static_cast<float>(frame) / 6.f;  // the progress this frame drew with
    const glm::vec3 line = start + (slot - start) * p;
    SCOPED_TRACE(frame);
    ExpectNear(part->transform().localPosition(), line + glm::vec3(0.f, 2.f * game::Ease::JumpLinear(p), 0.f),
               "straight toward the slot, lifted by the arc");
    highest = std::max(highest, part->transform().localPosition().y - line.y);
  }
  EXPECT_NEAR(highest, 2.f, 1e-4f) << "the arc's top, yJump high, at the middle of the flight";
  s.Land();
  // Compared exactly and not with a tolerance: landing puts the part at the slot itself, so no
  // rounding from the flight's steps remains.
  EXPECT_EQ(part->transform().localPosition(), slot);
  ExpectNear(part->transform().localScale(), glm::vec3(1.1f * 0.4f), "landing shrinks nothing more");
}

// Listeners hear the same new count two times for one removal, so they have to cope with repeats.
// GetResource takes from the end of the list and GetFirstResource from its front.
TEST(Ladle, EveryRemovalReportsTheNewFillTwice) {
  HoldScene s;
  auto parts = s.Take(3, 1.f);
  // Changed while the part is still flying, so the new value is what its landing adds: 1 + 1 + 4 =
  // 6, and 2 once this part is taken out again.
  parts[2]->value = 4.f;
  s.Land();
  s.fills.clear();
  EXPECT_EQ(s.ladle->GetResource(), parts[2]) << "the last landed part first";
  EXPECT_EQ(s.fills, (std::vector<int>{2, 2}));
  EXPECT_FLOAT_EQ(s.ladle->currentValue(), 2.f);
  s.fills.clear();
  EXPECT_EQ(s.ladle->GetFirstResource(), parts[0]);
  EXPECT_EQ(s.fills, (std::vector<int>{1, 1}));
  EXPECT_EQ(s.ladle->resourcesInLadle(), (std::vector<game::ResourceCollectable*>{parts[1]}));
  EXPECT_EQ(s.ladle->activeResourcesAmount(), 1);
  // Removal takes the part off the list but leaves it under the hold's parent, so whoever receives
  // it has to give it a new one.
  EXPECT_EQ(parts[0]->transform().parent(), s.partsParent) << "the new owner moves it";
}

// The hidden amount is added to the parts in the list, 3 + 2 = 5, until the first removal drops it
// as a whole. The fill then goes from 5 to 1, not to 4.
TEST(Ladle, HiddenAmountCountsUntilThePartsStartLeaving) {
  HoldScene s(5);
  s.ladle->_hidedAmount = 3;
  s.Take(2);
  EXPECT_EQ(s.ladle->CurrentCount(), 5);
  EXPECT_TRUE(s.ladle->IsMax());
  s.Land();
  EXPECT_EQ(s.fills.back(), 5);
  s.fills.clear();
  s.ladle->GetResource();
  EXPECT_EQ(s.fills, (std::vector<int>{1, 1}));
  EXPECT_FALSE(s.ladle->IsMax());
}

// Being full means a count at or above the capacity, not equal to it. With five parts and a
// capacity of 3, the hold stays full at four and at three parts and has room again at two.
TEST(Ladle, CapacityBelowTheFillKeepsEveryPartUntilEnoughAreSold) {
  HoldScene s(10);
  auto parts = s.Take(5);
  s.Land();
  s.ladle->SetMaxCapacity(3, 7);
  EXPECT_EQ(s.capacities, (std::vector<int>{3}));
  EXPECT_EQ(s.ladle->maxCount, 3);
  EXPECT_EQ(s.ladle->resourcesInLadle(), parts) << "nothing is thrown out";
  EXPECT_TRUE(s.ladle->IsMax());
  s.ladle->GetResource();
  EXPECT_TRUE(s.ladle->IsMax()) << "four parts in a hold of three";
  s.ladle->GetResource();
  EXPECT_TRUE(s.ladle->IsMax()) << "three in three";
  s.ladle->GetResource();
  EXPECT_FALSE(s.ladle->IsMax());
  s.ladle->SetMaxCapacity(20);
  EXPECT_EQ(s.capacities, (std::vector<int>{3, 20}));
}

TEST(Ladle, SellingLandsFlyingPartsAtOnceAndDropsNewOnesStraightIn) {
  HoldScene s;
  auto parts = s.Take(2);
  s.Frame();  // still in the air
  ASSERT_EQ(s.ladle->activeResourcesAmount(), 0);
  // The flag alone moves nothing; the flights see it in their next step, hence the frame that
  // follows.
  s.ladle->isSelling = true;
  s.Frame();
  EXPECT_EQ(s.ladle->activeResourcesAmount(), 2) << "flights end at their next step";
  ExpectNear(parts[1]->transform().localPosition(), s.ladle->GetLocalPointFor(1), "snapped into its slot");
  s.fills.clear();

  game::ResourceCollectable* late = s.Part();
  s.ladle->TakeResource(late);
  EXPECT_EQ(s.ladle->activeResourcesAmount(), 3) << "counted at once";
  // The drop is silent: a listener that depends on the fill event learns nothing of a part taken
  // while selling and has to read the count itself.
  EXPECT_TRUE(s.fills.empty()) << "without reporting the fill";
  EXPECT_EQ(late->transform().parent(), s.partsParent);
  ExpectNear(late->transform().localPosition(), s.ladle->GetLocalPointFor(2), "in the slot of its list place");
  ExpectNear(late->transform().localScale(), glm::vec3(0.4f), "shrunk like a flying part");
}

// Taking a part while selling first lands the flights ahead of it, so three parts count as landed
// although no frame has run since the flag was set. They then come out from the end of the list:
// the late one, then the second, then the first.
TEST(Ladle, APartTakenWhileSellingLandsTheFlightsAheadOfItFirst) {
  // The station sets the selling flag in its frame update; a part picked up in the next physics
  // step comes before the flights still in the air have taken their next step.
  HoldScene s;
  auto flying = s.Take(2);
  s.ladle->isSelling = true;
  game::ResourceCollectable* late = s.Part();
  s.ladle->TakeResource(late);
  EXPECT_EQ(s.ladle->activeResourcesAmount(), 3);
  EXPECT_EQ(s.ladle->GetResource(), late);
  EXPECT_EQ(s.ladle->GetResource(), flying[1]) << "handed out only after it landed";
  ExpectNear(flying[1]->transform().localPosition(), s.ladle->GetLocalPointFor(1), "it was put in its slot");
  EXPECT_EQ(s.ladle->GetResource(), flying[0]);
  EXPECT_FALSE(s.ladle->HasResources());
}

// Parts 2 and 3 landed in slots 2 and 3. With two parts gone from the front, their list places are
// 0 and 1, and rebuilding moves them there within the call, with no frame needed.
TEST(Ladle, RebuildingPutsEveryPartAtTheSlotOfItsListPlace) {
  HoldScene s;
  auto parts = s.Take(4);
  s.Land();
  s.ladle->GetFirstResource();
  s.ladle->GetFirstResource();
  s.ladle->ReBuildResourcesInLadle();
  ExpectNear(parts[2]->transform().localPosition(), s.ladle->GetLocalPointFor(0), "moved down to slot 0");
  ExpectNear(parts[3]->transform().localPosition(), s.ladle->GetLocalPointFor(1), "moved down to slot 1");
}

// For a flying part only the part's own value grows, and landing brings the total to 2 + 3 = 5;
// adding the 3 to the total at once as well would end at 8. For a landed part the value and the
// total rise together, so taking it out brings the total back to 0.
TEST(Ladle, AddedValueOfTheFirstPartIsCountedOnce) {
  HoldScene s;
  auto parts = s.Take(1, 2.f);
  s.ladle->AddValueToFirstResource(3.f);  // still flying: its value comes with its landing
  EXPECT_FLOAT_EQ(parts[0]->value, 5.f);
  EXPECT_FLOAT_EQ(s.ladle->currentValue(), 0.f);
  s.Land();
  EXPECT_FLOAT_EQ(s.ladle->currentValue(), 5.f);
  s.ladle->AddValueToFirstResource(1.f);
  EXPECT_FLOAT_EQ(s.ladle->currentValue(), 6.f);
  EXPECT_FLOAT_EQ(s.ladle->GetResource()->value, 6.f);
  EXPECT_FLOAT_EQ(s.ladle->currentValue(), 0.f);
}

// Two landed parts and one in flight are saved, then loaded into a second scene. The first scene
// is gone by then, so the save has to hold plain values and no pointers to parts.
TEST(Ladle, ASavedFlightComesBackInItsPlace) {
  game::GameData data;
  {
    HoldScene s;
    s.ladle->TakeResource(s.Part(ResourceType::Wood, 1.5f));
    s.ladle->TakeResource(s.Part(ResourceType::Ore, 7.f));
    s.Land();
    game::ResourceCollectable* flying = s.Part(ResourceType::Gold, 3.f);
    // The names differ between part and save: typeLevel is stored as levelType and value as price.
    flying->typeLevel = 2;
    s.ladle->TakeResource(flying);
    s.Frame();
    ASSERT_EQ(s.ladle->flyingCount(), 1);
    s.ladle->SaveData(data);
  }
  ASSERT_EQ(data.inventoryParts.size(), 3u);
  EXPECT_EQ(data.inventoryParts[2].type, ResourceType::Gold);
  EXPECT_EQ(data.inventoryParts[2].levelType, 2);
  EXPECT_FLOAT_EQ(data.inventoryParts[2].price, 3.f);

  HoldScene s;
  s.ladle->LoadData(data);
  const auto& restored = s.ladle->resourcesInLadle();
  ASSERT_EQ(restored.size(), 3u);
  // Loading starts the parts on new flights, so the hold's value is 0 at first and reaches 1.5 + 7
  // + 3 = 11.5 once they have landed.
  EXPECT_EQ(s.ladle->activeResourcesAmount(), 0) << "restored parts fly in again";
  const ResourceType types[] = {ResourceType::Wood, ResourceType::Ore, ResourceType::Gold};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(restored[i]->type, types[i]);
    EXPECT_FLOAT_EQ(restored[i]->value, data.inventoryParts[i].price);
    // Restored parts come from the hold's own pool and remember it.
    EXPECT_EQ(restored[i]->pool(), s.pool) << "from the hold's pool";
  }
  EXPECT_EQ(restored[2]->typeLevel, 2);
  s.Land();
  EXPECT_EQ(s.ladle->activeResourcesAmount(), 3);
  EXPECT_FLOAT_EQ(s.ladle->currentValue(), 11.5f);
  ExpectNear(restored[2]->transform().localPosition(), s.ladle->GetLocalPointFor(2), "its old place");

  // Saving the restored hold has to give the same parts in the same order, or the hold would
  // change with each load and save.
  game::GameData again;
  s.ladle->SaveData(again);
  ASSERT_EQ(again.inventoryParts.size(), 3u);
  EXPECT_EQ(again.inventoryParts[1].type, ResourceType::Ore);
}

// Without a pool no part can be made, so the saved entries are held back and written out again at
// the next save. A missing pool costs the player nothing that way.
TEST(Ladle, WithoutAPoolTheSavedHoldIsReportedAndKeptForTheNextSave) {
  game::GameData data;
  data.inventoryParts = {{ResourceType::Rock, 1, 2.f}, {ResourceType::Wood, 0, 1.f}};
  HoldScene s;
  s.ladle->_pool = nullptr;
  // Has to exist before LoadData, since it collects the errors logged during its lifetime.
  engine::LogCapture log;
  s.ladle->LoadData(data);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0], "ladle: no parts pool to restore the hold from; its saved parts are kept for the next save");
  s.ladle->TakeResource(s.Part(ResourceType::Ore, 4.f));
  game::GameData saved;
  s.ladle->SaveData(saved);
  ASSERT_EQ(saved.inventoryParts.size(), 3u);
  // The parts really in the hold come first, even one that has only just been taken, and the
  // entries held back follow in their old order.
  EXPECT_EQ(saved.inventoryParts[0].type, ResourceType::Ore);
  EXPECT_EQ(saved.inventoryParts[1].type, ResourceType::Rock);
  EXPECT_EQ(saved.inventoryParts[2].type, ResourceType::Wood);
}

}  // namespace
