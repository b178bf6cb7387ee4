// libFuzzer target for the upgrade menu's loader: the bytes go through UpgradesConfig::Parse, which
// must never crash and must hand back tables every button can sell from (one price list per
// button, no empty price table, a value and a price for every level a locking button sells, costs
// and values in their bounds) with fault lines that are one line each. Seeds:
// fuzz/corpus/upgrades/.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/menu/UpgradesConfig.h"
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
  const game::UpgradesConfig config = game::UpgradesConfig::Parse(text, "upgrades.json", &faults);
  Require(config.wagonsBuyToIncreaseLevel >= 1);
  Require(std::isfinite(config.mergeCostMultiplier) && config.mergeCostMultiplier >= 0.f);
  for (int kind = 0; kind < game::UpgradesConfig::kButtonCount; ++kind) {
    const game::BuyButtonInfo& info = config.buttons[static_cast<std::size_t>(kind)].info;
    Require(!info.priceList.empty());
    const bool locks = kind == game::UpgradesConfig::kSpeed || kind == game::UpgradesConfig::kCapacity;
    const std::size_t sold = locks ? static_cast<std::size_t>(info.upgradeValues.maxLevel - 1) : 1;
    if (locks) {
      Require(info.upgradeValues.maxLevel >= 2 && info.upgradeValues.maxLevel <= game::UpgradesConfig::kMaxLevels);
      Require(info.upgradeValues.values.size() >= sold);
      for (float value : info.upgradeValues.values) Require(std::isfinite(value) && value >= 0.f);
    }
    for (const game::Price& price : info.priceList) {
      Require(price.resourceID >= 0 && price.resourceID <= 4);
      Require(price.values.size() >= sold);
      for (std::int32_t cost : price.values) Require(cost >= 0 && cost <= game::UpgradesConfig::kMaxCost);
    }
  }
  for (const engine::ContentFault& fault : faults) {
    Require(fault.line.rfind("upgrades.json", 0) == 0);
    for (char c : fault.line) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  return 0;
}
