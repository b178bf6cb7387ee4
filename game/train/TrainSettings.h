#pragma once
// The train's tuning values: its speeds, the spacing and lengths of its cars, the wagon limit and
// the pick-up box. Defaults are the shipped values (docs/train.md says why); assets/config/train.json
// may override any of them within bounds that keep the train drivable. The game scene loads it and
// hands it to TrainBuilder; --check-content checks it.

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

struct TrainSettings {
  static constexpr int kVersion = 1;                         // the "version" the loader accepts
  static constexpr const char* kFile = "config/train.json";  // relative to the assets folder

  float maxSpeed = 5.f;           // world units per second
  float minSpeed = 0.f;           // released, the train brakes to a stop, so it can stand at a station
  float accelerationSpeed = 60.f;
  float breakSpeed = -30.f;       // negative: the speed change per second while released
  float wagonsShakerSpeed = 6.f;
  float maxSpeedPercentToInteract = 0.9f;
  float carSpacing = 0.5f;
  float engineSize = 1.6f;        // the engine's length along the spline
  float ladleSize = 1.4f;         // the hold car's length
  float wagonSize = 1.8f;         // each wagon's length
  int maxWagons = 9;
  glm::vec3 collectSize{0.9f, 1.f, 0.9f};  // half-extents of the pick-up box
  float collectAhead = 0.9f;      // the box's centre lies this far ahead of the engine's centre

  static TrainSettings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  static TrainSettings Parse(std::string_view text, const std::string& fileName,
                             std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static TrainSettings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
