#include "game/persistence/FileDataHandler.h"

#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "game/persistence/SaveSettings.h"
#include "platform/app/AtomicFile.h"
#include "platform/app/BackgroundWriter.h"
#include "platform/app/Printable.h"
#include "platform/core/Log.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::Log;
using engine::Printable;

// The path and the reason are escaped (a data folder or a save may hold control bytes), so the only
// line break is the one between the two.
void LogSaveError(const fs::path& path, std::string_view why) {
  Log::Errorf("Error occurred when trying to save data to file: {}\n{}",
              Printable::Of(path.string(), Printable::kPathBytes), Printable::Of(why, Printable::kPathBytes));
}

void LogLoadError(const fs::path& path, std::string_view why) {
  Log::Errorf("Error occurred when trying to load data from file: {}\n{}",
              Printable::Of(path.string(), Printable::kPathBytes), Printable::Of(why, Printable::kPathBytes));
}

bool Exists(const fs::path& path) {
  // Looks at the link itself, so a dangling link counts as present; a path that cannot be examined
  // counts as absent.
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The folder's entries, listed before any is removed; none when it cannot be read.
std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  return entries;
}

}  // namespace

FileDataHandler::FileDataHandler(std::string dataDirPath, std::string dataFileName, bool useEncryption,
                                 SaveShape shape)
    : dataDirPath(std::move(dataDirPath)),
      dataFileName(std::move(dataFileName)),
      useEncryption(useEncryption),
      shape(std::move(shape)) {}

fs::path FileDataHandler::FullPath() const { return fs::path(dataDirPath) / dataFileName; }
fs::path FileDataHandler::BackupPath() const {
  return fs::path(dataDirPath) / (dataFileName + std::string(SaveSettings::kBackupSuffix));
}
fs::path FileDataHandler::CorruptPath() const {
  return fs::path(dataDirPath) / (dataFileName + std::string(SaveSettings::kCorruptSuffix));
}

std::string FileDataHandler::EncryptDecrypt(const std::string& data) {
  constexpr std::string_view word = SaveSettings::kEncryptionCodeWord;
  std::string out(data);
  // The word repeats along the text: with a word of 5 characters, character 7 meets word[2]. The
  // word must not be empty, as its length is the divisor.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ word[i % word.size()]);
  return out;
}

fs::path FileDataHandler::KeptPath(std::string_view infix, std::string_view label) const {
  constexpr std::size_t kLongest = 64;  // a version or a layout name; longer ones are cut
  std::string safe;
  for (char c : label.substr(0, kLongest)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    safe += plain ? c : '_';
  }
  if (safe.empty()) safe = "_";
  return fs::path(dataDirPath) / (dataFileName + std::string(infix) + safe);
}

bool FileDataHandler::WriteKept(const fs::path& path, const std::string& bytes, std::string_view what) const {
  std::string error;
  if (!AtomicFile::WriteAtomically(path, bytes, &error)) {
    Log::Errorf("Cannot keep {} as {}: {}", what, path.string(), error);
    return false;
  }
  Log::Infof("Kept {} as {}", what, path.string());
  return true;
}

void FileDataHandler::KeepOtherLayout(const std::string& layout) const {
  WaitForWrites();  // the save as the last one left it
  std::string error;
  auto bytes = AtomicFile::ReadAll(FullPath(), AtomicFile::kSaveLimit, &error);
  if (!bytes) {
    Log::Errorf("Cannot keep the save of the layout '{}': {}", engine::Printable::Of(layout), error);
    return;
  }
  WriteKept(KeptPath(".layout-", layout), *bytes,
            fmt::format("the save of the layout '{}'", engine::Printable::Of(layout)));
}

namespace {

GameDataJson::ReadResult ReadSave(const fs::path& path, std::string& bytes, bool scrambled,
                                  const SaveShape& shape, bool* unreadable) {
  std::string error;
  auto content = AtomicFile::ReadAll(path, AtomicFile::kSaveLimit, &error, unreadable);
  if (!content) {
    GameDataJson::ReadResult result;
    result.error = error;
    return result;
  }
  bytes = std::move(*content);
  return GameDataJson::Read(scrambled ? FileDataHandler::EncryptDecrypt(bytes) : bytes, shape);
}

// The disk half of a save: the text written over the save, read back and checked, and only then
// kept as the backup, so the backup is always the last save that loads. Runs on the saving thread or
// on the background writer's, so it takes copies of everything it reads.
bool WriteAndKeep(const fs::path& path, const fs::path& backup, const std::string& text, bool scrambled,
                  const SaveShape& shape) {
  std::string error;
  if (!AtomicFile::WriteAtomically(path, text, &error)) {
    LogSaveError(path, error);
    return false;
  }
  std::string written;
  GameDataJson::ReadResult again = ReadSave(path, written, scrambled, shape, nullptr);
  if (again.otherVersion) return true;  // not stamped for this build (a soft save): no backup of it
  if (!again.data) {
    LogSaveError(path, fmt::format("it does not read back: {}", again.error));
    return false;
  }
  if (!AtomicFile::WriteAtomically(backup, written, &error))
    Log::Errorf("Cannot keep a copy of the save: {}", error);
  return true;
}

}  // namespace

GameDataJson::ReadResult FileDataHandler::ReadFile(const fs::path& path, std::string& bytes,
                                                   bool* unreadable) const {
  return ReadSave(path, bytes, useEncryption, shape, unreadable);
}

void FileDataHandler::RemoveLeftOverTemporaries() const {
  if (dataFileName.empty()) return;
  // Only regular files that no running save holds locked: another game on the same folder may be
  // in the middle of its own save.
  AtomicFile::RemoveStaleTemporaries(dataDirPath, dataFileName);
  AtomicFile::RemoveStaleTemporaries(dataDirPath, dataFileName + std::string(SaveSettings::kBackupSuffix));
}

void FileDataHandler::WaitForWrites() const {
  if (_writer) _writer->WaitIdle();
}

bool FileDataHandler::Flush() {
  WaitForWrites();
  return !_writeFailed->exchange(false);
}

std::optional<GameData> FileDataHandler::Load() {
  WaitForWrites();  // read what the last save wrote, and never a temporary a write still holds
  _unreadable = false;
  RemoveLeftOverTemporaries();
  fs::path path = FullPath();
  if (!Exists(path)) return std::nullopt;

  std::string bytes;
  bool unreadable = false;
  GameDataJson::ReadResult read = ReadFile(path, bytes, &unreadable);
  if (unreadable) {
    // Not a broken save: the file may be whole and only this run cannot read it. It stays.
    LogLoadError(path, read.error);
    _unreadable = true;
    return std::nullopt;
  }
  if (read.otherVersion) {
    // A new game will be written over it: the player's save of that version is kept beside it.
    WriteKept(KeptPath(".v", read.data->_saveVersion), bytes,
              fmt::format("the save of version '{}'", engine::Printable::Of(read.data->_saveVersion)));
    return read.data;
  }
  if (read.data) {
    std::string error;
    if (!AtomicFile::WriteAtomically(BackupPath(), bytes, &error))
      Log::Errorf("Cannot keep a copy of the save that loaded: {}", error);
    return read.data;
  }

  LogLoadError(path, read.error);
  std::error_code ec;
  fs::rename(path, CorruptPath(), ec);  // replaces an older broken copy
  if (ec) Log::Errorf("Cannot move the broken save aside to {}: {}", CorruptPath().string(), ec.message());

  fs::path backup = BackupPath();
  if (!Exists(backup)) return std::nullopt;
  std::string backupBytes;
  GameDataJson::ReadResult fallback = ReadFile(backup, backupBytes);
  if (fallback.otherVersion) {
    WriteKept(KeptPath(".v", fallback.data->_saveVersion), backupBytes,
              fmt::format("the backup of version '{}'", engine::Printable::Of(fallback.data->_saveVersion)));
    return fallback.data;
  }
  if (!fallback.data) {
    LogLoadError(backup, fallback.error);
    return std::nullopt;
  }
  Log::Infof("Continuing from the last good save, {}", backup.string());
  // Put the good save back in place, so a start that ends before the next save still finds it.
  std::string error;
  if (!AtomicFile::WriteAtomically(path, backupBytes, &error)) LogSaveError(path, error);
  return fallback.data;
}

bool FileDataHandler::Save(const GameData& data) {
  fs::path path = FullPath();
  if (dataFileName.empty()) {
    LogSaveError(path, "the save has no file name");
    return false;
  }
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    LogSaveError(path,
                 fmt::format("cannot create the folder {}: {}", path.parent_path().string(), ec.message()));
    return false;
  }
  std::string error;
  auto text = GameDataJson::Write(data, &error);
  if (!text) {
    LogSaveError(path, error);
    return false;
  }
  if (useEncryption) *text = EncryptDecrypt(*text);
  if (_writer) {
    _writer->Post([path, backup = BackupPath(), text = std::move(*text), scrambled = useEncryption,
                   shape = shape, failed = _writeFailed] {
      if (!WriteAndKeep(path, backup, text, scrambled, shape)) *failed = true;
    });
    return true;
  }
  return WriteAndKeep(path, BackupPath(), *text, useEncryption, shape);
}

void FileDataHandler::DeleteAllData() {
  WaitForWrites();  // a save still being written would come back after the delete
  std::error_code ec;
  if (!dataFileName.empty()) {
    for (const fs::path& path : {FullPath(), BackupPath(), CorruptPath()}) {
      fs::remove_all(path, ec);
      if (ec) Log::Errorf("Cannot delete {}: {}", path.string(), ec.message());
    }
    return;
  }
  // Empty the folder rather than remove it, so a folder the player chose keeps its place and
  // permissions; links inside are removed, never followed.
  fs::path folder(dataDirPath);
  for (const fs::path& entry : Entries(folder)) {
    fs::remove_all(entry, ec);
    if (ec) Log::Errorf("Cannot delete {}: {}", entry.string(), ec.message());
  }
  fs::create_directories(folder, ec);
  if (ec) Log::Errorf("Cannot create the data folder {}: {}", folder.string(), ec.message());
}

}  // namespace game
