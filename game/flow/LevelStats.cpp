/*
 * Adds up play time and earned money for one level. Update waits until the level has started,
 * takes the current money as the baseline and from the next frame on adds each frame's time, while
 * money events add the rises. Stop freezes both totals.
 */
#include "game/flow/LevelStats.h"

#include <algorithm>

#include "game/collection/Inventory.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/GameData.h"
#include "game/resources/ResourceVein.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace game {

void LevelStats::OnEnable() {
  if (inventory && !_money) _money = inventory->onResourcesChange.Subscribe([this] { OnMoneyChange(); });
}

void LevelStats::OnDisable() {
  if (inventory && _money) inventory->onResourcesChange.Unsubscribe(_money);
  _money = {};
}

void LevelStats::Update() {
  if (_stopped) return;
  if (!_counting) {
    // Without a persistence manager there is no start to wait for, and counting begins at the
    // first update.
    const DataPersistenceManager* manager = DataPersistenceManager::instance;
    if (manager && !manager->levelStarted()) return;
    _counting = true;  // the saved money is in: only rises from here on are earned
    if (inventory) _lastMoney = inventory->money();
    return;
  }
  _time += scene().time().deltaTime();
}

void LevelStats::OnMoneyChange() {
  if (!inventory) return;
  const float money = inventory->money();
  // Falls only move the baseline: money going 50, 80, 30, 45 earns 30 + 15 = 45.
  if (_counting && !_stopped && money > _lastMoney) _coins += money - _lastMoney;
  _lastMoney = money;
}

std::int64_t LevelStats::PartsMined() {
  std::int64_t parts = 0;
  for (const ResourceVein* vein : scene().FindAll<ResourceVein>(true)) parts += vein->partsDropped;
  return parts;
}

void LevelStats::LoadData(GameData& data) {
  // A fresh level's record holds zeros; a continued one what was counted so far.
  _time = std::max(0.0, static_cast<double>(data.levelPlayTime));
  // A negative stored value is read as zero.
  _coins = std::max(0.0, static_cast<double>(data.levelCoinsEarned));
}

void LevelStats::SaveData(GameData& data) {
  data.levelPlayTime = static_cast<float>(_time);
  data.levelCoinsEarned = static_cast<float>(_coins);
}

}  // namespace game
