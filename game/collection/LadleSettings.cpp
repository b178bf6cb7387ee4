#include "game/collection/LadleSettings.h"

#include "game/collection/Ladle.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

constexpr int kMaxCapacity = 100000;  // parts: a hold past this is more parts than a level throws
constexpr int kMaxSlots = 16;         // across or along: more than fits any car of the train
constexpr double kMinOffset = 0.01;   // slots closer than this overlap into one point
constexpr double kMaxOffset = 2.0;    // wider than the whole car
constexpr double kMaxHeight = 5.0;    // above the car by more than the camera's view of it
constexpr double kMinScale = 0.01;    // a part shrunk past this vanishes
constexpr double kMaxScale = 4.0;     // grown past this a part hides the car
constexpr double kMinTakeTime = 0.01; // a shorter flight is a jump in one frame
constexpr double kMaxTakeTime = 10.0; // a longer one keeps the hold from ever being sold
constexpr double kMaxJump = 20.0;     // an arc higher than the camera's height leaves the screen

const bool kRegistered = engine::ContentRegistry::Add<&LadleSettings::Load>(LadleSettings::kFile);

}  // namespace

void LadleSettings::ApplyTo(Ladle& ladle) const {
  ladle.maxCount = maxCount;
  ladle._width = width;
  ladle._lenght = length;
  ladle._offset = offset;
  ladle._resourcesScaleMultiplier = scaleMultiplier;
  ladle._takeTime = takeTime;
  ladle._yJump = yJump;
}

LadleSettings LadleSettings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

LadleSettings LadleSettings::Parse(std::string_view text, const std::string& fileName,
                                   std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

LadleSettings LadleSettings::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  LadleSettings s;
  if (reader.usable()) {
    reader.Read("/maxCount", s.maxCount, 1, kMaxCapacity);
    reader.Read("/width", s.width, 1, kMaxSlots);
    reader.Read("/length", s.length, 1, kMaxSlots);
    reader.Read("/offset", s.offset, kMinOffset, kMaxOffset);
    reader.Read("/partsHeight", s.partsHeight, -kMaxHeight, kMaxHeight);
    reader.Read("/scaleMultiplier", s.scaleMultiplier, kMinScale, kMaxScale);
    reader.Read("/takeTime", s.takeTime, kMinTakeTime, kMaxTakeTime);
    reader.Read("/yJump", s.yJump, 0.0, kMaxJump);
  }
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace game
