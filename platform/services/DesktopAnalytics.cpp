#include "platform/services/DesktopAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr double kTimeResolution = 1000.0;  // times are written in whole milliseconds, enough to order events

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// "1 event", "2 events".
std::string Events(std::size_t n) { return std::to_string(n) + (n == 1 ? " event" : " events"); }

std::string ToLine(double time, const std::string& name, const std::optional<std::string>& json,
                   const AnalyticsParams& params) {
  nlohmann::ordered_json line;
  line["time"] = std::round(time * kTimeResolution) / kTimeResolution;
  line["name"] = name;
  if (json) {
    line["json"] = *json;
  } else {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
      if (const auto* number = std::get_if<std::int32_t>(&value))
        object[key] = *number;
      else
        object[key] = std::get<std::string>(value);
    }
    line["params"] = std::move(object);
  }
  // Replace rather than throw on text that is not UTF-8: a bad payload must not stop the game.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Writes all of `bytes` at the end of `fd`; false with `error` set when the file takes less.
bool WriteAll(int fd, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      error = n < 0 ? ErrnoText(errno) : "the file took no more bytes";
      return false;
    }
  }
  return true;
}

// Appends the first lines of `lines` to the file at `path`, each whole or not at all: a line the
// disk cuts short is cut off again, so the file ends where the last whole line does. Returns how
// many lines were written; `error` says why it stopped short.
std::size_t AppendWholeLines(const std::filesystem::path& path, const std::deque<std::string>& lines,
                             std::string& error) {
  // Non-blocking, so a FIFO put where the file should be is refused below instead of waited on;
  // no following of a symbolic link, which could point anywhere outside the data folder.
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
  if (fd < 0) {
    error = errno == ELOOP ? "it is a symbolic link" : ErrnoText(errno);
    return 0;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) error = ErrnoText(errno);
  else if (!S_ISREG(info.st_mode)) error = "it is not a regular file";
  if (!error.empty()) {
    ::close(fd);
    return 0;
  }
  off_t end = info.st_size;  // where the last whole line ends
  // A line an earlier run left unfinished (killed mid-write) is ended first, so ours stay lines.
  char last = '\n';
  if (end > 0 && ::pread(fd, &last, 1, end - 1) == 1 && last != '\n') {
    if (WriteAll(fd, "\n", error)) end += 1;
  }
  std::size_t written = 0;
  if (error.empty()) {
    for (const std::string& line : lines) {
      if (!WriteAll(fd, line, error)) break;
      end += static_cast<off_t>(line.size());
      ++written;
    }
  }
  if (!error.empty() && ::ftruncate(fd, end) != 0)
    error += "; the line cut short stays in the file: " + ErrnoText(errno);
  if (::close(fd) != 0 && error.empty()) error = ErrnoText(errno);
  return written;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path dataFolder, Clock clock, std::size_t maxQueued)
    : _dataFolder(std::move(dataFolder)), _clock(std::move(clock)), _maxQueued(std::max<std::size_t>(1, maxQueued)) {}

void DesktopAnalytics::Report(const std::string& name, const std::string& json) {
  Enqueue(ToLine(_clock ? _clock() : 0.0, name, json, {}));
}

void DesktopAnalytics::ReportParams(const std::string& name, const AnalyticsParams& params) {
  Enqueue(ToLine(_clock ? _clock() : 0.0, name, std::nullopt, params));
}

void DesktopAnalytics::Enqueue(std::string line) {
  if (_queue.size() >= _maxQueued) {
    if (!_dropping) Log::Errorf("analytics: more than {} queued; dropping the oldest", Events(_maxQueued));
    _dropping = true;
    _queue.pop_front();
    ++_dropped;
  }
  _queue.push_back(std::move(line));
}

void DesktopAnalytics::Flush() {
  if (_queue.empty()) return;
  std::error_code ignored;  // a folder that cannot be made shows as the open's error below
  std::filesystem::create_directories(_dataFolder, ignored);
  std::string error;
  const std::size_t written = AppendWholeLines(filePath(), _queue, error);
  _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(written));
  if (error.empty()) {
    _lastError.clear();
    _dropping = false;
    return;
  }
  // Every event flushes, so a full disk would repeat this for each one: say it once a streak.
  if (_lastError.empty())
    Log::Errorf("analytics: cannot write {}: {}; {} kept for the next flush", filePath().string(), error,
                Events(_queue.size()));
  _lastError = error;
}

void DesktopAnalytics::Shutdown() {
  Flush();
  const std::size_t unwritten = _queue.size();
  if (unwritten == 0 && _dropped == 0) return;
  std::string line = fmt::format("analytics: {} lost at exit:", Events(unwritten + _dropped));
  if (unwritten > 0)
    line += fmt::format(" {} could not be written to {} ({})", unwritten, filePath().string(), _lastError);
  if (unwritten > 0 && _dropped > 0) line += ",";
  if (_dropped > 0) line += fmt::format(" {} dropped from the full queue", _dropped);
  Log::Error(line);
}

}  // namespace engine
