// Fuzzes the preferences loader: the input bytes become prefs.json in a private temporary folder
// and a Preferences store loads it. Besides the sanitizers' checks it holds the store to its
// promise that what it accepted it can save and load again: a file it took is saved with one more
// key, and the saved file must load without being set aside.

#include <unistd.h>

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

const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "loopline-fuzz-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] { fs::remove_all(Folder()); });
    return fs::path(pattern);
  }();
  return folder;
}

bool SetAside(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const fs::path file = folder / engine::Preferences::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::LogCapture quiet;  // the loader's one error line per bad file is expected here
  engine::Preferences loaded(file);
  if (SetAside(folder)) return 0;  // rejected whole: nothing more to check

  constexpr const char* kMarker = "fuzz.marker";  // a key the saved file must carry
  loaded.SetString(kMarker, loaded.GetString(kMarker) + "+");
  if (!loaded.Save()) __builtin_trap();
  engine::Preferences reloaded(file);
  if (SetAside(folder) || !reloaded.HasKey(kMarker)) __builtin_trap();
  return 0;
}
