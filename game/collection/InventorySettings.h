#pragma once
// The money at the start of a game and the two switches of the inventories: the start amount of
// every resource but SpecialGold, infinite money (a tuning aid: everything affordable, nothing
// deducted) and the gold inventory's start value. Read from assets/config/inventory.json; the game
// scene hands them to the Inventory and the GoldInventory; --check-content checks the file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
}

namespace game {

struct InventorySettings {
  static constexpr int kVersion = 1;                             // the "version" the loader accepts
  static constexpr const char* kFile = "config/inventory.json";  // relative to the assets folder

  int startMoney = 0;          // a new game starts from the save's 0 money anyway; see docs/collection.md
  bool infiniteMoney = false;
  float goldStartValue = 0.f;

  static InventorySettings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  static InventorySettings Parse(std::string_view text, const std::string& fileName,
                                 std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static InventorySettings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
