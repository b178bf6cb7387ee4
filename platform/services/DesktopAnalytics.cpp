#include "platform/services/DesktopAnalytics.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr double kTimeResolution = 1000.0;  // times are written in whole milliseconds, enough to order events

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path dataFolder, Clock clock)
    : _dataFolder(std::move(dataFolder)), _clock(std::move(clock)) {}

void DesktopAnalytics::Report(const std::string& name, const std::string& json) {
  _queue.push_back(Queued{_clock ? _clock() : 0.0, name, json, {}});
}

void DesktopAnalytics::ReportParams(const std::string& name, const AnalyticsParams& params) {
  _queue.push_back(Queued{_clock ? _clock() : 0.0, name, std::nullopt, params});
}

void DesktopAnalytics::Flush() {
  if (_queue.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(_dataFolder, error);
  std::ofstream out(filePath(), std::ios::app | std::ios::binary);
  if (!out) {
    Log::Errorf("analytics: cannot open {}; {} events stay queued", filePath().string(), _queue.size());
    return;
  }
  std::string text;
  for (const Queued& event : _queue) text += ToLine(event) + "\n";
  out << text;
  out.flush();
  if (!out) {
    Log::Errorf("analytics: cannot write {}; {} events stay queued", filePath().string(), _queue.size());
    return;
  }
  _queue.clear();
}

void DesktopAnalytics::Shutdown() { Flush(); }

std::string DesktopAnalytics::ToLine(const Queued& event) const {
  nlohmann::ordered_json line;
  line["time"] = std::round(event.time * kTimeResolution) / kTimeResolution;
  line["name"] = event.name;
  if (event.json) {
    line["json"] = *event.json;
  } else {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params) {
      if (const auto* number = std::get_if<std::int32_t>(&value))
        params[key] = *number;
      else
        params[key] = std::get<std::string>(value);
    }
    line["params"] = std::move(params);
  }
  // Replace rather than throw on text that is not UTF-8: a bad payload must not stop the game.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
