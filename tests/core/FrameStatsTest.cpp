// The run's frame statistics: the percentiles, the slow and frozen counts and the live window are
// what a tester reads off a run, so each is checked against frames of known times.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FrameStats.h"

namespace {

using engine::FrameStats;

// Records runs of frames with known times in FrameStats and reads the figures back three ways: the
// summary of the whole run, the live window of the latest frames, and the JSON text. Summary times
// are compared to within one histogram bin, kBinMs, while the live figures must be exact. Counts
// and shares must be exact as well.
struct Frames {
  int frames;
  double ms;
};

// Draw calls and triangles are fixed at 10 and 1000 a frame, and the JSON test expects those
// figures.
FrameStats Record(const std::vector<Frames>& runs, double cpuMs = 1.0) {
  FrameStats stats;
  for (const Frames& run : runs)
    for (int i = 0; i < run.frames; ++i) stats.Record(run.ms, cpuMs, 10, 1000);
  return stats;
}

TEST(FrameStats, PercentilesAndSlowAndFrozenFramesFollowTheFrameTimes) {
  struct Case {
    const char* name;
    std::vector<Frames> runs;
    double median, p95, p99;
    std::int64_t slow, frozen;
  };
  // A percentile is the time of the frame at that rank. With one hang in 100 frames the 99th is
  // still a 5 ms one; with two it is a hang, so p99 jumps to 800. A frozen frame counts as slow
  // too.
  const Case cases[] = {
      {"steady", {{100, 10.0}}, 10.0, 10.0, 10.0, 0, 0},
      {"a tenth slow", {{90, 10.0}, {10, 20.0}}, 10.0, 20.0, 20.0, 10, 0},
      {"one hang in a hundred", {{99, 5.0}, {1, 800.0}}, 5.0, 5.0, 5.0, 1, 1},
      {"two hangs in a hundred", {{98, 5.0}, {2, 800.0}}, 5.0, 5.0, 800.0, 2, 2},
      {"16.7 ms is on time, 16.8 is slow", {{50, 16.7}, {50, 16.8}}, 16.7, 16.8, 16.8, 50, 0},
      {"past the histogram's last bin", {{3, 1500.0}}, 1500.0, 1500.0, 1500.0, 3, 3},
      {"no frames", {}, 0.0, 0.0, 0.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::FrameSummary s = Record(c.runs).Summary();
    std::int64_t frames = 0;
    for (const Frames& run : c.runs) frames += run.frames;
    EXPECT_EQ(s.frames, frames);
    EXPECT_NEAR(s.medianMs, c.median, FrameStats::kBinMs);
    EXPECT_NEAR(s.p95Ms, c.p95, FrameStats::kBinMs);
    EXPECT_NEAR(s.p99Ms, c.p99, FrameStats::kBinMs);
    EXPECT_EQ(s.slowFrames, c.slow);
    EXPECT_EQ(s.frozenFrames, c.frozen);
    // A run without frames has shares of 0, not the result of dividing by zero.
    EXPECT_DOUBLE_EQ(s.slowShare, frames ? static_cast<double>(c.slow) / static_cast<double>(frames) : 0.0);
    EXPECT_DOUBLE_EQ(s.frozenShare,
                     frames ? static_cast<double>(c.frozen) / static_cast<double>(frames) : 0.0);
  }
}

TEST(FrameStats, CpuDrawsAndTrianglesAreKeptApartFromTheFrameTime) {
  FrameStats stats;
  // The draw calls alternate between 10 and 20, so the 15 expected below is their mean.
  for (int i = 0; i < 100; ++i) stats.Record(30.0, i < 95 ? 4.0 : 9.0, i % 2 ? 20 : 10, 3000);
  const engine::FrameSummary s = stats.Summary();
  EXPECT_NEAR(s.medianMs, 30.0, FrameStats::kBinMs);
  EXPECT_NEAR(s.cpuMedianMs, 4.0, FrameStats::kBinMs);
  EXPECT_NEAR(s.cpuP95Ms, 4.0, FrameStats::kBinMs);  // the 95th of 100 is the last of the 4 ms ones
  EXPECT_DOUBLE_EQ(s.drawCalls, 15.0);
  EXPECT_DOUBLE_EQ(s.triangles, 3000.0);
  EXPECT_GT(s.peakRssMb, 0.0);
}

TEST(FrameStats, TheLiveReadoutTakesOnlyTheLatestFrames) {
  FrameStats stats;
  EXPECT_EQ(stats.RecentMedianMs(), 0.0);
  for (int i = 0; i < 10; ++i) stats.Record(8.0, 1.0, 0, 0);
  EXPECT_DOUBLE_EQ(stats.RecentMedianMs(), 8.0);  // before the window fills
  // Fills the whole window with 100 frames of 12 ms and then 20 of 40 ms, which pushes out the ten
  // of 8 ms. The 95th percentile falls at rank 114 of 120, among the slow ones.
  for (int i = 0; i < FrameStats::kRecentFrames; ++i) stats.Record(i < 100 ? 12.0 : 40.0, 1.0, 0, 0);
  EXPECT_DOUBLE_EQ(stats.RecentMedianMs(), 12.0);
  EXPECT_DOUBLE_EQ(stats.RecentP95Ms(), 40.0);  // 20 of the last 120 are 40 ms
  for (int i = 0; i < FrameStats::kRecentFrames; ++i) stats.Record(25.0, 1.0, 0, 0);
  EXPECT_DOUBLE_EQ(stats.RecentMedianMs(), 25.0);  // the 8, 12 and 40 ms frames have left the window
  EXPECT_DOUBLE_EQ(stats.RecentP95Ms(), 25.0);
  // Of 250 frames, the 20 of 40 ms hold ranks 231 to 250, and the 95th percentile lies near rank
  // 238.
  EXPECT_NEAR(stats.Summary().p95Ms, 40.0, FrameStats::kBinMs);  // the whole run still has them
}

TEST(FrameStats, TheJsonObjectCarriesEveryFigure) {
  FrameStats stats = Record({{90, 10.0}, {10, 20.0}}, 2.5);
  const auto json = nlohmann::json::parse(FrameStats::ToJson(stats.Summary()));
  EXPECT_EQ(json.at("frames"), 100);
  EXPECT_NEAR(json.at("median_ms").get<double>(), 10.0, FrameStats::kBinMs);
  EXPECT_NEAR(json.at("p95_ms").get<double>(), 20.0, FrameStats::kBinMs);
  EXPECT_NEAR(json.at("p99_ms").get<double>(), 20.0, FrameStats::kBinMs);
  EXPECT_EQ(json.at("slow_frames"), 10);
  EXPECT_DOUBLE_EQ(json.at("slow_share").get<double>(), 0.1);
  EXPECT_EQ(json.at("frozen_frames"), 0);
  EXPECT_DOUBLE_EQ(json.at("frozen_share").get<double>(), 0.0);
  EXPECT_NEAR(json.at("cpu_median_ms").get<double>(), 2.5, FrameStats::kBinMs);
  EXPECT_NEAR(json.at("cpu_p95_ms").get<double>(), 2.5, FrameStats::kBinMs);
  EXPECT_DOUBLE_EQ(json.at("draw_calls").get<double>(), 10.0);
  EXPECT_DOUBLE_EQ(json.at("triangles").get<double>(), 1000.0);
  EXPECT_GT(json.at("peak_rss_mb").get<double>(), 0.0);
  // Each of the 13 keys is checked above, so a key added to the JSON fails here until it gets a
  // check of its own.
  EXPECT_EQ(json.size(), 13u);
}

}  // namespace
