#pragma once
// A copy of the shipped assets folder in a fresh temporary folder, for tests that break one
// content file and check what the loaders and the binary say about it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/TempFolder.h"
#include "platform/content/ContentFault.h"

namespace content_test {

inline std::filesystem::path ShippedAssets() {
  if (const char* assets = std::getenv("LOOPLINE_ASSETS")) return assets;
  return std::filesystem::path(__FILE__).parent_path() / "../../assets";
}

// The fault lines of a load, in order, to compare with the lines a test expects.
inline std::vector<std::string> FaultLines(const std::vector<engine::ContentFault>& faults) {
  std::vector<std::string> lines;
  for (const engine::ContentFault& fault : faults) lines.push_back(fault.line);
  return lines;
}

class AssetsCopy {
 public:
  static constexpr const char* kFolder = "<folder>";    // put a folder where the file was
  static constexpr const char* kMissing = "<missing>";  // remove the file

  AssetsCopy() { std::filesystem::copy(ShippedAssets(), root(), std::filesystem::copy_options::recursive); }

  // Replaces `file` (relative to the assets folder) with `contents`, a folder or nothing.
  void Replace(const std::string& file, const std::string& contents) const {
    const std::filesystem::path path = root() / file;
    std::filesystem::remove_all(path);
    if (contents == kFolder)
      std::filesystem::create_directories(path);
    else if (contents != kMissing)
      std::ofstream(path, std::ios::binary) << contents;
  }

  std::filesystem::path root() const { return _folder / "assets"; }
  std::string File(const std::string& file) const { return (root() / file).string(); }

 private:
  TempFolder _folder;
};

}  // namespace content_test
