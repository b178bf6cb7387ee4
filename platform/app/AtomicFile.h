#pragma once
// Whole-file reads and crash-safe whole-file writes for saves and preferences. A write goes to a
// temporary file in the same folder, is flushed to the disk, and is renamed over the old file, so
// a crash or a full disk leaves either the old content or the new one, never a mix. Stateless;
// every class that keeps data on disk calls it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Replaces the file at `path` with `bytes`. A new file gets the mode the umask gives any new file;
  // a file already there keeps its mode. On failure the old
  // file is untouched, no temporary file is left behind, and `error` (when given) says which step
  // failed and why; the one exception is a failed flush of the folder after the rename, where the
  // new content is already in place and only its durability is in doubt.
  static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                              std::string* error = nullptr);
  // Called with the path after every write whose new content is in place (the rename done), never
  // after one that left the old file. The web build hands it the write-back of the data folder to
  // the browser's storage. One observer for the program; null removes it.
  using WriteObserver = void (*)(const std::filesystem::path& path);
  static void SetWriteObserver(WriteObserver observer);
  // Size limits of the files the game reads, one for each kind; a file past its limit is refused
  // before it is read, so a stray /dev/zero or a huge file never exhausts memory.
  static constexpr std::size_t kPreferencesLimit = 1u << 20;  // 1 MiB: a few hundred keys
  static constexpr std::size_t kScriptLimit = 16u << 20;      // 16 MiB: input scripts
  static constexpr std::size_t kContentLimit = 16u << 20;     // 16 MiB: layouts, tables, fonts' neighbours
  static constexpr std::size_t kSaveLimit = 64u << 20;        // 64 MiB: a save with every part on the road
  static constexpr std::size_t kFontLimit = 64u << 20;        // 64 MiB: a CJK collection is about 5 MiB

  // The whole of a regular file of at most `maxBytes`, or nothing with the reason in `error` (when
  // given). A folder, a FIFO, a device or a socket is refused without blocking on it. `unreadable`
  // (when given) tells the two kinds of refusal apart: true when the system would not let the file
  // be opened or read (no permission, an I/O error), false when it was there to read and is not a
  // file of the kind asked for (a folder, a device, too large).
  static std::optional<std::string> ReadAll(const std::filesystem::path& path, std::size_t maxBytes,
                                            std::string* error = nullptr, bool* unreadable = nullptr);
  // Temporary files are named "<name><kTempMarker>XXXXXX" beside the target, XXXXXX being
  // kSuffixLength characters of kSuffixAlphabet (mkstemp's naming).
  static constexpr std::string_view kTempMarker = ".tmp-";
  static constexpr std::size_t kSuffixLength = 6;
  static constexpr std::string_view kSuffixAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static bool IsTemporaryName(std::string_view fileName);

  // Removes the temporary files directly in `folder` that a write killed halfway left behind
  // (regular files of that naming that no write under way holds locked; never a folder, a link or
  // anything else of that name); returns how many. With `target`, only the temporaries of the
  // files named `target` ("data" takes "data.tmp-XXXXXX", not "prefs.json.tmp-XXXXXX").
  static int RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view target = {});
};

}  // namespace engine
