// The real binary against bad input and faults: special files where files should be, a data folder
// it cannot write, signals, a closed output pipe, a full disk, screenshots that cannot be taken,
// values that no run can use, and hostile bytes in what it echoes. Each case checks the exit
// status, the line printed and what became of the files.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr auto kHung = std::chrono::seconds(120);  // a guard against a hang, not a speed check
constexpr auto kPoll = std::chrono::milliseconds(5);
// The debug Expand button, twice once the new game's field has spawned (at 0.93 s).
constexpr const char* kExpandScript = "1.5 click 90 175\n2.0 click 90 175\n";
// level_start is written at once; road_expand waits in the queue until the next event's flush, so
// the first click's event reaches the file at the second click and the second one only when the
// run ends.
constexpr const char* kLevelStart = "{\"time\":0.933,\"name\":\"level_start\",\"json\":\"{\\\"level_number\\\":\\\"0\\\"}\"}\n";
constexpr const char* kFirstExpand =
    "{\"time\":1.517,\"name\":\"road_expand\",\"params\":{\"total_expand\":4,\"direction\":\"down\"}}\n";
constexpr const char* kSecondExpand =
    "{\"time\":2.017,\"name\":\"road_expand\",\"params\":{\"total_expand\":8,\"direction\":\"down\"}}\n";

struct Launch {
  std::vector<std::string> args;
  bool windowed = false;                // needs a display: xvfb-run stands in where there is none
  std::optional<rlim_t> fileSizeLimit;  // bytes; SIGXFSZ is ignored, so writes past it fail
  bool closedOutput = false;            // stdout and stderr go to a pipe nobody reads
  std::optional<mode_t> umask;
};

struct Outcome {
  int status = -1;  // exit status; -1 when killed by a signal or hung
  int signal = 0;   // the signal that killed it
  bool hung = false;
  std::string output;  // stdout and stderr together
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Child {
 public:
  Child(const Launch& launch, const fs::path& outputFile) : _outputFile(outputFile) {
    std::vector<std::string> argv;
    if (launch.windowed && !HasDisplay()) argv = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"};
    argv.push_back(Binary());
    argv.insert(argv.end(), launch.args.begin(), launch.args.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      if (launch.windowed && (entry.starts_with("SDL_VIDEODRIVER=") || entry.starts_with("ASAN_OPTIONS=")))
        continue;
      env.push_back(entry);
    }
    // The GL driver and D-Bus keep some memory to the end of the process; that is not the game's.
    if (launch.windowed) env.push_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");

    std::vector<char*> argvPointers, envPointers;
    for (auto& a : argv) argvPointers.push_back(a.data());
    argvPointers.push_back(nullptr);
    for (auto& e : env) envPointers.push_back(e.data());
    envPointers.push_back(nullptr);

    int output = -1;
    if (launch.closedOutput) {
      int ends[2];
      if (::pipe(ends) != 0) return;
      ::close(ends[0]);  // nobody will ever read: every write gets EPIPE, or SIGPIPE
      output = ends[1];
    } else {
      output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    const bool windowedWithXvfb = launch.windowed && !HasDisplay();
    _pid = ::fork();
    if (_pid == 0) {  // only async-signal-safe calls from here to exec
      if (launch.fileSizeLimit) {
        rlimit limit{*launch.fileSizeLimit, *launch.fileSizeLimit};
        ::signal(SIGXFSZ, SIG_IGN);  // an ignored signal stays ignored across exec
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (launch.umask) ::umask(*launch.umask);
      ::dup2(output, 1);
      ::dup2(output, 2);
      int devNull = ::open("/dev/null", O_RDONLY);
      ::dup2(devNull, 0);
      if (windowedWithXvfb)
        ::execvpe(argvPointers[0], argvPointers.data(), envPointers.data());
      else
        ::execve(argvPointers[0], argvPointers.data(), envPointers.data());
      ::_exit(127);
    }
    ::close(output);
  }

  // LOOPLINE_TEST_BINARY runs the cases against another build (an older one, to see them fail).
  static std::string Binary() {
    const char* other = std::getenv("LOOPLINE_TEST_BINARY");
    return other && *other ? other : LOOPLINE_BINARY;
  }
  static bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
  }
  static bool CanOpenWindows() { return HasDisplay() || ::access("/usr/bin/xvfb-run", X_OK) == 0; }

  pid_t pid() const { return _pid; }

  // True once the child has its handler for `signal` in place (the kernel's SigCgt mask).
  bool Catches(int signal) const {
    std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (!line.starts_with("SigCgt:")) continue;
      unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (signal - 1)) & 1u;
    }
    return false;
  }

  Outcome Wait() {
    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + kHung;
    int raw = 0;
    while (::waitpid(_pid, &raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, &raw, 0);
        outcome.hung = true;
        break;
      }
      std::this_thread::sleep_for(kPoll);
    }
    if (!outcome.hung && WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) outcome.signal = WTERMSIG(raw);
    outcome.output = ReadFile(_outputFile);
    return outcome;
  }

 private:
  fs::path _outputFile;
  pid_t _pid = -1;
};

class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("loopline-fault-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir / "data");
  }
  void TearDown() override { fs::remove_all(_dir); }

  fs::path Data() const { return _dir / "data"; }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(_dir / name, std::ios::binary) << text;
    return (_dir / name).string();
  }
  Outcome Run(const Launch& launch) { return Child(launch, _dir / "output.txt").Wait(); }
  Outcome Run(std::vector<std::string> args) { return Run(Launch{std::move(args)}); }
  std::vector<std::string> Headless(std::vector<std::string> more) const {
    std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", Data().string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  std::vector<std::string> DataNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Data())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Waits (within the hang guard) until `child` catches `signal` and the first event is written.
  bool WaitUntilRunning(const Child& child, int signal) {
    const auto deadline = std::chrono::steady_clock::now() + kHung;
    while (std::chrono::steady_clock::now() < deadline) {
      if (child.Catches(signal) && ReadFile(Data() / "analytics.jsonl") == std::string(kLevelStart) + kFirstExpand)
        return true;
      std::this_thread::sleep_for(kPoll);
    }
    return false;
  }

  fs::path _dir;
};

// Lines of `output` that mention `word`.
int LinesWith(const std::string& output, const std::string& word) {
  std::istringstream in(output);
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(word) != std::string::npos;
  return count;
}

// ---- Special files where a file should be: refused at once, never read without end, never blocking.

TEST_F(FaultTest, InputScriptThatIsNotARegularFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((_dir / "fifo").c_str(), 0600), 0);
  const std::string kinds[] = {"/dev/zero", (_dir / "fifo").string(), _dir.string()};
  const std::string reasons[] = {"it is not a regular file", "it is not a regular file",
                                 "it is a folder, not a file"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kinds[i]);
    Outcome run = Run(Headless({"--frames", "10", "--input", kinds[i]}));
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_EQ(run.output, kinds[i] + ": cannot read the input script: " + reasons[i] + "\n");
  }
}

TEST_F(FaultTest, PreferencesThatAreNotARegularFileAreSetAsideAndTheRunGoesOn) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "fifo" : "/dev/zero");
    fs::remove_all(Data());
    fs::create_directories(Data());
    const fs::path prefs = Data() / "prefs.json";
    if (fifo)
      ASSERT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
    else
      fs::create_symlink("/dev/zero", prefs);
    Outcome run = Run(Headless({"--frames", "10"}));
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(LinesWith(run.output, prefs.string() + ": cannot read it: it is not a regular file; kept it as "
                                                     "prefs.json.corrupt-1 and started with no preferences"),
              1)
        << run.output;
    const fs::file_status kept = fs::symlink_status(Data() / "prefs.json.corrupt-1");
    EXPECT_EQ(kept.type(), fifo ? fs::file_type::fifo : fs::file_type::symlink);
  }
}

// The FIFO once hung the start so that SIGTERM did nothing; now the run starts, and SIGTERM is a
// quit that still writes the queued event.
TEST_F(FaultTest, SigtermEndsARunThatHasAFifoForPreferences) {
  ASSERT_EQ(::mkfifo((Data() / "prefs.json").c_str(), 0600), 0);
  Child child(Launch{Headless({"--debug", "--frames", "100000000", "--input", Write("input.txt", kExpandScript)})},
              _dir / "output.txt");
  ASSERT_TRUE(WaitUntilRunning(child, SIGTERM));
  ::kill(child.pid(), SIGTERM);
  Outcome run = child.Wait();
  EXPECT_FALSE(run.hung);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(Data() / "analytics.jsonl"), std::string(kLevelStart) + kFirstExpand + kSecondExpand);
}

// ---- Nothing lost silently.

TEST_F(FaultTest, HangUpAndAClosedOutputPipeNeverLoseTheQueue) {
  {
    SCOPED_TRACE("SIGHUP");
    Child child(Launch{Headless({"--debug", "--frames", "100000000", "--input", Write("input.txt", kExpandScript)})},
                _dir / "output.txt");
    ASSERT_TRUE(WaitUntilRunning(child, SIGHUP));
    ::kill(child.pid(), SIGHUP);
    Outcome run = child.Wait();
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadFile(Data() / "analytics.jsonl"), std::string(kLevelStart) + kFirstExpand + kSecondExpand);
  }
  {
    SCOPED_TRACE("closed pipe");  // as `loopline ... | head -1` once head has its line
    fs::remove(Data() / "analytics.jsonl");
    fs::remove(Data() / "data");  // the hang-up's save: this run starts a new game too
    Launch launch{Headless({"--debug", "--frames", "180", "--input", Write("input.txt", kExpandScript)})};
    launch.closedOutput = true;
    Outcome run = Run(launch);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadFile(Data() / "analytics.jsonl"), std::string(kLevelStart) + kFirstExpand + kSecondExpand);
  }
}

TEST_F(FaultTest, DataFolderThatCannotBeWrittenStopsTheStart) {
  // As root every folder is writable, so a folder of the kernel's stands in there.
  fs::path locked = Data() / "locked";
  if (::geteuid() == 0) {
    locked = "/sys";
  } else {
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  }
  Outcome run = Run({"--headless", "--frames", "10", "--data-dir", locked.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "data folder " + locked.string() + ": cannot write in it: Permission denied\n");
  if (::geteuid() != 0) fs::permissions(locked, fs::perms::owner_all);
}

// A save killed halfway leaves its temporary file; the next start removes it. A preference file
// with one bad entry keeps the good ones, is copied aside as it was, and is rewritten with the
// mode an ordinary new file gets.
TEST_F(FaultTest, InterruptedSavesAndBadEntriesAreCleanedUpAtStart) {
  const std::string original = "{\"version\": 1, \"values\": {\"LevelSave\": 3, \"Far\": 1e300}}";
  std::ofstream(Data() / "prefs.json") << original;
  ::chmod((Data() / "prefs.json").c_str(), 0640);  // the player's own choice, which a save keeps
  std::ofstream(Data() / "prefs.json.tmp-Ab3xYz") << "{\"version\": 1, \"val";
  std::ofstream(Data() / "notes.txt") << "not the game's";
  Launch launch{Headless({"--frames", "10"})};
  launch.umask = 022;
  Outcome run = Run(launch);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(LinesWith(run.output, "data folder: removed 1 temporary file left by an interrupted save"), 1)
      << run.output;
  EXPECT_EQ(
      LinesWith(run.output, (Data() / "prefs.json").string() +
                                ": entry 'Far' is too large for a number; skipped it, and kept the file "
                                "as it was as prefs.json.corrupt-1"),
      1)
      << run.output;
  EXPECT_EQ(DataNames(), (std::vector<std::string>{"notes.txt", "prefs.json", "prefs.json.corrupt-1"}));
  EXPECT_EQ(ReadFile(Data() / "prefs.json.corrupt-1"), original);
  EXPECT_EQ(ReadFile(Data() / "prefs.json"),
            "{\n  \"values\": {\n    \"LevelSave\": 3\n  },\n  \"version\": 1\n}\n");
  EXPECT_EQ(fs::status(Data() / "prefs.json").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  Outcome again = Run(launch);  // the clean file gives no line and no further copy
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(LinesWith(again.output, "prefs.json"), 0) << again.output;
  EXPECT_EQ(DataNames(), (std::vector<std::string>{"notes.txt", "prefs.json", "prefs.json.corrupt-1"}));
}

// ---- Saves: the last save that cannot be written, or a save the game may not read, fail the run.

TEST_F(FaultTest, AFinalSaveOnAFullDiskFailsTheRunWithItsLine) {
  Launch launch{Headless({"--frames", "120"})};  // the new game's field is in place after 0.93 s
  launch.fileSizeLimit = 4096;                    // bytes: the save is far larger
  Outcome run = Run(launch);
  EXPECT_EQ(run.status, 1) << run.output;
  const std::string save = (Data() / "data").string();
  EXPECT_EQ(LinesWith(run.output, "Error occurred when trying to save data to file: " + save), 1) << run.output;
  EXPECT_EQ(LinesWith(run.output, save + ": cannot write the temporary file: File too large"), 1) << run.output;
  EXPECT_FALSE(fs::exists(Data() / "data"));
}

// A save on a disk that is not there (a link to it), as a save without read permission or with an
// I/O error: left as it is, one line, status 1, nothing written over it or beside it.
TEST_F(FaultTest, ASaveThatCannotBeReadIsLeftAloneAndTheRunFails) {
  fs::create_symlink(_dir / "unmounted" / "data", Data() / "data");
  Outcome run = Run(Headless({"--frames", "120"}));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_EQ(LinesWith(run.output, "Error occurred when trying to load data from file: " + (Data() / "data").string()),
            1)
      << run.output;
  EXPECT_EQ(LinesWith(run.output, "No such file or directory"), 1) << run.output;
  EXPECT_EQ(LinesWith(run.output, "Initializing data to defaults"), 0) << run.output;
  EXPECT_TRUE(fs::is_symlink(Data() / "data"));
  EXPECT_FALSE(fs::exists(_dir / "unmounted"));
  for (const char* name : {"data.bak", "data.corrupt"}) EXPECT_FALSE(fs::exists(Data() / name)) << name;
}

// ---- Failures reported as failures: a screenshot is written whole, or the run says so and fails.

struct ScreenshotCase {
  std::string name;
  std::vector<std::string> args;  // after the data folder; SHOT stands for the screenshot file
  bool windowed;
  int status;
  std::string line;  // the one line mentioning the screenshot; SHOT and DIR are replaced
};

std::string Fill(std::string text, const std::string& shot, const std::string& dir) {
  for (auto [key, value] : {std::pair<std::string, std::string>{"SHOT", shot}, {"DIR", dir}})
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  return text;
}

TEST_F(FaultTest, ScreenshotsThatCannotBeWrittenFailTheRunWithOneLine) {
  fs::create_directory(_dir / "taken.png");
  const ScreenshotCase cases[] = {
      {"headless",
       {"--headless", "--frames", "5", "--screenshot", "SHOT"},
       false,
       2,
       "loopline: --screenshot needs a window, and a headless run draws nothing"},
      {"headless script",
       {"--headless", "--frames", "5", "--input", "DIR/shot-script.txt"},
       false,
       2,
       "DIR/shot-script.txt:1: 'screenshot' needs a window, and this run is headless"},
      {"missing folder",
       {"--frames", "5", "--screenshot", "DIR/missing/shot.png"},
       false,
       2,
       "loopline: --screenshot DIR/missing/shot.png: the folder DIR/missing does not exist"},
      {"onto a folder",
       {"--frames", "5", "--screenshot", "DIR/taken.png"},
       false,
       2,
       "loopline: --screenshot DIR/taken.png: it is a folder"},
      {"past the end of --seconds",
       {"--seconds", "0.05", "--screenshot", "SHOT", "--screenshot-frame", "100000"},
       true,
       1,
       "screenshot: the run ended after frame "},
      {"script into a missing folder",
       {"--frames", "30", "--input", "DIR/missing-script.txt"},
       false,
       2,
       "DIR/missing-script.txt:1: 'screenshot' DIR/missing/late.png: the folder DIR/missing does not exist"},
      {"onto a FIFO",
       {"--frames", "5", "--screenshot", "DIR/fifo.png"},
       false,
       2,
       "loopline: --screenshot DIR/fifo.png: it is a FIFO"},
      {"onto a symbolic link",
       {"--frames", "5", "--screenshot", "DIR/link.png"},
       false,
       2,
       "loopline: --screenshot DIR/link.png: it is a symbolic link"},
      {"onto a device",
       {"--frames", "5", "--screenshot", "/dev/null"},
       false,
       2,
       "loopline: --screenshot /dev/null: it is a device"},
      {"script onto a device",
       {"--frames", "30", "--input", "DIR/device-script.txt"},
       false,
       2,
       "DIR/device-script.txt:2: 'screenshot' /dev/full: it is a device"},
  };
  ASSERT_EQ(::mkfifo((_dir / "fifo.png").c_str(), 0600), 0);
  Write("linked.png", "the picture a link points to");
  fs::create_symlink(_dir / "linked.png", _dir / "link.png");
  Write("shot-script.txt", "0 screenshot shot.png\n");
  Write("missing-script.txt", "0.1 screenshot " + (_dir / "missing/late.png").string() + "\n");
  Write("device-script.txt", "0.1 hold\n0.2 screenshot /dev/full\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.windowed && !Child::CanOpenWindows()) {
      ADD_FAILURE() << "no display and no xvfb-run: scripts/setup installs xvfb";
      continue;
    }
    std::vector<std::string> args = {"--seed", "1", "--data-dir", Data().string()};
    for (const auto& arg : c.args) args.push_back(Fill(arg, (_dir / "shot.png").string(), _dir.string()));
    Launch launch{args};
    launch.windowed = c.windowed;
    Outcome run = Run(launch);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_EQ(LinesWith(run.output, "screenshot"), 1) << run.output;
    EXPECT_EQ(LinesWith(run.output, Fill(c.line, (_dir / "shot.png").string(), _dir.string())), 1)
        << run.output;
    EXPECT_FALSE(fs::exists(_dir / "shot.png"));
    EXPECT_FALSE(fs::exists(_dir / "missing"));
    EXPECT_TRUE(fs::is_empty(_dir / "taken.png"));
    EXPECT_TRUE(fs::is_fifo(_dir / "fifo.png"));
    EXPECT_TRUE(fs::is_symlink(_dir / "link.png"));
    EXPECT_EQ(ReadFile(_dir / "linked.png"), "the picture a link points to");
  }
}

TEST_F(FaultTest, ScreenshotOnAFullDiskLeavesNoTruncatedFile) {
  if (!Child::CanOpenWindows()) GTEST_FAIL() << "no display and no xvfb-run: scripts/setup installs xvfb";
  const fs::path shot = _dir / "shot.png";
  Launch launch{
      {"--frames", "5", "--seed", "1", "--data-dir", Data().string(), "--screenshot", shot.string()}};
  launch.windowed = true;
  Outcome whole = Run(launch);  // first with room: the picture is larger than the limit below
  ASSERT_EQ(whole.status, 0) << whole.output;
  const auto size = fs::file_size(shot);
  ASSERT_GT(size, 8192u);
  fs::remove(shot);

  launch.fileSizeLimit = 8192;  // bytes
  Outcome full = Run(launch);
  EXPECT_EQ(full.status, 1) << full.output;
  EXPECT_EQ(LinesWith(full.output, "screenshot"), 1) << full.output;
  EXPECT_EQ(LinesWith(full.output,
                      "screenshot: " + shot.string() + ": cannot write the temporary file: File too large"),
            1)
      << full.output;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(_dir)) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"data", "output.txt"}));  // no PNG and no temporary file
}

// ---- Values no run can use are refused before it starts.

TEST_F(FaultTest, ValuesOutsideTheirBoundsAreRefusedBeforeTheRun) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"--fixed-dt", "1e-300", "--seconds", "1"},
       "loopline: --fixed-dt must be from 0.0001 to 1 seconds, got '1e-300'"},
      {{"--seconds", "1e300"}, "loopline: --seconds must be from 0.001 to 10000000, got '1e300'"},
      {{"--frames", "9223372036854775807"},
       "loopline: --frames must be from 1 to 1000000000, got '9223372036854775807'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Outcome run = Run(Headless(c.args));
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, c.line + "\n");
    EXPECT_TRUE(DataNames().empty());
  }
}

// ---- Messages: one line, escaped and cut; what editors write is accepted.

TEST_F(FaultTest, ScriptsFromEditorsRunAndHostileBytesAreEscaped) {
  Outcome good = Run(Headless({"--debug", "--frames", "180", "--input",
                               Write("input.txt",
                                     "\xEF\xBB\xBF"
                                     "1.5 click 90 175 # the Expand button\r\n"
                                     "2.0 click 90 175\t# again\r\n")}));
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_EQ(ReadFile(Data() / "analytics.jsonl"), std::string(kLevelStart) + kFirstExpand + kSecondExpand);

  Outcome hostile = Run(Headless({"--frames", "10", "--input", Write("bad.txt", "0.5 jump\x1b[2J\r\r\n")}));
  EXPECT_EQ(hostile.status, 2);
  EXPECT_EQ(hostile.output,
            (_dir / "bad.txt").string() +
                ":1: unknown action 'jump\\x1b[2J\\r' (hold, release, key, click, pause, resume, "
                "focus-lost, focus-gained, quit, screenshot, right-click, move)\n");

  Outcome huge =
      Run(Headless({"--frames", "10", "--input", Write("huge.txt", "0 key " + std::string(10 << 20, 'k'))}));
  EXPECT_EQ(huge.status, 2);
  EXPECT_EQ(huge.output, (_dir / "huge.txt").string() + ":1: unknown key '" + std::string(80, 'k') +
                             "... (10485760 bytes)'\n");

  Outcome tooBig =
      Run(Headless({"--frames", "10", "--input", Write("big.txt", "0 key " + std::string(50 << 20, 'k'))}));
  EXPECT_EQ(tooBig.status, 2);
  EXPECT_EQ(tooBig.output,
            (_dir / "big.txt").string() +
                ": cannot read the input script: it is 52428806 bytes, more than the 16777216 allowed\n");
}

}  // namespace
