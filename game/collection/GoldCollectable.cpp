#include "game/collection/GoldCollectable.h"

#include <algorithm>

#include "game/collection/FlyingPartsUI.h"
#include "game/common/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void GoldCollectable::Outline::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (renderer) renderer->visible = enabled;
}

void GoldCollectable::Outline::SetWidth(float width) {
  _width = width;
  if (renderer) renderer->transform().SetLocalScale(glm::vec3(1.f + growth * width));
}

void GoldCollectable::Take(engine::Transform* /*target*/, ITrainHold* /*train*/) {
  if (_flight.running) return;  // taken once
  if (collider) collider->SetEnabled(false);
  const float dt = scene().time().deltaTime();
  // Flying: the flight lasts 1 + r seconds; the shrink starts 0.15 s before its end.
  const float r = scene().random().Range(-kFlightTimeRandomness, kFlightTimeRandomness);
  ResizeToZero(1.f - kShrinkBeforeArrival + r, false);
  _flight = Flight{.running = true, .start = transform().position(), .p = 0.f, .duration = 1.f + r};
  StepFlight(dt);
  // TurnOnOutline: the shell takes the part's shape and grows from width 0 over about a second.
  if (_outline.renderer && _renderer) _outline.renderer->SetMesh(_renderer->mesh());
  _outline.SetEnabled(true);
  _outlineGrowth = OutlineGrowth{.running = true, .t = 0.f};
  StepOutline(dt);
}

glm::vec3 GoldCollectable::UiPoint() const {
  // Without the flying parts' interface the part flies back to where it was taken.
  return uiPartsPool() ? uiPartsPool()->uiPointInWorld : _flight.start;
}

void GoldCollectable::StepFlight(float dt) {
  Flight& f = _flight;
  if (f.p >= 1.f) {
    f.running = false;
    CountResource();
    Disable();
    ReturnToPool();
    return;
  }
  const glm::vec3 goal = UiPoint();
  const float c = std::clamp(Ease::InCubic(f.p), 0.f, 1.f);
  transform().SetPosition(kFlightBulge * Ease::JumpSine(f.p, 2.f) + f.start + (goal - f.start) * c);
  f.p += dt / f.duration;
}

void GoldCollectable::StepOutline(float dt) {
  OutlineGrowth& o = _outlineGrowth;
  if (o.t >= 1.f) {
    o.running = false;
    return;
  }
  _outline.SetWidth(o.t);
  o.t += dt;
}

void GoldCollectable::Update() {
  const float dt = scene().time().deltaTime();
  if (_outlineGrowth.running) StepOutline(dt);
  if (_flight.running) StepFlight(dt);
  if (gameObject().activeSelf()) ResourceCollectable::Update();  // the shrink, unless the flight just ended
}

void GoldCollectable::StopMotions() {
  _flight.running = false;
  _outlineGrowth.running = false;
}

void GoldCollectable::ReturnToPool() {
  ResourceCollectable::ReturnToPool();
  _outline.SetEnabled(false);
  _outline.SetWidth(0.f);
}

}  // namespace game
