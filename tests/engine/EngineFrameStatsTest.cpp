// --frame-stats: the run's statistics reach the file at its end, every frame counted, and the live
// readout reads the same figures from the scene; a file that cannot be written fails the run with
// its reason. Frame times are the machine's own, so only what does not depend on them is checked.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TempFolder.h"
#include "platform/app/CommandLine.h"
#include "platform/core/FrameStats.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace {

int RunFrames(const engine::Options& options, engine::FrameStats** seen) {
  engine::Engine engine(options);
  return engine.Run([seen](engine::Scene& scene, int) { *seen = scene.Get<engine::FrameStats>(); });
}

TEST(EngineFrameStats, TheRunsStatisticsAreWrittenAtItsEndAndServedToTheScene) {
  TempFolder folder;
  engine::LogCapture log;
  engine::Options options;
  options.headless = true;
  options.frames = 7;
  options.dataDir = folder.path().string();
  options.seed = 1;
  options.frameStatsFile = (folder / "stats.json").string();
  engine::FrameStats* seen = nullptr;
  EXPECT_EQ(RunFrames(options, &seen), 0);
  EXPECT_NE(seen, nullptr);

  std::ifstream file(folder / "stats.json");
  std::stringstream text;
  text << file.rdbuf();
  const auto json = nlohmann::json::parse(text.str());
  EXPECT_EQ(json.at("frames"), 7);
  EXPECT_EQ(json.at("draw_calls"), 0.0);  // headless: nothing drawn
  EXPECT_EQ(json.at("triangles"), 0.0);
  EXPECT_GE(json.at("p99_ms").get<double>(), json.at("median_ms").get<double>());
  EXPECT_GT(json.at("peak_rss_mb").get<double>(), 0.0);
  EXPECT_EQ(log.errors(), std::vector<std::string>{});
}

TEST(EngineFrameStats, AFileThatCannotBeWrittenFailsTheRunWithItsReason) {
  TempFolder folder;
  engine::LogCapture log;
  engine::Options options;
  options.headless = true;
  options.frames = 2;
  options.dataDir = folder.path().string();
  options.seed = 1;
  options.frameStatsFile = (folder / "missing/stats.json").string();
  engine::FrameStats* seen = nullptr;
  EXPECT_EQ(RunFrames(options, &seen), 1);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0].rfind("frame stats: not written: " + (folder / "missing/stats.json").string() +
                                      ": cannot create a temporary file: ",
                                  0),
            0u)
      << log.errors()[0];
}

}  // namespace
