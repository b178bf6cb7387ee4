#pragma once
// A resource part: the small object a struck vein throws onto the road, which the train later picks
// up and the selling station turns into money. It carries a type, a visual level and a money
// value, shows the material its pool picks for them, and flies its drop arc once per physics step.
// Parts come from a ResourceCollectablesPool and always go back to it; they are never destroyed.

#include <glm/vec3.hpp>

#include "game/common/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class Collider;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class FlyingPartsUI;
class Inventory;
class ResourceCollectablesPool;
class TeckTrack;

class ResourceCollectable : public engine::Component {
 public:
  static constexpr int kLayer = 7;  // physics layer of parts, which the train's collect box searches
  static constexpr float kLandingBelowTrack =
      0.15f;  // the landing point sits this far below the track's height plus the offset

  ResourceType type = ResourceType::Wood;
  int typeLevel = 0;
  float value = 1.f;                     // money paid when the part is sold
  engine::Collider* collider = nullptr;  // the collect box finds the part through it
  engine::MeshRenderer* _renderer = nullptr;

  glm::vec3 offsetToTrack{0.f, 0.3f, 0.f};  // added to the landing point; x and z get a random offset in Init
  float randomPosRange = 0.6f;              // half-width of that offset
  float scaleRandomness = 0.15f;            // half-width of the random change of the uniform scale
  float dropTime = 0.8f;                    // seconds of the horizontal part of a drop
  float dropJumpHeight = 1.5f;              // height of the arc; changed once in Init by up to ±0.5
  float dropJumpDuration = 0.4f;            // seconds of the arc
  float scaleTime = 0.1f;                   // seconds of the shrink to nothing

  // Once, when the pool makes the part: the references and the part's own random draws.
  void Init(ResourceCollectablesPool* pool, Inventory* inventory, TeckTrack* track,
            FlyingPartsUI* uiPartsPool);
  // Sets type, level and value and puts the pool's material for them on the renderer.
  void SetType(ResourceType type, int typeLevel, float value);
  void AddValue(float amount) { value += amount; }

  // Throws the part from where it stands onto the road under `sideParent` (which may be null: the
  // part then stays under its current parent), landing near `targetPosition`.
  void Drop(glm::vec3 targetPosition, engine::Transform* sideParent);
  bool isDropping() const { return static_cast<bool>(_dropAnimation); }
  glm::vec3 dropGoal() const { return _dropGoal; }

  // Pool hooks.
  void Enable();
  void Disable();
  void SetDefaultScale();
  virtual void ReturnToPool();

  ResourceCollectablesPool* pool() const { return _pool; }
  Inventory* inventory() const { return _inventory; }
  TeckTrack* track() const { return _track; }
  FlyingPartsUI* uiPartsPool() const { return _uiPartsPool; }
  glm::vec3 tempScale() const { return _tempScale; }

 private:
  engine::Routine DropRoutine(glm::vec3 start, glm::vec3 goal);

  ResourceCollectablesPool* _pool = nullptr;
  Inventory* _inventory = nullptr;
  TeckTrack* _track = nullptr;
  FlyingPartsUI* _uiPartsPool = nullptr;
  glm::vec3 _tempScale{1.f};
  glm::vec3 _dropGoal{0.f};
  engine::RoutineHandle _dropAnimation;
};

}  // namespace game
