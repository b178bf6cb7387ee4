#pragma once
// The folder where this player's data lives: the save file, the preferences and the analytics
// queue. It is SDL's per-user folder for the game, or the folder given with --data-dir; Open
// creates it when missing. The composition root opens it once and hands it to the services.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct OpenedDataFolder;

class DataFolder {
 public:
  static constexpr const char* kOrganisation = "Loopline";  // SDL's folder is <base>/<organisation>/<app>/
  static constexpr const char* kApplication = "Loopline";

  // `dir` empty: SDL's per-user folder. Otherwise `dir` itself, with any missing parent folders.
  static OpenedDataFolder Open(const std::string& dir);

  explicit DataFolder(std::filesystem::path root) : _root(std::move(root)) {}

  // `name` is a plain file name chosen by the game ("data", "prefs.json").
  std::filesystem::path Path(std::string_view name) const { return _root / name; }
  const std::filesystem::path& root() const { return _root; }

 private:
  std::filesystem::path _root;
};

struct OpenedDataFolder {
  std::optional<DataFolder> folder;  // set when the folder exists and is a folder
  std::string error;                 // one line, set otherwise
};

}  // namespace engine
