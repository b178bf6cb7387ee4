#pragma once
// Runs the start of every scene and the saving of progress. One frame after the scene's other
// components have started it makes a fresh grid, reads the save and takes one of three paths
// (continue the save, start a new game, start a fresh level after a won one), hands the record to
// every savable component, has the field spawned and raises OnLevelStart, which the composition
// root reports as `level_start`. During play it saves on pause, focus loss and quit, and when the
// level flow asks; it keeps the level number in the preference "LevelSave". One per scene,
// published in `instance`. It knows the grid and the spawner only as IFieldGrid and IFieldSpawner.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/IDataPersistence.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/persistence/IFieldGrid.h"
#include "game/persistence/IFieldSpawner.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace game {

class DataPersistenceManager : public engine::Component {
 public:
  static constexpr const char* kLevelKey = "LevelSave";  // the preference holding the level number
  static constexpr std::int32_t kMaxLevel = 1'000'000;  // the level number stops here: far past any player

  // ---- Settings ----------------------------------------------------------------------------------
  bool _save = true;  // pause, focus loss, quit and level end write the save
  std::string _fileName = "data";
  std::string _saveVersion = "0.211";  // a save stamped otherwise is not loaded
  bool _useEncryption = false;         // off in the game scene, so saves stay readable
  IFieldGrid* _grid = nullptr;  // the grid system
  // Fills the field: its spawn runs on the spawner and the start-up waits for its end.
  IFieldSpawner* _spawner = nullptr;
  // Fills the field in a scene without a spawner (the tests' stand-in), as a routine run on the
  // manager; with neither, nothing is spawned.
  std::function<engine::Routine()> spawn;
  // What a save may hold in this scene: the content's ranges (wagon and upgrade levels, speed,
  // veins, parts, the track's extents), set by whoever builds the scene. The grid's size and the
  // version stamp are filled in at the start-up.
  SaveShape shape;
  // The layout this scene plays; a save of another layout starts this one fresh. Empty: any.
  std::string layout;

  // ---- State -------------------------------------------------------------------------------------
  static inline DataPersistenceManager* instance = nullptr;
  std::optional<GameData> gameData;  // none until the start-up has made or loaded one
  std::int32_t Level = 0;            // from "LevelSave"; raised by the level flow on a win
  bool levelStarted() const { return _levelStarted; }  // OnLevelStart has been raised
  engine::Event<std::int32_t> OnLevelStart;            // the level number, once the field is ready
  bool levelWon() const { return _wonLevel.has_value(); }  // SetLevelLoad ran in this scene
  // False once a save of this scene could not be written (the file or the level number).
  bool lastSaveSucceeded() const { return _lastSaveSucceeded; }
  // The level after `level`, never past kMaxLevel.
  static std::int32_t NextLevel(std::int32_t level) { return level < kMaxLevel ? level + 1 : kMaxLevel; }
  // The continue button: the next level's number (once, however often it is called after a win).
  void RaiseLevel();

  // ---- Saving ------------------------------------------------------------------------------------
  // Every component writes into the record, the record is stamped, the level number goes to the
  // preferences, and the file is written. Does nothing before a record exists.
  void SaveGame();
  // The field is cleared: the record is marked for a fresh level and the level counts as won, in
  // one step, then saved when saving is on. Every later save (a quit during the countdown, at the
  // win panel, the continue) carries the mark and the next level's number together.
  void SetLevelLoad();
  // A save spread over frames: one component per frame, then the file; no stamp, no preference.
  engine::Routine SaveSoft();
  bool WriteToFile();
  // Erases the whole data folder and switches saving off for this scene.
  void DeleteAll();
  void SendEventOfLevelStart();

  engine::Routine NewGame();
  engine::Routine LoadGame();
  std::vector<IDataPersistence*> FindAllDataPersistenceObjects() const;

  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);
  void OnApplicationQuit();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  engine::Routine Spawn();
  void LoadAll();
  std::string DataFolderPath() const;
  // The level number the next scene starts with: one past the won level once the field is cleared.
  std::int32_t LevelToKeep() const;
  std::int32_t ReadLevel() const;

  std::unique_ptr<FileDataHandler> _dataHandler;
  std::vector<IDataPersistence*> _dataPersistenceObjects;
  engine::Subscription _pause, _focus, _quit;
  bool _startUpBegun = false;
  bool _levelStarted = false;
  bool _lastSaveSucceeded = true;
  std::optional<std::int32_t> _wonLevel;  // Level when the field was cleared
};

}  // namespace game
