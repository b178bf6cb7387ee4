#pragma once
// The desktop analytics sink: it queues reported events and, on Flush, appends each one as a line
// of JSON to analytics.jsonl in the data folder. The frame loop owns it, provides it to the scene
// and calls Shutdown() at quit, so events still queued then are written as an SDK's offline queue
// would keep them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/IAnalytics.h"

namespace engine {

class DesktopAnalytics : public IAnalytics {
 public:
  using Clock = std::function<double()>;  // seconds of game time since the run began

  static constexpr const char* kFileName = "analytics.jsonl";

  DesktopAnalytics(std::filesystem::path dataFolder, Clock clock);

  void Report(const std::string& name, const std::string& json) override;
  void ReportParams(const std::string& name, const AnalyticsParams& params) override;
  // Appends the queued events to the file; on a write error they stay queued for the next flush.
  void Flush() override;
  // Writes what is still queued; the frame loop calls it once at quit.
  void Shutdown();

  std::size_t queuedCount() const { return _queue.size(); }
  std::filesystem::path filePath() const { return _dataFolder / kFileName; }

 private:
  struct Queued {
    double time;
    std::string name;
    std::optional<std::string> json;  // empty for a parameter event
    AnalyticsParams params;
  };

  std::string ToLine(const Queued& event) const;

  std::filesystem::path _dataFolder;
  Clock _clock;
  std::vector<Queued> _queue;
};

}  // namespace engine
