#pragma once
// The level flow's and the tuning panel's values read from assets/config/flow.json: how long the
// player may collect after the field is cleared, the cover's and the win panel's fade times, where
// the countdown label slides to, and the range of every tuning slider. Defaults are the shipped
// values; a rejected entry is one log line naming the file and the entry, and its default stands in.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
}

namespace game {

struct FlowSettings {
  static constexpr int kVersion = 1;  // the "version" the loader accepts
  static constexpr const char* kFile = "config/flow.json";

  // The level end.
  float timeToCollect = 40.f;        // seconds to collect the last parts after the field is cleared
  float fadeDuration = 0.7f;         // the cover's fade, each way: short enough not to keep a player waiting
  float fadeDelay = 0.4f;            // the cover stays opaque this long before it looks at the spawner
  float winPanelEnableDuration = 0.6f;  // the win panel's button pops in over this long
  float countdownTargetY = -340.f;   // reference pixels from the top edge: the countdown settles under the HUD
  float countdownStartY = 200.f;     // ... and above it, where it waits before sliding in

  // Tuning slider ranges, [min, max].
  glm::vec2 maxSpeedRange{1.f, 30.f};
  glm::vec2 accelerationRange{1.f, 200.f};
  glm::vec2 breakSpeedRange{1.f, 200.f};
  glm::vec2 startHealthRange{0.f, 50.f};  // in steps of GameSettings::step
  glm::vec2 wagonsHpRange{1.f, 100.f};
  glm::vec2 wagonsStrengthRange{1.f, 50.f};
  glm::vec2 modifierRange{0.1f, 5.f};

  static FlowSettings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  // Reads `text` as the contents of `fileName`, which the log lines name.
  static FlowSettings Parse(std::string_view text, const std::string& fileName,
                            std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static FlowSettings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
