#pragma once
// The follow camera: it keeps a fixed offset from a point between the train and the field's centre
// and glides there with critically damped smoothing that never overshoots. Each new circle of the
// track backs it away by a share of its starting offset and moves its smoothing time toward a final
// value; the offset and smoothing time are saved so that a restarted game keeps its zoom. The
// composition root hands it the train and the track; without a train it looks at the field's centre.
// The height and the depth (world Y and Z: up and down on the screen) glide `depthSmoothFactor`
// times slower than the sideways axis, so the field does not slide up and down the screen with
// every turn of a small loop. `screenCenter` puts the aimed point at another spot of the window than
// its middle (the middle of the room the HUD and an open menu leave).

#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/common/IDataPersistence.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectId.h"

namespace game {

class TrackGrowth;
class ICameraTarget;

class CameraFollow : public engine::Component, public IDataPersistence {
 public:
  static constexpr float kMinSmoothTime = 0.0001f;  // a smoothing time of 0 would divide by zero; this is a jump

  // ---- Settings ----------------------------------------------------------------------------------
  glm::vec3 offset{0.f};         // added to the aimed point; the camera's scene position at start
  float zoomOutMultiplier = 0.1f;  // share of the start offset added per zoom-out
  int zoomOutCircleStart = 1;      // the first circle that zooms out
  ICameraTarget* player = nullptr;  // the train; optional: without it the camera aims at the field's centre
  TrackGrowth* track = nullptr;    // raises OnNextCircleStart
  int maxSmoothCircle = 10;        // the circle at which the smoothing time reaches maxSmoothTime
  float startSmoothTime = 0.25f;   // seconds
  float maxSmoothTime = 0.2f;      // seconds
  float centerMultiplier = 2.f;    // the train's position is divided by it
  float depthSmoothFactor = 3.f;   // the height and depth glide this many times slower (1: as sideways)
  glm::vec2 screenCenter{0.5f, 0.5f};  // where on the window (fractions, y down) the aimed point shows

  // ---- State -------------------------------------------------------------------------------------
  glm::vec3 startOffset() const { return _startOffset; }
  float currentSmoothTime() const { return _currentSmoothTime; }
  glm::vec3 velocity() const { return _velocity; }

  // ---- Interface ---------------------------------------------------------------------------------
  // Handler of the track's OnNextCircleStart.
  void ZoomOut(int currentCircle);
  // Where the camera is heading: the aimed point plus the offset.
  glm::vec3 TargetPosition() const;

  void LoadData(GameData& data) override;
  void SaveData(GameData& data) override;

  // The point the camera aims at: the engine's position, or its average with the wagons' centre
  // while the train has wagons, divided by `centerMultiplier`.
  static glm::vec3 AimedPoint(glm::vec3 enginePosition, std::size_t wagonCount, glm::vec3 centerPoint,
                              float centerMultiplier);
  // One step of critically damped smoothing from `current` toward `target`, each axis on its own,
  // with no speed limit. `velocity` is carried between calls. An axis that would pass its target
  // stops on it with zero velocity.
  static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                              float deltaTime);
  // The same with the height and depth (Y, Z) smoothed over `depthFactor` times the time.
  static glm::vec3 Follow(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float depthFactor,
                          float deltaTime);
  // The camera's move that shows a point the camera centres at `screenCenter` of the window
  // instead: `distance` along the view, `fieldOfView` vertical degrees, `aspect` width / height,
  // `right` and `up` the camera's axes.
  static glm::vec3 ScreenShift(glm::vec2 screenCenter, float distance, float fieldOfView, float aspect, glm::vec3 right,
                               glm::vec3 up);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // The start-time set-up, run once: by Start, or by LoadData when the record comes first, so that
  // the scene's position never overwrites a restored offset.
  void Initialize();
  glm::vec3 PlayerPoint() const;

  glm::vec3 _startOffset{0.f};
  float _currentSmoothTime = 0.25f;
  glm::vec3 _velocity{0.f};
  bool _initialized = false;
  engine::Subscription _circleSubscription;
  engine::ObjectId _trackId{};  // to tell whether the track still exists when this goes
};

}  // namespace game
