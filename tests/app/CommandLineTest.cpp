/*
 * Feeds argument lists to the command line parser and compares what comes back: a set of options
 * when ok() holds, or one error line when it does not. Accepted lines are checked field by field,
 * while refused ones sit in tables that pair the arguments with the exact error text, so rewording
 * a message in the parser means changing it here too. Nearly all tests pass bare arguments through
 * one small helper; a single test uses the argc and argv form. File names among the arguments are
 * only compared as text, so nothing is created on disk by these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/app/CommandLine.h"

namespace {

using engine::CommandLine;
using engine::ParsedCommandLine;

// Lets a test write its arguments as a braced list, without a program name. The views own no text,
// so whatever they point to must outlive the call: string literals here, and a local string for
// the one huge argument.
ParsedCommandLine Parse(std::vector<std::string_view> args) { return CommandLine::Parse(args); }

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
  auto parsed = Parse({});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const auto& o = parsed.options;
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.frames);
  EXPECT_FALSE(o.seconds);
  // fixedDt holds 1/60 s even when no flag set it, so the value alone cannot tell a default from a
  // request for the same step. fixedDtGiven carries that difference.
  EXPECT_DOUBLE_EQ(o.fixedDt, 1.0 / 60.0);
  EXPECT_FALSE(o.fixedDtGiven);  // a window runs on the clock
  EXPECT_FALSE(o.seed);
  EXPECT_TRUE(o.dataDir.empty());
  EXPECT_FALSE(o.offline);
  EXPECT_FALSE(o.size);
  EXPECT_TRUE(o.inputFile.empty());
  EXPECT_TRUE(o.screenshotFile.empty());
  EXPECT_FALSE(o.screenshotFrame);
  EXPECT_TRUE(o.frameStatsFile.empty());
  EXPECT_FALSE(o.autoplay || o.checkContent || o.debug || o.help);
  EXPECT_EQ(o.scene, "game");
}

TEST(CommandLine, EveryFlagReachesItsField) {
  // The values also lean on rules tested further down. --seconds is left out because it cannot
  // stand beside --frames, and screenshot frame 600 of a 600-frame run is the last one allowed.
  // --autoplay is followed by another option, which must not be swallowed as its optional value.
  auto parsed = Parse({"--frames",
                       "600",
                       "--fixed-dt",
                       "0.02",
                       "--seed",
                       "42",
                       "--data-dir",
                       "/tmp/d",
                       "--offline",
                       "--size",
                       "720x1280",
                       "--input",
                       "run.txt",
                       "--screenshot",
                       "shot.png",
                       "--screenshot-frame",
                       "600",
                       "--frame-stats",
                       "stats.json",
                       "--autoplay",
                       "--check-content",
                       "--debug",
                       "--scene",
                       "bezier-tracks"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const auto& o = parsed.options;
  EXPECT_FALSE(o.headless);  // a headless run draws nothing to take a screenshot of
  EXPECT_EQ(o.frames, 600);
  EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
  EXPECT_TRUE(o.fixedDtGiven);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_TRUE(o.offline);
  // Has to be an ASSERT, since the next two lines dereference the size and must not run when it is
  // empty.
  ASSERT_TRUE(o.size);
  EXPECT_EQ(o.size->width, 720);
  EXPECT_EQ(o.size->height, 1280);
  EXPECT_EQ(o.inputFile, "run.txt");
  EXPECT_EQ(o.screenshotFile, "shot.png");
  EXPECT_EQ(o.screenshotFrame, 600);
  EXPECT_EQ(o.frameStatsFile, "stats.json");
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.checkContent);
  EXPECT_TRUE(o.debug);
  EXPECT_EQ(o.scene, "bezier-tracks");
  EXPECT_FALSE(o.help);
}

// Each limit belongs to its range: 64 and 8192 for the sides, 1 second for the fixed step, and
// 18446744073709551615, the largest unsigned 64-bit number, for the seed. One more on the seed or
// on the larger side is refused in the table of bad arguments. --seconds=2.5 also covers a value
// joined with an equals sign.
TEST(CommandLine, ValuesAtTheEdgesOfTheirRanges) {
  auto parsed =
      Parse({"--seconds=2.5", "--seed", "18446744073709551615", "--size", "64x8192", "--fixed-dt", "1"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_DOUBLE_EQ(*parsed.options.seconds, 2.5);
  EXPECT_EQ(parsed.options.seed, 18446744073709551615u);
  EXPECT_EQ(parsed.options.size->width, 64);
  EXPECT_EQ(parsed.options.size->height, 8192);
  EXPECT_DOUBLE_EQ(parsed.options.fixedDt, 1.0);

  // Zero is a real seed and must come through as a value, while for --frames the smallest count is
  // 1.
  parsed = Parse({"--seed=0", "--frames=1"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.seed, 0u);
  EXPECT_EQ(parsed.options.frames, 1);
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
  for (auto help : {"--help", "-h"}) {
    // Help stands between a bad value and an unknown option, so neither what precedes it nor what
    // follows may leave an error. The version flag stays false although --version is on the line,
    // so a caller never sees both set here.
    auto parsed = Parse({"--frames", "x", help, "--bogus", "--version"});
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.help);
    EXPECT_FALSE(parsed.options.version);
  }
}

TEST(CommandLine, VersionWinsOverEverythingButHelp) {
  // The first list spells out its type because the loop deduces the element type from it; the two
  // bare lists after it could not supply one.
  for (const std::vector<std::string_view>& args :
       {std::vector<std::string_view>{"--version"}, {"--frames", "x", "--version", "--bogus"}, {"--headless", "--version"}}) {
    auto parsed = Parse(args);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.version);
  }
}

TEST(CommandLine, ArgvSkipsTheProgramName) {
  const char* argv[] = {"loopline", "--headless", "--frames", "3"};
  // The count of 4 includes the program name, which must be dropped, since a plain word is
  // otherwise refused as an unexpected argument. This array has no null pointer after its last
  // entry, so the parser has to stop by the count.
  auto parsed = CommandLine::Parse(4, argv);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.frames, 3);
}

// One refused command line, shared by several tables. The error is the whole expected text, with
// the "loopline: " prefix and no line break at the end.
struct BadCase {
  std::vector<std::string_view> args;
  std::string error;
};

// Two kinds of bad number get different messages. Text that does not read completely as a number,
// such as 12abc or +3, "needs a whole number", while one that reads but lies outside the bounds,
// such as 0 or -3, "must be from 1 to 1000000000". 99999999999999999999 is too large for a 64-bit
// integer, so it falls in the first group.
TEST(CommandLine, BadArgumentsGiveOneLineNamingTheProblem) {
  // The rows also fix how arguments are split. -3 after --frames is taken as its value, but
  // --headless there leaves --frames without one. An unknown option is named without its =value
  // part, --frame is not accepted as short for --frames, and a single dash as in -x makes an
  // unexpected argument, not an unknown option. A repeated option is refused in either spelling:
  // --seed 1 followed by --seed=2 counts as twice.
  const BadCase cases[] = {
      {{"--frames", "x"}, "loopline: --frames needs a whole number of frames, got 'x'"},
      {{"--frames", "1.5"}, "loopline: --frames needs a whole number of frames, got '1.5'"},
      {{"--frames", "12abc"}, "loopline: --frames needs a whole number of frames, got '12abc'"},
      {{"--frames", "+3"}, "loopline: --frames needs a whole number of frames, got '+3'"},
      {{"--frames", "0"}, "loopline: --frames must be from 1 to 1000000000, got '0'"},
      {{"--frames", "-3"}, "loopline: --frames must be from 1 to 1000000000, got '-3'"},
      {{"--frames", "99999999999999999999"},
       "loopline: --frames needs a whole number of frames, got '99999999999999999999'"},
      {{"--frames"}, "loopline: --frames needs a whole number of frames"},
      {{"--frames", "--headless"}, "loopline: --frames needs a whole number of frames"},
      {{"--frames", "10", "--seconds", "1"}, "loopline: --frames and --seconds cannot be used together"},
      {{"--seconds", "0"}, "loopline: --seconds must be from 0.001 to 10000000, got '0'"},
      {{"--seconds", "nan"}, "loopline: --seconds needs a number of seconds, got 'nan'"},
      {{"--seconds", "inf"}, "loopline: --seconds needs a number of seconds, got 'inf'"},
      {{"--fixed-dt", "0"}, "loopline: --fixed-dt must be from 0.0001 to 1 seconds, got '0'"},
      {{"--fixed-dt", "1.5"}, "loopline: --fixed-dt must be from 0.0001 to 1 seconds, got '1.5'"},
      {{"--fixed-dt", "-0.1"}, "loopline: --fixed-dt must be from 0.0001 to 1 seconds, got '-0.1'"},
      {{"--fixed-dt", "fast"}, "loopline: --fixed-dt needs a number of seconds, got 'fast'"},
      {{"--seed", "-1"}, "loopline: --seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
      {{"--seed", "18446744073709551616"},
       "loopline: --seed needs a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
      {{"--size", "63x640"}, "loopline: --size needs both sides from 64 to 8192, got '63x640'"},
      {{"--size", "720x8193"}, "loopline: --size needs both sides from 64 to 8192, got '720x8193'"},
      {{"--size", "720"}, "loopline: --size needs WIDTHxHEIGHT, such as 720x1280, got '720'"},
      {{"--size", "720x"}, "loopline: --size needs WIDTHxHEIGHT, such as 720x1280, got '720x'"},
      {{"--size", "x1280"}, "loopline: --size needs WIDTHxHEIGHT, such as 720x1280, got 'x1280'"},
      {{"--size", "720X1280"}, "loopline: --size needs WIDTHxHEIGHT, such as 720x1280, got '720X1280'"},
      {{"--size", "720x1280x3"}, "loopline: --size needs WIDTHxHEIGHT, such as 720x1280, got '720x1280x3'"},
      {{"--data-dir"}, "loopline: --data-dir needs a folder"},
      {{"--data-dir="}, "loopline: --data-dir needs a folder"},
      {{"--input", "--headless"}, "loopline: --input needs an input script file"},
      {{"--screenshot"}, "loopline: --screenshot needs an image file"},
      {{"--screenshot-frame", "5"}, "loopline: --screenshot-frame needs --screenshot FILE"},
      {{"--frames", "10", "--screenshot", "a.png", "--screenshot-frame", "11"},
       "loopline: --screenshot-frame 11 comes after the last frame (--frames 10)"},
      {{"--bogus"}, "loopline: unknown option '--bogus' (see --help)"},
      {{"--frame", "10"}, "loopline: unknown option '--frame' (see --help)"},
      {{"--bogus=1"}, "loopline: unknown option '--bogus' (see --help)"},
      {{"frames"}, "loopline: unexpected argument 'frames' (see --help)"},
      {{"-x"}, "loopline: unexpected argument '-x' (see --help)"},
      {{"--headless", "extra"}, "loopline: unexpected argument 'extra' (see --help)"},
      {{"--headless", "--headless"}, "loopline: --headless is given twice"},
      {{"--seed", "1", "--seed=2"}, "loopline: --seed is given twice"},
      {{"--headless=yes"}, "loopline: --headless takes no value, got 'yes'"},
      {{"--scene", "bezier"}, "loopline: --scene needs a scene: game or bezier-tracks, got 'bezier'"},
      {{"--scene"}, "loopline: --scene needs a scene: game or bezier-tracks"},
  };
  for (const auto& c : cases) {
    // Joins the arguments for the failure trace, because several rows expect the same message and
    // the error text alone would not tell which row failed.
    std::string shown;
    for (auto arg : c.args) shown += std::string(arg) + " ";
    SCOPED_TRACE(shown);
    auto parsed = Parse(c.args);
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error, c.error);
  }
}

// Values a number type can hold but no real run can use: each is refused with its bounds, where
// before a tiny frame time became a zero frame and the run never reached its --seconds.
TEST(CommandLine, NumbersOutsideTheirBoundsAreRefused) {
  // The large sizes guard against narrowing. 2147483647 fits a signed 32-bit integer and fails on
  // the range, but 4294967360 is 2^32 + 64, which would wrap to the valid width 64 if cut to 32
  // bits, so it must be refused as unreadable. 5e-324 is the smallest positive double: above zero,
  // yet far below the shortest step.
  const BadCase cases[] = {
      {{"--fixed-dt", "1e-300"}, "loopline: --fixed-dt must be from 0.0001 to 1 seconds, got '1e-300'"},
      {{"--fixed-dt", "5e-324"}, "loopline: --fixed-dt must be from 0.0001 to 1 seconds, got '5e-324'"},
      {{"--fixed-dt", "0.00009"}, "loopline: --fixed-dt must be from 0.0001 to 1 seconds, got '0.00009'"},
      {{"--seconds", "1e-300"}, "loopline: --seconds must be from 0.001 to 10000000, got '1e-300'"},
      {{"--seconds", "1e300"}, "loopline: --seconds must be from 0.001 to 10000000, got '1e300'"},
      {{"--seconds", "10000000.5"}, "loopline: --seconds must be from 0.001 to 10000000, got '10000000.5'"},
      {{"--frames", "1000000001"}, "loopline: --frames must be from 1 to 1000000000, got '1000000001'"},
      {{"--frames", "9223372036854775807"},
       "loopline: --frames must be from 1 to 1000000000, got '9223372036854775807'"},
      {{"--screenshot", "a.png", "--screenshot-frame", "1000000001"},
       "loopline: --screenshot-frame must be from 1 to 1000000000, got '1000000001'"},
      {{"--size", "2147483647x640"}, "loopline: --size needs both sides from 64 to 8192, got '2147483647x640'"},
      {{"--size", "4294967360x640"},
       "loopline: --size needs WIDTHxHEIGHT, such as 720x1280, got '4294967360x640'"},
      {{"--seed", "1e3"}, "loopline: --seed needs a whole number from 0 to 18446744073709551615, got '1e3'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto parsed = Parse(c.args);
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error, c.error);
  }
  // The bounds themselves are accepted. Three parses are needed because an option may appear only
  // once and --frames excludes --seconds.
  auto edges = Parse({"--fixed-dt", "0.0001", "--seconds", "10000000"});
  ASSERT_TRUE(edges.ok()) << edges.error;
  EXPECT_DOUBLE_EQ(edges.options.fixedDt, 0.0001);
  // Screenshot frame 1000000000 passes beside a run of 0.001 seconds: the comparison with the last
  // frame seen in the table of bad arguments has a --frames count to work from, and this line
  // gives none.
  edges = Parse({"--seconds", "0.001", "--screenshot", "a.png", "--screenshot-frame", "1000000000"});
  ASSERT_TRUE(edges.ok()) << edges.error;
  edges = Parse({"--frames", "1000000000"});
  ASSERT_TRUE(edges.ok()) << edges.error;
}

// A screenshot that the arguments alone show cannot be taken is refused before the run.
TEST(CommandLine, ScreenshotThatCannotBeTakenIsRefused) {
  // --headless comes before --screenshot in one row and after it in the other, so the check cannot
  // depend on the order. Frame 3 lies within the 5 frames of the second row, which leaves the
  // headless run as its only problem.
  const BadCase cases[] = {
      {{"--headless", "--screenshot", "a.png"},
       "loopline: --screenshot needs a window, and a headless run draws nothing"},
      {{"--screenshot", "a.png", "--headless", "--frames", "5", "--screenshot-frame", "3"},
       "loopline: --screenshot needs a window, and a headless run draws nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto parsed = Parse(c.args);
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error, c.error);
  }
}

// What the user typed comes back in the error line, but never raw: control bytes and CRs are
// escaped, and a huge argument is cut.
TEST(CommandLine, EchoedArgumentsAreEscapedAndCut) {
  // Declared before the table because a row keeps only a view of it, so it has to live until the
  // loop is done.
  const std::string huge(100000, 'w');
  // Doubled backslashes in the expected text stand for visible characters: the single byte 0x1b
  // comes back as the four characters \x1b, with two lowercase hex digits, while CR and LF become
  // \r and \n. The cut keeps the first 80 bytes and then states the full length, 100000.
  const BadCase cases[] = {
      {{"--frames", "1\x1b[2J"}, "loopline: --frames needs a whole number of frames, got '1\\x1b[2J'"},
      {{"--frames", "1\x1b[2J\r"}, "loopline: --frames needs a whole number of frames, got '1\\x1b[2J\\r'"},
      {{"--bogus\r\nok"}, "loopline: unknown option '--bogus\\r\\nok' (see --help)"},
      {{"junk\x07"}, "loopline: unexpected argument 'junk\\x07' (see --help)"},
      {{"--size", huge}, "loopline: --size needs WIDTHxHEIGHT, such as 720x1280, got '" +
                             std::string(80, 'w') + "... (100000 bytes)'"},
  };
  for (const auto& c : cases) {
    // Shortens the trace, since the expected line for the huge argument is itself longer than 120
    // characters.
    SCOPED_TRACE(c.error.substr(0, 120));
    auto parsed = Parse(c.args);
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error, c.error);
  }
}

// The persona reads "expert" even when autoplay is off, so code must look at the autoplay flag and
// not at the persona to know whether a bot plays. The value may be joined with an equals sign or
// follow as its own word, as "casual" does.
TEST(CommandLine, AutoplayTakesAnOptionalPersonaAndAdsAreSimulatedOnlyWhenAsked) {
  struct Case {
    std::vector<std::string_view> args;
    bool autoplay;
    std::string persona;
    bool simulateAds;
  };
  // The elements name their type so that the loop can deduce it from the braced list.
  for (const Case& c : {Case{{}, false, "expert", false}, Case{{"--autoplay"}, true, "expert", false},
                        Case{{"--autoplay=holder"}, true, "holder", false},
                        Case{{"--autoplay", "casual", "--simulate-ads"}, true, "casual", true},
                        Case{{"--autoplay=expert", "--headless"}, true, "expert", false},
                        Case{{"--simulate-ads", "--autoplay"}, true, "expert", true}}) {
    auto parsed = Parse(c.args);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.autoplay, c.autoplay);
    EXPECT_EQ(parsed.options.autoplayPersona, c.persona);
    EXPECT_EQ(parsed.options.simulateAds, c.simulateAds);
  }
  EXPECT_EQ(Parse({"--autoplay=lazy"}).error, "loopline: --autoplay needs a player: expert, casual or holder, got 'lazy'");
  EXPECT_EQ(Parse({"--simulate-ads=yes"}).error, "loopline: --simulate-ads takes no value, got 'yes'");
}

// The list is kept by hand, so a new flag is checked against the usage text only once it is added
// here.
TEST(CommandLine, UsageListsEveryFlag) {
  auto usage = CommandLine::Usage();
  for (auto flag : {"--headless", "--frames", "--seconds", "--fixed-dt", "--seed", "--data-dir", "--offline",
                    "--size", "--input", "--screenshot", "--screenshot-frame", "--frame-stats", "--autoplay",
                    "--check-content", "--debug", "--scene", "--help", "--level", "--editor", "--import-image", "--colors",
                    "--map", "--level-name", "--numbers", "--modifier", "--count", "--start", "--simulate-ads"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
