#pragma once
// What the persistence manager needs of the resource spawner when a scene starts: filling the
// field, as a routine that runs on the spawner (so it ends with the spawner and never outlives
// it); the start-up waits for its end. ResourcesSpawner is the one implementation; the manager
// knows it through this and never its class.

#include "platform/core/Routine.h"

namespace game {

class IFieldSpawner {
 public:
  virtual ~IFieldSpawner() = default;
  virtual engine::RoutineHandle StartSpawn() = 0;
};

}  // namespace game
