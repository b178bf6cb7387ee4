#pragma once
// What stands beside the first level's track and how it is tuned: every station's kind and its
// fraction of the track's spline (each rides the spline there, so it moves out as the track
// grows), the purchase stations' prices, price factors and goods, the building a plot delivers,
// the selling station's grinder and the wagon station's timer and wagon tools. Read from
// assets/config/stations.json through the content reader; the defaults are the shipped values.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/ResourceType.h"
#include "game/train/WagonModels.h"
#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
}

namespace game {

struct StationsSettings {
  static constexpr int kVersion = 1;                            // the "version" the loader accepts
  static constexpr const char* kFile = "config/stations.json";  // relative to the assets folder

  enum class Kind { Selling, Upgrade, Wagon, Speed, MaxWagons, WagonsLevel, Building };
  static constexpr int kKindCount = 7;
  static const char* KindName(Kind kind);  // the name the file uses

  struct Station {
    Kind kind = Kind::Selling;
    float fraction = 0.f;  // of the track's spline, 0 to 1, from where the train starts
    // Purchase stations (speed, maxWagons, wagonsLevel, building).
    int cost = 100;
    float costIncreaseModifier = 1.5f;
    int paymentPart = 1;  // per physics step until the first purchase
    ResourceType type = ResourceType::Gold;
    bool anyResource = false;
    float valueToAdd = 1.4f;      // speed: top speed per purchase
    float stepToMultiply = 10.f;  // speed: the level from which the increment shrinks
    float multiplier = 0.5f;      // speed: the shrink per purchase
    int wagonsToAdd = 1;          // maxWagons: wagons per purchase
    Kind delivers = Kind::Wagon;  // building: what goes up once it is paid for
  };

  // Every track building.
  float triggerLenght = 5.f;    // world units of track a station watches
  float delayToInteract = 0.5f;  // seconds the train stands before it is served
  float sideOffset = 1.9f;      // the buildings stand this far inside the track's middle line
  // The selling station's grinder.
  float flyTime = 0.8f;
  float collectTime = 0.5f;
  int partsPerTake = 3;
  float destroyTime = 0.8f;
  float destroyWait = 0.2f;
  // The wagon station.
  float spawnTime = 8.f;
  float snapTime = 0.4f;
  std::vector<WagonModels::Tool> wagonTools{WagonModels::Tool::Pickaxe, WagonModels::Tool::Saw,
                                            WagonModels::Tool::Hammer, WagonModels::Tool::Universal};
  std::vector<Station> stations = DefaultStations();

  static std::vector<Station> DefaultStations();

  static StationsSettings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  static StationsSettings Parse(std::string_view text, const std::string& fileName,
                                std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static StationsSettings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
