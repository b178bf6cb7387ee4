// libFuzzer target for the content reader: the bytes go through a reader of every entry kind and
// through the two shipped loaders, which must never crash, and must hand back only values inside
// their bounds and fault lines that are one line each. Seeds: fuzz/corpus/content/.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/playfield/PlayfieldSettings.h"
#include "game/services/AdsConfig.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Log.h"

namespace {

// Aborting ends the process, so libFuzzer records the input as a crash; unlike assert, the check
// also stays in builds with NDEBUG.
void Require(bool condition) {
  if (!condition) std::abort();
}

// The file name must stand at position 0 of each line.
void CheckLines(const std::vector<engine::ContentFault>& faults, std::string_view file) {
  for (const engine::ContentFault& fault : faults) {
    Require(fault.line.rfind(file, 0) == 0);
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // fail, while only control bytes and DEL should.
    for (char c : fault.line) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
}

// Accepts every word, so this predicate never refuses one.
bool AnyWord(std::string_view) { return true; }

// Every target starts inside its range, so the checks at the end hold whether a read finds its
// entry or not.
void ReadEveryKind(std::string_view text) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, "fuzz.json", {.version = 1, .required = {"/need"}});
  int whole = 0;
  float number = 0.f;
  bool flag = false;
  std::string word;
  glm::ivec2 pair{};
  glm::vec2 point{};
  reader.Read("/need", whole, -5, 5);
  reader.Read("/whole", whole, -5, 5);
  reader.Read("/number", number, -1e30, 1e30);
  reader.Read("/flag", flag);
  reader.Read("/word", word, {"anything", &AnyWord});
  reader.Read("/pair", pair, 0, 9);
  reader.Read("/point", point, 0.0, 1.0);
  reader.Read("/table/0/cost", whole, -5, 5);
  // In JSON Pointer syntax ~1 stands for a slash and ~0 for a tilde, so this path names the member
  // "~" of "a/b".
  reader.Read("/a~1b/~0", whole, -5, 5);
  if (const nlohmann::json* table = reader.Find("/table")) (void)table;
  Require(whole >= -5 && whole <= 5);
  // The limit 1e30 rounds to the same float as 1e30f, so a number exactly at the limit passes.
  Require(std::isfinite(number) && std::fabs(number) <= 1e30f);
  Require(pair.x >= 0 && pair.x <= 9 && pair.y >= 0 && pair.y <= 9);
  Require(point.x >= 0.f && point.x <= 1.f && point.y >= 0.f && point.y <= 1.f);
  CheckLines(reader.Finish(), "fuzz.json");
}

void LoadPlayfield(std::string_view text) {
  std::vector<engine::ContentFault> faults;
  const game::PlayfieldSettings s = game::PlayfieldSettings::Parse(text, "playfield.json", &faults);
  CheckLines(faults, "playfield.json");
  Require(s.gridWidth >= 3 && s.gridWidth <= 200 && s.gridHeight >= 3 && s.gridHeight <= 200);
  // Comparisons with NaN are false, so range checks written this way refuse NaN too.
  Require(s.tileSize >= 0.25f && s.tileSize <= 4.f);
  for (int i = 0; i < 2; ++i) {
    // The upper limit follows the grid just checked: a width of 3 still leaves room for a start of
    // 1, and 200 allows up to 100.
    Require(s.startWidth[i] >= 1 && s.startWidth[i] <= s.gridWidth / 2);
    Require(s.startHeight[i] >= 1 && s.startHeight[i] <= s.gridHeight / 2);
    Require(s.offsetToResources[i] >= 0.f && s.offsetToResources[i] <= s.tileSize);
  }
  Require(s.edgeRound >= 0 && s.edgeRound <= 100);
  // Two kerbs may fill the whole road but not exceed it: a road of 2 allows kerbs up to 1.
  Require(2.f * s.kerbWidth <= s.roadWidth && s.roadSpacing >= 0.05f);
  for (float seconds : {s.sizeChangeTime, s.waitToStretch, s.floorChangeTime})
    Require(seconds >= 0.f && seconds <= 10.f);
}

void LoadAds(std::string_view text) {
  std::vector<engine::ContentFault> faults;
  const game::AdsConfig config = game::AdsConfig::Parse(text, "ads.json", &faults);
  CheckLines(faults, "ads.json");
  if (config.loaded) {
    Require(game::AdsConfig::IsWellFormedSdkKey(config.sdkKey));
    Require(game::AdsConfig::IsWellFormedAdUnitId(config.adUnitId));
  } else {
    // A config that did not load must not keep one valid half.
    Require(config.sdkKey.empty() && config.adUnitId.empty());
  }
  // The values are secrets: no line may carry the key the file holds.
  if (config.loaded)
    for (const engine::ContentFault& fault : faults) Require(fault.line.find(config.sdkKey) == std::string::npos);
}

}  // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // thousands of lines a second otherwise
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A view of libFuzzer's own buffer, which has no terminating zero and is valid only during this
  // call.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadEveryKind(text);
  LoadPlayfield(text);
  LoadAds(text);
  return 0;
}
