// The parts on the road in the save: each side lists its active parts with y = 0, in hierarchy
// order, also those still dropping; loading lays them back still, with their colliders on, from the
// controller's own pool whichever pool made them; an empty side restores nothing.
#include <gtest/gtest.h>

#include <vector>

#include "collection/PartsScene.h"
#include "game/collection/RoadSide.h"
#include "game/collection/RoadSidesController.h"
#include "platform/physics/Collider.h"

namespace {

using collection_test::PartsScene;
using game::ResourceType;

// Adds a controller with one RoadSide per side point, in the track's order. That order lets index
// i mean the same side in _sides, in Side(i) and in a record's sides.
struct RoadScene : PartsScene {
  game::RoadSidesController* controller = nullptr;

  RoadScene() {
    controller = scene.CreateObject("RoadSidesController")->AddComponent<game::RoadSidesController>();
    // The controller is given only the ordinary pool, which is what the checks on the origin of
    // loaded parts rest on.
    controller->_pool = pool;
    for (engine::Transform* side : track().sidePoints)
      controller->_sides.push_back(side->gameObject().AddComponent<game::RoadSide>());
  }
  engine::Transform& Side(int i) { return *track().sidePoints[static_cast<std::size_t>(i)]; }

  // A part from `from` lying under `parent` at the local `at`.
  game::ResourceCollectable* Place(game::ResourceCollectablesPool& from, engine::Transform& parent, ResourceType type,
                                   int level, float value, glm::vec3 at) {
    game::ResourceCollectable* part = from.GetItem();
    part->SetType(type, level, value);
    part->transform().SetParent(&parent, false);
    // Set after the parent, so that `at` is relative to that parent wherever the part stood
    // before.
    part->transform().SetLocalPosition(at);
    return part;
  }
};

TEST(RoadSides, SavedPartsHaveYZeroInHierarchyOrderAndIncludeDroppingOnes) {
  RoadScene s;
  s.Place(*s.pool, s.Side(0), ResourceType::Wood, 1, 2.5f, {0.5f, 0.15f, -1.f});
  // An extra object between side and part: the gold below is found only if saving searches deeper
  // than the side's direct children.
  engine::Transform& group = s.scene.CreateObject("Group", &s.Side(0))->transform();
  s.Place(*s.goldPool, group, ResourceType::Gold, 0, 4.f, {1.f, 0.3f, 2.f});  // deeper down
  game::ResourceCollectable* returned = s.Place(*s.pool, s.Side(0), ResourceType::Rock, 0, 1.f, {});
  returned->transform().SetParent(&s.Side(0), false);
  // The part stays under side 0 and is merely switched off, so the count of 2 below shows that the
  // active state decides, not the parent alone.
  returned->gameObject().SetActive(false);  // inactive parts are not on the road
  game::ResourceCollectable* dropping = s.pool->GetItem();
  // The look table has no level 2 for Ore. The part then lacks a matching material but still
  // stores the level, and the save must carry it.
  dropping->SetType(ResourceType::Ore, 2, 3.f);
  dropping->transform().SetPosition(s.Side(2).position() + glm::vec3(0.f, 2.f, 0.f));
  dropping->Drop(s.Side(2).position() + glm::vec3(1.f, 0.f, 0.f), &s.Side(2));
  // A drop takes 41 such steps, so after 3 the part is still early in its arc.
  s.Frames(3, 0.02f);
  ASSERT_TRUE(dropping->isDropping());
  // No frame runs between this reading and SaveData, so x and z can be compared exactly. The
  // assert on the height makes sure that the saved y = 0 was really set and not there by chance.
  const glm::vec3 midDrop = dropping->transform().localPosition();
  ASSERT_GT(std::abs(midDrop.y), 0.1f);

  game::GameData data;
  s.controller->SaveData(data);
  ASSERT_EQ(data.sides.size(), 4u);
  ASSERT_EQ(data.sides[0].parts.size(), 2u);
  const game::ResourcePartOnRoad& wood = data.sides[0].parts[0];
  EXPECT_EQ(wood.position, glm::vec3(0.5f, 0.f, -1.f));
  EXPECT_EQ(wood.type, ResourceType::Wood);
  EXPECT_EQ(wood.levelType, 1);
  EXPECT_FLOAT_EQ(wood.price, 2.5f);
  const game::ResourcePartOnRoad& gold = data.sides[0].parts[1];
  EXPECT_EQ(gold.position, glm::vec3(1.f, 0.f, 2.f)) << "local to its own parent";
  EXPECT_EQ(gold.type, ResourceType::Gold);
  EXPECT_TRUE(data.sides[1].parts.empty());
  ASSERT_EQ(data.sides[2].parts.size(), 1u);
  EXPECT_EQ(data.sides[2].parts[0].position, glm::vec3(midDrop.x, 0.f, midDrop.z)) << "saved where it is";
  EXPECT_EQ(data.sides[2].parts[0].levelType, 2);
  EXPECT_TRUE(data.sides[3].parts.empty());
}

TEST(RoadSides, LoadedPartsLieStillFromTheControllersOwnPool) {
  game::GameData data;
  // Sides 0 and 2 stay empty, so a part laid on the wrong side shows up. Rock has no look at level
  // 1, but the level must still come back.
  data.sides[1].parts = {{{0.5f, 0.f, -1.f}, ResourceType::Gold, 0, 4.f}, {{-2.f, 0.f, 3.f}, ResourceType::Rock, 1, 2.f}};
  data.sides[3].parts = {{{1.f, 0.f, 1.f}, ResourceType::Wood, 0, 1.f}};
  RoadScene s;
  s.controller->LoadData(data);
  // Thirty steps are fewer than the 41 of a drop, so a part laid by dropping it would still be in
  // its arc and fail the checks below.
  s.Frames(30, 0.02f);
  const struct {
    int side;
    std::size_t index;
  } expected[] = {{1, 0}, {1, 1}, {3, 0}};
  // Collected side by side and in child order, so laid[i] matches expected[i] only if loading
  // keeps the order of the record.
  std::vector<game::ResourceCollectable*> laid;
  for (int side = 0; side < 4; ++side)
    for (engine::Transform* child : s.Side(side).children())
      if (auto* part = child->gameObject().GetComponent<game::ResourceCollectable>()) laid.push_back(part);
  ASSERT_EQ(laid.size(), 3u);
  for (std::size_t i = 0; i < laid.size(); ++i) {
    const auto& saved = data.sides[static_cast<std::size_t>(expected[i].side)].parts[expected[i].index];
    game::ResourceCollectable* part = laid[i];
    EXPECT_EQ(part->transform().parent(), &s.Side(expected[i].side));
    EXPECT_EQ(part->transform().localPosition(), saved.position) << "lies still where it was saved";
    EXPECT_FALSE(part->isDropping());
    EXPECT_TRUE(part->collider->enabled()) << "ready to be taken";
    EXPECT_EQ(part->type, saved.type);
    EXPECT_EQ(part->typeLevel, saved.levelType);
    EXPECT_FLOAT_EQ(part->value, saved.price);
    EXPECT_EQ(part->pool(), s.pool) << "from the controller's pool";
    // This matters when the part is taken: a plain part of type Gold goes into the hold, while a
    // GoldCollectable flies to the money counter.
    EXPECT_EQ(dynamic_cast<game::GoldCollectable*>(part), nullptr) << "a saved Gold comes back as this pool's kind";
  }
  EXPECT_EQ(s.goldPool->createdCount, 0);

  // Saved again, the record is the same.
  game::GameData again;
  // The loaded positions already had y = 0, so flattening them again changes nothing and they can
  // be compared exactly.
  s.controller->SaveData(again);
  for (int side = 0; side < 4; ++side) {
    ASSERT_EQ(again.sides[side].parts.size(), data.sides[side].parts.size()) << side;
    for (std::size_t i = 0; i < again.sides[side].parts.size(); ++i)
      EXPECT_EQ(again.sides[side].parts[i].position, data.sides[side].parts[i].position);
  }
}

// A save without a side's list never reaches LoadData (the save reader refuses it), so in the
// record an absent list and an empty one are the same: nothing.
TEST(RoadSides, ASideWithAnEmptyListRestoresNothing) {
  game::GameData data;
  data.sides[0].parts = {{{1.f, 0.f, 1.f}, ResourceType::Wood, 0, 1.f}};
  RoadScene s;
  s.controller->LoadData(data);
  // The record holds one part in all, so a higher count would mean that an empty side had drawn
  // from the pool.
  EXPECT_EQ(s.pool->createdCount, 1) << "only side 0's part";
  EXPECT_EQ(s.Side(0).children().size(), 1u);
  for (int side = 1; side < 4; ++side) EXPECT_TRUE(s.Side(side).children().empty()) << side;
}

TEST(RoadSides, AControllerListingMoreSidesThanTheRecordNeitherGrowsItNorReadsPastIt) {
  RoadScene s;
  // The extra entry is side 0 again, so following it would show as a second copy: in SaveData as a
  // fifth list, in LoadData as a second part made.
  s.controller->_sides.push_back(s.controller->_sides[0]);  // a fifth side: a wiring fault
  s.Place(*s.pool, s.Side(0), ResourceType::Wood, 0, 1.f, {1.f, 0.f, 0.f});
  game::GameData data;
  s.controller->SaveData(data);
  EXPECT_EQ(data.sides.size(), 4u);
  EXPECT_EQ(data.sides[0].parts.size(), 1u);
  // A second scene, because the pool of the first has already made a part and its count would not
  // start from 0.
  RoadScene t;
  t.controller->_sides.push_back(t.controller->_sides[0]);
  t.controller->LoadData(data);
  EXPECT_EQ(t.pool->createdCount, 1);
}

}  // namespace
