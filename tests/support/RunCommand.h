#pragma once
// Runs a shell command for the end-to-end tests and keeps what it printed, so a test drives the
// game binary through its command line the way a player's shell would and reads its lines.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct RunResult {
  int status = -1;     // the exit status; -1 when the command did not exit on its own
  std::string output;  // stdout and stderr together
};

inline RunResult RunCommand(const std::string& command) {
  RunResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace test_support
