#include "game/train/TrainSettings.h"

#include <fmt/format.h>

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

constexpr double kMaxSpeedLimit = 50.0;    // ten times the shipped top speed; faster skips whole ring sides in a frame
constexpr double kMaxRate = 1000.0;        // units per second squared: past this a tap is a jump
constexpr double kMaxShaker = 100.0;       // sway phase per unit of speed share; more is a blur
constexpr double kMinCar = 0.1;            // world units: shorter cars overlap their wheels
constexpr double kMaxCar = 10.0;           // longer than ten cells does not fit the start track's side
constexpr double kMaxSpacing = 5.0;
constexpr int kMaxWagonsLimit = 100;       // per level; a train that long wraps the start track three times
constexpr double kMaxBox = 10.0;           // half-extent of the pick-up box; beyond it the box reaches the veins

const bool kRegistered = engine::ContentRegistry::Add<&TrainSettings::Load>(TrainSettings::kFile);

}  // namespace

TrainSettings TrainSettings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

TrainSettings TrainSettings::Parse(std::string_view text, const std::string& fileName,
                                   std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

TrainSettings TrainSettings::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  TrainSettings s;
  if (reader.usable()) {
    reader.Read("/maxSpeed", s.maxSpeed, 0.1, kMaxSpeedLimit);
    reader.Read("/minSpeed", s.minSpeed, 0.0, kMaxSpeedLimit);
    reader.Read("/accelerationSpeed", s.accelerationSpeed, 0.1, kMaxRate);
    reader.Read("/breakSpeed", s.breakSpeed, -kMaxRate, -0.1);
    reader.Read("/wagonsShakerSpeed", s.wagonsShakerSpeed, 0.0, kMaxShaker);
    reader.Read("/maxSpeedPercentToInteract", s.maxSpeedPercentToInteract, 0.01, 1.0);
    reader.Read("/carSpacing", s.carSpacing, 0.0, kMaxSpacing);
    reader.Read("/engineSize", s.engineSize, kMinCar, kMaxCar);
    reader.Read("/ladleSize", s.ladleSize, kMinCar, kMaxCar);
    reader.Read("/wagonSize", s.wagonSize, kMinCar, kMaxCar);
    reader.Read("/maxWagons", s.maxWagons, 1, kMaxWagonsLimit);
    for (int i = 0; i < 3; ++i) reader.Read(fmt::format("/collectSize/{}", i), s.collectSize[i], 0.05, kMaxBox);
    reader.Read("/collectAhead", s.collectAhead, -kMaxCar, kMaxCar);
    if (s.minSpeed >= s.maxSpeed) {
      reader.Refuse("/minSpeed", fmt::format("must be below /maxSpeed ({}), or the train could never slow down", s.maxSpeed),
                    "using 0");
      s.minSpeed = 0.f;
    }
  }
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace game
