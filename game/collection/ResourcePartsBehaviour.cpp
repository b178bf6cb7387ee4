/*
 * Flies parts through two lists of entries, one for drops onto the road and one for parts taken to
 * a target. The Add methods append an entry holding the object's id, and Update then steps each
 * list by copying an entry into a shared slot, moving its object and writing the slot back.
 * Objects are looked up by id every frame, so an entry whose object has gone is dropped. An
 * arriving take is reported to the inventory callback, and a finished entry ends that frame's
 * update.
 */
#include "game/collection/ResourcePartsBehaviour.h"

#include <algorithm>

#include "game/common/Ease.h"
#include "game/playfield/TileTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/spline/BezierPathComponent.h"

namespace game {

namespace {
constexpr float kJumpCycles = 2.f;       // JumpSine over a whole cycle: up and back down once
constexpr float kTrackSlideFactor = 3.f;  // how fast a landing point slides out as the track settles

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
float Clamp01(float t) { return std::clamp(t, 0.f, 1.f); }
// Progress per second of a duration; none: the next step finishes.
float Rate(float seconds) { return seconds > 0.f ? 1.f / seconds : 1e9f; }

// OnRemove runs while the entry is still in the list. Erasing keeps the order but moves later
// entries down one index; an index out of range is ignored.
void RemoveAt(std::vector<ResourcePartItem>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  list[static_cast<std::size_t>(index)].OnRemove();
  list.erase(list.begin() + index);
}
}  // namespace

void ResourcePartsBehaviour::Reserve(std::size_t entries) {
  _itemsToDrop.reserve(entries);
  _itemsToTake.reserve(entries);
}

void ResourcePartsBehaviour::AddToDropCalculator(engine::Transform& item, glm::vec3 startPosition,
                                                 glm::vec3 targetPosition, float distanceOnTrack,
                                                 glm::vec3 offsetToTrack) {
  ResourcePartItem entry;
  entry.item = item.gameObject().id();
  entry.startPosition = startPosition;
  // The offset is added here and also kept in the entry, since AdjustPositionWithTrack rebuilds
  // the target from the bare path point and must add it again.
  entry.targetPosition = targetPosition + offsetToTrack;
  entry.offsetToTrack = offsetToTrack;
  entry.distanceOnTrack = distanceOnTrack;
  entry.type = ResourceType::Gold;
  _itemsToDrop.push_back(entry);
}

void ResourcePartsBehaviour::AddToTakeCalculator(engine::Transform& item, glm::vec3 startPosition,
                                                 engine::Transform& targetTransform, ResourceType type) {
  ResourcePartItem entry;
  entry.item = item.gameObject().id();
  entry.startPosition = startPosition;
  entry.targetTransform = targetTransform.gameObject().id();
  entry.targetPosition = targetTransform.position();  // where it flies if the target goes away
  entry.type = type;
  _itemsToTake.push_back(entry);
}

void ResourcePartsBehaviour::RemoveFromDropCalculator(int index) { RemoveAt(_itemsToDrop, index); }
void ResourcePartsBehaviour::RemoveFromTakeCalculator(int index) { RemoveAt(_itemsToTake, index); }

void ResourcePartsBehaviour::AdjustPositionWithTrack(ResourcePartItem& resourceItem) const {
  if (!track || !track->pathComponent()) return;
  const engine::BezierPath& path = track->pathComponent()->path();
  const double length = path.length();
  if (!(length > 0.0)) return;  // no path yet: the landing point stays put
  const float dt = scene().time().deltaTime();
  // The slide grows with the point's share of the path. With a modifier of 1, a frame of 0.02 s
  // and a point at 5 of 10 units, it moves 1 × 0.02 × 3 × 0.5 = 0.03 units; a point at distance 0
  // stays.
  resourceItem.distanceOnTrack += track->sizeChangeTimeModifier * dt * kTrackSlideFactor *
                                  static_cast<float>(resourceItem.distanceOnTrack / length);
  resourceItem.targetPosition = path.PointAtDistance(resourceItem.distanceOnTrack) + resourceItem.offsetToTrack;
}

bool ResourcePartsBehaviour::DropStep(float dt) {
  ResourcePartItem& e = _emptyResourceSlot;
  engine::GameObject* object = scene().Find(e.item);
  if (!object) return false;
  const float c = Clamp01(Ease::OutCubic(e.progress));
  // Only x and z run from start to target; the height is the arc above the target's height, so the
  // start height is not used.
  object->transform().SetPosition(glm::vec3(Lerp(e.startPosition.x, e.targetPosition.x, c),
                                            e.targetPosition.y + dropJumpHeight * Ease::JumpSine(e.jumpProgress, kJumpCycles),
                                            Lerp(e.startPosition.z, e.targetPosition.z, c)));
  e.progress += dt * Rate(dropTime);
  // The arc has its own clock, but Update ends the drop on the ground progress alone.
  e.jumpProgress += dt * Rate(dropJumpDuration);
  return true;
}

bool ResourcePartsBehaviour::TakeStep(float dt) {
  ResourcePartItem& e = _emptyResourceSlot;
  engine::GameObject* object = scene().Find(e.item);
  if (!object) return false;
  // Re-reading the target each frame lets the part follow a moving one; once it is gone, the last
  // position stored in the entry remains the goal.
  if (engine::GameObject* target = scene().Find(e.targetTransform)) e.targetPosition = target->transform().position();
  object->transform().SetPosition(Lerp(e.startPosition, e.targetPosition, Clamp01(Ease::OutCubic(e.progress))));
  e.progress += dt * Rate(takeTime);
  return true;
}

void ResourcePartsBehaviour::Update() {
  const float dt = scene().time().deltaTime();
  if (!_itemsToDrop.empty()) {
    if (debugLog) engine::Log::Infof("parts to drop: {}", _itemsToDrop.size());
    for (std::size_t i = 0; i < _itemsToDrop.size(); ++i) {
      _emptyResourceSlot = _itemsToDrop[i];
      if (!DropStep(dt)) {  // its object is gone: nothing to land
        _itemsToDrop.erase(_itemsToDrop.begin() + static_cast<std::ptrdiff_t>(i));
        // At index 0 this wraps round, and the loop's increment brings it back to 0, so the entry
        // that moved into the gap is stepped next.
        --i;
        continue;
      }
      if (_emptyResourceSlot.progress >= 1.f) {
        RemoveFromDropCalculator(static_cast<int>(i));
        return;  // later drops and the whole take list wait for the next frame
      }
      // DropStep advanced only the copy in the slot; without this the entry would start every
      // frame from its old progress.
      _itemsToDrop[i] = _emptyResourceSlot;
    }
  }
  for (std::size_t i = 0; i < _itemsToTake.size(); ++i) {
    _emptyResourceSlot = _itemsToTake[i];
    if (!TakeStep(dt)) {  // its object is gone: nothing arrives, nothing is counted
      _itemsToTake.erase(_itemsToTake.begin() + static_cast<std::ptrdiff_t>(i));
      --i;
      continue;
    }
    if (_emptyResourceSlot.progress >= 1.f) {
      // Counted before the entry is removed, and one arrival per frame: two parts arriving
      // together are counted on successive frames.
      if (inventory) inventory(_emptyResourceSlot.type, 1);
      RemoveFromTakeCalculator(static_cast<int>(i));
      return;
    }
    _itemsToTake[i] = _emptyResourceSlot;
  }
}

}  // namespace game
