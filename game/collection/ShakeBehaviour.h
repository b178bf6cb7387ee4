#pragma once
// A batch mover that shakes many objects with one loop a frame: each request pushes an object out
// along a direction and back, following an animation curve, while squashing its scale. Requests
// are de-duplicated by countId, so an object already shaking keeps its running shake. When a shake
// ends the object goes back to where it started, whatever the curve ended on. Nothing in the game
// scene enqueues into it; the bezier tracks scene (app/BezierScene.cpp) drives it. Its scale goes back
// too: a curve that has not quite come back to 0 on the last step would otherwise leave a little
// squash behind, and an object shaken a hundred times would grow visibly taller.
//
// Records name their objects by id (a destroyed object's shake is dropped), and updates go through
// one reused working slot: no allocation a frame beyond the list's growth.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

// A request for a shake.
struct ResourceItemInfo {
  engine::Transform* item = nullptr;
  std::int32_t countId = 0;       // the object's identity for de-duplication
  glm::vec3 pushDirection{0.f};
  float yValue = 0.f;             // added to the pushed-out height
  float timeToShake = 0.f;        // seconds
  float shakeStrength = 0.f;
};

// One running shake (the list holds copies; an advanced entry is written back).
struct ResourceItem {
  engine::ObjectId item;
  std::int32_t countId = 0;
  glm::vec3 startLocalPosition{0.f};   // the object's world position when the shake began
  glm::vec3 targetLocalPosition{0.f};  // the pushed-out world position
  glm::vec3 startScale{1.f}, targetScale{1.f};  // local scales
  float progress = 0.f;
  float tweenProgress = 0.f;  // the curve's last value
  float timeRemaining = 0.f;  // seconds, the shake's duration
  float shakeStrength = 0.f;

  void ResetProgress(float timeToShake) { timeRemaining = timeToShake; }
  // Puts the object back on its start position and its start scale.
  void OnRemove(engine::Scene& scene) const;
};

class ShakeBehaviour : public engine::Component {
 public:
  using Curve = std::function<float(float progress)>;


  // Progress 0..1 to tween progress; the default goes out and comes back along a sine.
  Curve moveCurve = DefaultCurve;
  static float DefaultCurve(float progress);

  void AddToShakeCalculator(const ResourceItemInfo& info);
  ResourceItem GetResourceItem(const ResourceItemInfo& info) const;
  void RemoveFromShakeCalculator(int index);
  // The first running shake of countID in list order.
  bool ContainSameResource(std::int32_t countID, int& index) const;

  const std::vector<ResourceItem>& items() const { return _items; }
  void Reserve(std::size_t entries) { _items.reserve(entries); }
  glm::vec3 scaleFactor() const { return _scaleFactor; }

 protected:
  void Update() override;

 private:
  glm::vec3 _scaleFactor{-0.1f, 0.2f, -0.1f};  // added to the local scale: narrower and taller
  std::vector<ResourceItem> _items;
  ResourceItem _emptyResourceSlot;
};

}  // namespace game
