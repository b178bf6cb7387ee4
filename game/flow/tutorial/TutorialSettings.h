#pragma once
// The tutorial's tuning: how long the driving step's hold lasts, how many parts the collecting
// step wants, the selling step's stop delay, the fades, and where the hand stands for each step.
// Defaults are the shipped values; assets/config/tutorial.json may override any of them within
// bounds. The game scene's tutorial builder reads them; --check-content checks the file.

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

struct TutorialSettings {
  static constexpr int kVersion = 1;                            // the "version" the loader accepts
  static constexpr const char* kFile = "config/tutorial.json";  // relative to the assets folder

  float holdTime = 2.f;            // seconds of holding the driving step needs, over any number of holds
  int neededResources = 1;         // parts in the hold that complete the collecting step
  float delayToStop = 0.4f;        // seconds in the selling station's zone before the train is stopped
  float panelFadeTime = 0.2f;      // seconds of a panel's fade in or out
  float armFadeTime = 0.3f;        // seconds of the hand's fade in or out
  glm::vec2 holdArm{0.5f, 0.3f};   // the driving step's fingertip, as shares of the window from the bottom left
  glm::vec2 sellOffset{0.f, 0.f};   // window pixels from the station's screen point to the fingertip, y up
  glm::vec2 buyOffset{30.f, -30.f};    // from the wagon button's centre
  glm::vec2 mergeOffset{30.f, -30.f};  // from the merge button's centre

  static TutorialSettings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  static TutorialSettings Parse(std::string_view text, const std::string& fileName,
                                std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static TutorialSettings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
