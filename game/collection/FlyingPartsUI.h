#pragma once
// The money counter's stand-in in the world and the pool of flying coin images. Each frame it
// projects its target point (the money counter's place on screen) into the world at a fixed depth
// in front of the camera, as uiPointInWorld; gold parts fly to that point. CreateItem sends a coin
// image from a world position on screen to the counter; the coins come from a pool it grows on demand.

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/RingQueue.h"

namespace engine {
class Camera;
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

namespace game {

class GoldPartUI;
class Inventory;
class ResourceCollectable;

class FlyingPartsUI : public engine::Component {
 public:
  static constexpr float kWorldPointDepth = 25.f;    // world units in front of the camera: where gold parts aim
  static constexpr float kStartSpread = 20.f;        // window pixels around a coin's start point
  static constexpr float kTargetSpread = 40.f;       // window pixels around the counter, so coins do not stack
  static constexpr int kMaxTweens = 8000;            // room for thousands of coins in flight at once

  // Builds one coin image under `parent` (the widget's own rectangle); the default is a "coin" sprite.
  using Template = std::function<GoldPartUI*(engine::Scene&, engine::Transform& parent)>;

  Template _partTemplate;
  engine::RectTransform* _targetPoint = nullptr;  // the money counter's place on screen
  Inventory* _playerInventory = nullptr;
  engine::Camera* _camera = nullptr;              // the main camera when left empty

  // The money counter's place in the world, refreshed every frame (read by flying gold parts).
  glm::vec3 uiPointInWorld{0.f};

  // The widget over the whole of `canvas` (it catches no pointer), aiming at `target`.
  static FlyingPartsUI* Create(engine::Scene& scene, engine::Transform& canvas, engine::RectTransform* target,
                               Inventory* inventory);

  // Sends a coin from the screen point of the world `position` toward the counter, worth the part's value.
  void CreateItem(glm::vec3 position, const ResourceCollectable& resource);
  // An idle coin, shown (a new one when the pool is empty).
  GoldPartUI* GetItem();
  // Takes a coin back: its tweens stop, it is hidden and waits for the next CreateItem.
  void ReturnToPool(GoldPartUI* part);

  std::size_t idleCount() const { return _partsPool.size(); }
  // The window point the coins fly to and the world point stands for (the target's centre).
  glm::vec3 TargetScreenPoint() const;
  // Places a coin's centre on a window point (the coins are anchored at this widget's bottom left).
  void PlaceAt(GoldPartUI& part, glm::vec2 windowPoint) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void RefreshWorldPoint();

  glm::vec2 InsideCircle(float radius);

  engine::RingQueue<GoldPartUI*> _partsPool;  // idle coins, the longest idle first
};

}  // namespace game
