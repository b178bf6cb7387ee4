#pragma once
// A resource part: the small object a struck vein throws onto the road, which the train later picks
// up and the selling station turns into money. It carries a type, a visual level and a money
// value, shows the material its pool picks for them, flies its drop arc once per physics step and
// shrinks away frame by frame. Parts come from a ResourceCollectablesPool and always go back to it;
// they are never destroyed.
//
// The drop and the shrink are small state records the part steps itself (FixedUpdate, Update)
// rather than coroutines: starting a routine allocates its frame, and parts start motions by the
// hundred every second. A still part steps nothing.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/common/ResourceType.h"
#include "platform/core/Component.h"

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
class ITrainHold;

class ResourceCollectable : public engine::Component {
 public:
  static constexpr int kLayer = 7;  // physics layer of parts, which the train's collect box searches
  static constexpr float kLandingBelowTrack =
      0.15f;  // the landing point sits this far below the track's height plus the offset
  static constexpr float kShrinkRiseSpeed = 8.f;  // world units a second a shrinking part rises

  static constexpr float kHeapRadius = 0.9f;   // a part landing this near a lying one of its kind joins its heap
  static constexpr float kHeapGrowth = 0.16f;  // a heap's scale grows by this per doubling of its parts
  static constexpr float kHeapMaxScale = 1.8f;  // ... up to this, so a heap never covers the road

  ResourceType type = ResourceType::Wood;
  int typeLevel = 0;
  float value = 1.f;                     // money paid when the part is sold; a heap's is all its parts'
  int count = 1;                         // parts this object stands for: above 1 it is a heap on the road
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
  // The colour of the part's current material (white without one).
  glm::vec4 GetColor() const;

  // Throws the part from where it stands onto the road under `sideParent` (which may be null: the
  // part then stays under its current parent), landing near `targetPosition`.
  void Drop(glm::vec3 targetPosition, engine::Transform* sideParent);
  bool isDropping() const { return _drop.running; }
  glm::vec3 dropGoal() const { return _drop.goal; }

  // The train picks the part up: a plain part goes into the train's hold, unless it is still in
  // its drop arc. `target` is the train's collect target, which neither kind of part reads. A heap
  // goes in part by part, each with an even share of its value, while the hold has room (gold
  // parts always), as the collect box takes lying parts; what does not fit stays a smaller heap.
  virtual void Take(engine::Transform* target, ITrainHold* train);
  // Takes `other` (a part or a heap of this type and level) into this heap: its parts and value are
  // added here and it goes back to its pool.
  void Absorb(ResourceCollectable& other);
  // The scale of a heap of `parts` parts, over a single part's.
  static float HeapScale(int parts);
  void ApplyHeapScale();
  // Adds the part's value to its type in the inventory.
  void CountResource();
  virtual void OnDropComplete();
  virtual void ReturnToPool();

  // Starts the shrink: after `delay` seconds the part rises and scales down to nothing over
  // `scaleTime`; with `disable` it then goes back to its pool. A new call replaces a running one.
  void ResizeToZero(float delay, bool disable);
  bool isShrinking() const { return _shrink.running; }

  // Pool hooks.
  void Enable();
  void Disable();
  void SetDefaultScale();

  ResourceCollectablesPool* pool() const { return _pool; }
  Inventory* inventory() const { return _inventory; }
  TeckTrack* track() const { return _track; }
  FlyingPartsUI* uiPartsPool() const { return _uiPartsPool; }
  glm::vec3 tempScale() const { return _tempScale; }

 protected:
  void FixedUpdate() override;
  void Update() override;
  // Called on every Disable, after the part's own motions are stopped.
  virtual void StopMotions() {}

 private:
  struct DropMotion {
    bool running = false;
    glm::vec3 start{0.f}, goal{0.f};
    float p = 0.f;  // progress of the flight along the ground
    float q = 0.f;  // progress of the arc, which is shorter: the part lands and then slides
  };
  struct ShrinkMotion {
    bool running = false;
    bool disable = false;
    bool begun = false;   // the delay is over and the start scale noted
    float delay = 0.f;    // seconds still to wait
    float p = 0.f;
    glm::vec3 startScale{1.f};
  };

  void StepDrop(float dt);
  void StepShrink(float dt);

  ResourceCollectablesPool* _pool = nullptr;
  Inventory* _inventory = nullptr;
  TeckTrack* _track = nullptr;
  FlyingPartsUI* _uiPartsPool = nullptr;
  glm::vec3 _tempScale{1.f};
  DropMotion _drop;      // the "drop animation": a part with one running cannot be taken
  ShrinkMotion _shrink;
};

}  // namespace game
