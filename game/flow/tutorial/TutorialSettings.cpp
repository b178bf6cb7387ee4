#include "game/flow/tutorial/TutorialSettings.h"

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

constexpr double kMinHold = 0.05;      // seconds: shorter is over before the hand is seen
constexpr double kMaxHold = 60.0;      // a minute of holding is a chore, not a lesson
constexpr int kMaxResources = 10000;   // more parts than any hold carries
constexpr double kMaxDelay = 10.0;     // seconds: the train would have left the station long before
constexpr double kMaxFade = 5.0;       // seconds: a fade longer than the step it belongs to
constexpr double kMaxOffset = 2000.0;  // window pixels: past the edge of any phone screen

const bool kRegistered = engine::ContentRegistry::Add<&TutorialSettings::Load>(TutorialSettings::kFile);

}  // namespace

TutorialSettings TutorialSettings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

TutorialSettings TutorialSettings::Parse(std::string_view text, const std::string& fileName,
                                         std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

TutorialSettings TutorialSettings::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  TutorialSettings s;
  if (reader.usable()) {
    reader.Read("/holdTime", s.holdTime, kMinHold, kMaxHold);
    reader.Read("/neededResources", s.neededResources, 1, kMaxResources);
    reader.Read("/delayToStop", s.delayToStop, 0.0, kMaxDelay);
    reader.Read("/panelFadeTime", s.panelFadeTime, 0.0, kMaxFade);
    reader.Read("/armFadeTime", s.armFadeTime, 0.0, kMaxFade);
    reader.Read("/holdArm", s.holdArm, 0.0, 1.0);
    reader.Read("/sellOffset", s.sellOffset, -kMaxOffset, kMaxOffset);
    reader.Read("/buyOffset", s.buyOffset, -kMaxOffset, kMaxOffset);
    reader.Read("/mergeOffset", s.mergeOffset, -kMaxOffset, kMaxOffset);
  }
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace game
