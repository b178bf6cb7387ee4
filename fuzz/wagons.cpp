// libFuzzer target for the wagon configuration's loader: the bytes go through WagonsConfig::Parse,
// which must never crash and must hand back a configuration every wagon level can use (tables
// covering maxLevel, durabilities of at least 1, finite values, a current level inside the tables)
// with fault lines that are one line each. Seeds: fuzz/corpus/wagons/.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/train/WagonsConfig.h"
#include "platform/core/Log.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ContentFault> faults;
  const game::WagonsConfig config = game::WagonsConfig::Parse(text, "wagons.json", &faults);
  Require(config.maxLevel >= 1 && config.maxLevel <= game::WagonsConfig::kMaxLevelLimit);
  Require(config.currentLevel >= 1 && config.currentLevel <= config.maxLevel);
  Require(static_cast<int>(config.levelValues.durability.values.size()) >= config.maxLevel);
  Require(static_cast<int>(config.levelValues.damage.values.size()) >= config.maxLevel);
  for (int level = 1; level <= config.maxLevel; ++level) {
    Require(config.DurabilityAt(level) >= 1);
    Require(std::isfinite(config.DamageAt(level)) && config.DamageAt(level) >= 0.f);
  }
  Require(config.levelColors.ModelsChangeStart >= 1);
  Require(config.levelColors.materials.size() == config.levelColors.colors.size());
  for (const engine::ContentFault& fault : faults) {
    Require(fault.line.rfind("wagons.json", 0) == 0);
    for (char c : fault.line) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  return 0;
}
