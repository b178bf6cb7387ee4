#pragma once
// The folder where this player's data lives: the save file, the preferences and the analytics
// queue. It is SDL's per-user folder for the game, or the folder given with --data-dir; Open
// creates it when missing, checks that it can be written, and removes the temporary files an
// interrupted save left there. The frame loop opens it once and hands it to the services.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct OpenedDataFolder;

class DataFolder {
 public:
  static constexpr const char* kWebRoot = "/data";  // the web build's folder: IndexedDB, mounted by the page
  static constexpr const char* kOrganisation = "Loopline";  // SDL's folder is <base>/<organisation>/<app>/
  static constexpr const char* kApplication = "Loopline";

  // `dir` empty: SDL's per-user folder. Otherwise `dir` itself, with any missing parent folders.
  static OpenedDataFolder Open(const std::string& dir);

  explicit DataFolder(std::filesystem::path root) : _root(std::move(root)) {}

  // `name` is a plain file name chosen by the game ("data", "prefs.json"). Any other name (absolute,
  // with a separator, empty, "." or "..") is refused with one error line and gives an empty path,
  // which every file operation refuses in turn.
  std::filesystem::path Path(std::string_view name) const;
  static bool IsPlainName(std::string_view name);
  const std::filesystem::path& root() const { return _root; }

 private:
  std::filesystem::path _root;
};

struct OpenedDataFolder {
  std::optional<DataFolder> folder;  // set when the folder exists, is a folder and can be written
  std::string error;                 // one line, set otherwise
  int removedTemporaries = 0;        // stale "<name>.tmp-XXXXXX" files removed on opening
};

}  // namespace engine
