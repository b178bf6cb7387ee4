#pragma once
// What happens in the bezier tracks scene (--scene bezier-tracks): every second the TileTrack grows
// by one side, in turn right, top, left, bottom, and settles onto its new rounded corners; a cart
// rides each track's road; parts are thrown from the rocks in the middle of each track onto its
// road through the drop list, shaking the rock they came from, and a cart passing a lying part
// takes it through the take list. Once the TileTrack has settled after a growth, the parts lying
// on its old road hop onto the new one, at the same share of the way round. Builders of the scene
// hand it everything; it owns nothing.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/common/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/spline/BezierCurve.h"

namespace engine {
class Transform;
class Text;
}  // namespace engine

namespace game {
class ResourcePartsBehaviour;
class ShakeBehaviour;
class TileTrack;
}  // namespace game

namespace app {

class BezierSceneDriver : public engine::Component {
 public:
  static constexpr float kGrowEvery = 1.f;       // seconds between two growths of the TileTrack
  static constexpr int kMaxExtent = 6;           // cells; then the TileTrack starts over from 3
  static constexpr float kCartSpeed = 2.5f;      // world units a second along each road
  static constexpr float kThrowsPerSecond = 12.f;  // per track; well under the one-finish-a-frame limit
  static constexpr float kReach = 0.9f;          // a cart takes parts lying this close
  static constexpr float kRestSeconds = 1.5f;    // a taken part waits this long before its next throw

  struct Part {
    engine::Transform* transform = nullptr;
    game::ResourceType type = game::ResourceType::Wood;
    enum class State : std::uint8_t { Waiting, Dropping, Lying, Taking } state = State::Waiting;
    float due = 0.f;  // Waiting: the next throw; Dropping, Taking: when its flight should be over
    double fraction = 0.0;  // of the way round its road, where it was thrown to
    glm::vec3 offset{0.f};  // from the road's middle
  };

  // One track with what rides and lies on it.
  struct Lane {
    std::function<double()> length;
    std::function<engine::BezierCurve::Sample(double)> sample;
    engine::Transform* cart = nullptr;
    std::vector<engine::Transform*> rocks;
    std::vector<Part> parts;
    double cartDistance = 0.0;
    float throwCredit = 0.f;
  };

  game::TileTrack* tileTrack = nullptr;
  game::ResourcePartsBehaviour* parts = nullptr;
  game::ShakeBehaviour* shaker = nullptr;
  engine::Text* caption = nullptr;
  std::vector<Lane> lanes;

  int growths() const { return _growths; }
  int taken() const { return _taken; }
  void CountTaken(game::ResourceType type, int amount);

 protected:
  void Update() override;

 private:
  void Grow();
  void Drive(Lane& lane, float dt);
  void Throw(Lane& lane, int laneIndex, Part& part);
  void Drop(Lane& lane, Part& part, glm::vec3 from);  // to its fraction of the road, as it is now
  void MoveLyingPartsOntoTheRoad(Lane& lane);
  bool InDropList(const engine::Transform& item) const;
  bool InTakeList(const engine::Transform& item) const;

  float _untilGrowth = kGrowEvery / 2;  // growths fall half-way between whole seconds
  int _growths = 0;
  int _taken = 0;
  bool _wasSettling = false;
  std::uint32_t _draws = 1;  // a small generator of its own: the scene looks the same every run
};

}  // namespace app
