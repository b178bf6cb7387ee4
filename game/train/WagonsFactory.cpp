#include "game/train/WagonsFactory.h"

#include <algorithm>

#include "game/persistence/GameData.h"
#include "game/train/Train.h"
#include "game/train/Wagon.h"
#include "game/train/WagonsConfig.h"
#include "game/train/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/spline/SplinePositioner.h"

namespace game {

namespace {
constexpr float kAppearDelay = 0.1f;  // seconds before a handed-out wagon grows in
}

Wagon* WagonsFactory::SpawnWagon() {
  if (!wagonTemplate) {
    engine::Log::Error("WagonsFactory: no wagon template is set; no wagon is made");
    return nullptr;
  }
  Wagon* wagon = wagonTemplate(scene(), transform().position());
  if (!wagon) return nullptr;
  wagon->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  wagon->HideAllVisual();
  if (wagon->positioner) wagon->positioner->SetEnabled(true);
  wagon->SetFactory(this);
  wagon->SetLevel(config, 1);
  return wagon;
}

void WagonsFactory::ExpandPool() {
  if (Wagon* wagon = SpawnWagon()) _wagons.push_back(wagon);
}

Wagon* WagonsFactory::GetWagon(std::int32_t level) {
  if (_wagons.empty()) ExpandPool();
  if (_wagons.empty()) return nullptr;  // no template: told once per call by SpawnWagon
  Wagon* wagon = _wagons.front();
  _wagons.erase(_wagons.begin());
  wagon->gameObject().SetActive(true);
  wagon->SetLevel(level);
  // A wagon handed out again carries a fresh tool: a tool that wore out on its last trip would
  // otherwise take it straight back out of the train.
  if (wagon->weapon) wagon->weapon->Refill();
  wagon->AnimateAppear(kAppearDelay);
  wagon->EnableAllVisual();
  return wagon;
}

void WagonsFactory::JoinWagon(std::int32_t level) {
  Wagon* wagon = GetWagon(level);
  if (wagon && _train) _train->AddWagon(wagon);
}

engine::Routine WagonsFactory::JoiningWagon(std::int32_t level) {
  Wagon* wagon = GetWagon(level);
  auto next = engine::NextFrame{};
  co_await next;
  if (wagon && _train) _train->AddWagon(wagon);
}

void WagonsFactory::ReturnToPool(Wagon* wagon) {
  if (!wagon) return;
  wagon->gameObject().SetActive(false);
  wagon->transform().SetParent(&transform());
  _wagons.push_back(wagon);
  wagon->Reset();
}

void WagonsFactory::LoadData(GameData& data) {
  const std::int32_t maxLevel = config ? std::max(1, config->maxLevel) : 1;
  for (std::int32_t level : data.wagonsLevels) {
    // A save from a build with more levels (or a hand-edited one) must not index past the tables.
    const std::int32_t use = std::clamp(level, 1, maxLevel);
    if (use != level)
      engine::Log::Errorf("WagonsFactory: a saved wagon of level {} is outside 1 to {}; it comes back at level {}",
                          level, maxLevel, use);
    Wagon* wagon = GetWagon(use);
    if (!wagon) return;
    wagon->ReadyForCamera = true;
    if (_train) _train->AddWagon(wagon);
  }
}

void WagonsFactory::SaveData(GameData& data) {
  if (!_train) return;  // nothing to say about wagons: the record keeps what it had
  data.wagonsLevels.clear();
  for (const Wagon* wagon : _train->wagons) data.wagonsLevels.push_back(wagon->currentLevel());
}

}  // namespace game
