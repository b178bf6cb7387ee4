/*
 * Checks how a save record gets to disk and back, in temporary folders. Helpers make the text of a
 * good save and change one member of it; a handler then loads or saves, and the tests compare its
 * result, the logged lines and the names and bytes of the files left. Around the save "data" stand
 * its companions: "data.bak" is the last save that read back, "data.corrupt" a refused one, and
 * "data.v" with a version a save of that version. The limits set in Shape() reappear as numbers in
 * the expected messages, so the two change together.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "SampleRecords.h"
#include "app/TempFolder.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/SaveSettings.h"
#include "platform/app/AtomicFile.h"
#include "platform/app/BackgroundWriter.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using game::FileDataHandler;
using game::GameData;
using Names = std::vector<std::string>;

// Has to match the version in the sample record: a load of another version logs that it kept the
// file, and the first test expects an empty log.
constexpr const char* kVersion = "0.211";

// A 2 x 3 grid with the content's ranges of a small scene: the sample record lies inside all of them.
game::SaveShape Shape() {
  // These limits are what the broken-file cases step just past: width 4 is under the minimum 5,
  // height 11 over the maximum 10, speed 21 over 20.
  game::SaveShape shape;
  shape.gridWidth = 2;
  shape.gridHeight = 3;
  shape.saveVersion = kVersion;
  shape.minWidth = shape.minHeight = {5, 5};
  shape.maxWidthExtent = shape.maxHeightExtent = 10;
  shape.maxSpeed = 20.f;
  // One highest level per upgrade button, by index. Level 12 at index 2 is therefore refused as
  // outside 1 to 11, and level 101 at index 1 as outside 1 to 100.
  shape.maxUpgradeLevels = {100, 100, 11, 11};
  shape.maxPartLevel = 3;
  // The outer index is the vein level (0 to 3), the inner one the template (0 to 4), and the
  // number the most durability that template may have. Level 4, template 5 and durability 20.5 are
  // thus each the nearest miss.
  shape.maxDurability.assign(4, std::vector<float>(5, 20.f));  // 4 vein levels of 5 templates
  return shape;
}

// Makes a new handler on the given folder at each call, so a test can open the same files with
// other settings.
FileDataHandler Handler(const TempFolder& folder, bool scramble = false) {
  return FileDataHandler(folder.path().string(), "data", scramble, Shape());
}

std::string Read(const fs::path& path) {
  return engine::AtomicFile::ReadAll(path, engine::AtomicFile::kSaveLimit).value_or("<none>");
}
// Binary mode keeps the bytes as given; the cases count offsets and hold NUL bytes. An existing
// file is replaced.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// With an empty fault this is just the part up to the reason, which tests use as a prefix when the
// reason is not pinned.
std::string LoadError(const fs::path& path, const std::string& fault) {
  return "Error occurred when trying to load data from file: " + path.string() + "\n" + fault;
}

// The default 1234.5 has an exact float value, so it is written as the text "1234.5" that some
// cases search for and replace.
std::string GoodText(float money = 1234.5f) {
  GameData d = FullRecord(2, 3);
  d.money = money;
  return *game::GameDataJson::Write(d);
}

// A good save with one member replaced, as text.
std::string With(const std::string& pointer, const nlohmann::json& value) {
  // Indexing by a JSON pointer also creates what is not there: "/sides/4" on the four sides
  // appends a fifth, which is how the "five sides" case is made.
  auto doc = nlohmann::json::parse(GoodText());
  doc[nlohmann::json::json_pointer(pointer)] = value;
  return doc.dump(4);
}
// A record of a level in play: only its vein lines must fit the grid and the level's veins (a won
// level's are never applied, so they need not).
std::string InPlay(const std::string& text) {
  auto doc = nlohmann::json::parse(text);
  doc["restartLevel"] = false;
  return doc.dump(4);
}
std::string Without(const std::string& pointer) {
  auto doc = nlohmann::json::parse(GoodText());
  auto at = nlohmann::json::json_pointer(pointer);
  // Must be a reference, as the erase has to reach into doc. The member is removed through its
  // parent because JSON erases by key or by index from the container.
  auto& parent = doc[at.parent_pointer()];
  // The last part of a pointer is text. For an array it has to become an index, and the entries
  // after it move down: erasing "/resourcesLines/0/resources/2" leaves two cells of three.
  if (parent.is_array())
    parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
  else
    parent.erase(at.back());
  return doc.dump(4);
}
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Changes the first match only. If there is none, the expectation names the text looked for, and
  // replace then throws std::out_of_range, so a case cannot go on unchanged.
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(FileDataHandler, SavesAndLoadsTheRecordAndKeepsACopyOfWhatLoaded) {
  TempFolder folder;
  auto handler = Handler(folder);
  engine::LogCapture log;
  EXPECT_FALSE(handler.Load());  // no file: a new game, silently
  EXPECT_EQ(log.lines(), Names{});

  GameData d = FullRecord(2, 3);
  ASSERT_TRUE(handler.Save(d));
  // The backup is there before any load: Save reads its own file back and copies it when that
  // succeeds.
  EXPECT_EQ(folder.Names(), (Names{"data", "data.bak"}));
  auto loaded = handler.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->money, d.money);
  EXPECT_EQ(Read(folder / "data.bak"), Read(folder / "data"));
  // A plain save is the serialised record byte for byte, with nothing added around it.
  EXPECT_EQ(Read(folder / "data"), GoodText());
  EXPECT_EQ(log.lines(), Names{});
}

// The backup follows the saves: each save that reads back whole replaces it, one that does not
// leaves it as the last good save, and the save counts as failed.
TEST(FileDataHandler, TheBackupIsTheLastSaveThatReadsBack) {
  TempFolder folder;
  auto handler = Handler(folder);
  // After each round the backup holds that round's money, not the one before: it is a copy of the
  // newest good save.
  for (float money : {10.f, 20.f}) {
    GameData d = FullRecord(2, 3);
    d.money = money;
    ASSERT_TRUE(handler.Save(d));
    EXPECT_EQ(Read(folder / "data.bak"), GoodText(money));
  }
  GameData bad = FullRecord(2, 3);
  // A negative amount is a finite number, so it can be written. Reading it back is what refuses
  // it, so "data" now holds the bad record while the backup still has 20.
  bad.money = -5.f;  // written, but no load would take it
  engine::LogCapture log;
  EXPECT_FALSE(handler.Save(bad));
  const std::string path = (folder / "data").string();
  EXPECT_EQ(log.errors(), Names{"Error occurred when trying to save data to file: " + path +
                                "\nit does not read back: \"money\" is -5, below 0"});
  EXPECT_EQ(Read(folder / "data.bak"), GoodText(20.f));
  log.Clear();
  // The bad save is still in place as "data", so this load meets it first and reaches the 20 only
  // through the backup.
  auto loaded = handler.Load();  // the broken one is set aside, the backup continues
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->money, 20.f);
}

// Two levels are missing here, "a" and "a/b", so a single folder creation would not be enough.
TEST(FileDataHandler, SavesIntoAMissingFolderByCreatingIt) {
  TempFolder folder;
  FileDataHandler handler((folder / "a/b").string(), "data", false, Shape());
  ASSERT_TRUE(handler.Save(FullRecord(2, 3)));
  EXPECT_TRUE(fs::is_regular_file(folder / "a/b/data"));
}

TEST(FileDataHandler, ScrambleIsItsOwnInverseAndUsesAFourLetterWord) {
  constexpr std::string_view word = game::SaveSettings::kEncryptionCodeWord;
  ASSERT_EQ(word.size(), 4u);
  // Lower-case letters lie below 128, as do the random characters used further down, so the XOR of
  // the two stays below 128 as well.
  for (char c : word) EXPECT_TRUE(c >= 'a' && c <= 'z') << word;
  EXPECT_EQ(FileDataHandler::EncryptDecrypt(""), "");
  // The fixed seed gives the same texts in each run, so a failure can be repeated.
  std::mt19937 random(7);
  // The lengths sit around the four-letter word: shorter, one short, exact, one over where the
  // word starts again, and many repeats.
  for (int length : {1, 3, 4, 5, 1000}) {
    std::string text;
    for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(random() % 128));
    std::string scrambled = FileDataHandler::EncryptDecrypt(text);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(FileDataHandler::EncryptDecrypt(scrambled), text);
  }
  // Pins the operation itself, which the round trip alone would not: the first character is XORed
  // with the word's first letter.
  EXPECT_EQ(FileDataHandler::EncryptDecrypt("{"), std::string(1, static_cast<char>('{' ^ word[0])));
}

TEST(FileDataHandler, AScrambledSaveLoadsScrambledAndIsRefusedPlain) {
  TempFolder folder;
  auto scrambled = Handler(folder, true);
  ASSERT_TRUE(scrambled.Save(FullRecord(2, 3)));
  std::string bytes = Read(folder / "data");
  // The scramble goes over the finished JSON text and keeps its length, so the file can be
  // predicted from the plain save.
  EXPECT_EQ(bytes, FileDataHandler::EncryptDecrypt(GoodText()));
  auto loaded = scrambled.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->expands, 7);

  // Without this the plain handler would turn to the backup after refusing the save, and the test
  // is about the save alone.
  fs::remove(folder / "data.bak");
  engine::LogCapture log;
  auto plain = Handler(folder, false);
  EXPECT_FALSE(plain.Load());
  ASSERT_EQ(log.errors().size(), 1u);
  // Only the start is compared, since the parser's reason depends on what the scrambled bytes
  // happen to look like.
  EXPECT_EQ(log.errors()[0].rfind(LoadError(folder / "data", ""), 0), 0u) << log.errors()[0];
  EXPECT_EQ(Read(folder / "data.corrupt"), bytes);
}

// Every broken file ends the same way: the load error line naming the file and its first fault,
// the file moved aside whole, nothing loaded, and the next save writing a fresh file.
TEST(FileDataHandler, BrokenFilesAreReportedMovedAsideAndNeverLoaded) {
  const std::string good = GoodText();
  // 50u << 20 is 52,428,800 bytes, under the 67,108,864 a save may have. The file is therefore
  // read and refused for the member's type, not for its size.
  const std::string big(50u << 20, 'a');  // a 50 MB member
  // The fault is the exact reason expected. The marker "<parse error>" stands for "some parser
  // error": then only the start of the line is compared, not the parser's wording or position.
  struct Case {
    const char* name;
    std::string bytes;
    std::string fault;
  };
  // Near misses of different layers. 1e400 is too large for a double, so the parser refuses it;
  // 1e39 fits a double but not a float (about 3.4e38), so the member check does. 4294967296 is
  // 2^32, past what 32 bits hold. Texts with a NUL inside are built with their length, as a plain
  // literal would end there; the NUL after a whole record is at byte good.size() because bytes are
  // counted from 0. Vein line cases go through InPlay, since those lines are checked against the
  // grid only for a level in play.
  const Case cases[] = {
      {"empty", "",
       "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', "
       "'{', or a literal"},
      {"first byte only", good.substr(0, 1),
       "parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; "
       "expected string literal"},
      {"cut in half", good.substr(0, good.size() / 2), "<parse error>"},
      {"last byte missing", good.substr(0, good.size() - 1), "<parse error>"},
      {"not an object", "[1, 2]", "it does not hold a JSON object"},
      {"version not text", With("/_saveVersion", 211), "\"_saveVersion\" is not a text"},
      {"money as text", With("/money", "lots"), "\"money\" is not a number"},
      {"flag as number", With("/restartLevel", 1), "\"restartLevel\" is not true or false"},
      {"extent not whole", With("/road/width/x", 1.5), "\"road.width.x\" is not a whole number"},
      {"extent too large", With("/road/height/y", 4294967296.0), "\"road.height.y\" is not a whole number"},
      {"cell flag as text", With("/resourcesLines/1/resources/2/active", "yes"),
       "\"resourcesLines[1].resources[2].active\" is not true or false"},
      {"lines not an array", With("/resourcesLines", "none"), "\"resourcesLines\" is not an array"},
      {"too few lines", InPlay(Without("/resourcesLines/1")), "\"resourcesLines\" has 1 entries, the grid has 2 columns"},
      {"short line", InPlay(Without("/resourcesLines/0/resources/2")),
       "\"resourcesLines[0].resources\" has 2 entries, the grid has 3 rows"},
      {"three upgrades", Without("/upgradesLevels/3"), "\"upgradesLevels\" has 3 entries, not 4"},
      {"upgrade level 0", With("/upgradesLevels/2", 0), "\"upgradesLevels[2]\" is 0, below level 1"},
      {"five sides", With("/sides/4", nlohmann::json{{"parts", nlohmann::json::array()}}),
       "\"sides\" has 5 entries, not 4"},
      {"wagon level 0", With("/wagonsLevels/1", 0), "\"wagonsLevels[1]\" is 0, outside the wagon levels 1 to 100"},
      {"wagon level 101", With("/wagonsLevels/0", 101),
       "\"wagonsLevels[0]\" is 101, outside the wagon levels 1 to 100"},
      {"a million wagons", With("/wagonsLevels", std::vector<int>(1000001, 1)),
       "\"wagonsLevels\" has 1000001 entries, more than the 1000 allowed"},
      {"too many parts", With("/inventoryParts", std::vector<int>(100001, 0)),
       "\"inventoryParts\" has 100001 entries, more than the 100000 allowed"},
      {"part type 7", With("/sides/1/parts/0/type", 7), "\"sides[1].parts[0].type\" is 7, not a resource type (0 to 4)"},
      {"percent past the end", With("/playerPercentOnRoad", 1.5), "\"playerPercentOnRoad\" is 1.5, outside 0 to 1"},
      {"NaN", Replace(good, "\"money\": 1234.5", "\"money\": NaN"), "<parse error>"},
      {"infinite", Replace(good, "\"money\": 1234.5", "\"money\": 1e400"), "number overflow parsing '1e400'"},
      {"past float", Replace(good, "\"maxSpeed\": 9.25", "\"maxSpeed\": 1e39"), "\"maxSpeed\" is not a finite number"},
      {"missing money", Without("/money"), "\"money\" is missing"},
      {"missing lines", Without("/resourcesLines"), "\"resourcesLines\" is missing"},
      {"missing cell member", Without("/resourcesLines/0/resources/0/durability"),
       "\"resourcesLines[0].resources[0].durability\" is missing"},
      {"deeply nested junk", std::string(100000, '[') + std::string(100000, ']'), "it nests deeper than 16 levels"},
      {"deep inside a member", With("/cameraData", nlohmann::json::parse(std::string(40, '[') + std::string(40, ']'))),
       "it nests deeper than 16 levels"},
      {"50 MB", Replace(good, "\"money\": 1234.5", "\"money\": \"" + big + "\""), "\"money\" is not a number"},
      {"binary", std::string("\0\xff\xfe{", 4), "it holds a NUL byte at byte 0"},
      // Nothing may follow the record: the parser would stop at a NUL and call the rest whole.
      {"NUL and junk after the record", good + std::string("\0{junk}", 7),
       fmt::format("it holds a NUL byte at byte {}", good.size())},
      {"junk after the record", good + "{junk}", "<parse error>"},
      // Values the content has no place for.
      {"money below 0", With("/money", -1), "\"money\" is -1, below 0"},
      {"gold below 0", With("/gold", -0.5), "\"gold\" is -0.5, below 0"},
      {"speed past the upgrades", With("/maxSpeed", 21), "\"maxSpeed\" is 21, outside the speeds 0 to 20"},
      {"speed below 0", With("/maxSpeed", -1), "\"maxSpeed\" is -1, outside the speeds 0 to 20"},
      {"road narrower than at the start", With("/road/width/x", 4), "\"road.width.x\" is 4, outside 5 to 10"},
      {"road past the grid", With("/road/height/y", 11), "\"road.height.y\" is 11, outside 5 to 10"},
      {"expands past the grid", With("/expands", 21), "\"expands\" is 21, outside the 0 to 20 the grid allows"},
      {"expands below 0", With("/expands", -1), "\"expands\" is -1, outside the 0 to 20 the grid allows"},
      {"speed level past its table", With("/upgradesLevels/2", 12),
       "\"upgradesLevels[2]\" is 12, outside the button's levels 1 to 11"},
      {"merge level past any player", With("/upgradesLevels/1", 101),
       "\"upgradesLevels[1]\" is 101, outside the button's levels 1 to 100"},
      {"part price below 0", With("/sides/1/parts/0/price", -3), "\"sides[1].parts[0].price\" is -3, below 0"},
      {"part level past the parts", With("/inventoryParts/0/levelType", 4),
       "\"inventoryParts[0].levelType\" is 4, outside the part levels 0 to 3"},
      {"vein level past the tables", InPlay(With("/resourcesLines/0/resources/1/level", 4)),
       "\"resourcesLines[0].resources[1].level\" is 4, outside the vein levels 0 to 3"},
      {"vein template past its level", InPlay(With("/resourcesLines/1/resources/0/type", 5)),
       "\"resourcesLines[1].resources[0].type\" is 5, but vein level 1 has 5 templates"},
      {"vein durability past its template", InPlay(With("/resourcesLines/1/resources/2/durability", 20.5)),
       "\"resourcesLines[1].resources[2].durability\" is 20.5, more than the template's 20"},
      {"vein durability below 0", With("/resourcesLines/0/resources/0/durability", -1),
       "\"resourcesLines[0].resources[0].durability\" is -1, below 0"},
      {"station purchases below 0",
       With("/stations", nlohmann::json::parse(R"([{"kind": "speed", "purchases": -1, "costLeft": 0}])")),
       "\"stations[0].purchases\" is -1, outside 0 to 10000"},
      {"station price past any price",
       With("/stations", nlohmann::json::parse(R"([{"kind": "speed", "purchases": 1, "costLeft": 1000000001}])")),
       "\"stations[0].costLeft\" is 1000000001, outside 0 to 1000000000"},
      {"station without a kind", With("/stations", nlohmann::json::parse(R"([{"purchases": 1, "costLeft": 5}])")),
       "\"stations[0].kind\" is missing"},
      {"layout not a text", With("/layout", 5), "\"layout\" is not a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // An older broken file is already there, so the checks below also show that the newly refused
    // one takes its place.
    WriteFile(folder / "data.corrupt", "an older broken file");
    WriteFile(folder / "data", c.bytes);
    auto handler = Handler(folder);
    engine::LogCapture log;
    EXPECT_FALSE(handler.Load());
    // One line only: there is no backup yet, so nothing else is tried after the save is refused.
    ASSERT_EQ(log.errors().size(), 1u);
    const std::string& line = log.errors()[0];
    if (c.fault == "<parse error>")
      EXPECT_EQ(line.rfind(LoadError(folder / "data", "parse error at line "), 0), 0u) << line;
    else
      EXPECT_EQ(line, LoadError(folder / "data", c.fault));
    EXPECT_EQ(folder.Names(), (Names{"data.corrupt"}));
    EXPECT_TRUE(Read(folder / "data.corrupt") == c.bytes);  // not EXPECT_EQ: 50 MB in a message

    // The same handler goes on to save, which shows that a refused load does not block it and that
    // saving leaves "data.corrupt" alone.
    ASSERT_TRUE(handler.Save(FullRecord(2, 3)));  // a new game overwrites nothing it should keep
    EXPECT_EQ(folder.Names(), (Names{"data", "data.bak", "data.corrupt"}));
  }
}

TEST(FileDataHandler, FilesThatAreNoSaveAtAllAreRefusedWithTheirReason) {
  TempFolder folder;
  auto handler = Handler(folder);
  engine::LogCapture log;
  // A folder under the save's name is moved aside like a broken file, and still is a folder
  // afterwards.
  fs::create_directory(folder / "data");
  EXPECT_FALSE(handler.Load());
  EXPECT_EQ(log.errors(), Names{LoadError(folder / "data", "it is a folder, not a file")});
  EXPECT_TRUE(fs::is_directory(folder / "data.corrupt"));

  log.Clear();
  {
    // The unnamed stream closes at the end of the statement, so the file exists, empty, before it
    // is stretched to one byte over the limit.
    std::ofstream(folder / "data").flush();
    fs::resize_file(folder / "data", engine::AtomicFile::kSaveLimit + 1);  // sparse: costs no disk
  }
  // The folder set aside above would stand in the way, as a file cannot be renamed over a folder.
  fs::remove(folder / "data.corrupt");
  EXPECT_FALSE(handler.Load());
  EXPECT_EQ(log.errors(), Names{LoadError(folder / "data", "it is 67108865 bytes, more than the 67108864 allowed")});
  EXPECT_EQ(folder.Names(), Names{"data.corrupt"});
}

TEST(FileDataHandler, TheLoadErrorLineEscapesControlBytesInThePathAndTheReason) {
  TempFolder folder;
  // The name holds an escape byte and a carriage return, which a terminal would act on if the line
  // were printed raw.
  const fs::path data = folder / "saves\x1b[2J\rhere";  // a data folder named to rewrite the terminal
  fs::create_directory(data);
  // The stray 0x01 breaks the JSON, so a control byte is also in the text the parser complains
  // about.
  WriteFile(data / "data", "{\"money\": \x01}");
  FileDataHandler handler(data.string(), "data", false, Shape());
  engine::LogCapture log;
  EXPECT_FALSE(handler.Load());
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string& line = log.errors()[0];
  // The doubled backslashes are the visible characters expected in the log: \x1b and \r spelled
  // out. The one real control character is the newline between the path and the reason.
  const std::string start =
      "Error occurred when trying to load data from file: " + (folder.path() / "saves\\x1b[2J\\rhere").string() + "/data\n";
  EXPECT_EQ(line.rfind(start, 0), 0u) << line;
  // Begins after the prefix because of that newline. Where char is signed, bytes from 0x80 up are
  // negative and fail too, so the reason has to be plain printable ASCII.
  for (char c : line.substr(start.size())) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << line;
}

TEST(FileDataHandler, ABrokenSaveFallsBackOnTheLastOneThatLoadedAndPutsItBack) {
  TempFolder folder;
  auto handler = Handler(folder);
  GameData d = FullRecord(2, 3);
  ASSERT_TRUE(handler.Save(d));
  ASSERT_TRUE(handler.Load());  // keeps data.bak
  std::string good = Read(folder / "data");
  // Half a JSON object cannot parse, much like a file whose write was cut off.
  std::string half = good.substr(0, good.size() / 2);
  WriteFile(folder / "data", half);

  engine::LogCapture log;
  auto loaded = handler.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->money, d.money);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0].rfind(LoadError(folder / "data", "parse error at line "), 0), 0u) << log.errors()[0];
  // The player goes on from the backup, but not silently: the broken save is logged as an error,
  // and then the file used instead is named.
  EXPECT_TRUE(log.Contains("Continuing from the last good save, " + (folder / "data.bak").string()));
  EXPECT_EQ(Read(folder / "data.corrupt"), half);
  // The backup is copied back, not moved, so "data" and "data.bak" are equal again and a later
  // broken save can still fall back.
  EXPECT_EQ(Read(folder / "data"), good);  // the next start finds the good save in place
  EXPECT_EQ(Read(folder / "data.bak"), good);
}

TEST(FileDataHandler, ABrokenSaveWithABrokenBackupIsANewGameWithBothReported) {
  TempFolder folder;
  WriteFile(folder / "data", "{");
  // This backup is valid JSON and fails only at the check of the record: a backup has to pass the
  // same checks as a save.
  WriteFile(folder / "data.bak", With("/sides", nlohmann::json::array()));
  engine::LogCapture log;
  auto handler = Handler(folder);
  EXPECT_FALSE(handler.Load());
  ASSERT_EQ(log.errors().size(), 2u);
  // The save is tried first and the backup second, so the backup's fault is the second line.
  EXPECT_EQ(log.errors()[1], LoadError(folder / "data.bak", "\"sides\" has 0 entries, not 4"));
  // Only the broken save is renamed. The broken backup stays under its own name, and no "data" is
  // made from it.
  EXPECT_EQ(folder.Names(), (Names{"data.bak", "data.corrupt"}));  // nothing destroyed
}

// A save of another version is a new game, and the player's file of that version is kept beside
// the save as "data.v<version>" (one per version, the newest), so the next save loses nothing.
TEST(FileDataHandler, AnotherVersionIsANewGameThatKeepsThatVersionsSave) {
  struct Case {
    const char* version;
    const char* kept;
  };
  // The version comes from the file and becomes part of a file name. Slashes turn into "_", so
  // "../x/y" gives ".._x_y" and stays in the save's folder, and an empty version becomes "_".
  const Case cases[] = {{"0.210", "data.v0.210"}, {"1.0-beta", "data.v1.0-beta"}, {"../x/y", "data.v.._x_y"}, {"", "data.v_"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TempFolder folder;
    std::string old = With("/_saveVersion", c.version);
    WriteFile(folder / "data", old);
    // A kept file of that version exists already; the load below replaces it with the newer one.
    WriteFile(folder / c.kept, "an older save of that version");
    engine::LogCapture log;
    auto handler = Handler(folder);
    auto loaded = handler.Load();
    // The record is returned although its version differs. Load reports what it read, and making a
    // new game of it is left to the caller, who sees _saveVersion.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->_saveVersion, c.version);
    EXPECT_EQ(log.errors(), Names{});
    EXPECT_TRUE(log.Contains(fmt::format("Kept the save of version '{}' as {}", c.version, (folder / c.kept).string())));
    EXPECT_EQ(Read(folder / c.kept), old);
    ASSERT_TRUE(handler.Save(FullRecord(2, 3)));  // the new game
    EXPECT_EQ(Read(folder / c.kept), old);
    EXPECT_EQ(folder.Names(), (Names{"data", "data.bak", c.kept}));
  }
}

TEST(FileDataHandler, LoadRemovesTemporariesThatAKilledSaveLeftBehind) {
  TempFolder folder;
  auto handler = Handler(folder);
  ASSERT_TRUE(handler.Save(FullRecord(2, 3)));
  // A leftover is "data" or "data.bak", then ".tmp-" and exactly six characters. The first two
  // names fit and go. The others stay: ten characters, another file's name, and no characters at
  // all.
  for (const char* name : {"data.tmp-a1B2c3", "data.bak.tmp-XyZ789", "data.tmp-longername", "other.tmp-abcdef",
                           "data.tmp-"})
    WriteFile(folder / name, "left over");
  // Another game on the same folder is saving: its temporary is locked, and must stay. Nor is a
  // folder of a temporary's name anything a save left.
  WriteFile(folder / "data.tmp-Locked", "being written");
  // An flock lock belongs to this opening of the file, so a second opening conflicts with it even
  // in the same process. The descriptor stays open until after Load, as closing it would drop the
  // lock.
  const int held = ::open((folder / "data.tmp-Locked").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // "Folder" has six characters, so the name fits the pattern and only its being a folder keeps
  // it.
  fs::create_directory(folder / "data.tmp-Folder");
  ASSERT_TRUE(handler.Load());
  ::close(held);
  EXPECT_EQ(folder.Names(), (Names{"data", "data.bak", "data.tmp-", "data.tmp-Folder", "data.tmp-Locked",
                                   "data.tmp-longername", "other.tmp-abcdef"}));
}

TEST(FileDataHandler, SaveFailuresWriteTheSaveErrorLine) {
  TempFolder folder;
  WriteFile(folder / "file", "a file where a folder should be");
  engine::LogCapture log;
  // "file" is a regular file, so no folder can be made below it, whatever the permissions. The
  // system's own reason after the prefix is not compared.
  FileDataHandler blocked((folder / "file/sub").string(), "data", false, Shape());
  EXPECT_FALSE(blocked.Save(FullRecord(2, 3)));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0].rfind("Error occurred when trying to save data to file: " +
                                      (folder / "file/sub/data").string() + "\ncannot create the folder ",
                                  0),
            0u)
      << log.errors()[0];

  log.Clear();
  FileDataHandler unnamed(folder.path().string(), "", false, Shape());
  EXPECT_FALSE(unnamed.Save(FullRecord(2, 3)));
  // Joining a path with an empty name leaves a trailing slash, and the logged path ends that way
  // too.
  EXPECT_EQ(log.errors(), Names{"Error occurred when trying to save data to file: " + (folder.path() / "").string() +
                                "\nthe save has no file name"});

  log.Clear();
  auto handler = Handler(folder);
  GameData nan = FullRecord(2, 3);
  // JSON has no way to write NaN, so serialising fails before the disk is touched. A negative
  // amount, in contrast, is written first and refused on reading back.
  nan.gold = std::nanf("");
  EXPECT_FALSE(handler.Save(nan));
  EXPECT_EQ(log.errors(), Names{"Error occurred when trying to save data to file: " + (folder / "data").string() +
                                "\n\"gold\" is not a finite number"});
  EXPECT_FALSE(fs::exists(folder / "data"));
}

// The game's saves go through the engine's background writer: the record is serialised at once and
// written later, so what a load or a delete sees must still be the last save, in order, and a
// write that fails there must still say so.
TEST(FileDataHandler, ThroughABackgroundWriterTheLastSaveIsWhatLoadsAndFailuresAreStillLogged) {
  TempFolder folder;
  engine::LogCapture log;
  {
    // Declared before the handler and so destroyed after it: the handler, which holds a pointer to
    // the writer, never outlives it.
    engine::BackgroundWriter writer;
    auto handler = Handler(folder);
    handler.SetWriter(&writer);
    GameData d = FullRecord(2, 3);
    // Twenty saves in a row with no wait between them: a write out of order or a load that did not
    // wait would show as an amount other than 20.
    for (int save = 1; save <= 20; ++save) {
      d.money = static_cast<float>(save);
      ASSERT_TRUE(handler.Save(d));
    }
    auto loaded = handler.Load();  // waits for the twenty writes, taken in order
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->money, 20.f);
    EXPECT_EQ(folder.Names(), (Names{"data", "data.bak"}));

    d.money = 21.f;
    ASSERT_TRUE(handler.Save(d));
    // Removing files before the pending write had finished would let "data" reappear; the empty
    // folder below shows it does not.
    handler.DeleteAllData();  // waits too: the save under way does not come back after the delete
    EXPECT_EQ(folder.Names(), Names{});

    d.money = 22.f;
    ASSERT_TRUE(handler.Save(d));
  }  // the writer's end waits for the last save
  // Read straight from the disk after the writer is gone, since a handler's Load would wait and
  // hide a write that was dropped.
  EXPECT_EQ(Read(folder / "data"), GoodText(22.f));
  EXPECT_EQ(log.errors(), Names{});

  fs::remove(folder / "data");
  fs::create_directories(folder / "data/in-the-way");  // the rename cannot replace a folder
  engine::BackgroundWriter writer;
  auto handler = Handler(folder);
  handler.SetWriter(&writer);
  // With a writer, true means only that the record was serialised and queued. How the write went
  // is learned from Flush.
  EXPECT_TRUE(handler.Save(FullRecord(2, 3)));  // handed over
  EXPECT_FALSE(handler.Flush());                 // and failed there
  // A failure is reported by one Flush and then forgotten, so a later one answers only for the
  // writes since.
  EXPECT_TRUE(handler.Flush());                  // once
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0].rfind("Error occurred when trying to save data to file: " + (folder / "data").string() +
                                      "\n" + (folder / "data").string() + ": cannot replace the old file: ",
                                  0),
            0u)
      << log.errors()[0];
  // "data" here is the folder in the way, and "data.bak" is left from the save of 22 above: a
  // failed write does not touch the last good copy.
  EXPECT_EQ(folder.Names(), (Names{"data", "data.bak"}));  // no temporary left, the backup kept
}

TEST(FileDataHandler, DeleteAllDataWithNoFileNameEmptiesTheDataFolderAndKeepsIt) {
  TempFolder folder;
  fs::create_directory(folder / "data-dir");
  FileDataHandler saver((folder / "data-dir").string(), "data", false, Shape());
  ASSERT_TRUE(saver.Save(FullRecord(2, 3)));
  WriteFile(folder / "data-dir/prefs.json", "{}");
  fs::create_directories(folder / "data-dir/nested/deeper");
  // The link is made before its target, which is allowed; by the time of the delete it leads to a
  // real folder with a file in it.
  fs::create_directory_symlink(folder / "outside", folder / "data-dir/link");
  fs::create_directory(folder / "outside");
  WriteFile(folder / "outside/keep", "not the game's");

  // An empty file name means the whole folder and not one save, so the preferences and nested
  // folders go as well.
  FileDataHandler(saver.dataDirPath, "", false, Shape()).DeleteAllData();
  EXPECT_TRUE(fs::is_directory(folder / "data-dir"));
  EXPECT_TRUE(fs::is_empty(folder / "data-dir"));
  EXPECT_EQ(Read(folder / "outside/keep"), "not the game's");  // a link is removed, never followed
  // The files are gone, backup included, so the next load finds a new game.
  EXPECT_FALSE(saver.Load());
}

TEST(FileDataHandler, DeleteAllDataWithAFileNameRemovesThatSaveOnly) {
  TempFolder folder;
  auto handler = Handler(folder);
  ASSERT_TRUE(handler.Save(FullRecord(2, 3)));
  ASSERT_TRUE(handler.Load());
  // With a file name the delete covers the save and its companions, here the backup and the broken
  // copy, while the preferences beside them stay.
  WriteFile(folder / "data.corrupt", "x");
  WriteFile(folder / "prefs.json", "{}");
  handler.DeleteAllData();
  EXPECT_EQ(folder.Names(), Names{"prefs.json"});
}

}  // namespace
