#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "platform/app/AtomicFile.h"

namespace {

using engine::AtomicFile;
using Names = std::vector<std::string>;

constexpr std::size_t kLimit = 1 << 20;  // bytes; larger than every file these tests write

TEST(AtomicFile, WritesReadsAndReplacesTheWholeContent) {
  TempFolder folder;
  auto path = folder / "data";
  std::string first(10000, 'a');  // longer than the second write, so leftovers would show
  ASSERT_TRUE(AtomicFile::WriteAtomically(path, first));
  EXPECT_EQ(AtomicFile::ReadAll(path, kLimit), first);

  std::string second("short\0with a NUL\n", 17);
  std::string error;
  ASSERT_TRUE(AtomicFile::WriteAtomically(path, second, &error)) << error;
  EXPECT_EQ(AtomicFile::ReadAll(path, kLimit), second);
  EXPECT_EQ(folder.Names(), Names{"data"});  // no temporary file left beside it

  ASSERT_TRUE(AtomicFile::WriteAtomically(path, ""));
  EXPECT_EQ(AtomicFile::ReadAll(path, kLimit), std::string());
}

TEST(AtomicFile, MissingFolderFailsWithoutCreatingAnything) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(AtomicFile::WriteAtomically(folder / "gone/data", "x", &error));
  EXPECT_NE(error.find((folder / "gone/data").string()), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_EQ(folder.Names(), Names{});
}

TEST(AtomicFile, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "data");  // a folder cannot be replaced by a file
  std::ofstream(folder / "data" / "keep") << "kept";
  std::string error;
  EXPECT_FALSE(AtomicFile::WriteAtomically(folder / "data", "new", &error));
  EXPECT_NE(error.find("cannot replace the old file"), std::string::npos) << error;
  EXPECT_EQ(folder.Names(), Names{"data"});
  EXPECT_EQ(AtomicFile::ReadAll(folder / "data" / "keep", kLimit), "kept");
}

// The web build writes the data folder back to the browser's storage from this observer, so it
// must see every write that replaced the file and none that left the old one.
std::vector<std::filesystem::path> gObserved;
void RecordWrite(const std::filesystem::path& path) { gObserved.push_back(path); }

TEST(AtomicFile, WriteObserverSeesExactlyTheWritesThatReplacedTheFile) {
  struct Case {
    const char* name;
    const char* target;  // inside the test folder
    bool folderInTheWay;  // a folder stands where the file would go
    bool replaced;
  };
  const Case cases[] = {
      {"a new file", "data", false, true},
      {"a missing folder", "gone/data", false, false},
      {"a folder in the way", "data", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.folderInTheWay) std::filesystem::create_directory(folder / c.target);
    gObserved.clear();
    AtomicFile::SetWriteObserver(&RecordWrite);
    const bool written = AtomicFile::WriteAtomically(folder / c.target, "bytes");
    AtomicFile::SetWriteObserver(nullptr);
    EXPECT_EQ(written, c.replaced);
    const std::vector<std::filesystem::path> expected =
        c.replaced ? std::vector<std::filesystem::path>{folder / c.target} : std::vector<std::filesystem::path>{};
    EXPECT_EQ(gObserved, expected);
  }
  gObserved.clear();
  ASSERT_TRUE(AtomicFile::WriteAtomically(TempFolder() / "data", "x"));  // removed: nothing sees it
  EXPECT_TRUE(gObserved.empty());
}

// Fills the "disk" halfway through the write by lowering the largest file size this process may
// write; the old file must stay as it was.
TEST(AtomicFile, WriteThatRunsOutOfSpaceKeepsTheOldContent) {
  TempFolder folder;
  auto path = folder / "data";
  ASSERT_TRUE(AtomicFile::WriteAtomically(path, "old save"));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead
  rlimit small = saved;
  small.rlim_cur = 4096;  // bytes; the new content is larger
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  bool written = AtomicFile::WriteAtomically(path, std::string(100000, 'n'), &error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write the temporary file"), std::string::npos) << error;
  EXPECT_EQ(AtomicFile::ReadAll(path, kLimit), "old save");
  EXPECT_EQ(folder.Names(), Names{"data"});
}

// Every kind of path that is not a regular file within the limit is refused at once with its
// reason; none of them blocks (a FIFO with no writer would) or reads without end (/dev/zero would).
TEST(AtomicFile, ReadAllRefusesWhatIsNotARegularFileWithinTheLimit) {
  TempFolder folder;
  std::ofstream(folder / "empty").flush();
  std::ofstream(folder / "big") << std::string(101, 'x');
  std::ofstream(folder / "small") << std::string(100, 'x');
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);

  struct Case {
    std::filesystem::path path;
    std::optional<std::string> content;  // nothing when refused
    std::string reason;
  };
  const Case cases[] = {
      {folder / "none", std::nullopt, "No such file or directory"},
      {folder.path(), std::nullopt, "it is a folder, not a file"},
      {folder / "fifo", std::nullopt, "it is not a regular file"},
      {"/dev/zero", std::nullopt, "it is not a regular file"},
      {folder / "big", std::nullopt, "it is 101 bytes, more than the 100 allowed"},
      {folder / "small", std::string(100, 'x'), ""},
      {folder / "empty", std::string(), ""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(AtomicFile::ReadAll(c.path, 100, &error), c.content) << c.path;
    EXPECT_EQ(error, c.reason) << c.path;
  }
}

}  // namespace

namespace {

std::filesystem::perms ModeOf(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions();
}

// A save is an ordinary file: a new one gets the mode the umask gives any new file, and a file the
// player has given a mode of their own keeps it.
TEST(AtomicFile, WrittenFilesGetTheModeOfAnOrdinaryFile) {
  using std::filesystem::perms;
  TempFolder folder;
  struct Case {
    mode_t umask;
    perms mode;
  };
  const Case cases[] = {
      {022, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read},
      {002, perms::owner_read | perms::owner_write | perms::group_read | perms::group_write | perms::others_read},
      {077, perms::owner_read | perms::owner_write},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.umask);
    auto path = folder / ("new-" + std::to_string(c.umask));
    mode_t previous = ::umask(c.umask);
    bool written = AtomicFile::WriteAtomically(path, "x");
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(path), c.mode);
  }
  auto kept = folder / "kept";
  ASSERT_TRUE(AtomicFile::WriteAtomically(kept, "old"));
  std::filesystem::permissions(kept, perms::owner_read | perms::owner_write | perms::group_read);
  ASSERT_TRUE(AtomicFile::WriteAtomically(kept, "new"));
  EXPECT_EQ(ModeOf(kept), perms::owner_read | perms::owner_write | perms::group_read);
}

// A save killed halfway leaves "<name>.tmp-XXXXXX" behind; the next start removes those, and only
// those: nothing else in the folder, and no temporary file that a live save still holds.
TEST(AtomicFile, StaleTemporariesOfOurNamingAreRemoved) {
  TempFolder folder;
  for (auto name : {"prefs.json", "prefs.json.tmp-Ab3xYz", "data.tmp-000000", "analytics.jsonl",
                    "notes.tmp-abc", "prefs.json.tmp-ABCDEFG", ".tmp-abcdef", "prefs.json.tmp-ab-def",
                    "held.tmp-Q1w2E3"})
    std::ofstream(folder / name) << "x";
  std::filesystem::create_directory(folder / "folder.tmp-abcdef");
  std::ofstream(folder / "outside") << "not ours";
  std::filesystem::create_symlink(folder / "outside", folder / "link.tmp-abcdef");

  int held = ::open((folder / "held.tmp-Q1w2E3").c_str(), O_RDONLY);  // a save under way elsewhere
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder.path()), 2);
  ::close(held);

  EXPECT_EQ(folder.Names(), (Names{".tmp-abcdef", "analytics.jsonl", "folder.tmp-abcdef", "held.tmp-Q1w2E3",
                                   "link.tmp-abcdef", "notes.tmp-abc", "outside", "prefs.json",
                                   "prefs.json.tmp-ABCDEFG", "prefs.json.tmp-ab-def"}));
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder.path()), 1);  // no longer held
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder / "missing"), 0);
}

}  // namespace
