// A save cut short at each step of its write (no temporary file, a short write, a failed flush, a
// failed rename) must leave the previous save loadable and write the save error line. The disk
// faults come from the process's own limits; fsync and rename are replaced for this test program
// by versions that fail on request, so the real write path runs unchanged.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>

#include "SampleRecords.h"
#include "app/TempFolder.h"
#include "game/persistence/FileDataHandler.h"
#include "platform/core/Log.h"

namespace {
std::atomic<bool> failFsync{false};
std::atomic<bool> failRename{false};
std::atomic<bool> failRead{false};
}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  if (failRead) {
    errno = EIO;
    return -1;
  }
  return static_cast<ssize_t>(::syscall(SYS_read, fd, buffer, count));
}

extern "C" int fsync(int fd) {
  if (failFsync) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) noexcept {
  if (failRename) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

namespace {

using Names = std::vector<std::string>;

// Lowers one resource limit of this process for the life of the object.
class Limit {
 public:
  Limit(int resource, rlim_t value) : _resource(resource) {
    getrlimit(resource, &_saved);
    rlimit lowered = _saved;
    lowered.rlim_cur = value;
    setrlimit(resource, &lowered);
  }
  ~Limit() { setrlimit(_resource, &_saved); }

 private:
  int _resource;
  rlimit _saved{};
};

class SaveFault : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SaveShape shape;
    shape.gridWidth = 40;
    shape.gridHeight = 40;
    _handler = std::make_unique<game::FileDataHandler>(folder.path().string(), "data", false, shape);
    game::GameData previous = FullRecord(40, 40);
    previous.money = 100.f;
    ASSERT_TRUE(_handler->Save(previous));
  }
  void TearDown() override {
    failFsync = false;
    failRename = false;
    failRead = false;
  }

  // Saves a record with other money while `fault` is in force and checks the outcome.
  template <class Fault>
  void SaveUnder(Fault fault, const std::string& reason) {
    game::GameData next = FullRecord(40, 40);
    next.money = 200.f;
    engine::LogCapture log;
    bool saved = fault([&] { return _handler->Save(next); });
    EXPECT_FALSE(saved);
    std::string path = (folder / "data").string();
    EXPECT_EQ(log.errors(), Names{"Error occurred when trying to save data to file: " + path + "\n" + path + ": " +
                                  reason});
    EXPECT_EQ(folder.Names(), (Names{"data", "data.bak"}));  // no temporary file left behind
    auto loaded = _handler->Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->money, 100.f);
  }

  TempFolder folder;
  std::unique_ptr<game::FileDataHandler> _handler;
};

TEST_F(SaveFault, TemporaryFileNotCreated) {
  SaveUnder(
      [](auto save) {
        Limit noFiles(RLIMIT_NOFILE, 0);  // every open fails with EMFILE
        return save();
      },
      "cannot create a temporary file: Too many open files");
}

TEST_F(SaveFault, ShortWrite) {
  SaveUnder(
      [](auto save) {
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        bool saved;
        {
          Limit smallFiles(RLIMIT_FSIZE, 4096);  // bytes; the save is far larger
          saved = save();
        }
        std::signal(SIGXFSZ, previousHandler);
        return saved;
      },
      "cannot write the temporary file: File too large");
}

TEST_F(SaveFault, FailedFsync) {
  SaveUnder(
      [](auto save) {
        failFsync = true;
        bool saved = save();
        failFsync = false;
        return saved;
      },
      "cannot flush the temporary file to disk: Input/output error");
}

TEST_F(SaveFault, FailedRename) {
  SaveUnder(
      [](auto save) {
        failRename = true;
        bool saved = save();
        failRename = false;
        return saved;
      },
      "cannot replace the old file: Input/output error");
}

// A save the system will not let the game read is not a broken save: it stays where it is, with
// its backup, and the handler says so, so that nothing is written over it.
TEST_F(SaveFault, ASaveThatFailsToReadIsLeftInPlace) {
  const std::string path = (folder / "data").string();
  engine::LogCapture log;
  failRead = true;
  auto loaded = _handler->Load();
  failRead = false;
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(_handler->unreadable());
  EXPECT_EQ(log.errors(),
            Names{"Error occurred when trying to load data from file: " + path + "\nInput/output error"});
  EXPECT_EQ(folder.Names(), (Names{"data", "data.bak"}));  // nothing set aside, nothing replaced
  auto again = _handler->Load();
  ASSERT_TRUE(again);
  EXPECT_FALSE(_handler->unreadable());
  EXPECT_EQ(again->money, 100.f);
}

}  // namespace
