/*
 * Reads the inventories' start settings from a config file or from text in memory. Load and Parse
 * differ only in how they open the reader; both pass it to Read, which begins with the struct's
 * defaults and collects the faults found.
 */
#include "game/collection/InventorySettings.h"

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

constexpr int kMaxStart = 1000000000;    // a billion: beyond it float money stops counting single coins
constexpr double kMaxGoldStart = 1.0e9;  // the same for the gold inventory

const bool kRegistered = engine::ContentRegistry::Add<&InventorySettings::Load>(InventorySettings::kFile);

}  // namespace

InventorySettings InventorySettings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

InventorySettings InventorySettings::Parse(std::string_view text, const std::string& fileName,
                                           std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

InventorySettings InventorySettings::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  InventorySettings s;
  // With an unusable reader the defaults are returned, and Finish is still called for its faults.
  if (reader.usable()) {
    reader.Read("/startMoney", s.startMoney, 0, kMaxStart);
    reader.Read("/infiniteMoney", s.infiniteMoney);
    reader.Read("/goldStartValue", s.goldStartValue, 0.0, kMaxGoldStart);
  }
  std::vector<engine::ContentFault> found = reader.Finish();
  // Replaces whatever the caller's list held, so one list passed to two loads keeps only the
  // second's faults.
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace game
