#include "game/collection/GoldPartUI.h"

#include <glm/common.hpp>

#include "game/collection/FlyingPartsUI.h"
#include "game/collection/Inventory.h"
#include "game/common/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"

namespace game {

namespace {
constexpr float kPopInSeconds = 0.2f;    // the coin grows in as it takes off
constexpr float kShrinkSeconds = 0.15f;  // and shrinks away as it reaches the counter
}  // namespace

void GoldPartUI::SetScreenPosition(glm::vec2 windowPoint) {
  _screenPosition = windowPoint;
  if (_pool) _pool->PlaceAt(*this, windowPoint);
}

bool GoldPartUI::flying() const { return IsRunning(_flight); }

void GoldPartUI::StopFlying() { StopRoutine(_flight); }

void GoldPartUI::Fly(glm::vec3 target) {
  StopRoutine(_flight);
  _flight = StartRoutine(Flying(target));
}

engine::Routine GoldPartUI::Flying(glm::vec3 target) {
  const float r = scene().random().Range(-kTimeJitter, kTimeJitter);
  engine::TweenManager& tweens = scene().tweens();
  transform().SetLocalScale(glm::vec3(0.f));
  tweens.Scale(gameObject(), glm::vec3(1.f), kPopInSeconds).SetEase(engine::EaseType::OutBack);
  tweens.Scale(gameObject(), glm::vec3(0.f), kShrinkSeconds).SetEase(engine::EaseType::OutBack).SetDelay(_timeToFly);
  const glm::vec2 start = _screenPosition;
  const glm::vec2 end(target);
  // The offset is given y up, as on a canvas; window pixels count y down, so the arc bulges upward.
  const glm::vec2 bulge(_flyCurveOffset.x, -_flyCurveOffset.y);
  float p = 0.f;
  while (p < 1.f) {
    const float along = glm::clamp(p * p * p, 0.f, 1.f);
    SetScreenPosition(bulge * Ease::JumpSine(p, 2.f) + glm::mix(start, end, along));
    auto frame = engine::NextFrame{};
    co_await frame;
    p += scene().time().deltaTime() / (_timeToFly + r);
  }
  if (_inventory) _inventory->AddResource(ResourceType::SpecialGold, value);
  if (_pool) _pool->ReturnToPool(this);
}

}  // namespace game
