/*
 * Sends each log line, under one lock, to the installed sink or, without one, to stdout or stderr,
 * and lets a capture stand in as that sink while it lives.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

// Lines come from the main thread and from the background writer; one at a time, whole.
std::recursive_mutex& LogMutex() {
  // Recursive because the sink runs with the lock held: a sink that itself logs would otherwise
  // deadlock.
  static std::recursive_mutex mutex;
  return mutex;
}

void Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(LogMutex());
  if (auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  std::FILE* out = level == LogLevel::Error ? stderr : stdout;
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  std::fflush(out);
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Normal, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  _previous = Log::SetSink([this](LogLevel level, std::string_view line) {
    _lines.emplace_back(line);
    if (level == LogLevel::Error) _errors.emplace_back(line);
  });
}

// Puts back whatever sink was installed at construction, so nested captures must end in reverse
// order.
LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

// Compares whole lines: after "abc" is logged, "ab" is not found.
bool LogCapture::Contains(std::string_view line) const {
  return std::find(_lines.begin(), _lines.end(), line) != _lines.end();
}

void LogCapture::Clear() {
  _lines.clear();
  _errors.clear();
}

}  // namespace engine
