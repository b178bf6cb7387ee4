#pragma once
// The wagon station: a building beside the track that grows a new wagon on its platform over a
// timer shown by a progress bar and hands it to the train standing slowly in front of it. The
// wagon flies from the platform to the back of the train and joins it; a train already carrying as
// many wagons of one level as it may loses its weakest wagon first. After a hand-off the station
// waits until the train has left before it grows the next wagon.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/stations/TrackBuilding.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class ProgressBar;
class Wagon;
class WagonsConfig;

class WagonStation : public TrackBuilding {
 public:
  // Builds one wagon under `parent` (the platform); the station sets its level.
  using WagonTemplate = std::function<Wagon*(engine::Scene& scene, engine::Transform* parent)>;
  static constexpr std::uint64_t kTemplateSeed = 0x7761676e;  // the template choice's own draws: see _random

  // ---- Settings ----------------------------------------------------------------------------------
  engine::Transform* spawnPoint = nullptr;  // the platform; new wagons grow on it and fly from it
  float spawnTime = 10.f;                   // seconds to grow the next wagon
  float snapTime = 0.4f;                    // seconds of a wagon's flight to the train
  ProgressBar* progressBar = nullptr;       // shows the grow timer; hidden while nothing grows. May be empty
  WagonsConfig* wagonsInfo = nullptr;       // its currentLevel is the level of the wagons grown
  std::vector<WagonTemplate> wagonTemplates;  // one is picked at random for each wagon
  std::int32_t currentLvl = 1;              // level of the last wagon grown
  bool canSpawnWagon = true;                // the timer may run; off from a spawn until the train has left

  // ---- State -------------------------------------------------------------------------------------
  bool isEmpty() const { return _isEmpty; }
  Wagon* spawnedWagon() const { return _spawnedWagon; }
  float timeSpawn() const { return _timeSpawn; }
  bool handingOff() const { return static_cast<bool>(_flight); }

  // One physics step: the hand-off test, then the timer. Public so that tests can drive it.
  void Step();

 protected:
  void Start() override;
  void FixedUpdate() override { Step(); }

 private:
  void TryInteractWithTrain();
  void SpawnWagon();
  void ShowProgress(float value, bool shown);
  // The hand-off flight: one step a frame (kept out of the routine, which clang 14 fails to split
  // for the web build when the step is written inside it).
  engine::Routine MoveToPlayer(Wagon* wagon, engine::Transform* target);
  void PlaceInFlight(Wagon& wagon, engine::Transform* target, float p) const;
  void HandOff(Wagon* wagon);

  float _timeSpawn = 0.f;
  bool _isEmpty = true;
  Wagon* _spawnedWagon = nullptr;
  engine::RoutineHandle _flight;
  // The template choice draws from a generator of its own, so a new wagon does not shift the
  // draws that place the parts the veins throw.
  engine::Random _random{kTemplateSeed};
};

}  // namespace game
