/*
 * Stores reports and flushes as entries of one list, so their relative order survives, and Trace
 * renders that list as text. A flush is just another entry: it neither sends nor removes the
 * reports before it.
 */
#include "platform/services/FakeAnalytics.h"

namespace engine {

void FakeAnalytics::Report(const std::string& name, const std::string& json) {
  calls.push_back(Call{Call::Kind::Json, name, json, {}});
}

void FakeAnalytics::ReportParams(const std::string& name, const AnalyticsParams& params) {
  calls.push_back(Call{Call::Kind::Params, name, {}, params});
}

void FakeAnalytics::Flush() { calls.push_back(Call{Call::Kind::Flush, {}, {}, {}}); }

std::vector<std::string> FakeAnalytics::Trace() const {
  std::vector<std::string> lines;
  for (const Call& call : calls) {
    switch (call.kind) {
      case Call::Kind::Json: lines.push_back("json " + call.name + " " + call.json); break;
      case Call::Kind::Params: {
        std::string line = "params " + call.name;
        for (const auto& [key, value] : call.params) {
          // get_if gives null when the value holds text, which picks the string branch. An event
          // "start" with level 3 and mode "easy" becomes "params start level=3 mode=easy".
          const auto* number = std::get_if<std::int32_t>(&value);
          line += " " + key + "=" + (number ? std::to_string(*number) : std::get<std::string>(value));
        }
        lines.push_back(line);
        break;
      }
      case Call::Kind::Flush: lines.push_back("flush"); break;
    }
  }
  return lines;
}

}  // namespace engine
