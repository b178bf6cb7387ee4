#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/app/AtomicFile.h"

namespace {

using engine::AtomicFile;
using Names = std::vector<std::string>;

TEST(AtomicFile, WritesReadsAndReplacesTheWholeContent) {
  TempFolder folder;
  auto path = folder / "data";
  std::string first(10000, 'a');  // longer than the second write, so leftovers would show
  ASSERT_TRUE(AtomicFile::WriteAtomically(path, first));
  EXPECT_EQ(AtomicFile::ReadAll(path), first);

  std::string second("short\0with a NUL\n", 17);
  std::string error;
  ASSERT_TRUE(AtomicFile::WriteAtomically(path, second, &error)) << error;
  EXPECT_EQ(AtomicFile::ReadAll(path), second);
  EXPECT_EQ(folder.Names(), Names{"data"});  // no temporary file left beside it

  ASSERT_TRUE(AtomicFile::WriteAtomically(path, ""));
  EXPECT_EQ(AtomicFile::ReadAll(path), std::string());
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
  EXPECT_EQ(AtomicFile::ReadAll(folder / "data" / "keep"), "kept");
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
  EXPECT_EQ(AtomicFile::ReadAll(path), "old save");
  EXPECT_EQ(folder.Names(), Names{"data"});
}

TEST(AtomicFile, ReadAllTellsMissingFromEmpty) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(AtomicFile::ReadAll(folder / "none", &error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(AtomicFile::ReadAll(folder.path(), &error));  // a folder is not a file
  EXPECT_EQ(error, "Is a directory");
  std::ofstream(folder / "empty").flush();
  EXPECT_EQ(AtomicFile::ReadAll(folder / "empty"), std::string());
}

}  // namespace
