/*
 * Matches saved purchases to the track's stations by position, so the order of the Add calls is
 * the order of the save. Add has to run before LoadData, which visits only registered entries.
 * Saving and loading both look the stations up again through Find.
 */
#include "game/stations/StationsProgress.h"

#include "game/persistence/GameData.h"
#include "game/stations/SellingStation.h"
#include "platform/app/Printable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

void StationsProgress::Add(SellingStation& station, std::string kind, bool isPlot) {
  _entries.push_back(Entry{station.gameObject().id(), std::move(kind), isPlot});
}

// Holds an id instead of a pointer because a plot's object may be gone by the time of a save; null
// then means there is no station to ask.
SellingStation* StationsProgress::Find(const Entry& entry) const {
  engine::GameObject* object = scene().Find(entry.id);
  return object ? object->GetComponent<SellingStation>() : nullptr;
}

void StationsProgress::LoadData(GameData& data) {
  // Stops at the shorter list, so stations beyond the end of the save keep their starting state.
  for (std::size_t i = 0; i < _entries.size() && i < data.stations.size(); ++i) {
    const Entry& entry = _entries[i];
    const StationData& saved = data.stations[i];
    if (saved.kind != entry.kind) {
      engine::Log::Errorf("stations: the save's station {} is a '{}', the track's is a '{}'; it starts afresh", i,
                          engine::Printable::Of(saved.kind), entry.kind);
      continue;
    }
    if (SellingStation* station = Find(entry)) station->Restore(saved.purchases, saved.costLeft);
  }
}

void StationsProgress::SaveData(GameData& data) {
  std::vector<StationData> stations;
  stations.reserve(_entries.size());
  // Every entry writes a record, even when its station is gone; skipping one would shift all later
  // records to the wrong station on load.
  for (const Entry& entry : _entries) {
    StationData out;
    out.kind = entry.kind;
    if (const SellingStation* station = Find(entry)) {
      out.purchases = station->purchases();
      out.costLeft = station->costLeft();
    } else if (entry.isPlot) {
      out.purchases = 1;  // its building stands in its place
    }
    stations.push_back(std::move(out));
  }
  data.stations = std::move(stations);
}

}  // namespace game
