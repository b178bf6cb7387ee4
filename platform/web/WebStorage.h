#pragma once
// The web build's data folder lives in the browser's IndexedDB: the page mounts it (IDBFS) at
// DataFolder::kWebRoot and loads it before the game starts. Writes land in memory first; this class
// asks the page to write the folder back to IndexedDB after every completed file write (saves,
// preferences, screenshots) and when the run ends. The page coalesces the requests, so a burst of
// writes is one write-back.

#include <filesystem>

namespace engine {

class WebStorage {
 public:
  // Hands AtomicFile the write-back request, so every save and preference write is followed by one.
  static void Install();
  // Asks for a write-back of the data folder now (the analytics log, the end of the run).
  static void RequestWriteBack();

 private:
  static void OnWritten(const std::filesystem::path& path);
};

}  // namespace engine
