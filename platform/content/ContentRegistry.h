#pragma once
// The list of every content loader, which --check-content runs and the start-up check of
// required content walks. A loader adds itself from its own source file, beside the Load function
// the game calls, so whichever binary loads the content also links (and so registers) its check:
//   const bool kRegistered = engine::ContentRegistry::Add<&PlayfieldSettings::Load>("config/playfield.json");

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentFault.h"

namespace engine {

class ContentRegistry {
 public:
  // Loads the file at `file` as the game would and returns its faults (each already logged).
  using Check = std::vector<ContentFault> (*)(const std::filesystem::path& file);

  struct Loader {
    std::string file;       // relative to the assets folder, "config/playfield.json"
    Check check = nullptr;
    bool required = false;  // the file holds entries nothing can stand in for; checked before the game starts
  };

  // Adds a loader; returns true so that a namespace-scope constant can run it at start-up.
  static bool Add(Loader loader);
  // Adds a loader whose `Load(file, faults)` reads the whole file; its check loads the file the way
  // the game does and keeps the faults.
  template <auto Load>
  static bool Add(std::string file, bool required = false) {
    return Add({std::move(file), &CheckBy<Load>, required});
  }
  // Every loader added so far, sorted by file so that the order of start-up does not show.
  static std::vector<Loader> Loaders();

  // Runs `loaders` (all of them, or only the required ones) against the assets folder `root`.
  static std::vector<ContentFault> CheckAll(const std::vector<Loader>& loaders, const std::filesystem::path& root,
                                            bool requiredOnly = false);

 private:
  template <auto Load>
  static std::vector<ContentFault> CheckBy(const std::filesystem::path& file) {
    std::vector<ContentFault> faults;
    Load(file, &faults);
    return faults;
  }
};

}  // namespace engine
