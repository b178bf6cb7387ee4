#pragma once
// What a mining tool needs from anything it can strike: the resource it yields and a hit with a
// strength and the point the blow came from. `ResourceVein` is the one implementation.

#include <glm/vec3.hpp>

#include "game/common/ResourceType.h"

namespace game {

class IResourceVein {
 public:
  virtual ~IResourceVein() = default;
  virtual ResourceType GetType() const = 0;
  // `amount` is the tool's strength; `damageSourcePoint` the tool's world position.
  virtual void Damage(float amount, glm::vec3 damageSourcePoint) = 0;
};

}  // namespace game
