#include "game/services/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "game/common/TrackGrowth.h"
#include "game/persistence/GameData.h"
#include "game/services/ICameraTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

// The critically damped spring's closed form approximated by a cubic (exact to a fraction of a
// per cent for the steps a frame takes), the smoothing game engines share.
float SmoothDampAxis(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  if (!(deltaTime > 0.f)) return current;
  smoothTime = std::max(CameraFollow::kMinSmoothTime, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Passing the target: stop on it.
  if ((target - current) * (output - target) > 0.f || (change != 0.f && output == target)) {
    output = target;
    velocity = 0.f;
  }
  return output;
}

}  // namespace

glm::vec3 CameraFollow::AimedPoint(glm::vec3 enginePosition, std::size_t wagonCount, glm::vec3 centerPoint,
                                   float centerMultiplier) {
  glm::vec3 p = enginePosition;
  // A centre that is not a number (no wagon ready, counted as zero) would send the camera away for
  // good; the engine alone stands in.
  const bool usable = std::isfinite(centerPoint.x) && std::isfinite(centerPoint.y) && std::isfinite(centerPoint.z);
  if (wagonCount > 0 && usable) p = (p + centerPoint) * 0.5f;
  // A multiplier of 0 would send the camera to infinity and a negative one to the far side of the
  // field; the train's point stands as it is.
  if (!(centerMultiplier > 0.f)) return p;
  return p / centerMultiplier;
}

glm::vec3 CameraFollow::SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                                   float deltaTime) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = SmoothDampAxis(current[i], target[i], velocity[i], smoothTime, deltaTime);
  return out;
}

glm::vec3 CameraFollow::Follow(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                               float depthFactor, float deltaTime) {
  const float slow = smoothTime * std::max(1.f, depthFactor);
  return {SmoothDampAxis(current.x, target.x, velocity.x, smoothTime, deltaTime),
          SmoothDampAxis(current.y, target.y, velocity.y, slow, deltaTime),
          SmoothDampAxis(current.z, target.z, velocity.z, slow, deltaTime)};
}

glm::vec3 CameraFollow::ScreenShift(glm::vec2 screenCenter, float distance, float fieldOfView, float aspect,
                                    glm::vec3 right, glm::vec3 up) {
  const float halfHeight = distance * std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * aspect;
  // Moving the camera left shows the point further right; moving it up shows it lower.
  return right * ((0.5f - screenCenter.x) * 2.f * halfWidth) + up * ((screenCenter.y - 0.5f) * 2.f * halfHeight);
}

glm::vec3 CameraFollow::PlayerPoint() const {
  // Without a train the camera holds the field's centre, which the grid puts on the origin.
  if (!player) return glm::vec3(0.f);
  const engine::Transform* engine = player->GetMainWagon();
  const glm::vec3 enginePosition = engine ? engine->position() : glm::vec3(0.f);
  const std::size_t wagons = player->WagonCount();
  return AimedPoint(enginePosition, wagons, wagons > 0 ? player->GetCenterPoint() : enginePosition, centerMultiplier);
}

glm::vec3 CameraFollow::TargetPosition() const {
  glm::vec3 target = PlayerPoint() + offset;
  const engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
  if (camera && (screenCenter.x != 0.5f || screenCenter.y != 0.5f)) {
    const glm::quat rotation = transform().rotation();
    target += ScreenShift(screenCenter, glm::length(offset), camera->fieldOfView, camera->aspect(),
                          rotation * glm::vec3(1.f, 0.f, 0.f), rotation * glm::vec3(0.f, 1.f, 0.f));
  }
  return target;
}

void CameraFollow::Initialize() {
  if (_initialized) return;
  _initialized = true;
  if (!player) player = scene().FindFirst<ICameraTarget>();  // a train placed in the scene without a hand-over
  offset = transform().position();
  _startOffset = offset;
  if (track) {
    _trackId = track->gameObject().id();
    _circleSubscription = track->OnNextCircleStart.Subscribe([this](int circle) { ZoomOut(circle); });
  }
  transform().SetPosition(TargetPosition());
  _velocity = glm::vec3(0.f);
  _currentSmoothTime = startSmoothTime;
}

void CameraFollow::Start() { Initialize(); }

void CameraFollow::LateUpdate() {
  const float dt = scene().time().deltaTime();
  transform().SetPosition(Follow(transform().position(), TargetPosition(), _velocity, _currentSmoothTime, depthSmoothFactor, dt));
}

void CameraFollow::OnDestroy() {
  // The track may have gone first when the scene is torn down.
  if (_circleSubscription && track && scene().Find(_trackId)) track->OnNextCircleStart.Unsubscribe(_circleSubscription);
}

void CameraFollow::ZoomOut(int currentCircle) {
  if (currentCircle >= zoomOutCircleStart) offset += _startOffset * zoomOutMultiplier;
  const float progress =
      maxSmoothCircle > 0 ? std::clamp(static_cast<float>(currentCircle) / static_cast<float>(maxSmoothCircle), 0.f, 1.f)
                          : 1.f;  // no circle to reach: the final time at once
  _currentSmoothTime = startSmoothTime + (maxSmoothTime - startSmoothTime) * progress;
}

void CameraFollow::LoadData(GameData& data) {
  Initialize();
  if (data.cameraData.smoothTime == 0.f) return;  // nothing was saved
  offset = data.cameraData.offset;
  _currentSmoothTime = data.cameraData.smoothTime;
}

void CameraFollow::SaveData(GameData& data) {
  data.cameraData.offset = offset;
  data.cameraData.smoothTime = _currentSmoothTime;
}

}  // namespace game
