#pragma once
// Makes a car's model sway as it rolls (a roll angle and a small bump from the shake phase) and
// kick sideways when its tool strikes. On every car: the wagons, the engine, the hold and the end
// marker. The train and the wagons drive Shake with their phase; a wagon's strike starts the recoil.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

class WagonShake : public engine::Component {
 public:
  engine::Transform* _visual = nullptr;  // the model that sways
  float _amplitude = 1.f;                // multiplies the phase before the sine
  float _startYPos = 0.f;                // the model's local height at rest
  float _maxYPos = 0.05f;                // and at the top of a bump
  float _minRotation = -5.f;             // degrees of roll
  float _maxRotation = 5.f;
  // The kick-back over its progress 0..1: (progress, share of _xRecoil) keys, linear between them.
  std::vector<glm::vec2> _recoilCurve{{0.f, 0.f}, {0.25f, 1.f}, {1.f, 0.f}};
  float _recoilTime = 0.18f;  // seconds of one kick-back
  float _xRecoil = 0.12f;     // local units along the car's right, away from the veins on its left

  void Shake(float time);
  void ApplyRotation(float progress);
  void ApplyYPosition(float progress);
  // Starts the kick-back unless one is running (a strike during it does not restart it).
  void AnimateWagonRecoil();
  bool IsRecoiling() const { return IsRunning(_recoilCoroutine); }
  float RecoilCurve(float progress) const;

 private:
  engine::Routine WagonRecoil();
  engine::RoutineHandle _recoilCoroutine;
};

}  // namespace game
