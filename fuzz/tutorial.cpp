// libFuzzer target for the tutorial's content (config/tutorial.json and strings/tutorial.json):
// the bytes go through TutorialSettings::Parse and StringTable::Parse, which must never crash,
// must hand back every value inside its bounds and, for every key read, a text of 1 to 400 bytes
// in both languages, with fault lines that name the file and are one line each.
// Seeds: fuzz/corpus/tutorial/.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/tutorial/TutorialSettings.h"
#include "game/common/StringTable.h"
#include "platform/core/Log.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireLines(const std::vector<engine::ContentFault>& faults, std::string_view file) {
  for (const engine::ContentFault& fault : faults) {
    Require(fault.line.rfind(file, 0) == 0);
    for (char c : fault.line) Require(c != '\n' && c != '\r');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ContentFault> faults;

  const game::TutorialSettings s = game::TutorialSettings::Parse(text, "tutorial.json", &faults);
  RequireLines(faults, "tutorial.json");
  Require(s.holdTime >= 0.05f && s.holdTime <= 60.f);
  Require(s.neededResources >= 1 && s.neededResources <= 10000);
  Require(s.delayToStop >= 0.f && s.delayToStop <= 10.f);
  Require(s.panelFadeTime >= 0.f && s.panelFadeTime <= 5.f && s.armFadeTime >= 0.f && s.armFadeTime <= 5.f);
  for (int i = 0; i < 2; ++i) {
    Require(s.holdArm[i] >= 0.f && s.holdArm[i] <= 1.f);
    for (float offset : {s.sellOffset[i], s.buyOffset[i], s.mergeOffset[i]}) Require(offset >= -2000.f && offset <= 2000.f);
  }

  game::StringTable strings;
  strings.Parse(text, "strings.json", &faults);
  RequireLines(faults, "strings.json");
  for (const std::string& key : strings.Keys())
    for (game::Language language : {game::Language::English, game::Language::Chinese}) {
      const std::string* hint = strings.Find(key, language);
      Require(hint && !hint->empty() && hint->size() <= game::StringTable::kMaxTextBytes);
    }
  return 0;
}
