#pragma once
// An analytics service for tests: it records every report and flush in the order they arrive, so a
// test can check payloads byte for byte and where the flushes fall. Tests provide it to the scene
// in place of the desktop sink.

#include <string>
#include <vector>

#include "platform/services/IAnalytics.h"

namespace engine {

class FakeAnalytics : public IAnalytics {
 public:
  struct Call {
    enum class Kind { Json, Params, Flush };
    Kind kind;
    std::string name;  // empty for a flush
    std::string json;
    AnalyticsParams params;
  };

  void Report(const std::string& name, const std::string& json) override;
  void ReportParams(const std::string& name, const AnalyticsParams& params) override;
  void Flush() override;

  // One line per call: "json <name> <text>", "params <name> key=value ..." or "flush".
  std::vector<std::string> Trace() const;
  void Clear() { calls.clear(); }

  std::vector<Call> calls;
};

}  // namespace engine
