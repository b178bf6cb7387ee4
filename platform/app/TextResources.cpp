#include "platform/app/TextResources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/app/AtomicFile.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// An installed game keeps its assets beside its binary: <prefix>/bin/loopline reads
// <prefix>/share/loopline/assets. Empty when the binary has no such folder beside it (a build folder).
std::filesystem::path InstalledAssetsRoot() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::filesystem::path root = binary.parent_path().parent_path() / TextResources::kInstalledAssets;
  return std::filesystem::is_directory(root / "Resources", error) ? root : std::filesystem::path();
#endif
}

std::filesystem::path DefaultAssetsRoot() {
  if (std::filesystem::path installed = InstalledAssetsRoot(); !installed.empty()) return installed;
  const char* fromEnvironment = std::getenv(TextResources::kAssetsVariable);
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return LOOPLINE_ASSET_DIR;
}

// What is wrong with `path` as a resource path; empty when it stays inside the resources folder.
std::string PathProblem(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.front() == '/') return "the path is absolute";
  if (path.find('\\') != std::string_view::npos) return "the path has a backslash";
  if (path.find('\0') != std::string_view::npos) return "the path has a NUL character";
  std::size_t start = 0;
  // The bound includes path.size() so that a trailing slash gets one more pass: "Levels/" leaves
  // start at 7, the size, and the empty part found there refuses it.
  while (start <= path.size()) {
    std::size_t slash = std::min(path.find('/', start), path.size());
    std::string_view part = path.substr(start, slash - start);
    if (part.empty()) return "the path has an empty part";
    if (part == "." || part == "..") return fmt::format("the path has a '{}' part", part);
    start = slash + 1;
  }
  return {};
}

// True when `inner` is `outer` or lies below it; both are real paths.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  // Paths are compared part by part, not as text, so a sibling such as "/a/Resources2" does not
  // count as lying below "/a/Resources".
  auto [stop, rest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return stop == outer.end();
}

}  // namespace

std::string TextResources::LinkProblem(const std::filesystem::path& file) const {
  // A link inside the folder may point anywhere, so the real path is what must stay inside.
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(file, ec);
  if (ec) return {};  // nothing there; the read says so
  // The folder is resolved as well, because the assets root may itself be reached through a link.
  // If it cannot be resolved, the file is refused.
  const std::filesystem::path folder = std::filesystem::canonical(resourcesFolder(), ec);
  if (!ec && IsWithin(real, folder)) return {};
  return fmt::format("{} leads to {}, outside the resources folder", file.string(), real.string());
}

TextResources::TextResources() : _assetsRoot(DefaultAssetsRoot()) {}

std::optional<std::filesystem::path> TextResources::Resolve(std::string_view resourcePath,
                                                            std::string* error) const {
  if (auto problem = PathProblem(resourcePath); !problem.empty()) {
    if (error) *error = fmt::format("{}, so it would leave the resources folder", problem);
    return std::nullopt;
  }
  // The extension is appended, not substituted, so "Levels/v1.2" becomes "v1.2.txt" and keeps its
  // dot.
  return resourcesFolder() / (std::string(resourcePath) + kExtension);
}

std::optional<std::string> TextResources::Load(std::string_view resourcePath) const {
  std::string error;
  auto file = Resolve(resourcePath, &error);
  if (!file) {
    Log::Errorf("text resource '{}': {}", resourcePath, error);
    return std::nullopt;
  }
  if (auto problem = LinkProblem(*file); !problem.empty()) {
    Log::Errorf("text resource '{}': {}", resourcePath, problem);
    return std::nullopt;
  }
  auto text = AtomicFile::ReadAll(*file, AtomicFile::kContentLimit, &error);
  if (!text) Log::Errorf("text resource '{}': cannot read {}: {}", resourcePath, file->string(), error);
  return text;
}

// A refused folder name, the empty one included, and a folder that cannot be opened both give an
// empty list without a log line.
std::vector<std::string> TextResources::List(std::string_view folder) const {
  std::vector<std::string> found;
  if (!PathProblem(folder).empty()) return found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(resourcesFolder() / folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const auto& file = it->path();
    if (it->is_regular_file(ec) && file.extension() == kExtension && LinkProblem(file).empty())
      found.push_back(fmt::format("{}/{}", folder, file.stem().string()));
  }
  // Directory iteration has no specified order, so sorting is what makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace engine
