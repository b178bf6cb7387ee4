#include "game/collection/ResourceCollectable.h"

#include <algorithm>

#include "game/collection/ResourceCollectablesPool.h"
#include "game/common/Ease.h"
#include "game/playfield/TeckTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void ResourceCollectable::Init(ResourceCollectablesPool* pool, Inventory* inventory, TeckTrack* track,
                               FlyingPartsUI* uiPartsPool) {
  _pool = pool;
  _inventory = inventory;
  _track = track;
  _uiPartsPool = uiPartsPool;
  engine::Random& random = scene().random();
  transform().SetLocalScale(transform().localScale() +
                            glm::vec3(1.f) * random.Range(-scaleRandomness, scaleRandomness));
  dropJumpHeight += random.Range(-0.5f, 0.5f);
  _tempScale = transform().localScale();
  const float rx = random.Range(-randomPosRange, randomPosRange);
  const float rz = random.Range(-randomPosRange, randomPosRange);
  offsetToTrack += glm::vec3(rx, 0.f, rz);
}

void ResourceCollectable::SetType(ResourceType newType, int newTypeLevel, float newValue) {
  type = newType;
  typeLevel = newTypeLevel;
  value = newValue;
  if (!_pool || !_renderer) return;
  if (auto material = _pool->GetMaterial(type, typeLevel)) _renderer->SetMaterial(std::move(material));
  if (auto mesh = _pool->GetMesh(type)) _renderer->SetMesh(std::move(mesh));
}

void ResourceCollectable::Drop(glm::vec3 targetPosition, engine::Transform* sideParent) {
  if (sideParent) transform().SetParent(sideParent, true);
  const float trackY = _track ? _track->transform().position().y : 0.f;
  const glm::vec3 goal{targetPosition.x + offsetToTrack.x, trackY - kLandingBelowTrack + offsetToTrack.y,
                       targetPosition.z + offsetToTrack.z};
  _dropGoal = goal;
  if (_dropAnimation) StopRoutine(_dropAnimation);
  _dropAnimation = StartRoutine(DropRoutine(transform().position(), goal));
}

engine::Routine ResourceCollectable::DropRoutine(glm::vec3 start, glm::vec3 goal) {
  const float dt = scene().time().fixedDeltaTime();
  float p = 0.f;  // progress of the flight along the ground
  float q = 0.f;  // progress of the arc, which is shorter: the part lands and then slides
  while (p <= 1.f) {
    const float c = std::clamp(Ease::OutCubic(p), 0.f, 1.f);
    transform().SetPosition({start.x + (goal.x - start.x) * c,
                             goal.y + dropJumpHeight * Ease::JumpSine(q, 2.f),
                             start.z + (goal.z - start.z) * c});
    p += dt / dropTime;
    q += dt / dropJumpDuration;
    auto step = engine::NextPhysicsStep{};
    co_await step;
  }
  _dropAnimation = {};
}

void ResourceCollectable::Enable() {
  if (collider) collider->SetEnabled(true);
  gameObject().SetActive(true);
  if (_pool) transform().SetParent(&_pool->transform(), true);
}

void ResourceCollectable::Disable() {
  gameObject().SetActive(false);
  _dropAnimation = {};  // deactivation stopped it
  if (_pool) transform().SetParent(&_pool->transform(), true);
  transform().SetLocalScale(_tempScale);
}

void ResourceCollectable::SetDefaultScale() { transform().SetLocalScale(_tempScale); }

void ResourceCollectable::ReturnToPool() {
  if (_pool) _pool->ReturnItem(this);
}

}  // namespace game
