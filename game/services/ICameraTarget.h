#pragma once
// What the follow camera reads of the train it follows: the engine's transform, how many wagons
// the train has, and the centre of the wagons. The train is the one implementation; the camera
// knows it through this and never the train's class.

#include <cstddef>

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class ICameraTarget {
 public:
  virtual ~ICameraTarget() = default;
  virtual engine::Transform* GetMainWagon() const = 0;
  virtual std::size_t WagonCount() const = 0;
  virtual glm::vec3 GetCenterPoint() const = 0;
};

}  // namespace game
