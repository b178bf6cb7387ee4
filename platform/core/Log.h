#pragma once
// The engine log: plain text lines, normal or error, written to the terminal. Tests install a
// LogCapture to read the lines a component wrote instead of printing them.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Normal, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line);
  static void Error(std::string_view line);

  template <class... Args>
  static void Infof(fmt::format_string<Args...> format, Args&&... args) {
    Info(fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Errorf(fmt::format_string<Args...> format, Args&&... args) {
    Error(fmt::format(format, std::forward<Args>(args)...));
  }

  // Replaces the sink and returns the previous one; an empty sink restores the terminal.
  static Sink SetSink(Sink sink);
};

// Collects every log line while it lives, then restores the previous sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return _lines; }
  const std::vector<std::string>& errors() const { return _errors; }
  bool Contains(std::string_view line) const;
  void Clear();

 private:
  std::vector<std::string> _lines;   // every line, normal and error, in order
  std::vector<std::string> _errors;  // the error lines only
  Log::Sink _previous;
};

}  // namespace engine
