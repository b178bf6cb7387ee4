#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/app/DataFolder.h"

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
