#pragma once
// Where a test writes its files. Pictures go to LOOPLINE_SCREENSHOT_DIR when it is set (scripts/test
// points it into the build, so they can be looked at after the run); everything else, and pictures
// when it is not set, goes to a folder of this test process's own, made under the temporary folder
// on first use and removed with its contents when the process ends. So no two runs, users or
// checkouts ever write the same file.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

class ProcessFolder {
 public:
  static const std::filesystem::path& Path() {
    static ProcessFolder folder;
    return folder._path;
  }

 private:
  ProcessFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "loopline-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) _path = name.data();
  }
  ~ProcessFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }

  std::filesystem::path _path;
};

// A scratch folder of this process's own.
inline std::filesystem::path ScratchFolder() { return ProcessFolder::Path(); }

// Where pictures go: LOOPLINE_SCREENSHOT_DIR, else the scratch folder.
inline std::filesystem::path PictureFolder() {
  const char* dir = std::getenv("LOOPLINE_SCREENSHOT_DIR");
  return dir && *dir ? std::filesystem::path(dir) : ScratchFolder();
}

}  // namespace test_support
