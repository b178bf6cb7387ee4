#pragma once
// A batch mover for many small objects: one loop a frame over two lists of plain value records
// instead of one routine per object. The drop list throws objects on an arc to a point on the road;
// the take list pulls objects to a moving target and counts each one into the inventory on
// arrival, 1 of its type. At most one entry finishes a frame, and a finishing drop holds the whole
// take list back for that frame. Nothing in the game scene enqueues into it; the bezier tracks
// scene (app/BezierScene.cpp) drives it.
//
// The records name their objects by id, so an object destroyed mid-flight is dropped from its list
// instead of being followed through a dangling pointer. Updates copy each entry into one reused
// working slot and write it back: no allocation a frame beyond the lists' growth.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/common/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class TileTrack;

// One moving object of either list (lists hold copies; an advanced entry is written back).
struct ResourcePartItem {
  engine::ObjectId item;             // the moved object
  glm::vec3 startPosition{0.f};      // world
  glm::vec3 targetPosition{0.f};     // world; drop: the landing point, take: the target as last seen
  glm::vec3 offsetToTrack{0.f};      // drop only
  engine::ObjectId targetTransform;  // take only: the object it flies to
  float progress = 0.f;
  float jumpProgress = 0.f;     // drop only
  float distanceOnTrack = 0.f;  // drop only: along the track's path
  ResourceType type = ResourceType::Gold;  // take only

  void SnapToTrack() {}
  void OnRemove() {}
};

class ResourcePartsBehaviour : public engine::Component {
 public:
  // Adds `amount` of `type` to the player's inventory; the scene wires it to Inventory::AddResource.
  using AddResource = std::function<void(ResourceType type, int amount)>;


  TileTrack* track = nullptr;  // only for AdjustPositionWithTrack
  AddResource inventory;       // counts a finished take
  float takeTime = 0.3f;           // seconds of a take
  float dropTime = 0.8f;           // seconds of the horizontal part of a drop
  float dropJumpHeight = 1.5f;     // world units, the height of the drop arc
  float dropJumpDuration = 0.4f;   // seconds of the arc
  bool debugLog = false;           // with --debug: the drop list's count each frame it moves

  void AddToDropCalculator(engine::Transform& item, glm::vec3 startPosition, glm::vec3 targetPosition,
                           float distanceOnTrack, glm::vec3 offsetToTrack);
  void AddToTakeCalculator(engine::Transform& item, glm::vec3 startPosition, engine::Transform& targetTransform,
                           ResourceType type);
  void RemoveFromDropCalculator(int index);
  void RemoveFromTakeCalculator(int index);
  // Slides a drop's landing point along the track's path as the track settles, so the landing
  // point keeps its place on a track that is changing size. The frame loop does not call it.
  void AdjustPositionWithTrack(ResourcePartItem& resourceItem) const;

  const std::vector<ResourcePartItem>& itemsToDrop() const { return _itemsToDrop; }
  const std::vector<ResourcePartItem>& itemsToTake() const { return _itemsToTake; }
  // Room for this many entries in each list, so a known crowd never grows them mid-play.
  void Reserve(std::size_t entries);

 protected:
  void Update() override;

 private:
  // Each advances _emptyResourceSlot by dt; false when its object is gone.
  bool DropStep(float dt);
  bool TakeStep(float dt);

  std::vector<ResourcePartItem> _itemsToTake;
  std::vector<ResourcePartItem> _itemsToDrop;
  ResourcePartItem _emptyResourceSlot;
};

}  // namespace game
