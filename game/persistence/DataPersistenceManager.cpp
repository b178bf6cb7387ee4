#include "game/persistence/DataPersistenceManager.h"

#include <algorithm>

#include "platform/app/BackgroundWriter.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Preferences.h"
#include "platform/app/Printable.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

void DataPersistenceManager::OnEnable() {
  if (_startUpBegun) return;  // the start-up runs once, when first enabled
  _startUpBegun = true;
  // A second manager leaves before it subscribes or starts loading, so it neither reads nor writes
  // the save.
  if (instance && instance != this) {
    engine::Log::Info("Found more than one Data Persistence Manager in the scene.");
    scene().Destroy(this);
    return;
  }
  scene().RegisterInstance(instance, this);
  if (auto* application = scene().Get<engine::Application>()) {
    _pause = application->onPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
    _focus = application->onFocus.Subscribe([this](bool focused) { OnApplicationFocus(focused); });
    _quit = application->onQuit.Subscribe([this] { OnApplicationQuit(); });
  }
  StartRoutine(StartUp());
}

void DataPersistenceManager::OnDestroy() {
  if (auto* application = scene().Get<engine::Application>()) {
    application->onPause.Unsubscribe(_pause);
    application->onFocus.Unsubscribe(_focus);
    application->onQuit.Unsubscribe(_quit);
  }
}

std::string DataPersistenceManager::DataFolderPath() const {
  if (auto* folder = scene().Get<engine::DataFolder>()) return folder->root().string();
  engine::Log::Error("The scene has no data folder; saving in the working folder");
  return ".";
}

// One frame late, so that every other component has run its own start first: on the continue path
// the menu buttons need their price panels and the camera its start offset before LoadData.
engine::Routine DataPersistenceManager::StartUp() {
  auto oneFrame = engine::NextFrame{};
  co_await oneFrame;
  if (_grid) _grid->Init();  // before any record is made: a new record is sized from the grid
  if (_grid) {
    shape.gridWidth = _grid->GridSize().x;
    shape.gridHeight = _grid->GridSize().y;
  }
  shape.saveVersion = _saveVersion;
  _dataHandler = std::make_unique<FileDataHandler>(DataFolderPath(), _fileName, _useEncryption, shape);
  _dataHandler->SetWriter(scene().Get<engine::BackgroundWriter>());  // the engine's, when it runs one
  _dataPersistenceObjects = FindAllDataPersistenceObjects();
  auto loading = StartRoutine(LoadGame());
  auto loaded = engine::WaitRoutine{loading};
  co_await loaded;
}

engine::Routine DataPersistenceManager::Spawn() {
  engine::RoutineHandle spawning;
  if (_spawner)
    spawning = _spawner->StartSpawn();  // ends with the spawner, never outlives it
  else if (spawn)
    spawning = StartRoutine(spawn());
  else
    co_return;
  auto spawned = engine::WaitRoutine{spawning};
  co_await spawned;
}

void DataPersistenceManager::LoadAll() {
  // Needs a record: each path of LoadGame makes or loads one before calling this.
  for (IDataPersistence* object : _dataPersistenceObjects) object->LoadData(*gameData);
}

std::int32_t DataPersistenceManager::ReadLevel() const {
  auto* preferences = scene().Get<engine::Preferences>();
  return preferences ? preferences->GetCheckedInt(kLevelKey, 0, 0, kMaxLevel) : 0;
}

engine::Routine DataPersistenceManager::LoadGame() {
  gameData = _dataHandler->Load();
  if (_dataHandler->unreadable()) {
    // The file is there but could not be read (permissions, an I/O error): nothing may be written
    // over it, so the run ends here with the handler's line.
    _save = false;
    gameData.reset();
    if (auto* application = scene().Get<engine::Application>()) application->Fail();
    co_return;
  }
  Level = ReadLevel();

  const bool otherLayout = gameData && gameData->_saveVersion == _saveVersion && !gameData->restartLevel &&
                           !layout.empty() && !gameData->layout.empty() && gameData->layout != layout;
  if (otherLayout) {
    engine::Log::Infof("The save belongs to the layout '{}', this scene plays '{}': starting it fresh.",
                       engine::Printable::Of(gameData->layout), engine::Printable::Of(layout));
    _dataHandler->KeepOtherLayout(gameData->layout);
    gameData->restartLevel = true;  // a fresh field, keeping the tutorial flag as after a won level
  }

  if (!gameData || gameData->_saveVersion != _saveVersion) {
    engine::Log::Info("No data was found. Initializing data to defaults.");
    gameData.reset();
    auto building = StartRoutine(NewGame());
    auto built = engine::WaitRoutine{building};
    co_await built;
    LoadAll();
  } else if (gameData->restartLevel) {
    bool tutorialCompleted = gameData->isTutorialCompleted;
    gameData.reset();
    auto building = StartRoutine(NewGame());
    auto built = engine::WaitRoutine{building};
    co_await built;
    gameData->isTutorialCompleted = tutorialCompleted;
    LoadAll();
    gameData->restartLevel = false;
  } else {
    LoadAll();
    engine::Log::Info("Data found.");
    auto spawning = StartRoutine(Spawn());
    auto spawned = engine::WaitRoutine{spawning};
    co_await spawned;
  }
  SendEventOfLevelStart();
}

engine::Routine DataPersistenceManager::NewGame() {
  bool save = _save;
  _save = false;  // nothing is written while the field is being built
  auto spawning = StartRoutine(Spawn());
  auto spawned = engine::WaitRoutine{spawning};
  co_await spawned;
  _save = save;
  int width = _grid ? _grid->GridSize().x : SaveShape{}.gridWidth;
  int height = _grid ? _grid->GridSize().y : SaveShape{}.gridHeight;
  gameData = GameData(width, height);
  gameData->layout = layout;
}

std::vector<IDataPersistence*> DataPersistenceManager::FindAllDataPersistenceObjects() const {
  return scene().FindAll<IDataPersistence>();
}

std::int32_t DataPersistenceManager::LevelToKeep() const {
  if (_wonLevel && Level <= *_wonLevel) return NextLevel(*_wonLevel);
  return Level;
}

void DataPersistenceManager::RaiseLevel() {
  // After a win the number becomes the won level's next once; without one it simply goes up.
  Level = _wonLevel ? std::max(Level, NextLevel(*_wonLevel)) : NextLevel(Level);
}

void DataPersistenceManager::SaveGame() {
  if (!gameData) return;  // the start-up has not made a record yet: nothing to save
  for (IDataPersistence* object : _dataPersistenceObjects) object->SaveData(*gameData);
  gameData->_saveVersion = _saveVersion;
  if (!layout.empty()) gameData->layout = layout;
  // The file first, then the level number: should the file fail, the number stays with the save
  // that is on disk.
  bool saved = WriteToFile();
  // A won level's save raises the stored number: that save must be on disk first, so it waits for
  // the writer (a save of the level in play leaves the number as it is and need not wait).
  if (saved && _wonLevel && _dataHandler) saved = _dataHandler->Flush();
  if (auto* preferences = scene().Get<engine::Preferences>(); preferences && saved) {
    preferences->SetInt(kLevelKey, LevelToKeep());
    saved = preferences->Save();  // the next scene reads it at once
  }
  _lastSaveSucceeded = saved;
}

void DataPersistenceManager::SetLevelLoad() {
  if (!gameData) return;
  // One step: from here every save says "this level is won" with the next level's number.
  gameData->restartLevel = true;
  if (!_wonLevel) _wonLevel = Level;
  if (_save) SaveGame();
}

engine::Routine DataPersistenceManager::SaveSoft() {
  if (!gameData) co_return;
  // Components are copied in different frames, so the record mixes moments; the file is touched
  // once, after the last of them.
  for (IDataPersistence* object : _dataPersistenceObjects) {
    object->SaveData(*gameData);
    auto oneFrame = engine::NextFrame{};
    co_await oneFrame;
  }
  WriteToFile();
}

bool DataPersistenceManager::WriteToFile() {
  if (!_dataHandler || !gameData) return true;  // nothing to write
  return _dataHandler->Save(*gameData);
}

void DataPersistenceManager::DeleteAll() {
  _dataHandler = std::make_unique<FileDataHandler>(DataFolderPath(), "", _useEncryption);
  _dataHandler->SetWriter(scene().Get<engine::BackgroundWriter>());  // waits for its writes before deleting
  _dataHandler->DeleteAllData();
  _save = false;
}

void DataPersistenceManager::SendEventOfLevelStart() {
  OnLevelStart.Raise(Level);
  _levelStarted = true;
}

void DataPersistenceManager::OnApplicationPause(bool paused) {
  if (paused && _save) SaveGame();
}

void DataPersistenceManager::OnApplicationFocus(bool focused) {
  if (!focused && _save) SaveGame();
}

void DataPersistenceManager::OnApplicationQuit() {
  if (!_save) return;
  SaveGame();
  // The quit's save is on disk before the run ends; a write that failed on the writer's thread
  // fails the run as one that failed here would.
  if (_dataHandler && !_dataHandler->Flush()) _lastSaveSucceeded = false;
  // The last save of the run failed: the run ends with status 1, the failure already logged.
  if (!_lastSaveSucceeded)
    if (auto* application = scene().Get<engine::Application>()) application->Fail();
}

}  // namespace game
