#pragma once
// The heaviest moment of a level, built as the game builds it (app::BuildGameScene on the shipped
// assets, the level chosen through "LevelSave" as a player's saved progress chooses it): the field
// spawned, every side's inner ring cleared until the track stands at the spawner's limit with every
// ring outside still standing, a train of 30 wagons with unbreakable tools that deal nothing (the
// field stays as it is, every lap alike), a full hold of 400 parts and 400 more on the road, the
// screen held and fifteen seconds (about a lap) of driving. Each moment has a fresh data folder of its own. The frame and the render benchmarks both start from it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/app/DataFolder.h"
#include "platform/app/Preferences.h"
#include "platform/app/TextResources.h"
#include "platform/core/Scene.h"

namespace game {
class ResourceCollectablesPool;
class ResourcesSpawner;
class TeckTrack;
class Train;
}  // namespace game

namespace bench {

class HeaviestMoment {
 public:
  struct Settings {
    int level = 0;  // the campaign's level number, from 0, as "LevelSave" keeps it
    // When set, every frame (the building's too) runs the interface passes at this window size, as
    // the windowed binary does, and the held pointer stands at the window's centre.
    std::optional<glm::vec2> window;
    // A returning player's start: the save on disk says the previous level was won after the
    // tutorial, so the level starts on a fresh field without the tutorial's cards.
    bool tutorialCompleted = false;
  };

  // The number of the first campaign level whose field has `side` cells a side; -1 without one.
  static int FirstLevelWithField(int side);

  explicit HeaviestMoment(Settings settings);
  HeaviestMoment() : HeaviestMoment(Settings{}) {}
  ~HeaviestMoment();
  HeaviestMoment(const HeaviestMoment&) = delete;
  HeaviestMoment& operator=(const HeaviestMoment&) = delete;

  // Empty when the moment stands as described above; otherwise what is missing, in one line.
  const std::string& problem() const { return _problem; }
  // The error lines logged while the scene was built (the log is quiet meanwhile).
  const std::vector<std::string>& buildErrors() const { return _buildErrors; }

  // One frame: BeginFrame, then EndFrame. A renderer draws between the two.
  void Frame();
  // The interface's input pass (with a window), the scene's update, the interface's draw list.
  void BeginFrame();
  void EndFrame();
  // A frame as the headless binary runs it: the interface passes at its window size around the
  // update, whatever the settings say.
  void FrameWithInterface();

  // Switches the resource field off (the veins, their parts and their effects): what is left is
  // the floor the field stands on, the track, the train and the interface.
  void HideField();

  engine::Scene& scene() { return *_scene; }
  game::Train* train = nullptr;
  game::ResourcesSpawner* spawner = nullptr;
  game::TeckTrack* track = nullptr;
  game::ResourceCollectablesPool* pool = nullptr;

 private:
  void Build();
  bool WriteWonLevelSave();
  void GrowToLimit();
  void FillHold();
  void LayParts();

  Settings _settings;
  std::filesystem::path _dataRoot;  // a fresh data folder of the bench's own, removed at the end
  std::optional<engine::DataFolder> _dataFolder;
  std::unique_ptr<engine::Preferences> _preferences;
  engine::TextResources _resources;
  std::unique_ptr<engine::Scene> _scene;  // made after and destroyed before the services it is given
  std::string _problem;
  std::vector<std::string> _buildErrors;
};

}  // namespace bench
