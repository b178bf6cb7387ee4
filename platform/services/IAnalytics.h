#pragma once
// The analytics service the game reports its events to: named events with a JSON text or a
// parameter map, queued until the buffer is flushed. The desktop build writes them to a file,
// tests record them; the scene hands the one in use to the game through Scene::Provide.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A parameter value: a whole number or a text.
using AnalyticsValue = std::variant<std::int32_t, std::string>;
// Parameters in the order the sender added them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  // Queues an event whose payload is a JSON text (possibly empty), passed on as given.
  virtual void Report(const std::string& name, const std::string& json) = 0;
  // Queues an event whose payload is a parameter map.
  virtual void ReportParams(const std::string& name, const AnalyticsParams& params) = 0;
  // Sends every queued event.
  virtual void Flush() = 0;
};

}  // namespace engine
