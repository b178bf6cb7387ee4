#pragma once
// The HUD's wagon count: a label that reads "current/max" ("4/6"), rewritten whenever the train
// reports a new number of wagons or a new maximum, in whatever order the two arrive, and when a
// wagon changes level. The maximum counts per level, so once the train carries wagons of more than
// one level the label shows the two highest levels on two lines ("Lv2 3/9" over "Lv1 5/9")
// rather than a total that could read "10/9".

#include <cstdint>
#include <string>
#include <vector>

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
  const std::string& text() const;

  // The label for wagons of `levels` (one entry per wagon) and `maxWagons` a level: "n/max" while
  // they share one level (or there is none; `count` wagons then), else a line per level, highest first.
  static std::string Text(const std::vector<int>& levels, int count, int maxWagons);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Write();

  std::int32_t _currentWagons = 0;
  std::int32_t _maxWagons = 0;
  float _lineSize = 0.f;          // the label's size for one line; two lines take a little over half each
  std::vector<int> _levels;       // as last written
  std::string _noText;
  engine::ObjectId _trainObject;  // looked up again on the way out: the train may already be gone
  engine::Subscription _countSubscription, _maxSubscription;
};

}  // namespace game
