#include "game/flow/LevelStats.h"

#include "game/collection/Inventory.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/resources/ResourceVein.h"
#include "platform/app/Preferences.h"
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
  if (_counting && !_stopped && money > _lastMoney) _coins += money - _lastMoney;
  _lastMoney = money;
}

std::int64_t LevelStats::PartsMined() {
  std::int64_t parts = 0;
  for (const ResourceVein* vein : scene().FindAll<ResourceVein>(true)) parts += vein->partsDropped;
  return parts;
}

void LevelStats::LoadData(GameData& /*data*/) {
  const DataPersistenceManager* manager = DataPersistenceManager::instance;
  auto* preferences = scene().Get<engine::Preferences>();
  if (!manager || !preferences) return;
  if (preferences->GetInt(kLevelKey, -1) == manager->Level) {
    _time = preferences->GetFloat(kTimeKey, 0.f);
    _coins = preferences->GetFloat(kCoinsKey, 0.f);
  } else {
    _time = 0.0;
    _coins = 0.0;
  }
  if (_time < 0.0) _time = 0.0;
  if (_coins < 0.0) _coins = 0.0;
}

void LevelStats::SaveData(GameData& /*data*/) {
  const DataPersistenceManager* manager = DataPersistenceManager::instance;
  auto* preferences = scene().Get<engine::Preferences>();
  if (!manager || !preferences) return;  // the manager writes the preferences right after
  preferences->SetInt(kLevelKey, manager->Level);
  preferences->SetFloat(kTimeKey, static_cast<float>(_time));
  preferences->SetFloat(kCoinsKey, static_cast<float>(_coins));
}

}  // namespace game
