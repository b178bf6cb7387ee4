#include "platform/app/DataFolder.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif
#include <fmt/format.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/app/AtomicFile.h"
#include "platform/app/Printable.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

OpenedDataFolder Failed(std::string error) { return OpenedDataFolder{std::nullopt, std::move(error)}; }

// Creates and removes a file in `root`; empty when that worked, else the reason. Done once at start
// so that a folder where nothing can be saved is an error then, not lost data later.
std::string WriteProblem(const std::filesystem::path& root) {
  std::string name = (root / ".write-check.tmp-XXXXXX").string();
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  int fd = ::mkstemp(buffer.data());
  if (fd < 0) return std::strerror(errno);
  bool written = ::write(fd, "x", 1) == 1;  // a full disk takes the name but not the byte
  std::string reason = written ? "" : std::strerror(errno);
  ::close(fd);
  ::unlink(buffer.data());
  return reason;
}

}  // namespace

OpenedDataFolder DataFolder::Open(const std::string& dir) {
  std::filesystem::path root;
  if (dir.empty()) {
#ifdef __EMSCRIPTEN__
    root = kWebRoot;
#else
    char* prefPath = SDL_GetPrefPath(kOrganisation, kApplication);  // creates the folder too
    if (!prefPath) return Failed(fmt::format("data folder: SDL has no per-user folder: {}", SDL_GetError()));
    root = prefPath;
    SDL_free(prefPath);
#endif
  } else {
    root = dir;
  }
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  if (ec)
    return Failed(fmt::format("data folder {}: cannot create it: {}",
                              Printable::Of(root.string(), Printable::kPathBytes), ec.message()));
  const std::string shown = Printable::Of(root.string(), Printable::kPathBytes);
  if (!std::filesystem::is_directory(root, ec))
    return Failed(fmt::format("data folder {}: exists but is not a folder", shown));
  if (auto problem = WriteProblem(root); !problem.empty())
    return Failed(fmt::format("data folder {}: cannot write in it: {}", shown, problem));
  return OpenedDataFolder{DataFolder(root), {}, AtomicFile::RemoveStaleTemporaries(root)};
}

bool DataFolder::IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path DataFolder::Path(std::string_view name) const {
  if (!IsPlainName(name)) {
    Log::Errorf("data folder {}: '{}' is not a plain file name",
                Printable::Of(_root.string(), Printable::kPathBytes), Printable::Of(name));
    return {};
  }
  return _root / name;
}

}  // namespace engine
