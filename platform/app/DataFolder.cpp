#include "platform/app/DataFolder.h"

#include <SDL.h>
#include <fmt/format.h>

#include <system_error>

namespace engine {
namespace {

OpenedDataFolder Failed(std::string error) { return OpenedDataFolder{std::nullopt, std::move(error)}; }

}  // namespace

OpenedDataFolder DataFolder::Open(const std::string& dir) {
  std::filesystem::path root;
  if (dir.empty()) {
    char* prefPath = SDL_GetPrefPath(kOrganisation, kApplication);  // creates the folder too
    if (!prefPath) return Failed(fmt::format("data folder: SDL has no per-user folder: {}", SDL_GetError()));
    root = prefPath;
    SDL_free(prefPath);
  } else {
    root = dir;
  }
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  if (ec) return Failed(fmt::format("data folder {}: cannot create it: {}", root.string(), ec.message()));
  if (!std::filesystem::is_directory(root, ec))
    return Failed(fmt::format("data folder {}: exists but is not a folder", root.string()));
  return OpenedDataFolder{DataFolder(root), {}};
}

}  // namespace engine
