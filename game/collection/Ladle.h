#pragma once
// The train's hold: the car right behind the engine into whose layered slots picked-up parts jump.
// It counts the parts that have landed and the money they are worth, lets parts in only up to its
// capacity, tells listeners when its fill or its capacity changes, hands its parts to the selling
// station one by one and writes its contents into the save. The train drives the car itself
// (spline wagon, shaker, length); the part's Take calls TakeResource, the selling station sweeps.
//
// Flights are stepped by the hold's own frame update over a list kept beside the parts, not one
// routine per part: parts arrive by the hundred, and once the lists have grown a frame allocates
// nothing.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "game/common/IDataPersistence.h"
#include "game/persistence/GameData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {
class SplineWagon;
class Transform;
}  // namespace engine

namespace game {

class ResourceCollectable;
class ResourceCollectablesPool;
class WagonShake;

class Ladle : public engine::Component, public IDataPersistence {
 public:
  // ---- Settings (the composition root fills them from assets/config/hold.json) -------------------
  ResourceCollectablesPool* _pool = nullptr;  // where LoadData takes the saved parts from
  engine::SplineWagon* splineWagon = nullptr;  // the car's own parts, which the train moves
  WagonShake* shaker = nullptr;
  float wagonSize = 1.f;
  engine::Transform* _resourcesParent = nullptr;  // the slots are local to it; the hold's own transform when null
  std::int32_t maxCount = 12;       // capacity in parts; changed through SetMaxCapacity
  std::int32_t _hidedAmount = 0;    // counts toward the fill until the first part leaves the hold
  std::int32_t _width = 4;          // slots across the car
  std::int32_t _lenght = 3;         // slots along the car
  float _offset = 0.4f;             // distance between neighbouring slots and between layers
  float _resourcesScaleMultiplier = 0.4f;  // a part shrinks by this much as it enters the hold
  float _takeTime = 0.1f;           // seconds of a part's flight into its slot
  float _yJump = 2.f;               // height of the flight's arc, in the parent's local units

  // ---- State -------------------------------------------------------------------------------------
  bool isSelling = false;  // the selling station is emptying the hold (set and cleared by the station)

  // Every part put into the hold, in order of arrival, flying ones included. The first
  // activeResourcesAmount() entries have landed.
  const std::vector<ResourceCollectable*>& resourcesInLadle() const { return _resourcesInLadle; }
  std::int32_t activeResourcesAmount() const { return _activeResourcesAmount; }
  float currentValue() const { return _currentValue; }  // the landed parts' money
  std::int32_t CurrentCount() const { return static_cast<std::int32_t>(_resourcesInLadle.size()) + _hidedAmount; }
  std::int32_t flyingCount() const {
    return static_cast<std::int32_t>(_resourcesInLadle.size()) - _activeResourcesAmount;
  }
  glm::vec3 centerOffset() const { return _centerOffset; }

  // ---- Events ------------------------------------------------------------------------------------
  engine::Event<int> OnMaxCapacityChange;  // the new capacity
  engine::Event<int> OnCapacityChange;     // the fill: every part in the hold, flying ones too

  // ---- Interface ---------------------------------------------------------------------------------
  // A part enters the hold: its collider is switched off, and it flies into the slot of its list
  // position (or drops straight into it while selling) and is counted when it lands. Null is ignored.
  void TakeResource(ResourceCollectable* resource);
  void TakeResource(ResourceCollectable& resource) { TakeResource(&resource); }
  bool IsMax() const { return CurrentCount() >= maxCount; }  // non-gold parts stay on the road
  bool HasResources() const { return _activeResourcesAmount > 0; }  // at least one landed part
  // Removes and returns the last landed part; null when none has landed. The part keeps its scale
  // and parent until its new owner moves it.
  ResourceCollectable* GetResource();
  // Removes and returns the first part of the list; null when none has landed.
  ResourceCollectable* GetFirstResource();
  void AddValueToFirstResource(float value);  // also to currentValue; nothing when empty
  void ReBuildResourcesInLadle();             // every part to the slot of its list position
  void SetMaxCapacity(std::int32_t maxCapacity);
  void SetMaxCapacity(std::int32_t maxCapacity, std::int32_t level);  // level is not used

  // ---- Geometry ----------------------------------------------------------------------------------
  void CalculateSizeOffset();  // runs at start; the slots always follow the current settings
  glm::vec3 GetLocalPointFor(std::int32_t index) const;  // slot `index`, local to the parts' parent
  std::int32_t GetLayerAmount() const { return _width * _lenght; }

  // ---- Saving ------------------------------------------------------------------------------------
  void LoadData(GameData& data) override;  // saved parts come from _pool and fly in again
  void SaveData(GameData& data) override;  // every part in list order, flying ones too

  // The flight step of one frame, public so that tests and benchmarks can drive it.
  void StepFlights(float dt);

 protected:
  void Start() override;  // CalculateSizeOffset
  void Update() override;

 private:
  struct Flight {
    glm::vec3 start{0.f};  // local to the parts' parent
    glm::vec3 slot{0.f};
    float progress = 0.f;
  };

  engine::Transform& PartsParent();
  void CountResource(ResourceCollectable& resource, bool refresh);
  void MinusCountResource(const ResourceCollectable& resource);
  void RefreshValue();
  void LandAll();
  ResourceCollectable* RemoveAt(std::size_t index);

  std::vector<ResourceCollectable*> _resourcesInLadle;
  std::vector<Flight> _flights;  // beside _resourcesInLadle, entry for entry; landed entries are idle
  std::int32_t _activeResourcesAmount = 0;
  float _currentValue = 0.f;
  glm::vec3 _centerOffset{0.f};
  // Saved parts that could not be restored (no pool): written back by the next save, never lost.
  std::vector<ResourcePartInInventory> _unrestored;
};

}  // namespace game
