#pragma once
// Keeps the GameData record in one file in the data folder and gets it back. A save replaces the
// file atomically, so a crash or a full disk leaves the previous save, and a save that reads back
// whole becomes the backup ("<name>.bak"); a load checks the whole record before returning it,
// moves a broken file aside as "<name>.corrupt" and falls back on the backup. A file the system
// will not let it read is left alone; a save of another version is kept as "<name>.v<version>".
// The persistence manager owns one; the text may be scrambled with the game's code word. Every
// write of the save goes through Save (and WriteKept). Given a background writer, a save only
// serialises the record on the caller's thread and leaves the writing, the read-back and the backup
// to the writer's thread.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/SaveShape.h"

namespace engine {
class BackgroundWriter;
}

namespace game {

class FileDataHandler {
 public:
  FileDataHandler(std::string dataDirPath, std::string dataFileName, bool useEncryption, SaveShape shape = {});

  // The saved record, or nothing for a new game: no file, a file of another version (the record
  // then holds only its stamp), or a broken file with no good backup. Every broken file is logged
  // with the load error line naming it and its first fault, and kept as "<name>.corrupt".
  std::optional<GameData> Load();
  // The last Load found a save it could not read at all (no permission, an I/O error): it is left
  // where it is, and nothing may be written over it.
  bool unreadable() const { return _unreadable; }
  // Keeps the save as it is on disk beside it as "<name>.layout-<layout>", before a fresh field of
  // another layout is written over it. Logs what it did.
  void KeepOtherLayout(const std::string& layout) const;
  // Writes the record over the save; on failure logs the save error line, keeps the previous save
  // and returns false. With a writer, true means the record was serialised and handed over; a write
  // that fails there logs the same line.
  bool Save(const GameData& data);
  // Writes go through `writer` from now on (null: on the calling thread). Loads and deletes wait
  // for its writes first.
  void SetWriter(engine::BackgroundWriter* writer) { _writer = writer; }
  // Waits for the writer's saves of this handler; false when one of them failed since the last
  // Flush (its error line already logged). True at once without a writer.
  bool Flush();
  // With an empty file name (how the persistence manager calls it), empties the data folder and
  // leaves it in place; with a file name, removes that save with its backup and broken copy.
  void DeleteAllData();

  // XOR of each character with the code word's character at the same position modulo its length;
  // its own inverse.
  static std::string EncryptDecrypt(const std::string& data);

  std::filesystem::path FullPath() const;
  std::filesystem::path BackupPath() const;
  std::filesystem::path CorruptPath() const;
  // "<name>.v<version>" for a save of another version, "<name>.layout-<layout>" for one of another
  // layout; characters a file name should not carry become '_'.
  std::filesystem::path KeptPath(std::string_view infix, std::string_view label) const;

  std::string dataDirPath;
  std::string dataFileName;
  bool useEncryption = false;
  SaveShape shape;

 private:
  // The file at `path` read, unscrambled when scrambling is on, and checked; `bytes` gets the file's
  // content as it is on disk.
  // `unreadable` is set when the system refused the read itself.
  GameDataJson::ReadResult ReadFile(const std::filesystem::path& path, std::string& bytes,
                                    bool* unreadable = nullptr) const;
  // Removes "<name>.tmp-XXXXXX" files of the save and its backup that a killed save left behind and
  // that no running save holds.
  void RemoveLeftOverTemporaries() const;
  // Copies `bytes` to `path` for keeping, with a log line; false (and an error line) when it failed.
  bool WriteKept(const std::filesystem::path& path, const std::string& bytes, std::string_view what) const;
  void WaitForWrites() const;

  bool _unreadable = false;
  engine::BackgroundWriter* _writer = nullptr;
  // Set by a save that failed on the writer's thread; shared, since the handler may go first.
  std::shared_ptr<std::atomic<bool>> _writeFailed = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace game
