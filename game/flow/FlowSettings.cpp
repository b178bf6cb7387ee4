#include "game/flow/FlowSettings.h"

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

constexpr double kMaxCollectTime = 600.0;  // ten minutes: past that the level end never comes
constexpr double kMinFade = 0.05;          // three frames: shorter is a cut, which 0 would divide by
constexpr double kMaxFade = 5.0;           // longer looks like a hang
constexpr double kMinPopIn = 0.25;         // the alpha fade takes 0.2 s less than the pop-in
constexpr double kMaxOffset = 1920.0;      // the reference screen's height
constexpr double kMaxSliderValue = 10000.0;  // far past any tuning value the train or tools use

const bool kRegistered = engine::ContentRegistry::Add<&FlowSettings::Load>(FlowSettings::kFile);

// A range whose ends are in order; a reversed one is refused and the default stands.
void ReadRange(engine::ContentReader& reader, const char* pointer, glm::vec2& range, double min) {
  glm::vec2 read = range;
  if (!reader.Read(pointer, read, min, kMaxSliderValue)) return;
  if (read.x >= read.y) {
    reader.Refuse(pointer, "the first end must be below the second");
    return;
  }
  range = read;
}

}  // namespace

FlowSettings FlowSettings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

FlowSettings FlowSettings::Parse(std::string_view text, const std::string& fileName,
                                 std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

FlowSettings FlowSettings::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  FlowSettings s;
  reader.Read("/timeToCollect", s.timeToCollect, 0.0, kMaxCollectTime);
  reader.Read("/fadeDuration", s.fadeDuration, kMinFade, kMaxFade);
  reader.Read("/fadeDelay", s.fadeDelay, 0.0, kMaxFade);
  reader.Read("/winPanelEnableDuration", s.winPanelEnableDuration, kMinPopIn, kMaxFade);
  reader.Read("/countdownTargetY", s.countdownTargetY, -kMaxOffset, 0.0);
  reader.Read("/countdownStartY", s.countdownStartY, 0.0, kMaxOffset);
  ReadRange(reader, "/tuning/maxSpeed", s.maxSpeedRange, 0.0);
  ReadRange(reader, "/tuning/acceleration", s.accelerationRange, 0.0);
  ReadRange(reader, "/tuning/breakSpeed", s.breakSpeedRange, 0.0);
  ReadRange(reader, "/tuning/startHealth", s.startHealthRange, 0.0);
  ReadRange(reader, "/tuning/wagonsHp", s.wagonsHpRange, 0.0);
  ReadRange(reader, "/tuning/wagonsStrength", s.wagonsStrengthRange, 0.0);
  ReadRange(reader, "/tuning/modifier", s.modifierRange, 0.0);
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace game
