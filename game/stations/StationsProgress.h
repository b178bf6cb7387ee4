#pragma once
// Keeps what the player has paid at the purchase stations beside the track across a restart: for
// each one, in the stations file's order, its kind, how many purchases it has had and the price
// still to pay. On load each station replays its purchases (a bought plot puts its building up
// again, a kiosk's price and level come back); a saved entry of another kind than the station at
// its place is left out, with a line, and that station starts afresh. The station builder makes it.

#include <cstdint>
#include <string>
#include <vector>

#include "game/common/IDataPersistence.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace game {

class SellingStation;

class StationsProgress : public engine::Component, public IDataPersistence {
 public:
  // The next purchase station of the track, of the kind its file entry names ("speed", "building").
  void Add(SellingStation& station, std::string kind, bool isPlot);

  void LoadData(GameData& data) override;
  void SaveData(GameData& data) override;

 private:
  struct Entry {
    engine::ObjectId id{};
    std::string kind;
    bool isPlot = false;  // a plot is gone once bought: gone means bought
  };
  SellingStation* Find(const Entry& entry) const;

  std::vector<Entry> _entries;
};

}  // namespace game
