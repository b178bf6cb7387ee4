// A sale through the real binary: a new game whose input script mines for half a minute and then
// drives on in short pulses, so that the train stands in front of the selling station at least
// once a lap, leaves a save with money in it and a resources_drop line in analytics.jsonl. The
// assets are a copy whose track carries the selling station alone, so no purchase station spends
// the money before the run ends, whatever the train's tuning.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetsCopy.h"
#include "support/RunCommand.h"

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first save record (a JSON object with money and the train's place) in `folder`.
nlohmann::json FindSave(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    nlohmann::json parsed = nlohmann::json::parse(Read(entry.path()), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object() && parsed.contains("money") && parsed.contains("playerPercentOnRoad")) return parsed;
  }
  return nlohmann::json();
}

TEST(SaleE2E, MiningThenStoppingAtTheSellingStationLeavesMoneyAndASaleReport) {
  content_test::AssetsCopy assets;
  assets.Replace("config/stations.json", R"({"version": 1, "stations": [{"kind": "selling", "fraction": 0.08}]})");
  TempFolder run;
  const std::filesystem::path data = run / "data";
  const std::filesystem::path script = run / "sale.txt";
  {
    std::ofstream out(script);
    out << "# mine for half a minute, then pulses: each drives about half a station's stretch and stands\n";
    out << "2 hold\n30 release\n";
    for (int i = 0; i < 12; ++i) out << 31 + 1.6 * i << " hold\n" << 31.3 + 1.6 * i << " release\n";
    out << "52 quit\n";
  }
  const test_support::RunResult result = test_support::RunCommand(
      "LOOPLINE_ASSETS='" + assets.root().string() + "' " + LOOPLINE_BINARY +
      " --headless --fixed-dt 0.05 --seed 5 --data-dir '" + data.string() + "' --input '" + script.string() + "'");
  ASSERT_EQ(result.status, 0) << result.output;

  const nlohmann::json save = FindSave(data);
  ASSERT_TRUE(save.is_object()) << result.output;
  EXPECT_GT(save["money"].get<double>(), 0.0);
  const std::string analytics = Read(data / "analytics.jsonl");
  EXPECT_NE(analytics.find("\"name\":\"resources_drop\""), std::string::npos) << analytics;
}

}  // namespace
