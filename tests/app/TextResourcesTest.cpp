/*
 * Checks how a resource path such as "Levels/Level1" becomes a text file under the Resources
 * folder, and which paths are turned away. There are two barriers: Resolve judges the path by its
 * text alone, and Load also follows links on disk and refuses a target outside the folder. Load
 * reports each refusal as one log line that begins with the resource path. List gives back names
 * in the form that Load accepts. The fixture places a file just outside Resources, so that an
 * escape would find something real to read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/app/TextResources.h"
#include "platform/core/Log.h"

namespace {

using engine::LogCapture;
using engine::TextResources;

// An assets folder with one level, one stray file outside Resources and one inside it.
class TextResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(_assets / "Resources/Levels");
    std::ofstream(_assets / "Resources/Levels/Level1.txt") << "{\"level\": 1}";
    std::ofstream(_assets / "secret.txt") << "outside";
    std::ofstream(_assets / "Resources/Top.txt") << "top";
  }
  // The order of these two members matters: _assets is built from _folder, and members are
  // initialised in the order they are declared.
  TempFolder _folder;
  std::filesystem::path _assets = _folder / "assets";
};

TEST_F(TextResourcesTest, PathMapsToTheTextFileUnderResources) {
  TextResources resources(_assets);
  // Callers leave out the ".txt" ending; Resolve adds it along with the Resources folder.
  EXPECT_EQ(resources.Resolve("Levels/Level1"), _assets / "Resources/Levels/Level1.txt");
  EXPECT_EQ(resources.Resolve("Top"), _assets / "Resources/Top.txt");
  EXPECT_EQ(resources.Load("Levels/Level1"), "{\"level\": 1}");
  EXPECT_EQ(resources.Load("Top"), "top");
}

TEST_F(TextResourcesTest, MissingResourceLogsOneLineNamingPathAndFile) {
  TextResources resources(_assets);
  LogCapture log;
  EXPECT_FALSE(resources.Load("Levels/Level9"));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0], "text resource 'Levels/Level9': cannot read " +
                                 (_assets / "Resources/Levels/Level9.txt").string() +
                                 ": No such file or directory");
}

struct EscapeCase {
  std::string path;
  std::string problem;
};

TEST_F(TextResourcesTest, PathsThatLeaveTheResourcesFolderAreRefused) {
  // The ending is left off because Resolve would add ".txt": with it, this names the file that
  // SetUp really wrote, so the refusal does not come from a missing file.
  auto absolute = (_assets / "secret").string();
  // The last path is built with an explicit length of 27 (13 characters, the NUL, then 13 more),
  // since a plain literal would be cut at the NUL. It also has '..' parts, so the expected text
  // fixes that the NUL is reported ahead of them.
  const EscapeCase cases[] = {
      {"", "the path is empty"},
      {"../secret", "the path has a '..' part"},
      {"Levels/../../secret", "the path has a '..' part"},
      {"..", "the path has a '..' part"},
      {absolute, "the path is absolute"},
      {"/etc/passwd", "the path is absolute"},
      {"Levels/./Level1", "the path has a '.' part"},
      {"Levels//Level1", "the path has an empty part"},
      {"Levels/", "the path has an empty part"},
      {"..\\secret", "the path has a backslash"},
      {std::string("Levels/Level1\0/../../secret", 27), "the path has a NUL character"},
  };
  TextResources resources(_assets);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(resources.Resolve(c.path, &error));
    EXPECT_EQ(error, c.problem + ", so it would leave the resources folder");
    LogCapture log;
    // Load passes on the reason that Resolve gave, with the resource path in front.
    EXPECT_FALSE(resources.Load(c.path));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "text resource '" + c.path + "': " + error);
  }
}

TEST_F(TextResourcesTest, ListsTheTextFilesOfAFolder) {
  std::ofstream(_assets / "Resources/Levels/Level2.txt") << "2";
  std::ofstream(_assets / "Resources/Levels/notes.json") << "{}";
  std::filesystem::create_directory(_assets / "Resources/Levels/Old.txt");  // a folder, not a file
  TextResources resources(_assets);
  // Only regular .txt files count, which leaves out the json file and the folder named Old.txt.
  // The order is part of the check, as the file system promises none when a folder is read.
  EXPECT_EQ(resources.List("Levels"), (std::vector<std::string>{"Levels/Level1", "Levels/Level2"}));
  EXPECT_TRUE(resources.List("Nowhere").empty());
  EXPECT_TRUE(resources.List("..").empty());
}

// A link inside the resources folder is followed only while its real target stays inside it.
TEST_F(TextResourcesTest, LinksThatLeadOutsideTheResourcesFolderAreRefused) {
  namespace fs = std::filesystem;
  fs::create_symlink(_assets / "secret.txt", _assets / "Resources/Levels/Secret.txt");
  // A relative target is taken from the folder that holds the link: from Resources/Levels, two
  // steps up is the assets folder.
  fs::create_symlink("../../secret.txt", _assets / "Resources/Levels/Relative.txt");
  fs::create_symlink(_assets, _assets / "Resources/Up");  // a folder link out of the folder
  fs::create_symlink("Level1.txt", _assets / "Resources/Levels/Alias.txt");
  fs::create_symlink(_assets / "Resources/Levels", _assets / "Resources/Stages");
  TextResources resources(_assets);

  for (std::string path : {"Levels/Secret", "Levels/Relative", "Up/secret"}) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_FALSE(resources.Load(path));
    ASSERT_EQ(log.errors().size(), 1u);
    // Resolve still returns a path for these links, as their text is harmless; it is Load that
    // finds where the path really ends.
    EXPECT_EQ(log.errors()[0], "text resource '" + path + "': " + resources.Resolve(path)->string() +
                                   " leads to " + (_assets / "secret.txt").string() +
                                   ", outside the resources folder");
  }
  EXPECT_EQ(resources.Load("Levels/Alias"), "{\"level\": 1}");  // links within the folder are fine
  EXPECT_EQ(resources.Load("Stages/Level1"), "{\"level\": 1}");
  // The two links that lead outside are left out of the list, while Alias stays because its target
  // is inside.
  EXPECT_EQ(resources.List("Levels"), (std::vector<std::string>{"Levels/Alias", "Levels/Level1"}));
  EXPECT_TRUE(resources.List("Up").empty());
}

TEST(TextResources, RootComesFromTheEnvironmentThenTheBuild) {
  const char* before = std::getenv(TextResources::kAssetsVariable);
  // The value is copied before the variable is changed, because the pointer from getenv may no
  // longer be valid after setenv or unsetenv.
  std::string saved = before ? before : "";

  setenv(TextResources::kAssetsVariable, "/some/assets", 1);
  EXPECT_EQ(TextResources().assetsRoot(), "/some/assets");
  unsetenv(TextResources::kAssetsVariable);
  EXPECT_EQ(TextResources().assetsRoot(), LOOPLINE_ASSET_DIR);
  TextResources resources;
  resources.SetAssetsRoot("/elsewhere");
  EXPECT_EQ(resources.resourcesFolder(), "/elsewhere/Resources");

  // Other tests in the same process see the same environment, so the old value is put back. If
  // there was none, the unsetenv above has already restored that state.
  if (before) setenv(TextResources::kAssetsVariable, saved.c_str(), 1);
}

}  // namespace
