#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "SampleRecords.h"
#include "app/TempFolder.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/SaveController.h"
#include "game/playfield/GridSystem.h"
#include "game/services/AnalyticsEvents.h"
#include "platform/app/AtomicFile.h"
#include "platform/app/BackgroundWriter.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Preferences.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/services/IAnalytics.h"

namespace {

using game::DataPersistenceManager;
using game::GameData;
using Trace = std::vector<std::string>;

// Width and height differ so that a mix-up shows: resourcesLines must have 4 entries, one for each
// column, and not 3.
constexpr int kGridWidth = 4;   // columns
constexpr int kGridHeight = 3;  // rows

// A savable component that writes down every call, and writes its save count into the record.
class Recorder : public engine::Component, public game::IDataPersistence {
 public:
  Recorder(std::string name, Trace* trace) : _name(std::move(name)), _trace(trace) {}
  void LoadData(GameData& data) override {
    // The started flag is written down with each load to prove that the component's Start had
    // already run.
    _trace->push_back(fmt::format("{} load money {} tutorial {} started {}", _name, data.money,
                                  data.isTutorialCompleted, _started));
  }
  void SaveData(GameData& data) override {
    _trace->push_back(_name + " save");
    // Both recorders write the same field, so the later one wins. Each keeps its own count, and
    // after the first save the money is 1.
    data.money = static_cast<float>(++saves);
  }
  int saves = 0;

 protected:
  void Start() override { _started = true; }

 private:
  std::string _name;
  Trace* _trace;
  bool _started = false;
};

// With 0 frames the loop is skipped and the spawn ends without ever waiting. The trace is a
// borrowed pointer that must stay valid until the routine has finished.
engine::Routine FakeSpawn(Trace* trace, int frames) {
  trace->push_back("spawn begins");
  for (int i = 0; i < frames; ++i) {
    auto frame = engine::NextFrame{};
    co_await frame;
  }
  trace->push_back("spawn ends");
}

struct ManagerScene {
  TempFolder folder;
  engine::Application application;
  engine::FakeAnalytics analytics;
  engine::DataFolder dataFolder{folder.path()};
  std::unique_ptr<engine::Preferences> preferences;
  engine::Scene scene;
  Trace trace;
  engine::LogCapture log;
  DataPersistenceManager* manager = nullptr;
  Recorder* a = nullptr;
  Recorder* b = nullptr;

  ManagerScene() {}

  // Builds the scene; `prepare` may write files or preferences first.
  void Build(int spawnFrames = 2, bool save = true) {
    preferences = std::make_unique<engine::Preferences>(folder / "prefs.json");
    scene.Provide<engine::Application>(&application);
    scene.Provide<engine::IAnalytics>(&analytics);
    scene.Provide<engine::DataFolder>(&dataFolder);
    scene.Provide<engine::Preferences>(preferences.get());
    auto* grid = scene.CreateObject("Grid")->AddComponent<game::GridSystem>(kGridWidth, kGridHeight, 1.f);
    a = scene.CreateObject("A")->AddComponent<Recorder>("A", &trace);
    manager = scene.CreateObject("Persistence")->AddComponent<DataPersistenceManager>();
    manager->_save = save;
    manager->_grid = grid;
    manager->spawn = [this, spawnFrames] { return FakeSpawn(&trace, spawnFrames); };
    // As the composition root does: the level's start is reported to the analytics.
    manager->OnLevelStart.Subscribe([this](std::int32_t level) { game::AnalyticsEvents::LevelStart(&analytics, level); });
    b = scene.CreateObject("B")->AddComponent<Recorder>("B", &trace);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      scene.Update(1.f / 60.f);
      scene.EndFrame();
    }
  }
  void WriteSave(const GameData& data) {
    std::ofstream(folder / "data", std::ios::binary) << *game::GameDataJson::Write(data);
  }
  std::optional<GameData> Saved() {
    game::SaveShape shape;
    shape.gridWidth = kGridWidth;
    shape.gridHeight = kGridHeight;
    auto text = engine::AtomicFile::ReadAll(folder / "data", engine::AtomicFile::kSaveLimit);
    if (!text) return std::nullopt;
    return game::GameDataJson::Read(*text, shape).data;
  }
  Trace LevelStarts() const {
    Trace starts;
    for (const auto& line : analytics.Trace())
      if (line.find("level_start") != std::string::npos) starts.push_back(line);
    return starts;
  }
};

GameData SavedRecord(const char* version = "0.211") {
  GameData d = FullRecord(kGridWidth, kGridHeight);
  d._saveVersion = version;
  d.restartLevel = false;
  d.isTutorialCompleted = false;
  d.money = 500.f;
  return d;
}

TEST(DataPersistenceManager, FirstStartSpawnsAFreshFieldThenHandsOutANewRecord) {
  ManagerScene s;
  s.Build();
  EXPECT_EQ(s.trace, Trace{});  // the start-up waits for the other components' first frame
  EXPECT_FALSE(s.log.Contains("grid"));
  // Five frames leave room for the start-up and the two-frame spawn.
  s.Frames(5);
  EXPECT_EQ(s.trace, (Trace{"spawn begins", "spawn ends", "A load money 0 tutorial false started true",
                            "B load money 0 tutorial false started true"}));
  EXPECT_TRUE(s.log.Contains("No data was found. Initializing data to defaults."));
  EXPECT_EQ(s.manager->Level, 0);
  EXPECT_EQ(s.LevelStarts(), Trace{R"(json level_start {"level_number":"0"})"});
  ASSERT_TRUE(s.manager->gameData);
  EXPECT_EQ(s.manager->gameData->resourcesLines.size(), static_cast<std::size_t>(kGridWidth));
  EXPECT_TRUE(s.log.Contains("grid"));  // a fresh grid before the record
  EXPECT_FALSE(std::filesystem::exists(s.folder / "data"));
}

TEST(DataPersistenceManager, ASaveOfAnotherVersionIsANewGame) {
  ManagerScene s;
  // The version must match exactly, so a higher one is turned down as well. This counts as a new
  // game and not as an error, hence the empty error list below.
  s.WriteSave(SavedRecord("0.212"));
  s.Build();
  s.Frames(5);
  EXPECT_EQ(s.trace.front(), "spawn begins");
  EXPECT_EQ(s.trace.back(), "B load money 0 tutorial false started true");
  EXPECT_TRUE(s.log.Contains("No data was found. Initializing data to defaults."));
  EXPECT_EQ(s.log.errors(), Trace{});
}

TEST(DataPersistenceManager, ARestartMarkStartsAFreshLevelKeepingOnlyTheTutorialFlag) {
  ManagerScene s;
  GameData d = SavedRecord();
  d.restartLevel = true;
  d.isTutorialCompleted = true;
  s.WriteSave(d);
  s.Build();
  // The level number is kept in the preferences and not in the save file, so it survives although
  // the rest of the record is dropped.
  s.preferences->SetInt("LevelSave", 2);
  s.Frames(5);
  EXPECT_EQ(s.trace, (Trace{"spawn begins", "spawn ends", "A load money 0 tutorial true started true",
                            "B load money 0 tutorial true started true"}));
  EXPECT_FALSE(s.manager->gameData->restartLevel);
  EXPECT_EQ(s.LevelStarts(), Trace{R"(json level_start {"level_number":"2"})"});
}

TEST(DataPersistenceManager, AGoodSaveIsHandedOutBeforeTheFieldIsSpawned) {
  ManagerScene s;
  s.WriteSave(SavedRecord());
  s.Build();
  s.preferences->SetInt("LevelSave", 4);
  // Two frames are enough for the loads and the start of the spawn but not for its end, which lets
  // the test catch the moment before level_start is sent.
  s.Frames(2);
  EXPECT_EQ(s.trace, (Trace{"A load money 500 tutorial false started true",
                            "B load money 500 tutorial false started true", "spawn begins"}));
  EXPECT_TRUE(s.log.Contains("Data found."));
  EXPECT_EQ(s.LevelStarts(), Trace{});  // not before the field is there
  s.Frames(3);
  EXPECT_EQ(s.trace.back(), "spawn ends");
  EXPECT_EQ(s.LevelStarts(), Trace{R"(json level_start {"level_number":"4"})"});
}

TEST(DataPersistenceManager, PauseFocusLossAndQuitSaveTheFullRecord) {
  ManagerScene s;
  s.Build(0);
  s.Frames(3);
  s.manager->Level = 6;
  s.trace.clear();

  s.application.onPause.Raise(false);  // coming back writes nothing
  s.application.onFocus.Raise(true);
  EXPECT_FALSE(s.Saved());
  s.application.onPause.Raise(true);
  EXPECT_EQ(s.trace, (Trace{"A save", "B save"}));
  ASSERT_TRUE(s.Saved());
  EXPECT_EQ(s.Saved()->money, 1.f);  // B wrote last
  EXPECT_EQ(s.Saved()->_saveVersion, "0.211");
  // A second Preferences object reads the file afresh, which proves that the level was written to
  // disk and not just set in memory.
  EXPECT_EQ(engine::Preferences(s.folder / "prefs.json").GetInt("LevelSave"), 6);
  // The money rises by one with each event, from 1 to 2 to 3, so focus loss and quitting each
  // cause exactly one save.
  s.application.onFocus.Raise(false);
  EXPECT_EQ(s.Saved()->money, 2.f);
  s.application.onQuit.Raise();
  EXPECT_EQ(s.Saved()->money, 3.f);
}

TEST(DataPersistenceManager, WithSavingOffOnlyTheLevelFlowsSaveWrites) {
  ManagerScene s;
  s.Build(0, false);
  s.Frames(3);
  s.application.onPause.Raise(true);
  s.application.onFocus.Raise(false);
  s.application.onQuit.Raise();
  // SetLevelLoad skips its own save while saving is off but still marks the record in memory, and
  // the direct SaveGame below then carries that mark to disk.
  s.manager->SetLevelLoad();
  EXPECT_FALSE(s.Saved());
  EXPECT_TRUE(s.manager->gameData->restartLevel);
  s.manager->SaveGame();  // loading the next level saves regardless
  ASSERT_TRUE(s.Saved());
  EXPECT_TRUE(s.Saved()->restartLevel);
}

TEST(DataPersistenceManager, SetLevelLoadMarksTheRecordAndSavesTheWinInOneStep) {
  ManagerScene s;
  s.Build(0);
  s.Frames(3);
  s.manager->Level = 4;
  s.manager->SetLevelLoad();
  ASSERT_TRUE(s.Saved());
  EXPECT_TRUE(s.Saved()->restartLevel);
  EXPECT_EQ(engine::Preferences(s.folder / "prefs.json").GetInt("LevelSave"), 5);
  EXPECT_EQ(s.manager->Level, 4);  // the level just finished, for level_finish and the win panel
  s.manager->RaiseLevel();
  s.manager->RaiseLevel();  // the continue goes once, however often it is called
  EXPECT_EQ(s.manager->Level, 5);
  s.manager->SaveGame();
  EXPECT_TRUE(s.Saved()->restartLevel);
  EXPECT_EQ(engine::Preferences(s.folder / "prefs.json").GetInt("LevelSave"), 5);
}

// A won level stays won whenever the player leaves: during the countdown, at the win panel, after
// continuing. The next start is the next level, fresh, with the tutorial flag kept.
TEST(DataPersistenceManager, AWonLevelStaysWonWheneverThePlayerQuits) {
  struct Case {
    const char* name;
    void (*leave)(ManagerScene&);
  };
  const Case cases[] = {
      {"quit during the countdown", [](ManagerScene& s) { s.application.onQuit.Raise(); }},
      {"pause at the win panel, then killed", [](ManagerScene& s) { s.application.onPause.Raise(true); }},
      {"focus lost, then quit", [](ManagerScene& s) {
         s.application.onFocus.Raise(false);
         s.application.onQuit.Raise();
       }},
      {"continue", [](ManagerScene& s) {
         s.manager->RaiseLevel();
         s.manager->SaveGame();
       }},
      {"killed right after the field was cleared", [](ManagerScene&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> files;  // what the first run leaves on disk
    {
      ManagerScene first;
      first.WriteSave(SavedRecord());
      first.Build(0);
      first.preferences->SetInt("LevelSave", 3);
      first.Frames(3);
      first.manager->gameData->isTutorialCompleted = true;
      first.manager->SetLevelLoad();
      c.leave(first);
      for (const char* name : {"data", "prefs.json"})
        files[name] = engine::AtomicFile::ReadAll(first.folder / name, engine::AtomicFile::kSaveLimit).value_or("");
    }
    ManagerScene next;
    for (const auto& [name, bytes] : files) std::ofstream(next.folder / name, std::ios::binary) << bytes;
    next.Build(0);
    next.Frames(3);
    EXPECT_EQ(next.manager->Level, 4);
    EXPECT_EQ(next.LevelStarts(), Trace{R"(json level_start {"level_number":"4"})"});
    EXPECT_EQ(next.trace.back(), "B load money 0 tutorial true started true");  // a fresh level
    EXPECT_FALSE(next.log.Contains("Data found."));
  }
}

// A save the game may not read is kept as it is: nothing is written over it and the run ends in
// failure, its reason logged. (A link to a save on a disk that is not there: the same as no
// permission or an I/O error, and unlike them possible to make in a test run as root.)
TEST(DataPersistenceManager, AnUnreadableSaveEndsTheRunAndIsNeverWrittenOver) {
  ManagerScene s;
  std::filesystem::create_symlink(s.folder / "gone" / "data", s.folder / "data");
  s.Build(0);
  s.Frames(3);
  EXPECT_TRUE(s.application.failed());
  ASSERT_EQ(s.log.errors().size(), 1u);
  EXPECT_EQ(s.log.errors()[0], "Error occurred when trying to load data from file: " + (s.folder / "data").string() +
                                   "\nNo such file or directory");
  s.application.onPause.Raise(true);
  s.application.onQuit.Raise();
  EXPECT_TRUE(std::filesystem::is_symlink(s.folder / "data"));
  EXPECT_FALSE(std::filesystem::exists(s.folder / "gone"));
  EXPECT_FALSE(std::filesystem::exists(s.folder / "data.corrupt"));
  EXPECT_EQ(s.LevelStarts(), Trace{});
}

// The last save of a run that fails is a failed run.
// Also when the saves are written on the engine's background writer, as in the binary: the quit
// waits for its save and learns how the write went.
TEST(DataPersistenceManager, AFailedSaveAtQuitFailsTheRun) {
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "through a background writer" : "on the main thread");
    engine::BackgroundWriter writer;
    ManagerScene s;
    if (background) s.scene.Provide<engine::BackgroundWriter>(&writer);
    s.Build(0);
    s.Frames(3);
    s.application.onPause.Raise(true);
    EXPECT_FALSE(s.application.failed());
    s.manager->gameData->maxSpeed = -1.f;  // written, but it would not load: not a good save
    s.application.onPause.Raise(false);
    s.application.onPause.Raise(true);
    EXPECT_FALSE(s.application.failed());  // a save during the game fails alone
    s.application.onQuit.Raise();
    EXPECT_TRUE(s.application.failed());
  }
}

// A won level's next number is stored only once its save is on disk, also when the saves are
// written on the background writer: a save that fails there leaves the number with the save that is.
TEST(DataPersistenceManager, AWonLevelsNumberWaitsForItsSaveOnTheBackgroundWriter) {
  engine::BackgroundWriter writer;
  ManagerScene s;
  s.scene.Provide<engine::BackgroundWriter>(&writer);
  s.Build(0);
  s.preferences->SetInt("LevelSave", 3);
  s.Frames(3);
  s.manager->gameData->maxSpeed = -1.f;  // written, but it would not load: not a good save
  s.manager->SetLevelLoad();
  EXPECT_EQ(s.preferences->GetInt("LevelSave"), 3);
  s.manager->gameData->maxSpeed = 1.f;
  s.manager->SaveGame();
  EXPECT_EQ(engine::Preferences(s.folder / "prefs.json").GetInt("LevelSave"), 4);
}

// The level number comes from a preference; one of the wrong kind or out of range is a broken
// preference: named, and the file as it was kept aside.
TEST(DataPersistenceManager, ALevelNumberOfTheWrongKindOrRangeIsABrokenPreference) {
  struct Case {
    const char* value;
    const char* problem;
  };
  const Case cases[] = {
      {"3.5", "is 3.5, not a whole number"},
      {"\"3\"", "is the text \"3\", not a whole number"},
      {"1e23", "is 1e+23, not a whole number"},
      {"-1", "is -1, outside 0 to 1000000"},
      {"1000001", "is 1000001, outside 0 to 1000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ManagerScene s;
    std::ofstream(s.folder / "prefs.json") << R"({"version": 1, "values": {"LevelSave": )" << c.value << "}}";
    s.Build(0);
    s.Frames(3);
    EXPECT_EQ(s.manager->Level, 0);
    const std::string file = (s.folder / "prefs.json").string();
    EXPECT_EQ(s.log.errors(), Trace{fmt::format("{}: entry 'LevelSave' {}; skipped it, and kept the file as it was as "
                                                "prefs.json.corrupt-1",
                                                file, c.problem)});
    EXPECT_TRUE(std::filesystem::exists(s.folder / "prefs.json.corrupt-1"));
  }
}

// A save made on another layout is not continued on this one: the field starts fresh (the tutorial
// flag and the level number kept, as after a won level), and the other layout's save is kept.
TEST(DataPersistenceManager, ASaveOfAnotherLayoutStartsThisLayoutFresh) {
  ManagerScene s;
  GameData d = SavedRecord();
  d.layout = "Level2 00000000000000aa";
  d.isTutorialCompleted = true;
  s.WriteSave(d);
  s.Build(0);
  s.manager->layout = "Level1 00000000000000bb";
  s.Frames(3);
  EXPECT_TRUE(s.log.Contains("The save belongs to the layout 'Level2 00000000000000aa', this scene plays "
                             "'Level1 00000000000000bb': starting it fresh."));
  EXPECT_FALSE(s.log.Contains("Data found."));
  EXPECT_EQ(s.trace.back(), "B load money 0 tutorial true started true");
  EXPECT_TRUE(std::filesystem::exists(s.folder / "data.layout-Level2_00000000000000aa"));
  s.application.onQuit.Raise();
  EXPECT_EQ(s.Saved()->layout, "Level1 00000000000000bb");

}

TEST(DataPersistenceManager, ASaveOfTheSameLayoutOrOfNoneRecordedContinues) {
  for (const char* layout : {"Level1 00000000000000bb", ""}) {
    SCOPED_TRACE(layout);
    ManagerScene t;
    GameData e = SavedRecord();
    e.layout = layout;
    t.WriteSave(e);
    t.Build(0);
    t.manager->layout = "Level1 00000000000000bb";
    t.Frames(3);
    EXPECT_TRUE(t.log.Contains("Data found."));
  }
}

TEST(DataPersistenceManager, FocusLossDuringTheNewGameSpawnWritesNothing) {
  ManagerScene s;
  s.Build(3);
  s.Frames(2);  // the spawn is running
  s.application.onFocus.Raise(false);
  s.application.onPause.Raise(true);
  EXPECT_FALSE(s.Saved());
  // The trace has no save entries, so the components were not even asked for their data while the
  // field was half built.
  EXPECT_EQ(s.trace, Trace{"spawn begins"});
  s.Frames(3);
  s.application.onFocus.Raise(false);
  ASSERT_TRUE(s.Saved());
  EXPECT_EQ(s.Saved()->resourcesLines.size(), static_cast<std::size_t>(kGridWidth));
}

TEST(DataPersistenceManager, SaveSoftWritesOneComponentPerFrameThenTheFile) {
  ManagerScene s;
  s.Build(0);
  s.Frames(3);
  s.trace.clear();
  // The routine runs up to its first wait as soon as it is started, so A has saved before any
  // frame passes.
  s.manager->StartRoutine(s.manager->SaveSoft());
  EXPECT_EQ(s.trace, Trace{"A save"});
  EXPECT_FALSE(s.Saved());
  s.Frames(2);
  EXPECT_EQ(s.trace, (Trace{"A save", "B save"}));
  ASSERT_TRUE(s.Saved());
  EXPECT_EQ(s.Saved()->_saveVersion, "");  // a soft save stamps no version
}

TEST(DataPersistenceManager, DeleteAllEmptiesTheDataFolderAndStopsSaving) {
  ManagerScene s;
  s.Build(0);
  s.Frames(3);
  s.manager->SaveGame();
  ASSERT_TRUE(std::filesystem::exists(s.folder / "data"));
  s.manager->DeleteAll();
  EXPECT_TRUE(std::filesystem::is_empty(s.folder.path()));
  s.application.onPause.Raise(true);
  EXPECT_TRUE(std::filesystem::is_empty(s.folder.path()));
  s.log.Clear();
  s.manager->SaveGame();  // the handler has no file name now
  ASSERT_EQ(s.log.errors().size(), 1u);
  EXPECT_EQ(s.log.errors()[0], "Error occurred when trying to save data to file: " + (s.folder.path() / "").string() +
                                   "\nthe save has no file name");
}

TEST(DataPersistenceManager, ASecondManagerInTheSceneRemovesItself) {
  ManagerScene s;
  s.Build(0);
  // The pointer is not used after the frames have run, because the component removes itself and
  // may be gone by then.
  auto* second = s.scene.CreateObject("Second")->AddComponent<DataPersistenceManager>();
  s.Frames(3);
  EXPECT_TRUE(s.log.Contains("Found more than one Data Persistence Manager in the scene."));
  EXPECT_EQ(DataPersistenceManager::instance, s.manager);
  EXPECT_EQ(s.LevelStarts().size(), 1u);
  (void)second;
}

TEST(SaveController, SpaceTogglesTheFastForward) {
  engine::Scene scene;
  auto* controller = scene.CreateObject("Save")->AddComponent<game::SaveController>();
  // The full frame after the tap lets the input state move on, so the second call counts as a new
  // press and not as the same key still held.
  auto press = [&] {
    scene.input().TapKey("space");
    scene.Update(1.f / 60.f);
    scene.EndFrame();
  };
  press();
  EXPECT_EQ(scene.time().timeScale(), 6.f);
  EXPECT_TRUE(controller->isSpeedUp());
  press();
  EXPECT_EQ(scene.time().timeScale(), 1.f);
  EXPECT_FALSE(controller->isSpeedUp());
}

}  // namespace
