#include "game/services/CameraSettings.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

// Bounds a playable value fits.
constexpr double kMinPitch = 20.f;        // flatter than this, the near veins hide the far side of the field
constexpr double kMaxPitch = 90.f;        // straight down
constexpr double kMinDistance = 2.0;      // inside the near clip of 0.3 plus a vein's height
constexpr double kMaxDistance = 150.0;    // the far clip (500) still holds the field after many zoom-outs
constexpr double kMinFieldOfView = 10.0;  // a telescope
constexpr double kMaxFieldOfView = 120.0; // a fish-eye
constexpr double kMaxZoomOut = 2.0;       // doubling the offset twice a circle leaves the field a dot
constexpr int kMaxCircle = 1000;          // far past any track the grid can hold
constexpr double kMinSmoothTime = 0.01;   // shorter is a jump, which a smoothing time of 0 would mean
constexpr double kMaxSmoothTime = 5.0;    // slower loses the train
constexpr double kMinCenterMultiplier = 1.0;  // 1 follows the train itself; less would lead it
constexpr double kMaxCenterMultiplier = 100.0;  // a fixed view of the centre
constexpr double kMaxMoveBack = 10.0;     // seconds; longer looks stuck

const bool kRegistered = engine::ContentRegistry::Add<&CameraSettings::Load>("config/camera.json");

}  // namespace

glm::vec3 CameraSettings::Position() const {
  const float p = glm::radians(pitch);
  // Looking along (0, -sin p, cos p), the origin lies `distance` ahead.
  return glm::vec3(0.f, std::sin(p), -std::cos(p)) * distance;
}

CameraSettings CameraSettings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

CameraSettings CameraSettings::Parse(std::string_view text, const std::string& fileName,
                                     std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

CameraSettings CameraSettings::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  CameraSettings s;
  reader.Read("/pitch", s.pitch, kMinPitch, kMaxPitch);
  reader.Read("/distance", s.distance, kMinDistance, kMaxDistance);
  reader.Read("/fieldOfView", s.fieldOfView, kMinFieldOfView, kMaxFieldOfView);
  reader.Read("/zoomOutMultiplier", s.zoomOutMultiplier, 0.0, kMaxZoomOut);
  reader.Read("/zoomOutCircleStart", s.zoomOutCircleStart, 0, kMaxCircle);
  reader.Read("/maxSmoothCircle", s.maxSmoothCircle, 1, kMaxCircle);
  reader.Read("/startSmoothTime", s.startSmoothTime, kMinSmoothTime, kMaxSmoothTime);
  reader.Read("/maxSmoothTime", s.maxSmoothTime, kMinSmoothTime, kMaxSmoothTime);
  reader.Read("/centerMultiplier", s.centerMultiplier, kMinCenterMultiplier, kMaxCenterMultiplier);
  reader.Read("/depthSmoothFactor", s.depthSmoothFactor, 1.0, 20.0);
  reader.Read("/moveBackTime", s.moveBackTime, kMinSmoothTime, kMaxMoveBack);
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace game
