#pragma once
// The desktop analytics sink: it queues reported events and, on Flush, appends each one as a line
// of JSON to analytics.jsonl in the data folder. Only whole lines reach the file: what a full disk
// cuts short is undone and stays queued (up to a bound) for the next flush. The frame loop owns it,
// provides it to the scene and calls Shutdown() at quit, so events still queued then are written as
// an SDK's offline queue would keep them, and any that never reach the file are counted in the log.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/IAnalytics.h"

namespace engine {

class DesktopAnalytics : public IAnalytics {
 public:
  using Clock = std::function<double()>;  // seconds of game time since the run began

  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::size_t kMaxQueued = 10000;  // events kept while the file cannot be written:
                                                    // days of play at the game's rate, about 2 MB

  // `maxQueued` bounds the queue; past it the oldest events are dropped and counted.
  DesktopAnalytics(std::filesystem::path dataFolder, Clock clock, std::size_t maxQueued = kMaxQueued);

  void Report(const std::string& name, const std::string& json) override;
  void ReportParams(const std::string& name, const AnalyticsParams& params) override;
  // Appends the queued events to the file as whole lines; what cannot be written stays queued
  // for the next flush, and the first failure of a run of them logs one error line.
  void Flush() override;
  // Writes what is still queued and logs one line counting the events that never reached the
  // file; the frame loop calls it once at quit.
  void Shutdown();

  std::size_t queuedCount() const { return _queue.size(); }
  std::size_t droppedCount() const { return _dropped; }
  std::filesystem::path filePath() const { return _dataFolder / kFileName; }

 private:
  void Enqueue(std::string line);

  std::filesystem::path _dataFolder;
  Clock _clock;
  std::size_t _maxQueued;
  std::deque<std::string> _queue;  // finished lines, each ending in a line break
  std::size_t _dropped = 0;        // events given up because the queue was full
  bool _dropping = false;          // the queue overflowed since it was last written out
  std::string _lastError;          // why the last flush fell short; empty after one that did not
};

}  // namespace engine
