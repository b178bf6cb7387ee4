// PlayfieldSettings through the content reader: the shipped file, what each rejected entry logs,
// and the bounds that keep a setting from hanging the game or turning the track inside out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/playfield/PlayfieldSettings.h"
#include "platform/core/Log.h"

namespace {

using game::PlayfieldSettings;

// Every field, so that a comparison failure shows which one differs.
std::string Fields(const PlayfieldSettings& s) {
  // Each comparison of settings in these tests goes through this string, so a setting left out of
  // it could change unnoticed. Format and arguments pair up by position, and the literal in
  // ValuesAtTheirBoundsAreKept has to follow the same order.
  return fmt::format(
      "grid {}x{} tile {} start [{}, {}] [{}, {}] offset [{}, {}] round {} times {} {} {} floor {} road {} {} {} {} "
      "debug {}",
      s.gridWidth, s.gridHeight, s.tileSize, s.startWidth.x, s.startWidth.y, s.startHeight.x, s.startHeight.y,
      s.offsetToResources.x, s.offsetToResources.y, s.edgeRound, s.sizeChangeTime, s.waitToStretch, s.floorChangeTime,
      s.floorOffset, s.roadWidth, s.kerbWidth, s.roadHeight, s.roadSpacing, s.debugLines);
}

// One document to parse and what it must log. The number of lines is also the number of faults
// expected.
struct Case {
  std::string json;
  std::vector<std::string> errors;  // the exact lines, in order
};

// Fits only documents that end up wholly at the defaults. One that also held an accepted,
// non-default value would fail the last check.
void ExpectRejectedToDefaults(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Made anew for each case and before parsing, so that the lines compared come from this
    // document alone.
    engine::LogCapture log;
    std::vector<engine::ContentFault> faults;
    // The name serves as the prefix of the logged lines; the text parsed is the case's own.
    const PlayfieldSettings settings = PlayfieldSettings::Parse(c.json, "playfield.json", &faults);
    EXPECT_EQ(log.errors(), c.errors) << c.json;
    // Only the count is compared here: one fault for each logged line, with the wording checked
    // through the log.
    EXPECT_EQ(faults.size(), c.errors.size()) << c.json;
    EXPECT_EQ(Fields(settings), Fields(PlayfieldSettings{})) << c.json;  // what was refused keeps its default
  }
}

TEST(PlayfieldSettings, ShippedFileHoldsTheDefaults) {
  engine::LogCapture log;
  // The variable may be unset, and building a string from null is undefined, hence the fallback.
  // That fallback is relative, so it depends on the directory the test runs in.
  const char* assets = std::getenv("LOOPLINE_ASSETS");
  const std::string path = std::string(assets ? assets : "assets") + "/config/playfield.json";
  std::vector<engine::ContentFault> faults;
  const PlayfieldSettings loaded = PlayfieldSettings::Load(path, &faults);
  EXPECT_TRUE(log.errors().empty()) << (log.errors().empty() ? "" : log.errors()[0]);
  EXPECT_TRUE(faults.empty());
  // Fails when a default changes in the file or in the struct but not in both. An entry absent
  // from the file would still pass, since it silently takes its default.
  EXPECT_EQ(Fields(loaded), Fields(PlayfieldSettings{}));
}

TEST(PlayfieldSettings, RejectionsNameTheFileAndTheEntry) {
  // A missing or wrong version drops the whole document: gridWidth 30 is within range, yet the
  // result has 40 and only the version is logged. With the right version, the fault stays with its
  // entry, and a list of the wrong length is replaced as a whole.
  ExpectRejectedToDefaults({
      {R"({"gridWidth": 30})", {"playfield.json: /version: is missing (it must be 1); using the defaults"}},
      {R"({"version": 2, "gridWidth": 30})", {"playfield.json: /version: must be 1; using the defaults"}},
      {R"({"version": 1, "tileSize": "big"})",
       {"playfield.json: /tileSize: must be a number from 0.25 to 4; using the default 1"}},
      {R"({"version": 1, "startWidth": [5]})",
       {"playfield.json: /startWidth: must be a list of 2 whole numbers; using the default [5, 5]"}},
      {R"({"version": 1, "sizeChangeTime": -1})",
       {"playfield.json: /sizeChangeTime: must be a number from 0 to 10; using the default 1"}},
      {R"({"version": 1, "debugLines": 1})",
       {"playfield.json: /debugLines: must be true or false; using the default false"}},
      {R"({"version": 1, "gridWidht": 30})", {"playfield.json: /gridWidht: is not a known entry; it is ignored"}},
  });

  // The counterpart to the refusals: valid entries must get through, and the entries left out
  // raise no error. The values differ from the defaults, so a reader that refused everything would
  // fail here.
  engine::LogCapture log;
  const PlayfieldSettings settings =
      PlayfieldSettings::Parse(R"({"version": 1, "gridWidth": 41, "startWidth": [4, 6], "debugLines": true})", "x");
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(settings.gridWidth, 41);
  EXPECT_EQ(settings.startWidth, glm::ivec2(4, 6));
  EXPECT_TRUE(settings.debugLines);
}

TEST(PlayfieldSettings, UnreadableFileFallsBackToDefaults) {
  engine::LogCapture log;
  const PlayfieldSettings settings = PlayfieldSettings::Load("/nonexistent/playfield.json");
  EXPECT_EQ(Fields(settings), Fields(PlayfieldSettings{}));
  // One line for the whole file, not one per entry. The middle part is the system's own error
  // text, so its wording depends on the platform.
  EXPECT_EQ(log.errors(), std::vector<std::string>{"/nonexistent/playfield.json: cannot be read: No such file or "
                                                   "directory; using the defaults"});
}

// Values that once hung a growth for minutes, were narrowed silently or built a track larger
// than its grid.
TEST(PlayfieldSettings, ValuesPastTheirBoundsAreRefused) {
  // Ends the errors of rules that tie several entries together. Breaking one resets the group, not
  // just the entry named.
  const std::string shape = "; the grid and the start track use their defaults";
  // The first cases break an entry's own range. 4294967299 is 2^32 + 3, which cut to 32 bits would
  // pass as 3, so the range must be checked before narrowing; 1e39 is beyond what a float holds.
  // The later ones are in range alone but clash with another entry: gridWidth 9 allows a start of
  // 9 / 2 = 4, so the default [5, 5] fails on both sides although the document never mentions it.
  // Likewise kerbWidth 0.7 exceeds 1.2 / 2 = 0.6.
  ExpectRejectedToDefaults({
      {R"({"version": 1, "gridWidth": 4294967299})",
       {"playfield.json: /gridWidth: must be a whole number from 3 to 200; using the default 40"}},
      {R"({"version": 1, "gridHeight": 40.0})",
       {"playfield.json: /gridHeight: must be a whole number from 3 to 200; using the default 40"}},
      {R"({"version": 1, "edgeRound": 1000000})",
       {"playfield.json: /edgeRound: must be a whole number from 0 to 100; using the default 1"}},
      {R"({"version": 1, "tileSize": 100000})",
       {"playfield.json: /tileSize: must be a number from 0.25 to 4; using the default 1"}},
      {R"({"version": 1, "tileSize": 1e39})",
       {"playfield.json: /tileSize: must be a number from 0.25 to 4; using the default 1"}},
      {R"({"version": 1, "startWidth": [5, 1e39]})",
       {"playfield.json: /startWidth/1: must be a whole number from 1 to 100; using the default [5, 5]"}},
      {R"({"version": 1, "offsetToResources": [0.5, -0.1]})",
       {"playfield.json: /offsetToResources/1: must be a number from 0 to 4; using the default [0.5, 0.5]"}},
      {R"({"version": 1, "roadSpacing": 0})",
       {"playfield.json: /roadSpacing: must be a number from 0.05 to 2; using the default 0.25"}},
      {R"({"version": 1, "startWidth": [100, 100]})",
       {"playfield.json: /startWidth/0: must be at most 20, half of /gridWidth, so that the start track fits "
        "inside the grid" + shape,
        "playfield.json: /startWidth/1: must be at most 20, half of /gridWidth, so that the start track fits "
        "inside the grid" + shape}},
      {R"({"version": 1, "gridHeight": 40, "startHeight": [5, 21]})",
       {"playfield.json: /startHeight/1: must be at most 20, half of /gridHeight, so that the start track fits "
        "inside the grid" + shape}},
      {R"({"version": 1, "gridWidth": 9})",
       {"playfield.json: /startWidth/0: must be at most 4, half of /gridWidth, so that the start track fits "
        "inside the grid" + shape,
        "playfield.json: /startWidth/1: must be at most 4, half of /gridWidth, so that the start track fits "
        "inside the grid" + shape}},
      {R"({"version": 1, "edgeRound": 5})",
       {"playfield.json: /edgeRound: must be at most 4, so that the corners of the start track do not overlap" +
        shape}},
      {R"({"version": 1, "offsetToResources": [1.5, 0.5]})",
       {"playfield.json: /offsetToResources/0: must be at most /tileSize (1), so that each side line stays in the "
        "track's outer cells" + shape}},
      {R"({"version": 1, "kerbWidth": 0.7})",
       {"playfield.json: /kerbWidth: must be at most half of /roadWidth (1.2); the road uses its default widths"}},
  });
}

TEST(PlayfieldSettings, ValuesAtTheirBoundsAreKept) {
  engine::LogCapture log;
  // The limits between entries are met exactly as well: 200 / 2 = 100 for startWidth, 4 / 2 = 2
  // for startHeight, an offset of 4 on a tile of 4, and a kerb of 2 on a road of 4. Lowering
  // gridWidth, gridHeight, tileSize or roadWidth alone would therefore bring refusals.
  const PlayfieldSettings s = PlayfieldSettings::Parse(
      R"({"version": 1, "gridWidth": 200, "gridHeight": 4, "tileSize": 4, "startWidth": [100, 100],
          "startHeight": [2, 2], "offsetToResources": [4, 0], "edgeRound": 2, "sizeChangeTime": 10,
          "waitToStretch": 0, "floorChangeTime": 0, "floorOffset": 1, "roadWidth": 4, "kerbWidth": 2,
          "roadHeight": 1, "roadSpacing": 0.05})",
      "playfield.json");
  EXPECT_TRUE(log.errors().empty()) << (log.errors().empty() ? "" : log.errors()[0]);
  // Spelled out because a comparison with the defaults would prove nothing here. Only debugLines
  // is absent from the document and shows its default.
  EXPECT_EQ(Fields(s),
            "grid 200x4 tile 4 start [100, 100] [2, 2] offset [4, 0] round 2 times 10 0 0 floor 1 road 4 2 1 0.05 "
            "debug false");
}

}  // namespace
