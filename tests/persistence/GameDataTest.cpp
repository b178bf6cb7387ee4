/*
 * Checks the record a new game starts from, what resetting a level changes in it, and the
 * dictionary that is stored as two parallel lists. The record's constructor and ResetLevel both
 * take the grid size, and the tests compare their results field by field. The dictionary has to be
 * converted by hand, to lists before writing and back after reading.
 */
#include <gtest/gtest.h>

#include "game/persistence/GameData.h"
#include "game/persistence/SerializableDictionary.h"
#include "platform/core/Log.h"

namespace {

using game::GameData;

TEST(GameData, NewRecordForA40By40GridHasEveryCellActiveAndZero) {
  GameData d(40, 40);
  EXPECT_EQ(d._saveVersion, "");
  EXPECT_FALSE(d.restartLevel);
  EXPECT_EQ(d.expands, 0);
  EXPECT_EQ(d.level, 1);
  EXPECT_EQ(d.maxSpeed, 7.f);
  EXPECT_EQ(d.cameraData.smoothTime, 0.f);
  EXPECT_EQ(d.upgradesLevels, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(d.wagonsLevels, (std::vector<int>{1}));
  EXPECT_EQ(d.road.width, glm::ivec2(5, 5));
  EXPECT_EQ(d.road.height, glm::ivec2(5, 5));
  ASSERT_EQ(d.sides.size(), 4u);
  for (const auto& side : d.sides) EXPECT_TRUE(side.parts.empty());
  EXPECT_TRUE(d.inventoryParts.empty());
  ASSERT_EQ(d.resourcesLines.size(), 40u);
  for (const auto& line : d.resourcesLines) {
    ASSERT_EQ(line.resources.size(), 40u);
    for (const auto& cell : line.resources) {
      EXPECT_TRUE(cell.active);
      EXPECT_EQ(cell.type, 0);
      EXPECT_EQ(cell.level, 0);
      EXPECT_EQ(cell.durability, 0.f);
      EXPECT_EQ(cell.absorbedDamage, 0.f);
      EXPECT_EQ(cell.partsDropped + cell.partsToDrop + cell.currentStage, 0);
    }
  }
}

TEST(GameData, LinesFollowTheGridColumnsAndEntriesItsRows) {
  GameData d(3, 7);
  // Unequal sizes show which index comes first: 3 columns give 3 lines, and 7 rows give 7 entries
  // in a line, so a cell is resourcesLines[column].resources[row].
  ASSERT_EQ(d.resourcesLines.size(), 3u);
  EXPECT_EQ(d.resourcesLines[2].resources.size(), 7u);
}

TEST(GameData, ResetLevelStartsTheLevelAgainKeepingGoldAndWhatInitDoesNotTouch) {
  GameData d(4, 4);
  // These values differ from those of a new record, so a field that is reset can be told from one
  // that is kept.
  d.gold = 12.f;
  d.money = 50.f;
  d.expands = 3;
  d.isTutorialCompleted = true;
  d.maxSpeed = 11.f;
  d.wagonsLevels = {4, 4};
  d.road = game::RoadSize({9, 9}, {9, 9});
  d.sides[0].parts.push_back({});
  d.inventoryParts.push_back({});
  d.resourcesLines[1].resources[2].active = false;

  d.ResetLevel(4, 4);
  EXPECT_EQ(d.gold, 12.f);
  EXPECT_EQ(d.money, 50.f);  // Init does not touch these
  EXPECT_EQ(d.expands, 3);
  EXPECT_TRUE(d.isTutorialCompleted);
  // Back to the new record's 7, while the fields checked above keep what was set.
  EXPECT_EQ(d.maxSpeed, 7.f);
  EXPECT_EQ(d.wagonsLevels, (std::vector<int>{1}));
  EXPECT_EQ(d.road.width, glm::ivec2(5, 5));
  EXPECT_TRUE(d.sides[0].parts.empty());
  EXPECT_TRUE(d.inventoryParts.empty());
  EXPECT_TRUE(d.resourcesLines[1].resources[2].active);
}

TEST(SerializableDictionary, ListsRoundTripThePairs) {
  game::SerializableDictionary<std::string, int> a;
  a.dictionary = {{"b", 2}, {"a", 1}, {"c", 3}};
  a.OnBeforeSerialize();
  // The pairs went in as b, a, c; the map sorts by key, so the lists come out as a, b, c with the
  // values in step.
  EXPECT_EQ(a.keys, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(a.values, (std::vector<int>{1, 2, 3}));

  game::SerializableDictionary<std::string, int> b;
  // An entry already present must be gone afterwards: the lists replace the content and are not
  // merged into it.
  b.dictionary = {{"stale", 9}};
  b.keys = a.keys;
  b.values = a.values;
  b.OnAfterDeserialize();
  EXPECT_EQ(b.dictionary, a.dictionary);
}

TEST(SerializableDictionary, ListsOfDifferentLengthsAreReportedAndTheSharedPairsKept) {
  engine::LogCapture log;
  game::SerializableDictionary<int, float> d;
  d.keys = {1, 2, 3};
  d.values = {0.5f, 1.5f};
  d.OnAfterDeserialize();
  EXPECT_EQ(log.errors(), std::vector<std::string>{
                              "Tried to deserialize a SerializableDictionary, but the amount of keys (3) does not "
                              "match the number of values (2) which indicates that something went wrong"});
  // Pairs are matched by position up to the shorter list, so with 3 keys and 2 values key 3 is
  // dropped and the first two remain usable.
  EXPECT_EQ(d.dictionary, (std::map<int, float>{{1, 0.5f}, {2, 1.5f}}));
}

}  // namespace
