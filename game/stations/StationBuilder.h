#pragma once
// Puts the stations of StationsSettings beside a track: each one an object that rides the track's
// spline at its fraction (a spline positioner, placed at once and again by a StationUpdater once
// the track has been rebuilt from the save), its station component, its model standing inside the
// track, and its label (StationLabel: name, icon, hint, and for purchase stations the price). A plot's building is a scene template
// registered here, so the plot can put it up when it is paid for. The composition root calls it;
// tests build single stations with it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/stations/StationsSettings.h"
#include "game/stations/WagonStation.h"

namespace engine {
class GameObject;
class Scene;
class Spline;
}  // namespace engine

namespace game {

class TeckTrack;
class Train;
class TrackBuilding;
class VeinDestroyEffectsPool;
class WagonsConfig;

class StationBuilder {
 public:
  // What the stations are wired to; any pointer may be empty (the station then does without).
  struct Context {
    engine::Spline* spline = nullptr;  // the track's
    TeckTrack* track = nullptr;
    Train* train = nullptr;
    VeinDestroyEffectsPool* effects = nullptr;    // the selling station's bursts
    WagonsConfig* wagonsConfig = nullptr;         // the wagon station's level, the level upgrade
    std::vector<WagonStation::WagonTemplate> wagonTemplates;
    engine::GameObject* upgradeMenu = nullptr;    // the panel the upgrade station shows and hides
    // The level's price for a price in the settings (the campaign's multiplier); empty: as listed.
    // A purchase station's price and its first payment part both go through it, so paying takes as
    // many steps at every level.
    std::function<std::int32_t(std::int32_t)> price;
  };

  // The scene template name of a station of `kind` standing alone, as a plot delivers it.
  static std::string TemplateName(StationsSettings::Kind kind);

  // Every station of `settings`, and the templates their plots deliver.
  static std::vector<TrackBuilding*> BuildAll(engine::Scene& scene, const StationsSettings& settings, const Context& context);
  // One station at `station.fraction` of the context's spline.
  static TrackBuilding* Build(engine::Scene& scene, const StationsSettings& settings,
                              const StationsSettings::Station& station, const Context& context);
};

}  // namespace game
