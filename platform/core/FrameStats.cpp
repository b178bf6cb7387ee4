/*
 * Each recorded frame feeds running totals, two whole-run histograms and a ring of the latest
 * frame times. Summary turns the totals and histograms into averages, shares and percentiles, and
 * ToJson formats that result. The live readout sorts a copy of the ring instead, so its
 * percentiles are exact while the histogram ones are rounded to a bin. Both routes pick their
 * value through the same Rank helper.
 */
#include "platform/core/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

// The rank of a percentile among `count` sorted values (nearest rank, 1-based).
std::int64_t Rank(std::int64_t count, double share) {
  // The 1e-9 stops a product that rounding left just above a whole number from being raised one
  // rank too far. Count must be at least 1, or the clamp's bounds cross; both callers return early
  // on zero.
  return std::clamp<std::int64_t>(
      static_cast<std::int64_t>(std::ceil(share * static_cast<double>(count) - 1e-9)), 1, count);
}

}  // namespace

FrameStats::FrameStats() {
  _frameTimes.bins.assign(kBins, 0);
  _cpuTimes.bins.assign(kBins, 0);
}

void FrameStats::Histogram::Add(double ms) {
  ms = std::max(ms, 0.0);
  // 10.02 ms lands in bin 200; anything from 1000 ms up lands in bin 19999.
  const auto bin = std::min<std::int64_t>(static_cast<std::int64_t>(ms / kBinMs), kBins - 1);
  ++bins[static_cast<std::size_t>(bin)];
  longest = std::max(longest, ms);
}

double FrameStats::Histogram::Percentile(std::int64_t count, double share) const {
  if (count == 0) return 0.0;
  const std::int64_t rank = Rank(count, share);
  std::int64_t seen = 0;
  // The last bin is left out because it has no upper edge, so its middle would mean nothing.
  for (int bin = 0; bin < kBins - 1; ++bin) {
    seen += bins[static_cast<std::size_t>(bin)];
    if (seen >= rank) return std::min((bin + 0.5) * kBinMs, longest);  // the bin's middle
  }
  return longest;
}

// Adds one entry to both histograms per frame, which is why Summary can pass _frames as the count
// for either.
void FrameStats::Record(double frameMs, double cpuMs, std::int64_t drawCalls, std::int64_t triangles) {
  ++_frames;
  if (frameMs > kSlowMs) ++_slow;
  if (frameMs > kFrozenMs) ++_frozen;
  _drawCalls += static_cast<double>(drawCalls);
  _triangles += static_cast<double>(triangles);
  _frameTimes.Add(frameMs);
  _cpuTimes.Add(cpuMs);
  _recent[static_cast<std::size_t>(_recentNext)] = static_cast<float>(frameMs);
  _recentNext = (_recentNext + 1) % kRecentFrames;
  _recentCount = std::min(_recentCount + 1, kRecentFrames);
}

FrameSummary FrameStats::Summary() const {
  FrameSummary summary;
  summary.frames = _frames;
  summary.medianMs = _frameTimes.Percentile(_frames, 0.5);
  summary.p95Ms = _frameTimes.Percentile(_frames, 0.95);
  summary.p99Ms = _frameTimes.Percentile(_frames, 0.99);
  summary.slowFrames = _slow;
  summary.frozenFrames = _frozen;
  // At least 1, so a run without frames gives zeros instead of dividing by zero.
  const double frames = static_cast<double>(std::max<std::int64_t>(_frames, 1));
  summary.slowShare = static_cast<double>(_slow) / frames;
  summary.frozenShare = static_cast<double>(_frozen) / frames;
  summary.cpuMedianMs = _cpuTimes.Percentile(_frames, 0.5);
  summary.cpuP95Ms = _cpuTimes.Percentile(_frames, 0.95);
  summary.drawCalls = _drawCalls / frames;
  summary.triangles = _triangles / frames;
  summary.peakRssMb = PeakRssMb();
  return summary;
}

double FrameStats::RecentPercentile(double share) const {
  if (_recentCount == 0) return 0.0;
  // Sorting the ring itself would break the order in which Record overwrites the oldest frame.
  std::array<float, kRecentFrames> sorted = _recent;
  auto* end =
      sorted.data() + _recentCount;  // before the window fills, its first entries are the frames so far
  std::sort(sorted.data(), end);
  // Ranks start at 1: with 120 frames, a share of 0.95 gives rank 114, index 113.
  return sorted[static_cast<std::size_t>(Rank(_recentCount, share) - 1)];
}

double FrameStats::RecentMedianMs() const { return RecentPercentile(0.5); }
double FrameStats::RecentP95Ms() const { return RecentPercentile(0.95); }

std::string FrameStats::ToJson(const FrameSummary& s) {
  return fmt::format(
      "{{\"frames\":{},\"median_ms\":{:.2f},\"p95_ms\":{:.2f},\"p99_ms\":{:.2f},"
      "\"slow_frames\":{},\"slow_share\":{:.4f},\"frozen_frames\":{},\"frozen_share\":{:.4f},"
      "\"cpu_median_ms\":{:.2f},\"cpu_p95_ms\":{:.2f},\"draw_calls\":{:.1f},\"triangles\":{:.0f},"
      "\"peak_rss_mb\":{:.1f}}}",
      s.frames, s.medianMs, s.p95Ms, s.p99Ms, s.slowFrames, s.slowShare, s.frozenFrames, s.frozenShare,
      s.cpuMedianMs, s.cpuP95Ms, s.drawCalls, s.triangles, s.peakRssMb);
}

double FrameStats::PeakRssMb() {
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace engine
