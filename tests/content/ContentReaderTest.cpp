// The content reader on its own: a small loader of made-up entries, each fault's exact line, and
// that a refused entry keeps its value.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/TempFolder.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Log.h"

namespace {

using engine::ContentFault;
using engine::ContentReader;

// Feeds JSON text or files to ContentReader through a made-up loader and compares every logged
// line letter by letter. Parse or Open makes the reader, ReadAll asks it for the entries, and
// Finish hands back the faults; Expect then matches the log, the faults and the final values
// against a table of cases. A LogCapture has to exist before the reader, because a fault of the
// whole file is logged while the reader is being made. Finish comes after the reads, since only
// then is it known which entries nobody asked for.
bool IsShortWord(std::string_view text) { return !text.empty() && text.size() <= 8; }

// The initial values double as the defaults: fault lines quote them, and a refused entry must
// leave them as they are.
struct Values {
  int count = 4;
  float speed = 1.5f;
  float anything = 0.f;
  bool on = false;
  std::string name = "train";
  glm::ivec2 size{2, 3};
  glm::vec2 offset{0.5f, 0.25f};
  int cost = 7;

  // Puts all the fields into one string, so a single comparison shows any field that changed. The
  // expected strings in the cases depend on this field order.
  std::string Shown() const {
    return fmt::format("{} {} {} {} {} [{}, {}] [{}, {}] {}", count, speed, anything, on, name, size.x, size.y,
                       offset.x, offset.y, cost);
  }
};

// Comes to "4 1.5 0 false train [2, 3] [0.5, 0.25] 7".
const std::string kDefaults = Values{}.Shown();

// Reads every entry of the made-up format (version 2).
Values ReadAll(ContentReader& reader) {
  Values v;
  reader.Read("/count", v.count, 0, 10);
  reader.Read("/speed", v.speed, 0.0, 5.0);
  // The bounds are far wider than a float, whose limit is about 3.4e38. So 1e39 and -3.5e38 lie
  // within them and are still refused, while -3.4e38 is read.
  reader.Read("/anything", v.anything, -1e300, 1e300);
  reader.Read("/on", v.on);
  // The rule's text follows "must be" in the fault line. A value that is no string gets the same
  // line: 5 and the ten letters of "locomotive" read alike.
  reader.Read("/name", v.name, ContentReader::StringRule{"a word of 1 to 8 characters", &IsShortWord});
  // The bounds hold for each element, but the pair is taken or refused as one. [4, 10] is faulted
  // at /size/1 and leaves [2, 3], not [4, 3].
  reader.Read("/size", v.size, 1, 9);
  reader.Read("/offset", v.offset, 0.0, 1.0);
  // The path steps through a list by index. Only the first element's cost is asked for, yet a cost
  // in a second element is not reported as unknown.
  reader.Read("/table/0/cost", v.cost, 0, 100);
  return v;
}

// One input text and all that must come of it. An empty errors list means the text has to load
// with no fault.
struct Case {
  std::string text;
  std::vector<std::string> errors;  // exact lines
  // Cases that leave this out claim that nothing was taken from the file.
  std::string values = kDefaults;   // what the loader ends with
};

// Runs each case through a fresh reader and checks the log and the returned faults against the
// same lines, so the two cannot drift apart.
void Expect(const std::vector<Case>& cases, const ContentReader::Rules& rules) {
  for (const Case& c : cases) {
    engine::LogCapture log;
    ContentReader reader = ContentReader::Parse(c.text, "t.json", rules);
    const Values values = ReadAll(reader);
    const std::vector<ContentFault> faults = reader.Finish();
    EXPECT_EQ(log.errors(), c.errors) << c.text;
    // Stops here when the counts differ, since the loop below indexes c.errors by the number of
    // faults.
    ASSERT_EQ(faults.size(), c.errors.size()) << c.text;
    for (std::size_t i = 0; i < faults.size(); ++i) {
      EXPECT_EQ(faults[i].line, c.errors[i]);
      EXPECT_EQ(faults[i].file, "t.json");
    }
    EXPECT_EQ(values.Shown(), c.values) << c.text;
  }
}

// Goes from text that is unusable as a whole, through the version, to single entries. Some numbers
// would pass if they were cut to fewer bits: 18446744073709551618 is 2^64 + 2 and would become
// version 2, and 4294967297 is 2^32 + 1 and would become a count of 1. 2.0 and 3.0 are refused
// because a whole number must be written as one.
TEST(ContentReader, EachFaultIsOneLineNamingTheFileAndTheEntry) {
  // Ends the lines of faults that discard the whole file; a fault in one entry names that entry's
  // default instead.
  const std::string kWhole = "; using the defaults";
  Expect(
      {
          {"", {"t.json: is empty" + kWhole}},
          {" \n\t", {"t.json: is empty" + kWhole}},
          {"{\n  \"count\": 1,\n  oops\n}", {"t.json: is not valid JSON (line 3, column 3)" + kWhole}},
          {R"({"version": 2, "count": 1} {})", {"t.json: is not valid JSON (line 1, column 28)" + kWhole}},
          {R"({"version": 2, "count": 1e400})", {"t.json: is not valid JSON (a number is too large to read)" + kWhole}},
          {"[1, 2]", {"t.json: must hold one JSON object" + kWhole}},
          {R"({"count": 1})", {"t.json: /version: is missing (it must be 2)" + kWhole}},
          {R"({"version": 1, "count": 1})", {"t.json: /version: must be 2" + kWhole}},
          {R"({"version": "2", "count": 1})", {"t.json: /version: must be 2" + kWhole}},
          {R"({"version": 2.0, "count": 1})", {"t.json: /version: must be 2" + kWhole}},
          {R"({"version": 18446744073709551618, "count": 1})", {"t.json: /version: must be 2" + kWhole}},
          {R"({"version": 2, "count": "3"})",
           {"t.json: /count: must be a whole number from 0 to 10; using the default 4"}},
          {R"({"version": 2, "count": 11})",
           {"t.json: /count: must be a whole number from 0 to 10; using the default 4"}},
          {R"({"version": 2, "count": -1})",
           {"t.json: /count: must be a whole number from 0 to 10; using the default 4"}},
          {R"({"version": 2, "count": 4294967297})",
           {"t.json: /count: must be a whole number from 0 to 10; using the default 4"}},
          {R"({"version": 2, "count": 18446744073709551615})",
           {"t.json: /count: must be a whole number from 0 to 10; using the default 4"}},
          {R"({"version": 2, "count": 3.0})",
           {"t.json: /count: must be a whole number from 0 to 10; using the default 4"}},
          {R"({"version": 2, "speed": 5.5})", {"t.json: /speed: must be a number from 0 to 5; using the default 1.5"}},
          {R"({"version": 2, "speed": null})", {"t.json: /speed: must be a number from 0 to 5; using the default 1.5"}},
          {R"({"version": 2, "anything": 1e39})",
           {"t.json: /anything: must be a number from -1e+300 to 1e+300; using the default 0"}},
          {R"({"version": 2, "anything": -3.5e38})",
           {"t.json: /anything: must be a number from -1e+300 to 1e+300; using the default 0"}},
          {R"({"version": 2, "on": "yes"})", {"t.json: /on: must be true or false; using the default false"}},
          {R"({"version": 2, "name": "locomotive"})",
           {"t.json: /name: must be a word of 1 to 8 characters; using the default \"train\""}},
          {R"({"version": 2, "name": 5})",
           {"t.json: /name: must be a word of 1 to 8 characters; using the default \"train\""}},
          {R"({"version": 2, "size": [1, 2, 3]})",
           {"t.json: /size: must be a list of 2 whole numbers; using the default [2, 3]"}},
          {R"({"version": 2, "size": {"x": 1}})",
           {"t.json: /size: must be a list of 2 whole numbers; using the default [2, 3]"}},
          {R"({"version": 2, "size": [4, 10]})",
           {"t.json: /size/1: must be a whole number from 1 to 9; using the default [2, 3]"}},
          {R"({"version": 2, "offset": [0.5]})",
           {"t.json: /offset: must be a list of 2 numbers; using the default [0.5, 0.25]"}},
          {R"({"version": 2, "offset": [true, 0.5]})",
           {"t.json: /offset/0: must be a number from 0 to 1; using the default [0.5, 0.25]"}},
          {R"({"version": 2, "table": [{"cost": 101}]})",
           {"t.json: /table/0/cost: must be a whole number from 0 to 100; using the default 7"}},
      },
      {.version = 2});
}

// An unknown entry does not stop its neighbours from being read: the second case still ends with
// size [3, 3] and cost 3. An unknown object is named once, not once for each entry inside it. In a
// key, "/" is shown as ~1 and "~" as ~0, control bytes as \x and two hex digits, and a long path
// is cut after 80 characters, here the slash and 79 letters.
TEST(ContentReader, EntriesNobodyAskedForAreNamed) {
  // Names no default, because no value had to be replaced.
  const std::string kIgnored = ": is not a known entry; it is ignored";
  Expect(
      {
          {R"({"version": 2, "colour": 1})", {"t.json: /colour" + kIgnored}},
          {R"({"version": 2, "table": [{"cost": 3, "costs": 2}, {"cost": 4}], "size": [3, 3]})",
           {"t.json: /table/0/costs" + kIgnored}, "4 1.5 0 false train [3, 3] [0.5, 0.25] 3"},
          {R"({"version": 2, "size": [3, 3], "sizes": {"deep": [[[[1]]]]}})", {"t.json: /sizes" + kIgnored},
           "4 1.5 0 false train [3, 3] [0.5, 0.25] 7"},
          {R"({"version": 2, "a/b~c": 1})", {"t.json: /a~1b~0c" + kIgnored}},
          {"{\"version\": 2, \"a\\u0001b\\r\": 1}", {"t.json: /a\\x01b\\x0D" + kIgnored}},
          {R"({"version": 2, ")" + std::string(200, 'k') + R"(": 1})",
           {"t.json: /" + std::string(79, 'k') + "..." + kIgnored}},
      },
      {.version = 2});
}

// A file deep in a long folder (a build folder, an installed prefix) is named whole; only what the
// file itself holds is cut.
TEST(ContentReader, ALongPathIsNamedWholeWhileALongKeyIsCut) {
  // 165 characters, well past the 80 at which an entry's path is cut.
  const std::string path = "/" + std::string(150, 'd') + "/config/t.json";
  const ContentReader::Rules rules{.version = 2, .fallback = "the feature is off"};
  for (const auto& [text, error] : std::vector<std::pair<std::string, std::string>>{
           {"nope", path + ": is not valid JSON (line 1, column 2); the feature is off"},
           {R"({"version": 2, ")" + std::string(200, 'k') + R"(": 1})",
            path + ": /" + std::string(79, 'k') + "...: is not a known entry; it is ignored"}}) {
    engine::LogCapture log;
    ContentReader reader = ContentReader::Parse(text, path, rules);
    // The long key's line depends on this call, while the line for "nope" is already logged by
    // Parse.
    reader.Finish();
    EXPECT_EQ(log.errors(), std::vector<std::string>{error}) << text;
  }
}

// Sits on the edges of the ranges: count 10, size [1, 9], offset [1, 0] and cost 0 all count as
// inside. A float entry also takes a number written whole, such as the speed 0.
TEST(ContentReader, WellFormedEntriesAreReadAndNarrowed) {
  Expect({{R"({"version": 2, "count": 10, "speed": 0, "anything": -3.4e38, "on": true, "name": "wagon",
               "size": [1, 9], "offset": [1, 0], "table": [{"cost": 0}]})",
           {},
           "10 0 -3.4e+38 true wagon [1, 9] [1, 0] 0"}},
         {.version = 2});
}

// The fallback text replaces both endings, the one for the whole file and the one that names an
// entry's default.
TEST(ContentReader, AFallbackStandsInForTheWholeFile) {
  const ContentReader::Rules rules{.version = 2, .fallback = "the feature is off"};
  Expect({{"nope", {"t.json: is not valid JSON (line 1, column 2); the feature is off"}},
          {R"({"version": 2, "count": 11})", {"t.json: /count: must be a whole number from 0 to 10; the feature is off"}}},
         rules);
  engine::LogCapture log;
  ContentReader reader = ContentReader::Parse(R"({"version": 2})", "t.json", rules);
  // A loader can report a fault it found itself: it gives the entry and the reason, and the reader
  // adds the file and the fallback. The line is logged at once, without waiting for Finish.
  reader.Refuse("/count", "is missing");
  EXPECT_EQ(log.errors(), std::vector<std::string>{"t.json: /count: is missing; the feature is off"});
}

TEST(ContentReader, RequiredEntriesAreFatalWhenMissingOrBadOrTheFileIsUnusable) {
  struct Case {
    std::string text;
    std::string error;
  };
  // A required entry has no default to fall back on, so its faults are fatal and their lines say
  // so.
  const ContentReader::Rules rules{.version = 2, .required = {"/count"}};
  for (const Case& c : {
           Case{R"({"version": 2})", "t.json: /count: is missing; nothing can stand in for it"},
           Case{R"({"version": 2, "count": 12})",
                "t.json: /count: must be a whole number from 0 to 10; nothing can stand in for it"},
           Case{R"({"version": 3, "count": 1})", "t.json: /version: must be 2; nothing can stand in for it"},
           Case{"{", "t.json: is not valid JSON (line 1, column 2); nothing can stand in for it"},
       }) {
    engine::LogCapture log;
    ContentReader reader = ContentReader::Parse(c.text, "t.json", rules);
    int count = 4;
    // Also called when the file is unusable. It must then leave count at 4 and add no second fault
    // for the missing entry.
    reader.Read("/count", count, 0, 10);
    const std::vector<ContentFault> faults = reader.Finish();
    EXPECT_EQ(log.errors(), std::vector<std::string>{c.error}) << c.text;
    ASSERT_EQ(faults.size(), 1u) << c.text;
    EXPECT_TRUE(faults[0].fatal) << c.text;
    EXPECT_EQ(count, 4) << c.text;
  }
  engine::LogCapture log;
  // The required count is good and only speed, 9 where 5 is the most, is refused, so the fault is
  // not fatal.
  ContentReader reader = ContentReader::Parse(R"({"version": 2, "count": 3, "speed": 9})", "t.json", rules);
  const Values values = ReadAll(reader);
  const std::vector<ContentFault> faults = reader.Finish();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_FALSE(faults[0].fatal);  // speed has a default
  EXPECT_EQ(values.count, 3);
}

// Each unusable path must be turned down with its own reason, and reading from it must still give
// the defaults.
TEST(ContentReader, OnlyARegularFileOfBoundedSizeIsRead) {
  TempFolder folder;
  const std::filesystem::path good = folder / "good.json";
  std::ofstream(good) << R"({"version": 2, "count": 9})";
  const std::filesystem::path huge = folder / "huge.json";
  // Creates the file empty, because resize_file needs one that exists.
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, (16u << 20) + 1);  // one byte past the content limit, sparse
  const std::filesystem::path fifo = folder / "fifo.json";
  // Opening a FIFO to read normally waits for a writer, and none ever comes here, so a reader that
  // simply opened it would hang the test. /dev/zero is the opposite trap, a file that never ends.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  struct Case {
    std::filesystem::path file;
    std::string error;  // after "<file>: cannot be read: ", before "; using the defaults"
  };
  for (const Case& c : {Case{folder / "missing.json", "No such file or directory"},
                        Case{folder.path(), "it is a folder, not a file"},
                        Case{fifo, "it is not a regular file"},
                        Case{"/dev/zero", "it is not a regular file"},
                        Case{huge, "it is 16777217 bytes, more than the 16777216 allowed"}}) {
    engine::LogCapture log;
    ContentReader reader = ContentReader::Open(c.file, {.version = 2});
    EXPECT_FALSE(reader.usable());
    EXPECT_EQ(ReadAll(reader).Shown(), kDefaults);
    reader.Finish();
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{c.file.string() + ": cannot be read: " + c.error + "; using the defaults"});
  }
  engine::LogCapture log;
  ContentReader reader = ContentReader::Open(good, {.version = 2});
  EXPECT_EQ(ReadAll(reader).count, 9);
  EXPECT_TRUE(reader.Finish().empty());
  EXPECT_TRUE(log.errors().empty());
}

// A raw newline in the name would split the fault over two log lines. "[]" is valid JSON but no
// object, so Parse logs the fault by itself.
TEST(ContentReader, ControlBytesInAFileNameAreEscaped) {
  engine::LogCapture log;
  ContentReader reader = ContentReader::Parse("[]", "bad\nname.json", {.version = 2});
  EXPECT_EQ(log.errors(), std::vector<std::string>{"bad\\x0Aname.json: must hold one JSON object; using the defaults"});
}

}  // namespace
