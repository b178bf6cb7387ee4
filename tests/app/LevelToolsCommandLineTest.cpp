// The level tools' part of the command line: the editor with or without a level, the image
// import's two forms, the number lists, and the combinations that cannot work.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/app/CommandLine.h"

namespace {

using engine::CommandLine;
using engine::ParsedCommandLine;

// The list is taken by value so a braced list can be passed straight in; the span views that copy,
// which is gone once Parse has returned. No program name comes first.
ParsedCommandLine ParseArgs(std::vector<std::string_view> args) { return CommandLine::Parse(std::span<const std::string_view>(args)); }

TEST(LevelToolsCommandLine, ReadsTheEditorTheImportAndTheNumbers) {
  {
    // Without a name --editor still parses, and level stays empty to say that none was given.
    const ParsedCommandLine p = ParseArgs({"--editor"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.editor);
    EXPECT_EQ(p.options.level, "");
  }
  {
    // The word after --editor is optional and becomes the level when it is not a flag; --headless
    // behind it is read as an option of its own.
    const ParsedCommandLine p = ParseArgs({"--editor", "MyLevel", "--headless"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.editor);
    EXPECT_EQ(p.options.level, "MyLevel");
    EXPECT_TRUE(p.options.headless);
  }
  {
    const ParsedCommandLine p = ParseArgs({"--editor", "--headless"});  // a flag is never the level
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.level, "");
  }
  {
    // The name can also be joined on with '='. Naming a level does not switch the editor on by
    // itself.
    const ParsedCommandLine p = ParseArgs({"--level=Other"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_FALSE(p.options.editor);
    EXPECT_EQ(p.options.level, "Other");
  }
  {
    const ParsedCommandLine p = ParseArgs({"--editor", "--import-image", "f.png", "--colors"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.importImage, "f.png");
    EXPECT_TRUE(p.options.colors);
  }
  {
    // This form needs both the colour file and a level name, while the --colors form above takes
    // neither.
    const ParsedCommandLine p = ParseArgs({"--import-image", "f.png", "--map", "c.json", "--level-name", "Pic"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.colourMap, "c.json");
    EXPECT_EQ(p.options.levelName, "Pic");
  }
  {
    const ParsedCommandLine p = ParseArgs({"--numbers", "12 7 300", "--modifier", "1.5"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.numbers, std::optional<std::string>("12 7 300"));
    EXPECT_EQ(p.options.modifier, std::optional<double>(1.5));
  }
  {
    // A flag after --numbers is not swallowed as its text. An empty text is not the same as an
    // unset optional, so the comparison also proves that --numbers itself was seen.
    const ParsedCommandLine p = ParseArgs({"--numbers", "--count", "3", "--start", "10"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.numbers, std::optional<std::string>(""));
    EXPECT_EQ(p.options.count, std::optional<std::int64_t>(3));
    EXPECT_EQ(p.options.start, std::optional<double>(10));
  }
}

TEST(LevelToolsCommandLine, RefusesWhatCannotWork) {
  // One argument list and the whole line it must produce. args needs at least one entry, because
  // the failure message below calls front() on it.
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  for (const Case& c : {
           // A flag in the place of a value counts as a missing value (--level --headless), while
           // '-1' is taken as the value of --count and then fails the range. 100001 is the first
           // count past the upper limit. The clash of --editor A with --level B is listed in both
           // orders, as it must not depend on which comes first.
           Case{{"--colors"}, "loopline: --colors needs --import-image FILE.png"},
           Case{{"--map", "c.json"}, "loopline: --map needs --import-image FILE.png"},
           Case{{"--level-name", "X"}, "loopline: --level-name needs --import-image FILE.png"},
           Case{{"--import-image", "f.png"}, "loopline: --import-image needs either --colors or --map COLOURS.json"},
           Case{{"--import-image", "f.png", "--colors", "--map", "c.json"},
                "loopline: --import-image needs either --colors or --map COLOURS.json"},
           Case{{"--import-image", "f.png", "--colors", "--level-name", "X"},
                "loopline: --level-name goes with --map, not --colors"},
           Case{{"--import-image", "f.png", "--map", "c.json"},
                "loopline: --import-image with --map needs --level-name NAME to save the layout under"},
           Case{{"--import-image"}, "loopline: --import-image needs a PNG file"},
           Case{{"--level", "--headless"}, "loopline: --level needs a level name"},
           Case{{"--editor", "A", "--level", "B"}, "loopline: --level and --editor NAME name the level twice"},
           Case{{"--level", "B", "--editor", "A"}, "loopline: --level and --editor NAME name the level twice"},
           Case{{"--numbers"}, "loopline: --numbers needs a text of numbers, such as \"12 7 300\", or --count N and --start S"},
           Case{{"--numbers", "1 2", "--count", "3"},
                "loopline: --numbers takes either a text of numbers or --count and --start, not both"},
           Case{{"--count", "3"}, "loopline: --count needs --numbers"},
           Case{{"--numbers", "--count", "-1"}, "loopline: --count needs a whole number from 0 to 100000, got '-1'"},
           Case{{"--numbers", "--count", "100001"}, "loopline: --count needs a whole number from 0 to 100000, got '100001'"},
           Case{{"--numbers", "1", "--modifier", "x"}, "loopline: --modifier needs a number, got 'x'"},
           Case{{"--numbers", "1", "--import-image", "f.png", "--colors"},
                "loopline: --numbers and --import-image are separate tools; give one"},
       }) {
    const ParsedCommandLine p = ParseArgs(c.args);
    // Comparing the full text makes a case fail also when its list is refused for another reason
    // than the one meant.
    EXPECT_EQ(p.error, c.error) << c.args.front();
  }
}

}  // namespace
