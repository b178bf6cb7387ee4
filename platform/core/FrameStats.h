#pragma once
// The run's frame statistics: how long each frame took, the main thread's CPU time in it, and the
// draw calls and triangles it drew, kept as histograms for the whole run (constant memory, no
// allocation after construction) and as a window of the latest frames for the live readout of the
// tuning panel. The engine records every frame; `--frame-stats FILE` writes the summary as one
// JSON object at the end of the run.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct FrameSummary {
  std::int64_t frames = 0;
  double medianMs = 0.0;  // frame time
  double p95Ms = 0.0;
  double p99Ms = 0.0;
  std::int64_t slowFrames = 0;    // over FrameStats::kSlowMs
  std::int64_t frozenFrames = 0;  // over FrameStats::kFrozenMs
  double slowShare = 0.0;         // of all frames, 0 to 1
  double frozenShare = 0.0;
  double cpuMedianMs = 0.0;  // the main thread's CPU time a frame
  double cpuP95Ms = 0.0;
  double drawCalls = 0.0;  // a frame, on average
  double triangles = 0.0;  // a frame on average, every pass
  double peakRssMb = 0.0;  // the process's peak resident memory
};

class FrameStats {
 public:
  static constexpr double kSlowMs = 16.7;     // a frame missed at 60 frames a second
  static constexpr double kFrozenMs = 700.0;  // a frame a player takes for a hang
  static constexpr double kBinMs = 0.05;      // the histograms' resolution
  static constexpr int kBins = 20000;         // up to 1 s; longer frames share the last bin
  static constexpr int kRecentFrames = 120;   // the live readout's window: two seconds at 60

  FrameStats();

  void Record(double frameMs, double cpuMs, std::int64_t drawCalls, std::int64_t triangles);

  // The whole run so far. A percentile is the smallest recorded time that at least that share of
  // frames does not exceed, to half the histogram's resolution; peak memory is read when asked.
  FrameSummary Summary() const;
  // The same median and 95th percentile of frame time over the latest kRecentFrames frames; 0
  // before any frame.
  double RecentMedianMs() const;
  double RecentP95Ms() const;

  // The summary as one line of JSON: {"frames":..,"median_ms":..,...}.
  static std::string ToJson(const FrameSummary& summary);
  // This process's peak resident memory in megabytes (0 where the system does not say).
  static double PeakRssMb();

 private:
  struct Histogram {
    std::vector<std::uint32_t> bins;
    double longest = 0.0;  // the longest time, which the last bin stands for
    void Add(double ms);
    double Percentile(std::int64_t count, double share) const;
  };
  double RecentPercentile(double share) const;

  std::int64_t _frames = 0;
  std::int64_t _slow = 0;
  std::int64_t _frozen = 0;
  double _drawCalls = 0.0;
  double _triangles = 0.0;
  Histogram _frameTimes;
  Histogram _cpuTimes;
  std::array<float, kRecentFrames> _recent{};
  int _recentCount = 0;
  int _recentNext = 0;
};

}  // namespace engine
