#include "game/collection/ResourceCollectable.h"

#include <algorithm>
#include <cmath>

#include "game/collection/ITrainHold.h"
#include "game/collection/Inventory.h"
#include "game/collection/Ladle.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/collection/RoadSide.h"
#include "game/common/Ease.h"
#include "game/playfield/TeckTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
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
  int variant = 0;
  if (auto material = _pool->GetMaterial(type, typeLevel, &variant)) _renderer->SetMaterial(std::move(material));
  if (auto mesh = _pool->GetMesh(type, typeLevel, variant)) {
    // The low detail follows the shape, so a part never shows another one's from afar.
    _renderer->ClearLowDetail();
    if (auto low = _pool->LowDetailOf(mesh.get()))
      _renderer->AddLowDetail(std::move(low), ResourceCollectablesPool::kLowDetailBelowPixels);
    _renderer->SetMesh(std::move(mesh));
  }
}

glm::vec4 ResourceCollectable::GetColor() const {
  return _renderer && _renderer->material() ? _renderer->material()->color() : glm::vec4(1.f);
}

void ResourceCollectable::Drop(glm::vec3 targetPosition, engine::Transform* sideParent) {
  if (sideParent) transform().SetParent(sideParent, true);
  const float trackY = _track ? _track->transform().position().y : 0.f;
  _drop.goal = {targetPosition.x + offsetToTrack.x, trackY - kLandingBelowTrack + offsetToTrack.y,
                targetPosition.z + offsetToTrack.z};
  _drop.start = transform().position();
  _drop.p = 0.f;
  _drop.q = 0.f;
  _drop.running = true;
  StepDrop(scene().time().fixedDeltaTime());  // the first step stands the part at the landing height at once
}

// One physics step of the drop. The height is not taken from the start: the part stands at the
// landing height and rises on one arc back to it, then slides the rest of the way.
void ResourceCollectable::StepDrop(float dt) {
  DropMotion& d = _drop;
  if (d.p > 1.f) {
    d.running = false;
    // Landed: beside a lying part of its kind it settles into that one's heap.
    engine::Transform* parent = transform().parent();
    if (RoadSide* side = parent ? parent->gameObject().GetComponent<RoadSide>() : nullptr) side->Settle(*this);
    return;
  }
  const float c = std::clamp(Ease::OutCubic(d.p), 0.f, 1.f);
  transform().SetPosition({d.start.x + (d.goal.x - d.start.x) * c, d.goal.y + dropJumpHeight * Ease::JumpSine(d.q, 2.f),
                           d.start.z + (d.goal.z - d.start.z) * c});
  d.p += dt / dropTime;
  d.q += dt / dropJumpDuration;
}

void ResourceCollectable::FixedUpdate() {
  if (_drop.running) StepDrop(scene().time().fixedDeltaTime());
}

void ResourceCollectable::Update() {
  if (_shrink.running) StepShrink(scene().time().deltaTime());
}

void ResourceCollectable::Take(engine::Transform* target, ITrainHold* train) {
  if (_drop.running) return;  // a part in the air is not taken
  // A train without a hold leaves the part where it lies rather than hiding it from the box.
  Ladle* hold = train ? train->Hold() : nullptr;
  if (!hold) return;
  // A heap goes in part by part, as its parts would have: each while the hold has room (gold
  // parts always); what does not fit stays lying as a smaller heap.
  if (count > 1) {
    const auto room = [&] { return type == ResourceType::Gold || !hold->IsMax(); };
    while (count > 1 && room() && _pool) {
      ResourceCollectable* one = _pool->GetItem();
      if (!one || one == this) break;
      const float share = value / static_cast<float>(count);
      one->SetType(type, typeLevel, share);
      one->transform().SetPosition(transform().position());
      value -= share;
      --count;
      one->Take(target, train);
    }
    ApplyHeapScale();
    if (count > 1 || !room()) return;  // the rest waits for room in the hold
  }
  if (collider) collider->SetEnabled(false);  // the collect box does not find it again
  transform().SetLocalScale(_tempScale);
  transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  hold->TakeResource(this);
}

void ResourceCollectable::Absorb(ResourceCollectable& other) {
  if (&other == this) return;
  count += other.count;
  value += other.value;
  ApplyHeapScale();
  other.Disable();
  other.ReturnToPool();
}

float ResourceCollectable::HeapScale(int parts) {
  if (parts <= 1) return 1.f;
  return std::min(kHeapMaxScale, 1.f + kHeapGrowth * std::log2(static_cast<float>(parts)));
}

void ResourceCollectable::ApplyHeapScale() { transform().SetLocalScale(_tempScale * HeapScale(count)); }

void ResourceCollectable::CountResource() {
  if (_inventory) _inventory->AddResource(static_cast<int>(type), value);
}

void ResourceCollectable::OnDropComplete() { CountResource(); }

void ResourceCollectable::ResizeToZero(float delay, bool disable) {
  _shrink = ShrinkMotion{.running = true, .disable = disable, .delay = delay};
}

// One frame of the shrink: wait out the delay, then rise and scale down along InCubic.
void ResourceCollectable::StepShrink(float dt) {
  ShrinkMotion& s = _shrink;
  if (!s.begun) {
    s.delay -= dt;
    if (s.delay > 0.f) return;
    s.begun = true;
    s.startScale = transform().localScale();
  }
  if (s.p > 1.f) {
    s.running = false;
    if (s.disable) {
      Disable();
      ReturnToPool();
    }
    return;
  }
  transform().SetPosition(transform().position() + glm::vec3(0.f, kShrinkRiseSpeed, 0.f) * dt);
  transform().SetLocalScale(s.startScale * (1.f - std::clamp(Ease::InCubic(s.p), 0.f, 1.f)));
  s.p += dt / scaleTime;
}

void ResourceCollectable::Enable() {
  if (collider) collider->SetEnabled(true);
  gameObject().SetActive(true);
  if (_pool) transform().SetParent(&_pool->transform(), true);
}

void ResourceCollectable::Disable() {
  gameObject().SetActive(false);
  _drop.running = false;  // deactivation stops every motion
  _shrink.running = false;
  StopMotions();
  if (_pool) transform().SetParent(&_pool->transform(), true);
  transform().SetLocalScale(_tempScale);
  count = 1;
}

void ResourceCollectable::SetDefaultScale() { transform().SetLocalScale(_tempScale); }

void ResourceCollectable::ReturnToPool() {
  if (_pool) _pool->ReturnItem(this);
}

}  // namespace game
