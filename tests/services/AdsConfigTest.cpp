/*
 * Checks how the advertising settings are read from JSON: what is accepted, and what is logged and
 * returned when something is wrong. `Load` reads a file and `Parse` takes its text, with a name
 * used to begin the log line. A fault in a required entry gives one exact error line and leaves
 * the config at its defaults, not loaded and with empty ids, so callers need to test only
 * `loaded`. An unknown entry is logged too but does no harm. A `LogCapture` has to exist before
 * the call whose errors it collects.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/services/AdsConfig.h"
#include "platform/core/Log.h"

namespace {

using game::AdsConfig;

const std::string kKey(86, 'a');
// Capital and small hexadecimal digits are mixed to show that both are accepted.
const std::string kUnit = "0123456789abcDEF";

// The environment variable wins; otherwise the folder is found from this source file's own path,
// so the working directory does not matter.
std::filesystem::path AssetsFolder() {
  if (const char* assets = std::getenv("LOOPLINE_ASSETS")) return assets;
  return std::filesystem::path(__FILE__).parent_path() / "../../assets";
}

// The values go in as raw JSON, so a case can pass a number where a string belongs; strings need
// `Quoted`.
std::string File(const std::string& version, const std::string& key, const std::string& unit) {
  return R"({"version":)" + version + R"(,"sdkKey":)" + key + R"(,"adUnitId":)" + unit + "}";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(AdsConfig, TheShippedFileIsWellFormed) {
  engine::LogCapture log;
  const AdsConfig config = AdsConfig::Load(AssetsFolder() / "config/ads.json");
  // GoogleTest evaluates the streamed message only when the check fails, so `front()` is not
  // called on an empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  EXPECT_TRUE(config.loaded);
  EXPECT_TRUE(AdsConfig::IsWellFormedSdkKey(config.sdkKey));
  EXPECT_TRUE(AdsConfig::IsWellFormedAdUnitId(config.adUnitId));
}

TEST(AdsConfig, AcceptsAWellFormedFile) {
  const AdsConfig config = AdsConfig::Parse(File("1", Quoted(kKey), Quoted(kUnit)), "ads.json");
  EXPECT_TRUE(config.loaded);
  EXPECT_EQ(config.sdkKey, kKey);
  EXPECT_EQ(config.adUnitId, kUnit);
}

TEST(AdsConfig, RejectsAMalformedFileWithOneLineNamingTheEntry) {
  struct Case {
    std::string text;
    std::string error;  // the whole line after "assets/config/ads.json: "
  };
  std::string keyWithDot = kKey;
  // Replacing a character keeps the length at 86, so only the character rule can reject this key.
  keyWithDot[40] = '.';
  const std::string badKey = "/sdkKey: must be 86 letters, digits, '-' or '_'; advertising is off";
  const std::string badUnit = "/adUnitId: must be 16 hexadecimal digits; advertising is off";
  const std::string badVersion = "/version: must be 1; advertising is off";
  // Each text has a single defect, so the expected line does not depend on the order of the
  // checks. The cut-off text is 13 characters long, and its error is reported at column 14, just
  // past the end. A number in place of a string gets the same message as a badly formed string.
  const std::vector<Case> cases = {
      {"{\"version\":1,", "is not valid JSON (line 1, column 14); advertising is off"},
      {"[1, 2]", "must hold one JSON object; advertising is off"},
      {R"({"sdkKey":")" + kKey + R"(","adUnitId":")" + kUnit + R"("})",
       "/version: is missing (it must be 1); advertising is off"},
      {File("2", Quoted(kKey), Quoted(kUnit)), badVersion},
      {File("\"1\"", Quoted(kKey), Quoted(kUnit)), badVersion},
      {File("1.5", Quoted(kKey), Quoted(kUnit)), badVersion},
      {R"({"version":1,"adUnitId":")" + kUnit + R"("})", "/sdkKey: is missing; advertising is off"},
      {File("1", Quoted(kKey.substr(1)), Quoted(kUnit)), badKey},
      {File("1", Quoted(kKey + "b"), Quoted(kUnit)), badKey},
      {File("1", Quoted(keyWithDot), Quoted(kUnit)), badKey},
      {File("1", "12345", Quoted(kUnit)), badKey},
      {R"({"version":1,"sdkKey":")" + kKey + R"("})", "/adUnitId: is missing; advertising is off"},
      {File("1", Quoted(kKey), Quoted(kUnit.substr(1))), badUnit},
      {File("1", Quoted(kKey), Quoted("0123456789abcdeg")), badUnit},
      {File("1", Quoted(kKey), "81985529216486895"), badUnit},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const AdsConfig config = AdsConfig::Parse(c.text, "assets/config/ads.json");
    // Comparing the whole list also fails on a second error line.
    EXPECT_EQ(log.errors(), std::vector<std::string>{"assets/config/ads.json: " + c.error}) << c.text;
    EXPECT_FALSE(config.loaded) << c.text;
    // The key is emptied even where only the ad unit is wrong, so a half-filled config is never
    // returned.
    EXPECT_TRUE(config.sdkKey.empty()) << c.text;
    EXPECT_TRUE(config.adUnitId.empty()) << c.text;
  }
}

TEST(AdsConfig, AnUnknownEntryIsNamedAndAdvertisingStaysOn) {
  engine::LogCapture log;
  // Entry names are case-sensitive: `adUnitID` is unknown beside the valid `adUnitId`, and must
  // not replace its value.
  const AdsConfig config =
      AdsConfig::Parse(R"({"version":1,"sdkKey":")" + kKey + R"(","adUnitId":")" + kUnit + R"(","adUnitID":"x"})",
                       "ads.json");
  EXPECT_EQ(log.errors(), std::vector<std::string>{"ads.json: /adUnitID: is not a known entry; it is ignored"});
  EXPECT_TRUE(config.loaded);
  EXPECT_EQ(config.adUnitId, kUnit);
}

TEST(AdsConfig, AMissingFileOrAFolderFallsBackToTheDefaults) {
  struct Case {
    std::filesystem::path file;
    std::string error;
  };
  // The temporary folder exists on the machine, so this case gets past the missing-file error and
  // reaches the folder one.
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  for (const Case& c : {Case{"/nonexistent/loopline/ads.json",
                             "/nonexistent/loopline/ads.json: cannot be read: No such file or directory; advertising is off"},
                        Case{folder, folder.string() + ": cannot be read: it is a folder, not a file; advertising is off"}}) {
    engine::LogCapture log;
    const AdsConfig config = AdsConfig::Load(c.file);
    EXPECT_EQ(log.errors(), std::vector<std::string>{c.error});
    EXPECT_FALSE(config.loaded);
  }
}

}  // namespace
