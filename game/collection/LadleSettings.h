#pragma once
// The hold's tuning: its start capacity, the slot grid on the car (slots across, along, their
// spacing and the height of the bottom layer above the car's origin), how much a part shrinks in
// the hold, and the flight into a slot. Defaults are the shipped values; assets/config/hold.json
// may override any of them within bounds. The game scene hands them to the Ladle; --check-content
// checks the file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
}

namespace game {

class Ladle;

struct LadleSettings {
  static constexpr int kVersion = 1;                        // the "version" the loader accepts
  static constexpr const char* kFile = "config/hold.json";  // relative to the assets folder

  int maxCount = 24;            // start capacity: two full layers of the car
  int width = 3;                // slots across the car (its narrow side)
  int length = 4;               // slots along the car
  float offset = 0.22f;         // slot spacing and layer height: a shrunk part's size, so they touch
  float partsHeight = 0.48f;    // the bottom layer's centre above the car's origin: a shrunk part resting on its floor
  float scaleMultiplier = 0.7f; // shrunk parts of 0.28 fill a slot of 0.22
  float takeTime = 0.1f;        // seconds of a part's flight into its slot
  float yJump = 2.f;            // height of that flight's arc

  // Copies the values into the hold's settings (the parts' parent height is the caller's).
  void ApplyTo(Ladle& ladle) const;

  static LadleSettings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  static LadleSettings Parse(std::string_view text, const std::string& fileName,
                             std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static LadleSettings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
