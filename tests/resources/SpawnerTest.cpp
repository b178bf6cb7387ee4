// The resource spawner in a headless scene: the spawn spread over frames, the first rings woken, the
// ring list, the growth rules one side at a time and then every side, the cleared-field event, the
// threshold per circle, restoring from and saving into the record, and the debug keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "SpawnerScene.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/WorldText.h"

namespace {

using resources_test::NewRecord;
using resources_test::SpawnerScene;

// Counts reports, not sides: the growth of all four sides at the cleared field makes one report,
// while ordinary growth makes one for each side that moved.
int RoadExpands(const engine::FakeAnalytics& analytics) {
  int count = 0;
  for (const engine::FakeAnalytics::Call& call : analytics.calls) count += call.name == "road_expand" ? 1 : 0;
  return count;
}

// Keeps the order of the reports, so a test can check which side grew first. A report without a
// "direction" parameter adds nothing, and std::get throws if the value is not a string, which
// fails the test.
std::vector<std::string> Directions(const engine::FakeAnalytics& analytics) {
  std::vector<std::string> directions;
  for (const engine::FakeAnalytics::Call& call : analytics.calls)
    if (call.name == "road_expand")
      for (const auto& [key, value] : call.params)
        if (key == "direction") directions.push_back(std::get<std::string>(value));
  return directions;
}

// Cells outside the track's rectangle by `distance` (1: the ring beside it), corners included.
int Distance(const SpawnerScene& s, glm::ivec2 cell, int c) {
  // The cell relative to the centre. In the track's extents, width holds left then right and
  // height holds top then bottom, so the y terms below take height.y for the lower side and
  // height.x for the upper.
  const glm::ivec2 r = cell - glm::ivec2(c);
  const game::TeckTrack& t = *s.playfield.track;
  // Each term is how far the cell lies beyond one side, and the largest wins. With extents of 5
  // and c = 20, cell (14, 14) gives r = (-6, -6) and terms 1, -11, 1, -11, so 1. An edge cell of
  // the track gives 0 and cells further in give less.
  return std::max({-t.width.x - r.x, r.x - t.width.y, -t.height.y - r.y, r.y - t.height.x});
}

// Empties every cell of the ring at distance 1 as the grid sees it, except `keep`.
void EmptyRingExcept(SpawnerScene& s, const std::vector<glm::ivec2>& keep) {
  // The ring is found from the track as it stands at the call. Emptying cells this way prompts no
  // growth, so the tests follow it with a ClearDestroy, the removal that makes the spawner look at
  // the sides.
  for (int x = 0; x < s.grid().width(); ++x)
    for (int y = 0; y < s.grid().height(); ++y)
      if (Distance(s, {x, y}, s.c()) == 1 && std::find(keep.begin(), keep.end(), glm::ivec2(x, y)) == keep.end())
        s.Empty(x, y);
}

// ---- The spawn ---------------------------------------------------------------------------------

TEST(SpawnerSpawn, FillsEveryCellOutsideTheTrackThirtyAFrameAfterAPause) {
  // The layout mixes levels 0, 1 and 2 in diagonal stripes, so a vein built from the wrong cell's
  // entry shows up in its level, durability or height.
  SpawnerScene s;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y) s.spawner->levelData.At(x, y).level = (x + y) % 3;
  // The routine is started by hand and stepped frame by frame, because the pace of the spawn is
  // what is measured here.
  s.spawner->StartRoutine(s.spawner->Spawn());
  std::vector<int> perFrame;
  int before = 0;
  // The bound keeps a routine that never finishes from hanging the test. The field needs 50
  // spawning frames plus the pause, well under 200.
  for (int i = 0; i < 200 && !s.spawner->finishedSpawning; ++i) {
    s.Frame();
    // The serial number counts up through the whole spawn, so its rise over one frame is the
    // number of veins made in that frame.
    perFrame.push_back(s.spawner->lastResourceCountID() - before);
    before = s.spawner->lastResourceCountID();
  }
  ASSERT_TRUE(s.spawner->finishedSpawning);
  const int expected = 40 * 40 - 11 * 11;  // the track of extents 5 covers 11 x 11 cells
  EXPECT_EQ(s.spawner->lastResourceCountID(), expected);
  // Nothing in the first 0.1 s, then 30 a frame until the last few.
  EXPECT_EQ(std::count(perFrame.begin(), perFrame.begin() + 5, 0), 5);
  EXPECT_EQ(*std::max_element(perFrame.begin(), perFrame.end()), 30);
  // Division rounded up: 1600 - 121 = 1479 veins, and (1479 + 29) / 30 = 50 frames, which are 49
  // full ones and a last one of 9.
  EXPECT_EQ(std::count_if(perFrame.begin(), perFrame.end(), [](int n) { return n > 0; }), (expected + 29) / 30);

  std::set<int> ids;
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 40; ++y) {
      const bool inside = std::abs(x - 20) <= 5 && std::abs(y - 20) <= 5;
      game::ResourceVein* vein = s.vein(x, y);
      if (inside) {
        EXPECT_EQ(vein, nullptr) << x << "," << y;
        EXPECT_EQ(s.grid().GetValue(x, y), -1);
        continue;
      }
      // An assertion rather than an expectation, since the checks below read through the pointer.
      ASSERT_NE(vein, nullptr) << x << "," << y;
      EXPECT_EQ(s.grid().GetValue(x, y), (x + y) % 3);
      EXPECT_EQ(s.CellOf(vein), glm::ivec2(x, y));
      EXPECT_EQ(&vein->transform().parent()->gameObject(), &s.spawner->gameObject());
      ids.insert(vein->CountID());
      // A right angle and at most 10 degrees either way.
      const float yaw = vein->transform().eulerAngles().y;
      // Adding 10 moves the allowed band from -10..10 to 0..20 around each right angle. The extra
      // 0.01 keeps a yaw rounded to just under the band's lower edge from wrapping to nearly 90. A
      // yaw of 350 gives 0.01 and one of 100 gives 20.01, both under the bound.
      const float offRightAngle = std::fmod(yaw + 10.f + 0.01f, 90.f);
      EXPECT_LT(offRightAngle, 20.02f) << yaw;
      // Fresh from the table: level L has 12 (L + 1) and its parts are worth L + 1.
      EXPECT_FLOAT_EQ(vein->maxDurability, 12.f * ((x + y) % 3 + 1));
      EXPECT_FLOAT_EQ(vein->valuePerPart(), static_cast<float>((x + y) % 3 + 1));
      EXPECT_NEAR(vein->visual()->localScale().y, 1.f + 0.2f * ((x + y) % 3), 1e-5f);
    }
  }
  EXPECT_EQ(static_cast<int>(ids.size()), expected);  // every serial number once
}

TEST(SpawnerSpawn, WakesTheTwoRingsNearestTheTrackCornersIncluded) {
  // Four different extents, left 5, right 4, top 3 and bottom 6, so that waking code which mixed
  // up two sides would wake the wrong cells.
  SpawnerScene s(40, {5, 4}, {3, 6});
  s.Spawn();
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 40; ++y) {
      game::ResourceVein* vein = s.vein(x, y);
      if (!vein) continue;
      const int d = Distance(s, {x, y}, s.c());
      // Checked in both directions: veins at distance 1 and 2 must have their collider on, and
      // those further out must have it off.
      EXPECT_EQ(vein->collider->enabled(), d == 1 || d == 2) << x << "," << y << " distance " << d;
    }
  }
}

TEST(SpawnerSpawn, TheGoldTemplateMakesAGoldVein) {
  SpawnerScene s;
  // The first number picks the template and the second the level. The grid stores the level, which
  // is why the last check expects 2 and not 1.
  s.spawner->levelData.At(3, 4) = game::ResourceInfo(1, 2);
  s.Spawn();
  EXPECT_EQ(s.vein(3, 4)->Type(), game::ResourceType::Gold);
  // The neighbouring cell keeps the scene's usual template, so the change must have reached one
  // cell and not the column.
  EXPECT_EQ(s.vein(3, 5)->Type(), game::ResourceType::Wood);
  EXPECT_EQ(s.grid().GetValue(3, 4), 2);
}

// ---- The ring list -----------------------------------------------------------------------------

TEST(SpawnerRing, RunsClockwiseFromTheBottomLeftCorner) {
  SpawnerScene s;
  s.Spawn();
  const std::vector<game::ResourceVein*>& ring = s.spawner->currentCircleVeins();
  // A track of 11 x 11 cells inside a square of 13 x 13 leaves 169 - 121 = 48 cells.
  ASSERT_EQ(ring.size(), 48u);
  struct Entry {
    int index;
    glm::ivec2 cell;
  };
  // First and last entry of each run of 12: up the left column, right along the top, down the
  // right column and back along the bottom. A corner opens each run, so no corner is counted
  // twice.
  for (const Entry e : {Entry{0, {14, 14}}, Entry{11, {14, 25}}, Entry{12, {14, 26}}, Entry{23, {25, 26}},
                        Entry{24, {26, 26}}, Entry{35, {26, 15}}, Entry{36, {26, 14}}, Entry{47, {15, 14}}})
    EXPECT_EQ(s.CellOf(ring[static_cast<std::size_t>(e.index)]), e.cell) << "entry " << e.index;
  std::set<std::pair<int, int>> cells;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    EXPECT_EQ(ring[i]->indexInCircle, static_cast<int>(i));
    const glm::ivec2 cell = s.CellOf(ring[i]);
    EXPECT_EQ(Distance(s, cell, s.c()), 1);
    cells.insert({cell.x, cell.y});
    // Each step moves to a neighbour of the one before.
    const glm::ivec2 next = s.CellOf(ring[(i + 1) % ring.size()]);
    EXPECT_EQ(std::abs(next.x - cell.x) + std::abs(next.y - cell.y), 1) << "after entry " << i;
  }
  EXPECT_EQ(cells.size(), 48u);
}

TEST(SpawnerRing, IsRebuiltWhenTheTrackGrowsAndKeepsMinedVeins) {
  SpawnerScene s;
  s.Spawn();
  s.vein(14, 14)->ClearDestroy();  // the bottom-left corner: no side of the track is clear
  // A mined vein keeps its place in the list, so the indices of the others do not shift when one
  // is removed.
  EXPECT_EQ(s.spawner->currentCircleVeins().size(), 48u);
  EXPECT_EQ(s.spawner->currentCircleVeins()[0], s.vein(14, 14));
  s.track().ExpandWidth(1);
  ASSERT_EQ(s.spawner->currentCircleVeins().size(), 50u);  // one column wider: 2 (10 + 2) + 2 (11 + 2)
  // The left run takes entries 0 to 11 and the widened top run, x from 14 to 26, takes 12 to 24.
  // Entry 25 is therefore the new top-right corner.
  EXPECT_EQ(s.CellOf(s.spawner->currentCircleVeins()[25]), glm::ivec2(27, 26));  // the right column moved out
}

TEST(SpawnerRing, DebugTextsLabelEveryRingIndex) {
  SpawnerScene s;
  s.spawner->debugTexts = true;
  s.Spawn();
  // Held by reference, so the size check after the growth sees the list as it is then.
  const auto& labels = s.spawner->circleTexts();
  ASSERT_EQ(labels.size(), 48u);
  EXPECT_EQ(labels[47]->text, "47");
  const glm::vec3 vein = s.spawner->currentCircleVeins()[47]->transform().position();
  EXPECT_EQ(labels[47]->transform().position(), vein + glm::vec3(0.f, 4.f, 0.f));
  s.track().ExpandTrack({1, 1}, {1, 1});
  // With extents of 6 the track is 13 x 13 and the ring around it 225 - 169 = 56 cells, eight more
  // than before.
  EXPECT_EQ(labels.size(), 56u);  // new indices get new labels; the old ones move
}

// ---- Growth ------------------------------------------------------------------------------------

TEST(SpawnerGrowth, OneSidePerRemovalWhileNoExtentIsAtTheLimit) {
  // Two sides are made clear before a single removal, which shows that the second side has to wait
  // for another removal.
  SpawnerScene s;
  s.Spawn();
  const int c = s.c(), top = c + 6;
  // The left column is already clear, with the corner it reaches once the top has grown.
  for (int y = c - 5; y <= c + 6; ++y) s.Empty(c - 6, y);
  for (int x = c - 5; x < c + 5; ++x) s.Empty(x, top);     // and all of the top row but one
  // Clears the last vein of the top row. Top and left now both qualify, and the top is taken
  // first.
  s.vein(c + 5, top)->ClearDestroy();
  EXPECT_EQ(s.track().height, glm::ivec2(6, 5));  // the top grows, the left waits
  EXPECT_EQ(s.track().width, glm::ivec2(5, 5));
  // This corner of the field is far from the ring: where the removed vein stood does not matter,
  // since any removal has the sides looked at again.
  s.vein(0, 0)->ClearDestroy();  // any later removal
  EXPECT_EQ(s.track().width, glm::ivec2(6, 5));
  EXPECT_EQ(s.track().height, glm::ivec2(6, 5));
  EXPECT_EQ(Directions(s.analytics), (std::vector<std::string>{"up", "left"}));
  // The grown sides' rows at distance 2 are awake.
  EXPECT_TRUE(s.vein(c, c + 8)->collider->enabled());
  EXPECT_TRUE(s.vein(c - 8, c)->collider->enabled());
  // The right extent is still 5, so this cell lies at distance 3 and stays asleep. The two cells
  // above lie at distance 2 from extents that are now 6.
  EXPECT_FALSE(s.vein(c + 8, c)->collider->enabled());
}

TEST(SpawnerGrowth, AWholeEmptyRingStillGrowsOneSideBeforeTheLimit) {
  SpawnerScene s;
  s.Spawn();
  // The vein kept is in the middle of the left column. Its removal leaves all four sides and the
  // corners empty, yet the top alone grows.
  EmptyRingExcept(s, {{14, 20}});
  s.vein(14, 20)->ClearDestroy();
  EXPECT_EQ(s.track().height, glm::ivec2(6, 5));
  EXPECT_EQ(s.track().width, glm::ivec2(5, 5));
  // An empty ring is not enough for the cleared-field event while the extents are below the limit.
  EXPECT_EQ(s.allDestroyed, 0);
}

TEST(SpawnerGrowth, EverySideThatMayGrowOnceOneIsAtTheLimit) {
  // Limit 40 / 2 - 6 = 14; only the left extent is there.
  SpawnerScene s(40, {14, 10}, {10, 10});
  // Asserted first, because the whole case rests on the left extent of 14 being exactly at the
  // limit.
  ASSERT_EQ(s.spawner->Limit(), 14);
  s.Spawn();
  // With a right extent of 10, x = 31 is the right column of the ring, so its removal is the one
  // that sets off the growth.
  EmptyRingExcept(s, {{31, 20}});
  s.vein(31, 20)->ClearDestroy();
  EXPECT_EQ(s.track().width, glm::ivec2(14, 11));
  EXPECT_EQ(s.track().height, glm::ivec2(11, 11));
  // The left side is clear as well but already at its limit, so it neither grows nor is reported.
  // The list also fixes the order of the sides within one removal.
  EXPECT_EQ(Directions(s.analytics), (std::vector<std::string>{"up", "down", "right"}));
  EXPECT_EQ(s.allDestroyed, 0);  // the new top row still holds veins
}

TEST(SpawnerGrowth, TheClearedFieldIsReportedOnceWhenTheRingCornersIncludedIsEmptyAtTheLimit) {
  // All extents at the limit put the ring on rows and columns 5 and 35, so the two veins kept
  // below are opposite corners.
  SpawnerScene s(40, {14, 14}, {14, 14});
  s.Spawn();
  EmptyRingExcept(s, {{5, 5}, {35, 35}});  // two corners stand
  s.vein(35, 35)->ClearDestroy();
  EXPECT_EQ(s.allDestroyed, 0);  // the corner (5, 5) counts
  // All four sides are clear without their corners, but none may grow at the limit.
  EXPECT_EQ(s.track().width, glm::ivec2(14, 14));
  s.vein(5, 5)->ClearDestroy();
  EXPECT_EQ(s.allDestroyed, 1);
  // The cleared field takes every side one past the limit of 14, which ordinary growth does not
  // do.
  EXPECT_EQ(s.track().width, glm::ivec2(15, 15));
  EXPECT_EQ(s.track().height, glm::ivec2(15, 15));
  EXPECT_EQ(RoadExpands(s.analytics), 1);  // one growth of all four sides, reported once
  s.vein(0, 0)->ClearDestroy();
  // The ring now runs along 4 and 36, so this vein belongs to the new ring, while (0, 0) lies
  // outside it. Neither removal raises the event again.
  s.vein(4, 20)->ClearDestroy();
  EXPECT_EQ(s.allDestroyed, 1);
}

TEST(SpawnerGrowth, ThresholdIsSixThenCirclePlusFive) {
  SpawnerScene s;
  s.Spawn();
  // Holds the value before any growth, then one after each of the eight growths, so nine in all.
  std::vector<int> thresholds{s.spawner->resourcesDamageMultiplierStart()};
  for (int i = 0; i < 8; ++i) {
    s.track().ExpandWidth(i % 2 == 0 ? 1 : -1);
    thresholds.push_back(s.spawner->resourcesDamageMultiplierStart());
  }
  // The value stays 6 through seven growths and becomes 7 with the eighth, where circle plus five
  // means circle 2.
  EXPECT_EQ(thresholds, (std::vector<int>{6, 6, 6, 6, 6, 6, 6, 6, 7}));
}

TEST(SpawnerGrowth, TheLastVeinsOfASideTakeTheMultiplierOfTheThreshold) {
  SpawnerScene s;
  s.Spawn();
  const int c = s.c(), top = c + 6;
  // Removes x from c - 5 to c, six veins, and leaves c + 1 to c + 5. The row is not clear, so the
  // top does not grow and the ring stays put while the multiplier is read.
  for (int x = c - 5; x < c + 1; ++x) s.vein(x, top)->ClearDestroy();  // 5 of 11 left
  // n = 5, threshold 6: 3 + (1 - 3) * 4 / 6
  EXPECT_FLOAT_EQ(s.vein(c + 5, top)->damageMultiplier, 3.f - 2.f * 4.f / 6.f);
  // The vein one row further out, in the same column, is not part of the side and keeps the plain
  // multiplier.
  EXPECT_FLOAT_EQ(s.vein(c + 5, top + 1)->damageMultiplier, 1.f);
}

// ---- The record --------------------------------------------------------------------------------

TEST(SpawnerRecord, RestoresEachVeinAndLeavesMinedCellsEmpty) {
  SpawnerScene s;
  const int c = 20;
  game::GameData data = NewRecord(40);
  // The record is indexed by column and then row. This is the left column of the ring without its
  // corners, which is all a side needs to count as clear.
  for (int y = c - 5; y <= c + 5; ++y) data.resourcesLines[c - 6].resources[static_cast<std::size_t>(y)].active = false;
  game::ResourceData& half = data.resourcesLines[3].resources[4];
  half.durability = 5.f;
  half.absorbedDamage = 7.f;
  half.partsDropped = 7;
  half.partsToDrop = 1;
  half.type = 1;    // not used: the layout says template 0
  half.level = 2;   // nor this: level 0
  // The record must be handed over before the spawn, which reads it as it builds each vein.
  s.spawner->LoadData(data);
  s.Spawn();
  ASSERT_TRUE(s.spawner->finishedSpawning);

  // A mined cell still gets a vein object, but an inactive one, and the grid reads -1 there. Cells
  // under the track have no vein at all.
  game::ResourceVein* mined = s.vein(c - 6, c);
  ASSERT_NE(mined, nullptr);
  EXPECT_FALSE(mined->gameObject().activeSelf());
  EXPECT_EQ(s.grid().GetValue(c - 6, c), -1);

  game::ResourceVein* restored = s.vein(3, 4);
  EXPECT_TRUE(restored->gameObject().activeSelf());
  EXPECT_EQ(restored->Type(), game::ResourceType::Wood);
  EXPECT_FLOAT_EQ(restored->durability, 5.f);
  // The maximum comes from the layout's level 0, which gives 12. The level 2 written in the record
  // would have given 36.
  EXPECT_FLOAT_EQ(restored->maxDurability, 12.f);
  EXPECT_FLOAT_EQ(restored->absorbedDamage, 7.f);
  EXPECT_EQ(restored->partsDropped, 7);
  EXPECT_EQ(restored->partsToDrop, 1);
  EXPECT_EQ(restored->currentStage(), 1);  // nearest(5 / 12 x 4) - 1
  EXPECT_EQ(s.grid().GetValue(3, 4), 0);

  // The mined column counts as clear: the next removal grows the left side.
  s.vein(0, 0)->ClearDestroy();
  EXPECT_EQ(s.track().width, glm::ivec2(6, 5));
}

TEST(SpawnerRecord, RestoresInsideTheSavedTrack) {
  SpawnerScene s;
  game::GameData data = NewRecord(40);
  data.road = game::RoadSize({7, 5}, {5, 6});
  s.track().LoadData(data);  // the manager applies the record before the spawn
  s.spawner->LoadData(data);
  s.Spawn();
  EXPECT_EQ(s.vein(20 - 7, 20), nullptr);
  EXPECT_NE(s.vein(20 - 8, 20), nullptr);
  EXPECT_EQ(s.vein(20, 20 - 6), nullptr);
  EXPECT_NE(s.vein(20, 20 + 6), nullptr);
  // The opposite extents add up to 5 + 6 = 11 and 7 + 5 = 12, which makes 26 + 28 = 54. That
  // agrees with a track of 13 x 12 inside 15 x 14: 210 - 156.
  EXPECT_EQ(s.spawner->currentCircleVeins().size(), static_cast<std::size_t>(2 * (11 + 2) + 2 * (12 + 2)));
}

TEST(SpawnerRecord, SavesEveryVeinAndKeepsTheTrackInside) {
  // Declared outside the block so that it outlives the first scene, and the second scene shares
  // nothing with it but this record.
  game::GameData saved = NewRecord(40);
  {
    SpawnerScene s;
    s.spawner->levelData.At(3, 4) = game::ResourceInfo(1, 2);
    s.Spawn();
    s.vein(3, 4)->Damage(3.f, glm::vec3(0.f));
    s.vein(0, 0)->ClearDestroy();
    // No vein stands under the track, so saving must pass this cell by. A fresh vein of level 0
    // has 12, so 99 can only be the value planted here.
    saved.resourcesLines[20].resources[20].durability = 99.f;  // inside the track
    engine::LogCapture log;
    s.spawner->SaveData(saved);
    EXPECT_TRUE(log.Contains("Saving"));
    const game::ResourceData& cell = saved.resourcesLines[3].resources[4];
    EXPECT_TRUE(cell.active);
    EXPECT_EQ(cell.type, 1);
    EXPECT_EQ(cell.level, 2);
    // A level 2 vein starts with 12 x 3 = 36, and the hit took 3.
    EXPECT_FLOAT_EQ(cell.durability, 33.f);
    EXPECT_FLOAT_EQ(cell.absorbedDamage, 3.f);
    EXPECT_EQ(cell.partsDropped, s.vein(3, 4)->partsDropped);
    EXPECT_EQ(cell.partsToDrop, s.vein(3, 4)->partsToDrop);
    EXPECT_EQ(cell.currentStage, 0);
    EXPECT_FALSE(saved.resourcesLines[0].resources[0].active);
    EXPECT_FLOAT_EQ(saved.resourcesLines[20].resources[20].durability, 99.f);
    EXPECT_TRUE(saved.resourcesLines[20].resources[20].active);
  }
  // A game continued from that record has the same field.
  SpawnerScene again;
  // The layout has to be set again, because restoring takes template and level from it and not
  // from the record. Without this line the maximum below would be 12 instead of 36.
  again.spawner->levelData.At(3, 4) = game::ResourceInfo(1, 2);
  again.spawner->LoadData(saved);
  again.Spawn();
  EXPECT_FLOAT_EQ(again.vein(3, 4)->durability, 33.f);
  EXPECT_FLOAT_EQ(again.vein(3, 4)->maxDurability, 36.f);
  EXPECT_FALSE(again.vein(0, 0)->gameObject().activeSelf());
  EXPECT_EQ(again.grid().GetValue(0, 0), -1);
}

TEST(SpawnerRecord, ARecordForASmallerGridGrowsToHoldEveryCell) {
  SpawnerScene s;
  s.Spawn();
  game::GameData data = NewRecord(10);
  s.spawner->SaveData(data);
  // The 10 x 10 record has to be widened in both directions. This is asserted because the next
  // lines index its last column.
  ASSERT_EQ(data.resourcesLines.size(), 40u);
  EXPECT_EQ(data.resourcesLines[39].resources.size(), 40u);
  // The far corner lies outside the original record, so its 12, the durability of a fresh level 0
  // vein, was written by the save.
  EXPECT_FLOAT_EQ(data.resourcesLines[39].resources[39].durability, 12.f);
}

// ---- Debug keys --------------------------------------------------------------------------------

TEST(SpawnerKeys, EachKeyClearsItsSideAndTheTrackGrows) {
  // Width is left then right and height top then bottom, so "d" expects {5, 6} and "w" expects {6,
  // 5}.
  struct Case {
    const char* key;
    glm::ivec2 width, height;
  };
  for (const Case c : {Case{"w", {5, 5}, {6, 5}}, Case{"s", {5, 5}, {5, 6}}, Case{"a", {6, 5}, {5, 5}},
                       Case{"d", {5, 6}, {5, 5}}, Case{"e", {6, 6}, {6, 6}}}) {
    // A new scene for each key, so that every case starts from extents of 5.
    SpawnerScene s;
    s.Spawn();
    s.scene.input().TapKey(c.key);
    // One frame is enough: the key's removals and the growth they cause fall within the same
    // frame.
    s.Frame();
    EXPECT_EQ(s.track().width, c.width) << c.key;
    EXPECT_EQ(s.track().height, c.height) << c.key;
  }
}

TEST(SpawnerKeys, RGrowsTheTrackToItsLimitWithOneReportPerGrowth) {
  SpawnerScene s;
  s.Spawn();
  s.scene.input().TapKey("r");
  s.Frame();
  // At 0.1 s a frame, a pass of 1.41 s takes 15 frames, hence 15 x 15.
  s.Frames(15 * 15, 0.1f);  // 15 passes of 1.41 s
  EXPECT_EQ(s.track().width, glm::ivec2(14, 14));
  EXPECT_EQ(s.track().height, glm::ivec2(14, 14));
  // Each of the four sides goes from 5 to 14, nine growths, and each is reported by itself: 36.
  EXPECT_EQ(RoadExpands(s.analytics), 4 * 9);
  EXPECT_EQ(s.allDestroyed, 0);  // the keys never clear the ring's corners
}

TEST(SpawnerKeys, DoNothingBeforeTheFieldIsSpawned) {
  SpawnerScene s;
  s.spawner->StartRoutine(s.spawner->Spawn());
  s.scene.input().TapKey("e");
  // This frame falls within the pause before the first veins, so the key arrives while the field
  // is still empty.
  s.Frame();
  EXPECT_EQ(s.track().width, glm::ivec2(5, 5));
  EXPECT_EQ(RoadExpands(s.analytics), 0);
}

// ---- Content that does not fit -----------------------------------------------------------------

TEST(SpawnerContent, CellsWithoutATemplateOrBeyondTheLayoutStayEmpty) {
  // The capture is set up before the scene, so nothing logged from then on is missed.
  engine::LogCapture log;
  SpawnerScene s;
  // Ten columns fewer than the grid: x from 30 to 39 has no layout entry.
  s.spawner->levelData.Resize(30, 40);
  s.spawner->levelData.At(3, 4) = game::ResourceInfo(5, 0);
  // Template 0 exists, but level 7 does not, so the level has to be looked up as well as the
  // template.
  s.spawner->levelData.At(3, 5) = game::ResourceInfo(0, 7);
  s.Spawn();
  ASSERT_TRUE(s.spawner->finishedSpawning);
  EXPECT_EQ(s.vein(3, 4), nullptr);
  EXPECT_EQ(s.grid().GetValue(3, 4), -1);
  EXPECT_EQ(s.vein(3, 5), nullptr);
  EXPECT_EQ(s.vein(30, 0), nullptr);
  // The last column the layout reaches is still filled, which fixes the edge between 29 and 30.
  EXPECT_NE(s.vein(29, 0), nullptr);
  EXPECT_TRUE(log.Contains("spawner: cell (3, 4) names template 5 of level 0, which does not exist; it stays empty"));
  EXPECT_TRUE(log.Contains("spawner: cell (3, 5) names template 0 of level 7, which does not exist; it stays empty"));
  EXPECT_TRUE(log.Contains(
      "spawner: the layout of 30 x 40 cells does not reach cell (30, 0) of the grid; such cells stay empty"));
}

TEST(SpawnerContent, NoLayoutLeavesTheFieldEmptyAndFinishes) {
  engine::LogCapture log;
  SpawnerScene s;
  // An empty layout makes the spawner look for one by its asset name, as the first logged line
  // shows.
  s.spawner->levelData.Resize(0, 0);
  s.spawner->levelData.assetName = "Level9";
  s.Spawn();
  // Finishing is still reported with no vein made, so whatever waits for the end of the spawn is
  // not held up.
  EXPECT_TRUE(s.spawner->finishedSpawning);
  EXPECT_EQ(s.spawner->lastResourceCountID(), 0);
  EXPECT_TRUE(log.Contains("spawner: no text resources to read 'Levels/Level9' from"));
  EXPECT_TRUE(log.Contains("spawner: no layout for 'Levels/Level9'; the field stays empty"));
}

}  // namespace
