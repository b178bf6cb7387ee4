// End-to-end runs of the real binary: headless, fixed seed, an input script, and what it leaves
// behind (exit status, log lines, files in the data folder).

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

RunResult RunBinary(const std::string& arguments) {
  const std::string command = std::string(LOOPLINE_BINARY) + " " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("loopline-e2e-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  std::string WriteScript(const std::string& text) {
    const fs::path path = _dir / "input.txt";
    std::ofstream(path) << text;
    return path.string();
  }
  std::string DataDir() const { return (_dir / "data").string(); }

  fs::path _dir;
};

TEST_F(BinaryTest, HeadlessRunEndsNormally) {
  const RunResult run = RunBinary("--headless --frames 600 --seed 7 --data-dir " + DataDir());
  EXPECT_EQ(run.status, 0) << run.output;
  // Ten seconds at 1/60 s: the demonstration ticks once a second.
  EXPECT_NE(run.output.find("demo: tick 9 "), std::string::npos) << run.output;
}

TEST_F(BinaryTest, InputScriptClicksTheDemoButtonAndQuits) {
  // The demo button sits at the bottom centre of a 540 x 960 window.
  const std::string script = WriteScript(
      "# click the button, then leave early\n"
      "0.5 click 270 850\n"
      "1.0 quit\n");
  const RunResult run = RunBinary("--headless --frames 6000 --seed 1 --data-dir " + DataDir() + " --input " + script);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("demo: button clicked"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("demo: tick 2 "), std::string::npos) << "quit at 1 s must end the run";
}

TEST_F(BinaryTest, BadInputIsRejectedWithStatusTwo) {
  const std::string script = WriteScript("0.5 hold\n0.7 jump\n");
  const RunResult badScript = RunBinary("--headless --frames 10 --data-dir " + DataDir() + " --input " + script);
  EXPECT_EQ(badScript.status, 2);
  EXPECT_NE(badScript.output.find("input.txt:2:"), std::string::npos) << badScript.output;

  const RunResult badFlag = RunBinary("--headless --frames ten");
  EXPECT_EQ(badFlag.status, 2);
  EXPECT_NE(badFlag.output.find("--frames"), std::string::npos) << badFlag.output;
}

}  // namespace
