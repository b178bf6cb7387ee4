/*
 * Runs push-and-return shakes for many objects from one list. A request becomes a record holding
 * the start and pushed-out poses, and each update blends between the two by the curve's value. A
 * finished record puts its object back on the start pose before it is erased.
 */
#include "game/collection/ShakeBehaviour.h"

#include <algorithm>

#include "game/common/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
constexpr float kOutAndBack = 2.f;  // JumpSine cycles: out to 1 at the middle and back to 0

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
}  // namespace

void ResourceItem::OnRemove(engine::Scene& scene) const {
  engine::GameObject* object = scene.Find(item);
  if (!object) return;
  object->transform().SetPosition(startLocalPosition);
  object->transform().SetLocalScale(startScale);
}

// With two half-turns the middle gives (cos(3.1416 + 3.1416) + 1) / 2 = 1, and both ends give 0.
float ShakeBehaviour::DefaultCurve(float progress) { return Ease::JumpSine(progress, kOutAndBack); }

ResourceItem ShakeBehaviour::GetResourceItem(const ResourceItemInfo& info) const {
  ResourceItem entry;
  if (!info.item) return entry;
  entry.item = info.item->gameObject().id();
  entry.countId = info.countId;
  entry.startLocalPosition = info.item->position();
  // Start (0, 0, 0), direction (1, 0, 0), strength 0.5 and yValue 0.2 give the target (0.5, 0.2,
  // 0).
  entry.targetLocalPosition =
      entry.startLocalPosition + info.pushDirection * info.shakeStrength + glm::vec3(0.f, info.yValue, 0.f);
  entry.startScale = info.item->localScale();
  // A scale of 1 goes to (0.9, 1.2, 0.9); the factor is added, so a small object changes by a
  // larger share.
  entry.targetScale = entry.startScale + _scaleFactor;
  entry.ResetProgress(info.timeToShake);
  entry.shakeStrength = info.shakeStrength;
  return entry;
}

void ShakeBehaviour::AddToShakeCalculator(const ResourceItemInfo& info) {
  int index = -1;
  if (!info.item || ContainSameResource(info.countId, index)) return;  // the running shake goes on as it was
  _items.push_back(GetResourceItem(info));
}

bool ShakeBehaviour::ContainSameResource(std::int32_t countID, int& index) const {
  for (std::size_t i = 0; i < _items.size(); ++i) {
    if (_items[i].countId == countID) {
      index = static_cast<int>(i);
      return true;
    }
  }
  index = -1;
  return false;
}

void ShakeBehaviour::RemoveFromShakeCalculator(int index) {
  if (index < 0 || index >= static_cast<int>(_items.size())) return;
  // The start pose lives in the entry, so it must be restored before the erase.
  _items[static_cast<std::size_t>(index)].OnRemove(scene());
  _items.erase(_items.begin() + index);
}

void ShakeBehaviour::Update() {
  const float dt = scene().time().deltaTime();
  for (std::size_t i = 0; i < _items.size(); ++i) {
    _emptyResourceSlot = _items[i];
    ResourceItem& e = _emptyResourceSlot;
    engine::GameObject* object = scene().Find(e.item);
    if (!object) {  // destroyed mid-shake: nothing to put back
      _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
      // At index 0 this wraps around, which is defined for an unsigned type, and the loop's
      // increment brings it back to 0.
      --i;
      continue;
    }
    e.tweenProgress = moveCurve ? moveCurve(e.progress) : 0.f;
    // A curve that overshoots is cut off at the two poses.
    const float c = std::clamp(e.tweenProgress, 0.f, 1.f);
    object->transform().SetPosition(Lerp(e.startLocalPosition, e.targetLocalPosition, c));
    object->transform().SetLocalScale(Lerp(e.startScale, e.targetScale, c));
    // timeRemaining stays fixed as the divisor: a frame of 0.02 s in a shake of 0.2 s adds 0.1.
    e.progress += e.timeRemaining > 0.f ? dt / e.timeRemaining : 1.f;  // no duration: done at once
    if (e.progress >= 1.f) {
      _items[i] = e;
      RemoveFromShakeCalculator(static_cast<int>(i));
      // The erase has shifted the list, so the entries behind this one advance again from the next
      // update.
      return;
    }
    _items[i] = e;
  }
}

}  // namespace game
