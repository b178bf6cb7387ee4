#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/app/AtomicFile.h"
#include "platform/app/Preferences.h"
#include "platform/core/Log.h"

namespace {

using engine::AtomicFile;
using engine::LogCapture;
using engine::Preferences;
using Names = std::vector<std::string>;

TEST(Preferences, ValuesSurviveARestart) {
  TempFolder folder;
  auto file = folder / Preferences::kFileName;
  {
    Preferences prefs(file);
    prefs.SetInt("LevelSave", 7);
    prefs.SetInt("Negative", -2147483647 - 1);
    prefs.SetFloat("ResourcesStartHp", 12.5f);
    prefs.SetFloat("Third", 1.f / 3.f);
    prefs.SetString("Name", "等级 \"quoted\"\n");
    prefs.SetInt("Gone", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.DeleteKey("Gone");
    ASSERT_TRUE(prefs.Save());
  }
  LogCapture log;
  Preferences again(file);
  EXPECT_EQ(again.GetInt("LevelSave", 1), 7);
  EXPECT_EQ(again.GetInt("Negative"), -2147483647 - 1);
  EXPECT_EQ(again.GetFloat("ResourcesStartHp"), 12.5f);
  EXPECT_EQ(again.GetFloat("Third"), 1.f / 3.f);
  EXPECT_EQ(again.GetString("Name"), "等级 \"quoted\"\n");
  EXPECT_FALSE(again.HasKey("Gone"));
  EXPECT_EQ(again.GetInt("Gone", 5), 5);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(folder.Names(), Names{"prefs.json"});
}

TEST(Preferences, GettersFallBackOnMissingKeysAndOtherTypes) {
  TempFolder folder;
  Preferences prefs(folder / Preferences::kFileName);
  prefs.SetString("Text", "12");
  prefs.SetInt("Whole", 3);
  prefs.SetFloat("Real", 2.5f);
  EXPECT_EQ(prefs.GetInt("Missing", 9), 9);
  EXPECT_EQ(prefs.GetInt("Text", 9), 9);
  EXPECT_EQ(prefs.GetInt("Real", 9), 9);
  EXPECT_EQ(prefs.GetString("Whole", "none"), "none");
  EXPECT_EQ(prefs.GetFloat("Whole"), 3.f);  // a whole number reads as a number
  EXPECT_EQ(prefs.GetFloat("Text", -1.f), -1.f);
  prefs.SetInt("Text", 4);  // a key changes type when set again
  EXPECT_EQ(prefs.GetInt("Text"), 4);
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("Whole"));
}

TEST(Preferences, NothingIsWrittenUntilSomethingChanges) {
  TempFolder folder;
  Preferences prefs(folder / Preferences::kFileName);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(folder.Names(), Names{});
}

struct CorruptCase {
  std::string content;
  std::string problem;
};

TEST(Preferences, UnreadableFileIsSetAsideAndNeverOverwritten) {
  const CorruptCase cases[] = {
      {"", "not valid JSON at byte 1"},
      {"{\"version\": 1, \"values\": {\"LevelSave\": 3", "not valid JSON at byte 41"},
      {"[1, 2]", "not a JSON object"},
      {"{\"values\": {}}", "no whole-number \"version\""},
      {"{\"version\": \"1\", \"values\": {}}", "no whole-number \"version\""},
      {"{\"version\": 2, \"values\": {}}", "version 2 (this build reads 1)"},
      {"{\"version\": 1}", "no \"values\" object"},
      {"{\"version\": 1, \"values\": [3]}", "no \"values\" object"},
      {"{\"version\": 1, \"values\": {\"a\": 1, \"b\": [1]}}",
       "entry 'b' is not a whole number, a number or a text"},
      {"{\"version\": 1, \"values\": {\"b\": null}}", "entry 'b' is not a whole number, a number or a text"},
      {"{\"version\": 1, \"values\": {\"b\": true}}", "entry 'b' is not a whole number, a number or a text"},
      {"{\"version\": 1, \"values\": {\"big\": 2147483648}}", "entry 'big' is too large for a whole number"},
      {"{\"version\": 1, \"values\": {\"big\": -2147483649}}", "entry 'big' is too large for a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    TempFolder folder;
    auto file = folder / Preferences::kFileName;
    std::ofstream(file) << c.content;

    LogCapture log;
    Preferences prefs(file);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], file.string() + ": " + c.problem +
                                   "; kept it as prefs.json.corrupt-1 and started with no preferences");
    EXPECT_FALSE(prefs.HasKey("a") || prefs.HasKey("LevelSave"));
    EXPECT_EQ(folder.Names(), Names{"prefs.json.corrupt-1"});
    EXPECT_TRUE(prefs.Save());  // nothing changed: the set-aside file is all there is
    EXPECT_EQ(folder.Names(), Names{"prefs.json.corrupt-1"});

    prefs.SetInt("LevelSave", 2);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(AtomicFile::ReadAll(folder / "prefs.json.corrupt-1", 1 << 20), c.content);
    EXPECT_EQ(Preferences(file).GetInt("LevelSave"), 2);
  }
}

TEST(Preferences, EachBrokenFileGetsItsOwnCopy) {
  TempFolder folder;
  auto file = folder / Preferences::kFileName;
  LogCapture log;
  std::ofstream(file) << "first broken";
  { Preferences prefs(file); }
  std::ofstream(file) << "second broken";
  Preferences prefs(file);
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(folder.Names(), (Names{"prefs.json.corrupt-1", "prefs.json.corrupt-2"}));
  EXPECT_EQ(AtomicFile::ReadAll(folder / "prefs.json.corrupt-1", 1 << 20), "first broken");
  EXPECT_EQ(AtomicFile::ReadAll(folder / "prefs.json.corrupt-2", 1 << 20), "second broken");
}

TEST(Preferences, FailedSaveIsReportedAndRetriedLater) {
  TempFolder folder;
  auto data = folder / "data";
  std::filesystem::create_directory(data);
  Preferences prefs(data / Preferences::kFileName);
  prefs.SetInt("LevelSave", 4);
  std::filesystem::remove(data);  // the folder went away under the game

  LogCapture log;
  EXPECT_FALSE(prefs.Save());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0].rfind("preferences not saved: " + (data / "prefs.json").string() + ": ", 0), 0u)
      << log.errors()[0];

  std::filesystem::create_directory(data);
  EXPECT_TRUE(prefs.Save());  // still has the change to write
  EXPECT_EQ(Preferences(data / Preferences::kFileName).GetInt("LevelSave"), 4);
}

}  // namespace
