#pragma once
// The selling station: where the hold turns into money. When the train stands slowly in front of
// it, it sweeps every landed part out of the hold in one frame, credits each part's value to the
// money at once and throws the parts in arcs into its grinder, a stack of layers on its roof. Once
// a second while the grinder holds parts the building bounces: the stack jumps, the roof shakes, a
// burst in the bottom part's colour flies off and the bottom layers go back to the parts pool. A
// sale is reported to analytics and offered to the advertisements as a chance.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "game/stations/TrackBuilding.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

class ResourceCollectable;
class VeinDestroyEffectsPool;

class ResourcesSellingStation : public TrackBuilding {
 public:
  static constexpr const char* kAdPlacement = "resources_throw";
  static constexpr float kBatchDelayStep = 0.02f;    // seconds each later batch of a sweep waits and flies longer
  static constexpr float kBodySquash = 1.2f;         // the body stretches up to this share of its height in a bounce
  static constexpr float kShakeReach = 0.06f;        // the roof moves at most this far sideways
  static constexpr float kShakeWaves = 7.5f;         // half-waves of the roof's shake in one bounce
  static constexpr float kShakeSpeed = 1.2f;         // the shake runs this much faster than the bounce
  static constexpr std::uint64_t kShakeSeed = 0x6772696e;  // the roof's own draws; see _shakeRandom

  // ---- Settings ----------------------------------------------------------------------------------
  engine::Transform* _collectPoint = nullptr;  // on the roof; the grinder's parts are its children
  float _flyTime = 0.8f;
  float _collectTime = 0.5f;     // seconds of sweeping between two sale reports
  float _yJump = 3.f;            // height of a part's arc into the grinder
  std::int32_t _partsPerTake = 3;
  std::int32_t _width = 4;       // grinder slots across a layer
  std::int32_t _lenght = 3;      // and along it
  float _offset = 0.4f;          // slot spacing and layer height
  engine::Transform* _buildingVisual = nullptr;  // squashed in a bounce; may be empty
  engine::Transform* _topPart = nullptr;         // shaken in a bounce; may be empty
  VeinDestroyEffectsPool* _destroyEffectsPool = nullptr;  // may be empty: no bursts
  float _yDestroyJumpMinStrength = 0.5f;
  float _yDestroyJumpMaxStrength = 2.f;
  std::int32_t _maxResourcesForMaxStrength = 500;
  float _buildingAnimationModifier = 1.5f;
  float _destroyTime = 0.8f;
  float _destroyWait = 0.2f;

  // ---- State -------------------------------------------------------------------------------------
  const std::vector<ResourceCollectable*>& resourcesInGrinder() const { return _resourcesInGrinder; }
  std::int32_t currentCount() const { return _currentCount; }  // in flight or landed
  float collectDelay() const { return _collectDelay; }
  std::int32_t layersPerDestroy() const { return _layersPerDestroy; }
  float yDestroyJump() const { return _yDestroyJump; }
  float destroyProgress() const { return _destroyProgress; }
  glm::vec3 centerOffset() const { return _centerOffset; }
  float startY() const { return _startY; }
  // A part on its way into the grinder: it waits `delay`, then flies to the slot of `index`.
  struct Flight {
    ResourceCollectable* part = nullptr;
    std::int32_t index = 0;
    float additionalTime = 0.f;
    float delay = 0.f;
    glm::vec3 start{0.f};
    float t = 0.f;
  };
  const std::vector<Flight>& flights() const { return _flights; }

  // ---- Interface ---------------------------------------------------------------------------------
  glm::vec3 GetLocalPointForCollect(std::int32_t index) const;  // a part's landing slot
  glm::vec3 GetLocalPoint(std::int32_t index) const;            // its place in a bounce
  void UpdateResourcesOffsets();
  void UpdateLayerYPosition(std::int32_t resourceIndex);
  std::int32_t LayerAmount() const { return _width * _lenght; }

  // The steps of a frame and a physics step, public so that tests can drive them.
  void InteractWithTrain();
  void EatResources();
  void StepFlights();

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override { StepFlights(); }
  void OnTrainExit() override;

 private:
  void CalculateSizeOffset();
  void TakeResource(ResourceCollectable* resource, float additionalTime);
  void DestroyLayers();
  engine::Routine Bounce();
  engine::Routine ShakeTopPart();

  glm::vec3 _currentCollectLocalPosition{0.f};
  float _startY = 0.f;
  glm::vec3 _centerOffset{0.f};
  float _collectDelay = 0.f;
  std::int32_t _currentCount = 0;
  std::vector<ResourceCollectable*> _resourcesInGrinder;
  std::vector<Flight> _flights;  // in the order the parts were taken
  float _yDestroyJump = 0.f;
  std::int32_t _layersPerDestroy = 1;
  float _timeToDestroy = 0.2f;
  float _destroyProgress = 0.f;
  float _currentDelayToTakeResource = 0.f;
  engine::RoutineHandle _bounce, _shake;
  // The roof's shake draws from a generator of its own, so a sale does not shift the draws that
  // place the parts the veins throw.
  engine::Random _shakeRandom{kShakeSeed};
};

}  // namespace game
