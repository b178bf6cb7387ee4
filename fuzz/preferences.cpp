// Fuzzes the preferences loader: the input bytes become prefs.json in a private temporary folder
// and a Preferences store loads it. Besides the sanitizers' checks it holds the store to its
// promise that what it accepted it can save and load again: a file it took is read through every
// getter (an entry of the wrong kind or range is set aside as a broken one), saved with one more
// key, and the saved file must load without being set aside again, without the entries the
// getters refused.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/Preferences.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

// The folder is named after the process. libFuzzer ends a run without running exit handlers, so
// each input's files are removed after it, and folders left by processes that are gone are
// removed at start.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const std::string prefix = "loopline-fuzz-prefs-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with(prefix)) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
    const fs::path path = fs::temp_directory_path() / (prefix + std::to_string(getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

void Empty(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

int SetAsideCopies(const fs::path& folder) {
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    copies += entry.path().filename().string().starts_with("prefs.json.corrupt-");
  return copies;
}
bool SetAside(const fs::path& folder) { return SetAsideCopies(folder) > 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  const fs::path file = folder / engine::Preferences::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::LogCapture quiet;  // the loader's one error line per bad file is expected here
  engine::Preferences loaded(file);
  if (SetAside(folder)) {  // rejected whole: nothing more to check
    Empty(folder);
    return 0;
  }

  // The keys the game reads, each through its own getter: what a getter refuses is gone after.
  const int level = loaded.GetCheckedInt("LevelSave", -1, 0, 1000000);
  if (level != -1 && (level < 0 || level > 1000000)) __builtin_trap();
  loaded.GetInt("ResourcesStartHp");
  loaded.GetString("Language");
  loaded.GetFloat("Modifier");
  const bool levelKept = loaded.HasKey("LevelSave");

  constexpr const char* kMarker = "fuzz.marker";  // a key the saved file must carry
  loaded.SetString(kMarker, loaded.GetString(kMarker) + "+");
  if (!loaded.Save()) __builtin_trap();
  const int copies = SetAsideCopies(folder);
  engine::Preferences reloaded(file);
  if (SetAsideCopies(folder) != copies || !reloaded.HasKey(kMarker)) __builtin_trap();
  if (reloaded.HasKey("LevelSave") != levelKept) __builtin_trap();
  Empty(folder);
  return 0;
}
