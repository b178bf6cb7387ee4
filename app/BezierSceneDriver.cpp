/*
 * Runs a small state machine for every part, from waiting through dropping, lying and taking back
 * to waiting, while the motion batches do the moving. The driver puts a part into a batch's list,
 * notes in due when the flight should be over, and from then on checks whether the part has left
 * the list. Update() handles the growth of the TileTrack first, then moves each lane's cart before
 * its parts, so the reach test uses the cart's place in this frame. Positions on a road are stored
 * as distances or fractions and sampled when needed, which lets them survive a change of the road.
 */
#include "app/BezierSceneDriver.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "game/collection/ResourcePartsBehaviour.h"
#include "game/collection/ShakeBehaviour.h"
#include "game/playfield/TileTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/spline/Spline.h"
#include "platform/ui/Text.h"

namespace app {

namespace {
constexpr float kRoadSpread = 0.32f;    // parts land this far either side of the road's middle
constexpr float kLyingHeight = 0.12f;   // a landed part rests on the road at this height
constexpr float kThrowHeight = 0.5f;    // parts leave their rock this high up
constexpr float kShakeSeconds = 0.3f;   // a struck rock wobbles this long
constexpr float kShakeStrength = 0.12f;
constexpr float kShakeLift = 0.06f;
constexpr float kDropSlack = 0.1f;      // seconds past a flight's length before asking whether it has landed
}  // namespace

void BezierSceneDriver::CountTaken(game::ResourceType, int amount) { _taken += amount; }

void BezierSceneDriver::Update() {
  const float dt = scene().time().deltaTime();
  _untilGrowth -= dt;
  if (_untilGrowth <= 0.f) {
    // Adding the interval instead of resetting to it keeps the rhythm: at -0.02 the next growth
    // comes after 0.98 seconds. A frame holds at most one growth, so after a long pause the missed
    // ones follow one per frame.
    _untilGrowth += kGrowEvery;
    Grow();
  }
  const bool settling = tileTrack && tileTrack->isSettling();
  // True for the single frame in which settling ends. Moving the parts earlier would aim them at a
  // road that is still changing shape.
  if (_wasSettling && !settling && !lanes.empty()) MoveLyingPartsOntoTheRoad(lanes[0]);
  _wasSettling = settling;
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    Lane& lane = lanes[i];
    Drive(lane, dt);
    // Throws are paid for from a credit that fills with time. At 60 frames a second a frame adds
    // 12 / 60 = 0.2, so a lane throws about every fifth frame, however many parts are due.
    lane.throwCredit += dt * kThrowsPerSecond;
    const float now = static_cast<float>(scene().time().time());
    for (Part& part : lane.parts) {
      // The chain of else-if lets a part change state at most once a frame. When Throw() turns
      // back early, the part stays Waiting with the same due time and is tried again on later
      // credit.
      if (part.state == Part::State::Waiting && part.due <= now && lane.throwCredit >= 1.f) {
        lane.throwCredit -= 1.f;
        Throw(lane, static_cast<int>(i), part);
      } else if (part.state == Part::State::Dropping && part.due <= now && !InDropList(*part.transform)) {
        part.state = Part::State::Lying;
      } else if (part.state == Part::State::Lying && lane.cart &&
                 glm::distance(part.transform->position(), lane.cart->position()) < kReach) {
        parts->AddToTakeCalculator(*part.transform, part.transform->position(), *lane.cart, part.type);
        part.state = Part::State::Taking;
        part.due = now + parts->takeTime;
      } else if (part.state == Part::State::Taking && part.due <= now && !InTakeList(*part.transform)) {
        part.transform->gameObject().SetActive(false);
        part.state = Part::State::Waiting;
        part.due = now + kRestSeconds;
      }
    }
    lane.throwCredit = std::min(lane.throwCredit, 1.f);  // no burst after a quiet spell
  }
  if (caption)
    caption->text = fmt::format("TileTrack {}x{}   grown {}   parts taken {}", tileTrack ? tileTrack->width.x + tileTrack->width.y : 0,
                                tileTrack ? tileTrack->height.x + tileTrack->height.y : 0, _growths, _taken);
}

void BezierSceneDriver::Grow() {
  if (!tileTrack) return;
  if (std::max({tileTrack->width.x, tileTrack->width.y, tileTrack->height.x, tileTrack->height.y}) >= kMaxExtent) {
    // The arguments are differences, not sizes: a width of (5, 6) gives (-2, -3). The restart also
    // counts as a growth, so it uses up the turn of the side that was next.
    tileTrack->ExpandTrack(glm::ivec2(3) - tileTrack->width, glm::ivec2(3) - tileTrack->height);  // back to the start
  } else {
    switch (_growths % 4) {
      case 0: tileTrack->ExpandWidth(1); break;
      case 1: tileTrack->ExpandHeight(1); break;
      case 2: tileTrack->ExpandWidth(-1); break;
      default: tileTrack->ExpandHeight(-1); break;
    }
  }
  ++_growths;
  tileTrack->StartSettling();  // the growth lands on the cells; settle onto the rounded corners again
  // The rails follow the top row: the old ones go at the end of the frame.
  for (engine::Transform* child : tileTrack->transform().children())
    if (child->gameObject().name() == tileTrack->railTileTemplate) scene().Destroy(&child->gameObject());
  // Has to come after the loop above, since new tiles carry the same name and would be destroyed
  // along with the old ones.
  tileTrack->SetUpRailsTiles();
}

void BezierSceneDriver::Drive(Lane& lane, float dt) {
  const double length = lane.length();
  // Written as a negated comparison so that a length that is not a number is refused as well as
  // zero and negative ones.
  if (!lane.cart || !(length > 0.0)) return;
  // On a road of length 40, a cart at 39.98 that moves 0.04 comes out at 0.02. Wrapping by the
  // current length also brings the cart back into range when the road has become shorter.
  lane.cartDistance = engine::Spline::WrapDistance(lane.cartDistance + kCartSpeed * dt, length);
  const engine::BezierCurve::Sample at = lane.sample(lane.cartDistance);
  lane.cart->SetPositionAndRotation(at.position, engine::Spline::FacingRotation(at.direction));
}

// Picks a rock and a landing place, starts the flight and shakes the rock. The landing lies from 2
// units up to 2 plus 80 percent of the road ahead of the cart, so on a road of 40 between 2 and
// 34.
void BezierSceneDriver::Throw(Lane& lane, int laneIndex, Part& part) {
  const double length = lane.length();
  if (lane.rocks.empty() || !(length > 0.0)) return;
  auto draw = [this] {  // 0..1, a linear congruential step
    // Unsigned overflow wraps by design here. The upper 24 bits divided by 2^24 fit a float
    // exactly and stay below 1. From the seed 1 the first draw is about 0.236, which picks rock 11
    // of 49.
    _draws = _draws * 1664525u + 1013904223u;
    return static_cast<float>(_draws >> 8) / static_cast<float>(1u << 24);
  };
  const std::size_t rockIndex = static_cast<std::size_t>(draw() * static_cast<float>(lane.rocks.size())) % lane.rocks.size();
  engine::Transform& rock = *lane.rocks[rockIndex];
  // Ahead of the cart, so it meets the part a little later.
  const double distance = engine::Spline::WrapDistance(lane.cartDistance + 2.0 + draw() * length * 0.8, length);
  const engine::BezierCurve::Sample landing = lane.sample(distance);
  // A level vector at right angles to the road: for a road along +Z it is +X. It needs a direction
  // that is not vertical, as the cross product would otherwise be zero and could not be
  // normalized.
  const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), landing.direction));
  part.offset = across * ((draw() * 2.f - 1.f) * kRoadSpread) + glm::vec3(0.f, kLyingHeight, 0.f);
  // Stored as a share because the length can change: 10 of 40 is 0.25, which Drop() turns into 11
  // once the road measures 44.
  part.fraction = distance / length;
  const glm::vec3 start = rock.position() + glm::vec3(0.f, kThrowHeight, 0.f);
  part.transform->gameObject().SetActive(true);
  part.transform->SetPosition(start);
  Drop(lane, part, start);

  glm::vec3 away = rock.position() - landing.position;
  away.y = 0.f;
  game::ResourceItemInfo shake;
  shake.item = &rock;
  // Gives each rock an id of its own across the lanes, as long as a lane has no more than 1000
  // rocks: rock 12 of lane 1 becomes 1012.
  shake.countId = laneIndex * 1000 + static_cast<int>(rockIndex);
  // The rock is pushed away from the landing place. One exactly above or below it has no level
  // direction, and the zero vector avoids normalizing a length of zero.
  shake.pushDirection = glm::length(away) > 0.f ? glm::normalize(away) : glm::vec3(0.f);
  shake.yValue = kShakeLift;
  shake.timeToShake = kShakeSeconds;
  shake.shakeStrength = kShakeStrength;
  shaker->AddToShakeCalculator(shake);  // a rock already wobbling keeps its wobble
}

void BezierSceneDriver::Drop(Lane& lane, Part& part, glm::vec3 from) {
  const double distance = part.fraction * lane.length();
  parts->AddToDropCalculator(*part.transform, from, lane.sample(distance).position, static_cast<float>(distance),
                             part.offset);
  part.state = Part::State::Dropping;
  // The longer of the two durations counts, since the part is finished when both its travel and
  // its jump are.
  part.due = static_cast<float>(scene().time().time()) + std::max(parts->dropTime, parts->dropJumpDuration) + kDropSlack;
}

void BezierSceneDriver::MoveLyingPartsOntoTheRoad(Lane& lane) {
  // Parts in flight are skipped, as they are already in a batch's list. A lying part starts from
  // where it rests and keeps its fraction and offset.
  for (Part& part : lane.parts)
    if (part.state == Part::State::Lying) Drop(lane, part, part.transform->position());
}

bool BezierSceneDriver::InDropList(const engine::Transform& item) const {
  const engine::ObjectId id = item.gameObject().id();
  const auto& list = parts->itemsToDrop();
  return std::any_of(list.begin(), list.end(), [id](const game::ResourcePartItem& e) { return e.item == id; });
}

bool BezierSceneDriver::InTakeList(const engine::Transform& item) const {
  const engine::ObjectId id = item.gameObject().id();
  const auto& list = parts->itemsToTake();
  return std::any_of(list.begin(), list.end(), [id](const game::ResourcePartItem& e) { return e.item == id; });
}

}  // namespace app
