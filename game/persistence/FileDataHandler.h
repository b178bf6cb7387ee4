#pragma once
// Keeps the GameData record in one file in the data folder and gets it back. A save replaces the
// file atomically, so a crash or a full disk leaves the previous save; a load checks the whole
// record before returning it, moves a broken file aside as "<name>.corrupt" and falls back on the
// last save that loaded ("<name>.bak"). The persistence manager owns one; the text may be
// scrambled with the game's code word. Given a background writer, a save only serialises the record
// on the caller's thread and leaves the write to the writer.

#include <filesystem>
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
  // Writes the record over the save; on failure logs the save error line, keeps the previous save
  // and returns false. With a writer, true means the record was serialised and handed over; a write
  // that fails there logs the same line.
  bool Save(const GameData& data);
  // Writes go through `writer` from now on (null: on the calling thread). Loads and deletes wait
  // for its writes first.
  void SetWriter(engine::BackgroundWriter* writer) { _writer = writer; }
  // With an empty file name (how the persistence manager calls it), empties the data folder and
  // leaves it in place; with a file name, removes that save with its backup and broken copy.
  void DeleteAllData();

  // XOR of each character with the code word's character at the same position modulo its length;
  // its own inverse.
  static std::string EncryptDecrypt(const std::string& data);

  std::filesystem::path FullPath() const;
  std::filesystem::path BackupPath() const;
  std::filesystem::path CorruptPath() const;

  std::string dataDirPath;
  std::string dataFileName;
  bool useEncryption = false;
  SaveShape shape;

 private:
  // The file at `path` read, unscrambled when scrambling is on, and checked; `bytes` gets the file's
  // content as it is on disk.
  GameDataJson::ReadResult ReadFile(const std::filesystem::path& path, std::string& bytes) const;
  // Removes "<name>.tmp-XXXXXX" files of the save and its backup that a killed save left behind.
  void RemoveLeftOverTemporaries() const;
  void WaitForWrites() const;

  engine::BackgroundWriter* _writer = nullptr;
};

}  // namespace game
