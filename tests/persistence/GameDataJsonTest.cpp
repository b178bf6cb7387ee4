/*
 * Checks the JSON text that GameDataJson::Write makes from a GameData record and what
 * GameDataJson::Read makes of such text. Most tests build a record with FullRecord, write it, and
 * then either parse the text with nlohmann::json on its own or hand it to Read with a SaveShape of
 * the same grid size. Read answers through three fields, data, error and otherVersion, so a failed
 * load can print its reason. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "SampleRecords.h"
#include "game/persistence/GameDataJson.h"

namespace {

using game::GameData;
using game::GameDataJson;

// Only the grid size is set here; a test that depends on the version sets saveVersion itself.
game::SaveShape Shape(int width, int height) {
  game::SaveShape shape;
  shape.gridWidth = width;
  shape.gridHeight = height;
  return shape;
}

// Needs ordered_json, which keeps members in the order of the text. Plain nlohmann::json sorts
// them by name, and the order under test would be lost.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The key lists are compared whole, so a missing, extra or moved member fails. A member added to
// the record must be added here at its place too.
TEST(GameDataJson, MembersAppearInTheRecordsOrderAtEveryLevel) {
  auto text = GameDataJson::Write(FullRecord(2, 2));
  ASSERT_TRUE(text);
  auto doc = nlohmann::ordered_json::parse(*text);
  EXPECT_EQ(Keys(doc), (std::vector<std::string>{"_saveVersion", "restartLevel", "expands", "level",
                                                  "isTutorialCompleted", "money", "gold", "maxSpeed", "levelPlayTime",
                                                  "levelCoinsEarned", "cameraData",
                                                  "upgradesLevels", "wagonsLevels", "playerPercentOnRoad", "road",
                                                  "sides", "inventoryParts", "resourcesLines", "stations",
                                                  "layout"}));
  EXPECT_EQ(Keys(doc["stations"][0]), (std::vector<std::string>{"kind", "purchases", "costLeft"}));
  EXPECT_EQ(Keys(doc["cameraData"]), (std::vector<std::string>{"offset", "smoothTime"}));
  EXPECT_EQ(Keys(doc["cameraData"]["offset"]), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(Keys(doc["road"]), (std::vector<std::string>{"width", "height"}));
  // Objects of ordered_json compare as sequences, so this pins x before y as well as the numbers.
  EXPECT_EQ(doc["road"]["width"], nlohmann::ordered_json::parse(R"({"x": 6, "y": 7})"));
  EXPECT_EQ(Keys(doc["sides"][1]), (std::vector<std::string>{"parts"}));
  EXPECT_EQ(Keys(doc["sides"][1]["parts"][0]), (std::vector<std::string>{"position", "type", "levelType", "price"}));
  EXPECT_EQ(doc["sides"][1]["parts"][0]["type"], 3);  // Ore, as its number
  EXPECT_EQ(Keys(doc["inventoryParts"][0]), (std::vector<std::string>{"type", "levelType", "price"}));
  EXPECT_EQ(Keys(doc["resourcesLines"][0]), (std::vector<std::string>{"resources"}));
  EXPECT_EQ(Keys(doc["resourcesLines"][0]["resources"][0]),
            (std::vector<std::string>{"active", "type", "level", "durability", "absorbedDamage", "partsDropped",
                                      "partsToDrop", "currentStage"}));
}

// One member a line, and one entry a line in lists of records: a column of veins is one line.
TEST(GameDataJson, TextHasOneMemberALineIsUtf8WithoutAByteOrderMarkAndFloatsAreShort) {
  auto text = GameDataJson::Write(FullRecord(2, 2));
  ASSERT_TRUE(text);
  // With the brace as the very first character, no byte order mark can stand before it.
  EXPECT_EQ(text->substr(0, 4), "{\n  ");
  // The two spaces after the line break pin a top-level member, and the comma with the line break
  // after it shows that nothing else shares the line.
  EXPECT_NE(text->find("\n  \"gold\": 0.1,\n"), std::string::npos);  // not 0.10000000149011612
  EXPECT_NE(text->find("\n  \"maxSpeed\": 9.25,\n"), std::string::npos);
  EXPECT_NE(text->find("\n  \"resourcesLines\": [\n    {\"resources\":[{"), std::string::npos);
  const auto lines = std::count(text->begin(), text->end(), '\n');
  EXPECT_LT(lines, 60);  // about one line a member and a line a column, side and lying part
  EXPECT_EQ(nlohmann::json::parse(*text)["resourcesLines"].size(), 2u);
}

// Equal bytes alone would miss a member that Write leaves out both times, so single values are
// compared with the original as well. The 3 by 5 grid would expose a swapped width and height,
// which 40 by 40 cannot.
TEST(GameDataJson, SaveLoadSaveGivesTheSameBytesAndTheSameValues) {
  for (auto [width, height] : {std::pair{40, 40}, std::pair{3, 5}}) {
    GameData original = FullRecord(width, height);
    auto first = GameDataJson::Write(original);
    ASSERT_TRUE(first);
    auto read = GameDataJson::Read(*first, Shape(width, height));
    ASSERT_TRUE(read.data) << read.error;
    auto second = GameDataJson::Write(*read.data);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second);

    const GameData& d = *read.data;
    EXPECT_EQ(d.gold, original.gold);
    EXPECT_EQ(d.inventoryParts[1].price, original.inventoryParts[1].price);
    EXPECT_EQ(d.playerPercentOnRoad, original.playerPercentOnRoad);
    EXPECT_EQ(d.road.height, original.road.height);
    EXPECT_EQ(d.sides[3].parts[0].type, game::ResourceType::SpecialGold);
    // Exact equality is intended: the short text 0.1 must parse back to the very same float.
    EXPECT_EQ(d.sides[3].parts[0].position.y, 0.1f);
    // In the 3 by 5 grid this is the last cell of the last column.
    EXPECT_EQ(d.resourcesLines[2].resources[4].durability, original.resourcesLines[2].resources[4].durability);
    EXPECT_EQ(d.resourcesLines[2].resources[0].active, original.resourcesLines[2].resources[0].active);
    ASSERT_EQ(d.stations.size(), 2u);
    EXPECT_EQ(d.stations[1].kind, "speed");
    EXPECT_EQ(d.stations[1].purchases, 3);
    EXPECT_EQ(d.stations[1].costLeft, 112);
    EXPECT_EQ(d.layout, original.layout);
  }
}

TEST(GameDataJson, ARoadSideWithoutPartsIsAnEmptyArrayBothWays) {
  GameData d(1, 1);
  auto text = GameDataJson::Write(d);
  ASSERT_TRUE(text);
  auto doc = nlohmann::json::parse(*text);
  // A null or a missing member would not compare equal to an empty array.
  EXPECT_EQ(doc["sides"][0]["parts"], nlohmann::json::array());
  EXPECT_EQ(doc["inventoryParts"], nlohmann::json::array());
  auto read = GameDataJson::Read(*text, Shape(1, 1));
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_TRUE(read.data->sides[0].parts.empty());
}

// NaN and infinity have no JSON form; a record holding one must fail to save, not write null and
// replace a good save with one that can never load.
TEST(GameDataJson, ARecordWithANumberJsonCannotHoldIsNotWritten) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(GameData&);
    std::string error;
  };
  // The expected path joins member names with dots and carries no indexes: column 0, cell 0 is
  // reported as resourcesLines.resources.durability.
  const Case cases[] = {
      {"money NaN", [](GameData& d) { d.money = std::nanf(""); }, "\"money\" is not a finite number"},
      {"infinite percent", [](GameData& d) { d.playerPercentOnRoad = HUGE_VAL; },
       "\"playerPercentOnRoad\" is not a finite number"},
      {"cell", [](GameData& d) { d.resourcesLines[0].resources[0].durability = -INFINITY; },
       "\"resourcesLines.resources.durability\" is not a finite number"},
  };
  for (const auto& c : cases) {
    // A fresh record for each case, so that one spoiled number cannot cause the next case's error.
    GameData d(2, 2);
    c.spoil(d);
    std::string error;
    EXPECT_FALSE(GameDataJson::Write(d, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(GameDataJson, AnotherVersionIsReportedAsSuchEvenWhenTheRestWouldNotFit) {
  game::SaveShape shape = Shape(2, 2);
  shape.saveVersion = "0.211";
  // The 5 stands where a list of columns belongs, so the version has to be judged before the rest
  // is checked. Another version is not an error: data is still set and error stays empty.
  auto read = GameDataJson::Read(R"({"_saveVersion": "0.210", "resourcesLines": 5})", shape);
  EXPECT_TRUE(read.otherVersion);
  ASSERT_TRUE(read.data);
  EXPECT_EQ(read.data->_saveVersion, "0.210");
  EXPECT_EQ(read.error, "");

  // The counterpart: this relies on FullRecord carrying version 0.211, the one the shape asks for.
  GameData d = FullRecord(2, 2);
  auto same = GameDataJson::Read(*GameDataJson::Write(d), shape);
  EXPECT_FALSE(same.otherVersion);
  EXPECT_TRUE(same.data) << same.error;
}

TEST(GameDataJson, MembersNoComponentNeedsMayBeMissing) {
  // Plain json sorts its members, so the dumped text is also in another order than Write's, and
  // Read has to accept that.
  auto doc = nlohmann::json::parse(*GameDataJson::Write(FullRecord(2, 2)));
  doc.erase("level");
  doc.erase("cameraData");
  doc["resourcesLines"][0]["resources"][1].erase("currentStage");
  // Saves written before the stations and the layout were kept have neither: they load as before.
  doc.erase("stations");
  doc.erase("layout");
  auto read = GameDataJson::Read(doc.dump(), Shape(2, 2));
  ASSERT_TRUE(read.data) << read.error;
  // Absent members take their defaults: level 1, smooth time 0, no stations and an empty layout.
  EXPECT_EQ(read.data->level, 1);
  EXPECT_EQ(read.data->cameraData.smoothTime, 0.f);
  EXPECT_TRUE(read.data->stations.empty());
  EXPECT_EQ(read.data->layout, "");
}

}  // namespace
