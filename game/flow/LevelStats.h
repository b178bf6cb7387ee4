#pragma once
// What the player has done on the level being played: the seconds of play, the coins earned (every
// rise of the money, not what is left after buying) and the parts the veins have thrown. Time and
// coins are kept in the save record, so a level played over several sessions adds up and a fresh
// level's record starts them from zero. The win panel shows them; they stop counting when it does.

#include <cstdint>
#include <string>

#include "game/common/IDataPersistence.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class Inventory;

class LevelStats final : public engine::Component, public IDataPersistence {
 public:
  Inventory* inventory = nullptr;

  double playTime() const { return _time; }
  double coinsEarned() const { return _coins; }
  // The parts every vein of the field has thrown so far, mined ones and worn ones alike.
  std::int64_t PartsMined();
  // Stops the counting: the level is over.
  void Stop() { _stopped = true; }

  void LoadData(GameData& data) override;
  void SaveData(GameData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnMoneyChange();

  double _time = 0.0;
  double _coins = 0.0;
  float _lastMoney = 0.f;
  bool _counting = false;  // the level has started: `level_start` is out and the save is in
  bool _stopped = false;
  engine::Subscription _money;
};

}  // namespace game
