#pragma once
// Makes the wagons the player buys and keeps the idle ones in a pool that grows on demand: GetWagon
// hands out the front of the pool (making a wagon when it is empty) at the asked level, and a wagon
// that leaves the train comes back to the end of the pool. It also saves the train's wagons as the
// list of their levels and rebuilds them from it. The composition root gives it the configuration,
// the train and the wagon template.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/common/IDataPersistence.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class Scene;
}

namespace game {

class Train;
class Wagon;
class WagonsConfig;

class WagonsFactory : public engine::Component, public IDataPersistence {
 public:
  // Builds one wagon object (a Wagon with its tool, looks and shaker) at a world position; the
  // factory parents nothing and sets everything else itself.
  using WagonTemplate = std::function<Wagon*(engine::Scene& scene, glm::vec3 position)>;

  WagonsConfig* config = nullptr;  // handed to every wagon it makes
  Train* _train = nullptr;         // the train new wagons join
  WagonTemplate wagonTemplate;

  // A ready wagon of `level`: active, shown, growing in, its tool full.
  Wagon* GetWagon(std::int32_t level);
  // GetWagon(level) joined to the train at once (the wagon purchase).
  void JoinWagon(std::int32_t level);
  // GetWagon(level), then one frame later joined to the train. No game path starts it.
  engine::Routine JoiningWagon(std::int32_t level);
  // A wagon that left the train: deactivated, put at the end of the pool and reset.
  void ReturnToPool(Wagon* wagon);
  // A new hidden wagon of level 1 at the factory's position.
  Wagon* SpawnWagon();
  void ExpandPool();

  const std::vector<Wagon*>& pool() const { return _wagons; }

  void LoadData(GameData& data) override;
  void SaveData(GameData& data) override;

 private:
  std::vector<Wagon*> _wagons;  // idle wagons; the front is handed out first
};

}  // namespace game
