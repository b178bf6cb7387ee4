#pragma once
// Text resources by path: "Levels/Level1" is <assets>/Resources/Levels/Level1.txt. The assets
// folder is the installed one beside the binary (<prefix>/share/loopline/assets), else
// LOOPLINE_ASSETS, else the folder the build was made from, unless SetAssetsRoot was given one. Paths come from content and tools, so any path that would leave the
// resources folder is refused before a file is opened, and so is a file whose real path (through
// any links) lies outside it. The composition root owns one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextResources {
 public:
  static constexpr const char* kAssetsVariable =
      "LOOPLINE_ASSETS";                             // environment override of the assets root
  static constexpr const char* kExtension = ".txt";  // every text resource file ends with it
  static constexpr const char* kInstalledAssets =
      "share/loopline/assets";  // the installed assets, relative to the prefix the binary is in

  TextResources();  // root: the installed assets, else LOOPLINE_ASSETS, else the build's assets folder
  explicit TextResources(std::filesystem::path assetsRoot) : _assetsRoot(std::move(assetsRoot)) {}

  void SetAssetsRoot(std::filesystem::path assetsRoot) { _assetsRoot = std::move(assetsRoot); }
  const std::filesystem::path& assetsRoot() const { return _assetsRoot; }
  std::filesystem::path resourcesFolder() const { return _assetsRoot / "Resources"; }

  // The file behind `resourcePath`, or nothing and the reason in `error` when the path is empty,
  // absolute, or has an empty, "." or ".." part or a backslash.
  std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                               std::string* error = nullptr) const;
  // The file's text, or nothing with one error line logged that names the path. A link that leads
  // outside the resources folder is refused.
  std::optional<std::string> Load(std::string_view resourcePath) const;
  // Resource paths of the text files directly in `folder` ("Levels" -> "Levels/Level1", ...), sorted;
  // files whose real path lies outside the resources folder are left out.
  std::vector<std::string> List(std::string_view folder) const;

 private:
  std::string LinkProblem(const std::filesystem::path& file) const;  // empty when the real path stays inside

  std::filesystem::path _assetsRoot;
};

}  // namespace engine
