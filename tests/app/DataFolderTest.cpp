#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"

namespace {

using engine::DataFolder;

TEST(DataFolder, ExplicitFolderIsCreatedWithItsParents) {
  TempFolder folder;
  auto dir = folder / "a/b/data";
  auto opened = DataFolder::Open(dir.string());
  ASSERT_TRUE(opened.folder) << opened.error;
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(opened.folder->Path("prefs.json"), dir / "prefs.json");

  auto again = DataFolder::Open(dir.string());  // an existing folder is fine
  EXPECT_TRUE(again.folder) << again.error;
}

TEST(DataFolder, FileInTheWayIsAnError) {
  TempFolder folder;
  std::ofstream(folder / "taken") << "x";
  auto opened = DataFolder::Open((folder / "taken").string());
  EXPECT_FALSE(opened.folder);
  EXPECT_EQ(opened.error.rfind("data folder " + (folder / "taken").string() + ": ", 0), 0u) << opened.error;

  opened = DataFolder::Open((folder / "taken/below").string());
  EXPECT_FALSE(opened.folder);
  EXPECT_NE(opened.error.find("cannot create it"), std::string::npos) << opened.error;
}

// A folder the game cannot write in is refused at start, so no save and no event is lost later
// without a word. As root every folder is writable, so a folder of the kernel's stands in there.
TEST(DataFolder, FolderThatCannotBeWrittenIsAnError) {
  TempFolder folder;
  std::filesystem::path locked = folder / "locked";
  std::string reason = "Permission denied";
  if (::geteuid() == 0) {
    locked = "/sys";
  } else {
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  auto opened = DataFolder::Open(locked.string());
  EXPECT_FALSE(opened.folder);
  EXPECT_EQ(opened.error, "data folder " + locked.string() + ": cannot write in it: " + reason);
  if (::geteuid() != 0) {
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(locked));
  }
}

TEST(DataFolder, OpeningRemovesTemporariesLeftByAnInterruptedSave) {
  TempFolder folder;
  std::ofstream(folder / "prefs.json") << "{}";
  std::ofstream(folder / "prefs.json.tmp-a1B2c3") << "{\"ver";
  std::ofstream(folder / "data.tmp-ZZZZZZ") << "";
  auto opened = DataFolder::Open(folder.path().string());
  ASSERT_TRUE(opened.folder) << opened.error;
  EXPECT_EQ(opened.removedTemporaries, 2);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
}

// Path() joins plain file names only; anything else would reach outside the folder (an absolute
// name replaces it), so it gives an empty path, which every file operation refuses.
TEST(DataFolder, PathRefusesNamesThatAreNotPlainFileNames) {
  DataFolder folder("/data");
  EXPECT_EQ(folder.Path("prefs.json"), "/data/prefs.json");
  EXPECT_EQ(folder.Path(".hidden"), "/data/.hidden");
  for (const std::string& name : std::vector<std::string>{"/etc/passwd", "../prefs.json", "saves/data", "", ".", "..", "a\\b",
                           std::string("data\0x", 6)}) {
    SCOPED_TRACE(name);
    engine::LogCapture log;
    EXPECT_EQ(folder.Path(name), std::filesystem::path());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].rfind("data folder /data: '", 0), 0u) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("' is not a plain file name"), std::string::npos) << log.errors()[0];
  }
}

TEST(DataFolder, DefaultIsTheGamesPerUserFolder) {
  TempFolder folder;
  const char* before = std::getenv("XDG_DATA_HOME");
  std::string saved = before ? before : "";
  setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
  auto opened = DataFolder::Open("");
  if (before)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  ASSERT_TRUE(opened.folder) << opened.error;
  EXPECT_EQ(std::filesystem::path(opened.folder->root()).lexically_normal(),
            (folder.path() / "Loopline/Loopline/").lexically_normal());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Loopline/Loopline"));
}

}  // namespace
