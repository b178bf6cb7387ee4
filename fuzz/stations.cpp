// libFuzzer target for the stations' loader: the bytes go through StationsSettings::Parse, which
// must never crash and must hand back stations the builder can put up (a known kind, a fraction
// from 0 to 1, prices of at least 1 inside the cap, a plot that delivers anything but a plot, at
// least one wagon tool, positive times) with fault lines that are one line each. Seeds:
// fuzz/corpus/stations/.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/stations/SellingStation.h"
#include "game/stations/StationsSettings.h"
#include "platform/core/Log.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Positive(float value) { return std::isfinite(value) && value > 0.f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ContentFault> faults;
  const game::StationsSettings s = game::StationsSettings::Parse(text, "stations.json", &faults);
  using Kind = game::StationsSettings::Kind;
  Require(!s.stations.empty() && s.stations.size() <= 16);
  for (const auto& station : s.stations) {
    Require(static_cast<int>(station.kind) >= 0 && static_cast<int>(station.kind) < game::StationsSettings::kKindCount);
    Require(station.fraction >= 0.f && station.fraction <= 1.f);
    Require(station.cost >= 1 && station.cost <= game::SellingStation::kMaxCost);
    Require(station.paymentPart >= 1);
    Require(std::isfinite(station.costIncreaseModifier) && station.costIncreaseModifier >= 1.f);
    Require(station.delivers != Kind::Building);
    Require(static_cast<int>(station.type) >= 0 && static_cast<int>(station.type) < 5);
  }
  Require(!s.wagonTools.empty());
  Require(Positive(s.triggerLenght) && Positive(s.flyTime) && Positive(s.destroyTime) && Positive(s.spawnTime) &&
          Positive(s.snapTime));
  Require(s.partsPerTake >= 1);
  for (const engine::ContentFault& fault : faults) {
    Require(fault.line.rfind("stations.json", 0) == 0);
    for (char c : fault.line) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  return 0;
}
