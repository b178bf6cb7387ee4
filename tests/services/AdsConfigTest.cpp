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
const std::string kUnit = "0123456789abcDEF";

std::filesystem::path AssetsFolder() {
  if (const char* assets = std::getenv("LOOPLINE_ASSETS")) return assets;
  return std::filesystem::path(__FILE__).parent_path() / "../../assets";
}

std::string File(const std::string& version, const std::string& key, const std::string& unit) {
  return R"({"version":)" + version + R"(,"sdkKey":)" + key + R"(,"adUnitId":)" + unit + "}";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(AdsConfig, TheShippedFileIsWellFormed) {
  engine::LogCapture log;
  const AdsConfig config = AdsConfig::Load(AssetsFolder() / "config/ads.json");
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
    std::string entry;
  };
  std::string keyWithDot = kKey;
  keyWithDot[40] = '.';
  const std::vector<Case> cases = {
      {"{\"version\":1,", "the file"},
      {"[1, 2]", "the file"},
      {R"({"sdkKey":")" + kKey + R"(","adUnitId":")" + kUnit + R"("})", "\"version\""},
      {File("2", Quoted(kKey), Quoted(kUnit)), "\"version\""},
      {File("\"1\"", Quoted(kKey), Quoted(kUnit)), "\"version\""},
      {File("1.5", Quoted(kKey), Quoted(kUnit)), "\"version\""},
      {R"({"version":1,"adUnitId":")" + kUnit + R"("})", "\"sdkKey\""},
      {File("1", Quoted(kKey.substr(1)), Quoted(kUnit)), "\"sdkKey\""},
      {File("1", Quoted(kKey + "b"), Quoted(kUnit)), "\"sdkKey\""},
      {File("1", Quoted(keyWithDot), Quoted(kUnit)), "\"sdkKey\""},
      {File("1", "12345", Quoted(kUnit)), "\"sdkKey\""},
      {R"({"version":1,"sdkKey":")" + kKey + R"("})", "\"adUnitId\""},
      {File("1", Quoted(kKey), Quoted(kUnit.substr(1))), "\"adUnitId\""},
      {File("1", Quoted(kKey), Quoted("0123456789abcdeg")), "\"adUnitId\""},
      {File("1", Quoted(kKey), "81985529216486895"), "\"adUnitId\""},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const AdsConfig config = AdsConfig::Parse(c.text, "assets/config/ads.json");
    ASSERT_EQ(log.errors().size(), 1u) << c.text;
    const std::string& line = log.errors().front();
    EXPECT_EQ(line.rfind("ads config: assets/config/ads.json: " + c.entry + " ", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(line.find(kKey.substr(0, 20)), std::string::npos) << "the key must not be shown: " << line;
    EXPECT_FALSE(config.loaded) << c.text;
    EXPECT_TRUE(config.sdkKey.empty()) << c.text;
    EXPECT_TRUE(config.adUnitId.empty()) << c.text;
  }
}

TEST(AdsConfig, AMissingFileFallsBackToTheDefaults) {
  engine::LogCapture log;
  const AdsConfig config = AdsConfig::Load("/nonexistent/loopline/ads.json");
  EXPECT_EQ(log.errors(),
            std::vector<std::string>{
                "ads config: /nonexistent/loopline/ads.json: the file cannot be read; advertising is off"});
  EXPECT_FALSE(config.loaded);
}

}  // namespace
