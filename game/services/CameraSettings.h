#pragma once
// The camera's tuning read from assets/config/camera.json: where the camera sits over the field
// (its pitch, its distance from the point it looks at, its field of view) and the follow camera's
// zoom-out and smoothing values. Defaults are the shipped values (docs/camera.md says why they keep
// the whole ring in view); a rejected entry is one log line naming the file and the entry, and its
// default stands in. The game scene loads it and hands it to BuildCamera.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
}

namespace game {

struct CameraSettings {
  static constexpr int kVersion = 1;  // the "version" the loader accepts

  int version = kVersion;
  // Placement: the camera looks down at the field's centre from the south.
  float pitch = 65.f;        // degrees below the horizon
  float distance = 34.f;     // world units from the camera to the ground point it looks at
  float fieldOfView = 60.f;  // vertical, degrees
  // Following.
  float zoomOutMultiplier = 0.2f;  // share of the start offset added each circle: the ring grows a cell a side per circle
  int zoomOutCircleStart = 1;
  int maxSmoothCircle = 10;
  float startSmoothTime = 0.25f;
  float maxSmoothTime = 0.2f;
  float centerMultiplier = 2.f;
  float depthSmoothFactor = 3.f;  // the height and depth glide this many times slower than sideways
  // The one-shot move back.
  float moveBackTime = 1.f;

  // The camera's position for these settings: `distance` back from the origin along its view.
  glm::vec3 Position() const;
  // Its rotation as Euler angles in degrees (pitch about X, no yaw or roll).
  glm::vec3 EulerAngles() const { return glm::vec3(pitch, 0.f, 0.f); }

  static CameraSettings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  // Reads `text` as the contents of `fileName`, which the log lines name.
  static CameraSettings Parse(std::string_view text, const std::string& fileName,
                              std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static CameraSettings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
