#pragma once
// The player's train: an engine that follows the track's spline, the hold right behind it, a list
// of wagons and an end marker after the last wagon. Each frame it moves the engine by its speed,
// lines the cars up behind it, shrinks away wagons that stopped working and, while the pointer is
// held outside the interface, accelerates and lets every wagon strike; released, it brakes. Each
// physics step it picks up the parts lying in its pick-up box. It also chooses merges, sacrifices
// the weakest wagon when full, and tells stations whether it is slow enough to be served.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/collection/ITrainHold.h"
#include "game/common/IDataPersistence.h"
#include "game/services/ICameraTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace engine {
class Collider;
class SplineWagon;
class Transform;
}  // namespace engine

namespace game {

class EndPoint;
class Inventory;
class Ladle;
class TeckTrack;
class TrainEngine;
class Wagon;
class WagonShake;

class Train : public engine::Component, public IDataPersistence, public ITrainHold, public ICameraTarget {
 public:
  static constexpr float kNewWagonHeight = 4.f;       // a new wagon appears this far above the end marker
  static constexpr float kCarsJitter = 0.01f;         // the whole chain trembles by up to this much each frame
  static constexpr float kCornerCheckScale = 1.5f;    // wagons reach further out while turning through a corner
  static constexpr float kCornerYawFrom = 30.f;       // degrees past a side's heading where a corner begins
  static constexpr float kCornerYawTo = 60.f;         // ... and where it ends
  static constexpr float kBrakeBoostSeconds = 2.f;    // how long a brake boost lasts
  static constexpr float kBrakeBoostFactor = 2.f;     // a boost doubles the brake
  static constexpr std::uint64_t kJitterSeed = 0x7261696e;  // the tremble's own generator: see _jitter

  // ---- Settings ----------------------------------------------------------------------------------
  Inventory* inventory = nullptr;  // the player's store; other parts of the game reach it through the train
  engine::Transform* wagonsParent = nullptr;  // scene parent of the wagons
  TrainEngine* engine = nullptr;
  std::vector<Wagon*> wagons;  // front to back
  EndPoint* endPoint = nullptr;
  float carSpacing = 0.5f;
  TeckTrack* track = nullptr;
  std::int32_t maxWagons = 9;  // how many wagons of one level the train may carry
  float maxSpeed = 5.f;
  float minSpeed = 0.f;  // the composition root sets the tuned value from train.json
  float accelerationSpeed = 60.f;
  float breakSpeed = -30.f;
  float wagonsShakerSpeed = 6.f;
  float maxSpeedPercentToInteract = 0.9f;
  std::uint32_t collectMask = 0;              // layers of the resource parts
  engine::Transform* collectPoint = nullptr;  // centre and orientation of the pick-up box
  engine::Transform* collectPointTarget = nullptr;  // where picked-up parts fly to
  glm::vec3 collectSize{1.f, 1.f, 1.f};       // half-extents of the pick-up box
  bool canAccelerate = true;

  // The hold's car right behind the engine. The train moves its spline wagon, shakes it and spaces
  // the next car by its length; the pick-up box asks the hold whether it is full, and a part's Take
  // puts itself into it. A train without a hold counts it as never full.
  engine::SplineWagon* ladleSplineWagon = nullptr;
  WagonShake* ladleShaker = nullptr;
  float ladleWagonSize = 1.5f;
  Ladle* ladle = nullptr;
  Ladle* Hold() const override { return ladle; }  // where a picked-up part goes

  // ---- Events ------------------------------------------------------------------------------------
  engine::Event<int> wagonsCountChange;     // the new number of wagons
  engine::Event<int> maxWagonsCountChange;  // the new maxWagons
  engine::Event<int> wagonMerged;           // a merge: the index of the kept wagon, already a level up

  // ---- Tuning properties (the tuning sliders) ----------------------------------------------------
  float MaxSpeed() const { return maxSpeed; }
  void SetMaxSpeed(float value) { maxSpeed = value; }
  float AccelerationSpeed() const { return accelerationSpeed; }
  void SetAccelerationSpeed(float value) { accelerationSpeed = value; }
  float BreakSpeed() const { return breakSpeed; }
  void SetBreakSpeed(float value) { breakSpeed = value; }

  // ---- State -------------------------------------------------------------------------------------
  float speed() const { return _speed; }
  float distanceTravelled() const { return _distanceTravelled; }
  float defaultBreakSpeed() const { return _defaultBreakSpeed; }

  // ---- Interface ---------------------------------------------------------------------------------
  void AddWagon(Wagon* wagon);
  engine::Transform* GetPointForNewWagon() const;  // the end marker's transform
  float GetOffsetForNewWagon() const;              // where the back of the train ends, behind the engine
  void Merge();
  bool CanMerge(int& mergingLevel, int& wagonIndexForMerge, int& wagonIndexToMerge) const;
  engine::Transform* GetMainWagon() const override;  // the engine's transform
  std::size_t WagonCount() const override { return wagons.size(); }
  // The average position of the wagons ready for the camera; the engine's position when none is.
  glm::vec3 GetCenterPoint() const override;
  bool CanTakeMoreWagons() const;
  void DestroyTheWeakestWagon();
  void RemoveWagon(Wagon* wagon);  // leaves the list without going back to the pool
  void RemoveWagonAt(int index);   // returns the wagon to its pool
  void IncreaseMaxSpeed(float value) { maxSpeed += value; }
  void IncreaseMaxWagons(int value);
  void IncreaseBreakSpeed();
  bool IsInteractable() const;
  void ResetSpeed() { _speed = 0.f; }

  void LoadData(GameData& data) override;
  void SaveData(GameData& data) override;

  // The steps of a frame and a physics step, public so that tests and benchmarks can drive them.
  void PositionWagons();
  void ExecuteWeapon();
  void CollectResources();
  void Accelerate(float acceleration);

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::Routine BreakForceIncrease();
  void UpdateCheckDistance(Wagon& wagon) const;

  float _defaultBreakSpeed = -30.f;
  float _speed = 0.f;
  float _distanceTravelled = 0.f;
  float _carsOffset = 0.f;
  // The chain's tremble draws from a generator of its own, so a train in the scene does not shift
  // the draws that vary the field's veins while they are being made.
  engine::Random _jitter{kJitterSeed};
  std::vector<engine::Collider*> _found;  // the pick-up box's hits, kept so a step allocates nothing
};

}  // namespace game
