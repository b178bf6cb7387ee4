#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sys/stat.h>

#include <fstream>
#include <limits>
#include <vector>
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
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    prefs.SetInt("Negative", -2147483647 - 1);
    prefs.SetFloat("ResourcesStartHp", 12.5f);
    // A third has no exact decimal or binary form, so the exact comparison after reloading holds
    // only if the file keeps enough digits to give back the same float.
    prefs.SetFloat("Third", 1.f / 3.f);
    prefs.SetString("Name", "等级 \"quoted\"\n");
    // This key is saved once before it is deleted, so the second save has to drop an entry that is
    // already on disk, not just one that was never written.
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
  // The one name left shows that neither save leaves a helper file behind and that a good load
  // sets nothing aside.
  EXPECT_EQ(folder.Names(), Names{"prefs.json"});
}

TEST(Preferences, GettersFallBackOnMissingKeysAndOtherTypes) {
  TempFolder folder;
  const std::string file = (folder / Preferences::kFileName).string();
  Preferences prefs(folder / Preferences::kFileName);
  prefs.SetString("Text", "12");
  prefs.SetInt("Whole", 3);
  prefs.SetFloat("Real", 2.5f);
  LogCapture log;
  EXPECT_EQ(prefs.GetInt("Missing", 9), 9);
  EXPECT_EQ(prefs.GetFloat("Whole"), 3.f);  // a whole number reads as a number
  EXPECT_EQ(log.errors(), Names{});
  // Another kind is a broken entry: named, dropped, the fallback given.
  EXPECT_EQ(prefs.GetInt("Text", 9), 9);
  EXPECT_EQ(prefs.GetInt("Real", 9), 9);
  EXPECT_EQ(prefs.GetString("Whole", "none"), "none");
  EXPECT_EQ(log.errors(), (Names{file + ": entry 'Text' is the text \"12\", not a whole number; skipped it",
                                 file + ": entry 'Real' is 2.5, not a whole number; skipped it",
                                 file + ": entry 'Whole' is 3, not a text; skipped it"}));
  EXPECT_FALSE(prefs.HasKey("Text") || prefs.HasKey("Real") || prefs.HasKey("Whole"));
  prefs.SetInt("Text", 4);  // a key changes type when set again
  EXPECT_EQ(prefs.GetInt("Text"), 4);
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("Text"));
}

// An entry of the wrong kind for its reader, or out of the reader's range, is set aside as every
// other broken entry is: one line naming it, the file as it was kept as a copy, the entry dropped
// so that the next save writes the file clean; never a silent fallback.
TEST(Preferences, AnEntryOfTheWrongKindOrRangeIsSetAsideLikeABrokenOne) {
  struct Case {
    std::string value;
    int (*read)(const Preferences&);
    std::string problem;
  };
  auto plain = [](const Preferences& p) { return p.GetInt("LevelSave", -7); };
  auto ranged = [](const Preferences& p) { return p.GetCheckedInt("LevelSave", -7, 0, 1000000); };
  const Case cases[] = {
      {"3.5", plain, "is 3.5, not a whole number"},
      {"\"3\"", plain, "is the text \"3\", not a whole number"},
      {"1e23", plain, "is 1e+23, not a whole number"},
      {"100000000000000000000000", ranged, "is 1e+23, not a whole number"},
      {"-1", ranged, "is -1, outside 0 to 1000000"},
      {"2000000", ranged, "is 2000000, outside 0 to 1000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TempFolder folder;
    auto file = folder / Preferences::kFileName;
    const std::string text = R"({"version": 1, "values": {"Language": "zh", "LevelSave": )" + c.value + "}}";
    std::ofstream(file) << text;
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(log.errors(), Names{});  // the file itself is fine
    EXPECT_EQ(c.read(prefs), -7);
    EXPECT_EQ(log.errors(), Names{file.string() + ": entry 'LevelSave' " + c.problem +
                                  "; skipped it, and kept the file as it was as prefs.json.corrupt-1"});
    EXPECT_EQ(c.read(prefs), -7);  // once
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(AtomicFile::ReadAll(folder / "prefs.json.corrupt-1", 1 << 20), text);
    ASSERT_TRUE(prefs.Save());
    log.Clear();
    Preferences again(file);
    EXPECT_FALSE(again.HasKey("LevelSave"));
    EXPECT_EQ(again.GetString("Language"), "zh");
    EXPECT_EQ(log.errors(), Names{});
  }
}

// Save with no change counts as a success, yet it must not create a file, so an untouched start
// leaves the folder empty.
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
      {"{\"version\": 1, \"values\": {\"LevelSave\": 3, \"Money\": 1e400}}", "a number in it is too large to read"},
      // Nothing may follow the object: the parser takes a NUL for the end of the text.
      {std::string("{\"version\": 1, \"values\": {}}\0{junk}", 35), "not valid JSON: a NUL byte at byte 28"},
      {"{\"version\": 1, \"values\": {}} {junk}", "not valid JSON at byte 30"},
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

struct BadEntryCase {
  std::string values;            // the "values" object of the file
  std::vector<std::string> bad;  // the error lines, after "<file>: "
};

// One bad entry costs that entry only: the good ones load, each bad one is named with its key, and
// the file as it was is copied aside before any save can drop the bad entries from it.
TEST(Preferences, BadEntriesAreSkippedAndTheGoodOnesKept) {
  const std::string kept = "; skipped it, and kept the file as it was as prefs.json.corrupt-1";
  // Each bad 'b' sits between a good 'a' and a good 'c', so a loader that stops at the first bad
  // entry would lose 'c'. 2147483648 and -2147483649 are each one step outside the int range;
  // 1e300 and -3.5e38 fit a double but lie past the largest float, about 3.4e38. The last case has
  // two bad entries and expects a line for each, with the escape character in the key printed as
  // \x1b rather than raw.
  const BadEntryCase cases[] = {
      {"{\"a\": 1, \"b\": [1], \"c\": \"x\"}", {"entry 'b' is not a whole number, a number or a text" + kept}},
      {"{\"a\": 1, \"b\": null, \"c\": \"x\"}", {"entry 'b' is not a whole number, a number or a text" + kept}},
      {"{\"a\": 1, \"b\": true, \"c\": \"x\"}", {"entry 'b' is not a whole number, a number or a text" + kept}},
      {"{\"a\": 1, \"b\": 2147483648, \"c\": \"x\"}", {"entry 'b' is too large for a whole number" + kept}},
      {"{\"a\": 1, \"b\": -2147483649, \"c\": \"x\"}", {"entry 'b' is too large for a whole number" + kept}},
      {"{\"a\": 1, \"b\": 1e300, \"c\": \"x\"}", {"entry 'b' is too large for a number" + kept}},
      {"{\"a\": 1, \"b\": -3.5e38, \"c\": \"x\"}", {"entry 'b' is too large for a number" + kept}},
      {"{\"a\": 1, \"b\": {}, \"c\": \"x\", \"d\\u001b[2J\": false}",
       {"entry 'b' is not a whole number, a number or a text" + kept,
        "entry 'd\\x1b[2J' is not a whole number, a number or a text" + kept}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values);
    TempFolder folder;
    auto file = folder / Preferences::kFileName;
    const std::string content = "{\"version\": 1, \"values\": " + c.values + "}";
    std::ofstream(file) << content;

    LogCapture log;
    Preferences prefs(file);
    std::vector<std::string> expected;
    for (const auto& line : c.bad) expected.push_back(file.string() + ": " + line);
    EXPECT_EQ(log.errors(), expected);
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_EQ(prefs.GetString("c"), "x");
    EXPECT_FALSE(prefs.HasKey("b"));
    // Unlike a file that cannot be read at all, this one stays in place and the corrupt name holds
    // a copy of it.
    EXPECT_EQ(folder.Names(), (Names{"prefs.json", "prefs.json.corrupt-1"}));
    EXPECT_EQ(AtomicFile::ReadAll(folder / "prefs.json.corrupt-1", 1 << 20), content);

    prefs.SetInt("LevelSave", 2);
    ASSERT_TRUE(prefs.Save());
    // The capture still holds the lines of the first load; without clearing them the check after
    // the second load would fail.
    log.Clear();
    Preferences again(file);
    EXPECT_TRUE(log.errors().empty());  // the saved file holds only good entries
    EXPECT_EQ(again.GetInt("a"), 1);
    EXPECT_EQ(again.GetInt("LevelSave"), 2);
    EXPECT_EQ(AtomicFile::ReadAll(folder / "prefs.json.corrupt-1", 1 << 20), content);
  }
}

// A value that JSON cannot hold is refused where it is set; the file never gets a null for it.
TEST(Preferences, NonFiniteNumbersAreRefusedWhenSet) {
  const float cases[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (float value : cases) {
    SCOPED_TRACE(value);
    TempFolder folder;
    auto file = folder / Preferences::kFileName;
    Preferences prefs(file);
    prefs.SetFloat("ResourcesStartHp", 12.5f);
    LogCapture log;
    // The first call hits a key that already has a value and the second a new key: a refusal keeps
    // the old 12.5 in one case and creates no entry in the other. The two log lines differ in the
    // same way.
    EXPECT_FALSE(prefs.SetFloat("ResourcesStartHp", value));
    EXPECT_FALSE(prefs.SetFloat("Fresh", value));
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(log.errors()[0], fmt::format("preferences: 'ResourcesStartHp' cannot be {}; kept 12.5", value));
    EXPECT_EQ(log.errors()[1], fmt::format("preferences: 'Fresh' cannot be {}; left it unset", value));
    EXPECT_EQ(prefs.GetFloat("ResourcesStartHp"), 12.5f);
    EXPECT_FALSE(prefs.HasKey("Fresh"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(AtomicFile::ReadAll(file, 1 << 20)->find("null"), std::string::npos);
    log.Clear();
    EXPECT_EQ(Preferences(file).GetFloat("ResourcesStartHp"), 12.5f);
    EXPECT_TRUE(log.errors().empty());
  }
}

// The number at the end of the corrupt name moves on to the next free one, so a second broken file
// does not replace the copy of the first. The inner block ends the first object before the file is
// broken again.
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

// prefs.json as a FIFO or a link to /dev/zero: refused at once (a FIFO would block the start, and
// /dev/zero would be read without end), set aside, and the game starts with no preferences.
TEST(Preferences, FileThatIsNotARegularFileIsSetAsideWithoutReadingIt) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "fifo" : "/dev/zero");
    TempFolder folder;
    auto file = folder / Preferences::kFileName;
    // Both kinds open under the usual name, so the loader has to look at the type of the file
    // before it reads. With the link, it is the link that gets the corrupt name, and the save
    // below then creates a regular file in its place.
    if (fifo)
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else
      std::filesystem::create_symlink("/dev/zero", file);
    LogCapture log;
    Preferences prefs(file);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], file.string() +
                                   ": cannot read it: it is not a regular file; kept it as prefs.json.corrupt-1 "
                                   "and started with no preferences");
    prefs.SetInt("LevelSave", 3);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(folder.Names(), (Names{"prefs.json", "prefs.json.corrupt-1"}));
    EXPECT_EQ(Preferences(file).GetInt("LevelSave"), 3);
  }
}

TEST(Preferences, FailedSaveIsReportedAndRetriedLater) {
  TempFolder folder;
  auto data = folder / "data";
  std::filesystem::create_directory(data);
  Preferences prefs(data / Preferences::kFileName);
  prefs.SetInt("LevelSave", 4);
  // remove takes away only an empty folder, which works here because nothing has been saved into
  // it yet.
  std::filesystem::remove(data);  // the folder went away under the game

  LogCapture log;
  EXPECT_FALSE(prefs.Save());
  ASSERT_EQ(log.errors().size(), 1u);
  // rfind with position 0 tests for a prefix: the text must start with this. The rest of the line
  // is the reason for the failure, which is left unchecked.
  EXPECT_EQ(log.errors()[0].rfind("preferences not saved: " + (data / "prefs.json").string() + ": ", 0), 0u)
      << log.errors()[0];

  std::filesystem::create_directory(data);
  // No setter runs between the two saves, so this writes the file only if the failed save left the
  // change marked as unsaved.
  EXPECT_TRUE(prefs.Save());  // still has the change to write
  EXPECT_EQ(Preferences(data / Preferences::kFileName).GetInt("LevelSave"), 4);
}

}  // namespace
