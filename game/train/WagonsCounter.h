#pragma once
// The HUD's wagon count: a label that reads "current/max" ("4/6"), rewritten whenever the train
// reports a new number of wagons or a new maximum, in whatever order the two arrive.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectId.h"

#include <glm/vec2.hpp>

namespace engine {
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Train;

class WagonsCounter : public engine::Component {
 public:
  Train* _train = nullptr;  // set before the component is created (it subscribes at creation)
  engine::Text* _wagonsText = nullptr;

  // The HUD's wagon pill, `size` reference pixels: a wagon icon and the count, listening to `train`.
  static WagonsCounter* Create(engine::Scene& scene, engine::Transform& parent, Train* train, glm::vec2 size);

  void UpdateCurrentCounter(int wagonsCount);
  void UpdateMaxCounter(int maxWagonsCount);

  std::int32_t currentWagons() const { return _currentWagons; }
  std::int32_t maxWagons() const { return _maxWagons; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Write();

  std::int32_t _currentWagons = 0;
  std::int32_t _maxWagons = 0;
  engine::ObjectId _trainObject;  // looked up again on the way out: the train may already be gone
  engine::Subscription _countSubscription, _maxSubscription;
};

}  // namespace game
