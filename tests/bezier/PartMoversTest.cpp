/*
 * Runs the two part movers, one for dropped and taken parts and one for shaking rocks, in small
 * headless scenes with fixed frame times. An entry is placed by its current progress and only then
 * moved on, so the first frame applies progress 0 and the frame counts below follow from that.
 * Tests queue entries, step the scene and then look at the transforms, the remaining lists and
 * what reached the inventory. Several of them pin the rule that a list finishes at most one entry
 * a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "BezierScene.h"
#include "game/collection/ResourcePartsBehaviour.h"
#include "game/collection/ShakeBehaviour.h"
#include "game/common/Ease.h"
#include "platform/core/Log.h"

namespace {

using bezier_test::TestScene;
using bezier_test::TileTrackScene;
using game::ResourceType;

constexpr float kFrame = 0.1f;  // long frames keep the counts small: a take of 0.3 s is 3 frames

// The tolerance bounds the distance between the two points, not each axis by itself.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.f, tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

struct PartsScene : TestScene {
  game::ResourcePartsBehaviour* mover = nullptr;
  std::vector<std::pair<ResourceType, int>> added;  // what reached the inventory, in order

  PartsScene() {
    mover = Object("Mover")->AddComponent<game::ResourcePartsBehaviour>();
    // The callback holds this scene's address, so a PartsScene has to stay where it was built and
    // must not be copied or moved while the mover can still call it.
    mover->inventory = [this](ResourceType type, int amount) { added.emplace_back(type, amount); };
  }
  engine::Transform& Part(glm::vec3 at = glm::vec3(0.f)) { return Object("Part", at)->transform(); }
};

// A drop lasts 0.8 s, so each frame of 0.1 s adds 0.125 to its progress.
TEST(ResourcePartsBehaviour, DropFliesTheArcToTheLandingPointPlusTheOffset) {
  PartsScene s;
  engine::Transform& part = s.Part();
  s.mover->AddToDropCalculator(part, glm::vec3(0.f), glm::vec3(4.f, 0.f, 2.f), 1.5f, glm::vec3(0.f, 0.3f, 0.f));
  ASSERT_EQ(s.mover->itemsToDrop().size(), 1u);
  const game::ResourcePartItem& entry = s.mover->itemsToDrop()[0];
  EXPECT_EQ(entry.targetPosition, glm::vec3(4.f, 0.3f, 2.f));
  EXPECT_EQ(entry.distanceOnTrack, 1.5f);
  EXPECT_EQ(entry.type, ResourceType::Gold);

  s.Frame(kFrame);  // progress 0 applied: on the start's x and z, on the target's height
  ExpectNear(part.position(), glm::vec3(0.f, 0.3f, 0.f), "first frame");
  s.Frame(kFrame);  // progress 0.125, jump progress 0.25
  // x and z share one eased fraction of the way, while the hop is a separate sine added on top of
  // the target's height of 0.3. The jump progress runs at twice the pace of the drop, hence 0.25
  // beside 0.125.
  const float c = game::Ease::OutCubic(0.125f);
  ExpectNear(part.position(), glm::vec3(4.f * c, 0.3f + 1.5f * game::Ease::JumpSine(0.25f, 2.f), 2.f * c), "second frame");
  s.Frames(5, kFrame);
  // Seven frames have run by now and progress stands at 0.875, one step short of the end, so the
  // entry must still be listed.
  EXPECT_EQ(s.mover->itemsToDrop().size(), 1u);
  s.Frame(kFrame);  // the 8th frame places it at progress 0.875, and progress reaches 1
  EXPECT_TRUE(s.mover->itemsToDrop().empty());
  // The last placement used progress 0.875 and not 1, so the part rests slightly short of the
  // target; the default tolerance would be too tight for that.
  ExpectNear(part.position(), glm::vec3(4.f, 0.3f, 2.f), "landed", 2e-2f);
  EXPECT_TRUE(s.added.empty());  // a drop counts nothing
}

// Two entries that reach the end in the same frame finish one a frame, the first first.
TEST(ResourcePartsBehaviour, EntriesFinishingTogetherFinishInConsecutiveFrames) {
  struct Case {
    const char* list;
    bool drop;
  };
  for (Case c : {Case{"drop", true}, Case{"take", false}}) {
    SCOPED_TRACE(c.list);
    PartsScene s;
    engine::Transform& target = s.Part(glm::vec3(0.f, 0.f, 5.f));
    for (int i = 0; i < 2; ++i) {
      if (c.drop) {
        s.mover->AddToDropCalculator(s.Part(), glm::vec3(0.f), glm::vec3(1.f), 0.f, glm::vec3(0.f));
      } else {
        s.mover->AddToTakeCalculator(s.Part(), glm::vec3(0.f), target, i == 0 ? ResourceType::Wood : ResourceType::Ore);
      }
    }
    // Has to be a reference: the sizes below are read again after more frames, and a copy would
    // stay at 2.
    const auto& list = c.drop ? s.mover->itemsToDrop() : s.mover->itemsToTake();
    const int framesToEnd = c.drop ? 8 : 3;  // 0.8 s and 0.3 s of 0.1 s frames
    s.Frames(framesToEnd - 1, kFrame);
    EXPECT_EQ(list.size(), 2u);
    // Both entries reach the end in this frame, yet only one leaves the list; the other waits for
    // the next frame.
    s.Frame(kFrame);
    EXPECT_EQ(list.size(), 1u);
    s.Frame(kFrame);
    EXPECT_EQ(list.size(), 0u);
    if (!c.drop) {
      // Wood was queued first and so is counted first. Each part adds 1, also the one that had to
      // wait a frame.
      EXPECT_EQ(s.added, (std::vector<std::pair<ResourceType, int>>{{ResourceType::Wood, 1}, {ResourceType::Ore, 1}}));
    }
  }
}

// Drops are handled ahead of takes, and a frame in which a drop finishes leaves the takes
// untouched: no movement and no progress.
TEST(ResourcePartsBehaviour, AFinishingDropFreezesEveryTakeForThatFrame) {
  PartsScene s;
  s.mover->AddToDropCalculator(s.Part(), glm::vec3(0.f), glm::vec3(1.f), 0.f, glm::vec3(0.f));
  engine::Transform& taken = s.Part();
  engine::Transform& target = s.Part(glm::vec3(10.f, 0.f, 0.f));
  s.mover->takeTime = 10.f;  // the take runs on well past the drop
  s.mover->AddToTakeCalculator(taken, glm::vec3(0.f), target, ResourceType::Rock);
  // Seven frames bring the drop to 0.875, so the eighth is the one that finishes it. By then the
  // take, at 0.01 a frame, has only just set out.
  s.Frames(7, kFrame);
  const glm::vec3 before = taken.position();
  const float progressBefore = s.mover->itemsToTake()[0].progress;
  s.Frame(kFrame);  // the drop finishes
  EXPECT_TRUE(s.mover->itemsToDrop().empty());
  // Exact equality is meant here, since the take must not be recomputed at all in this frame.
  EXPECT_EQ(taken.position(), before);
  EXPECT_EQ(s.mover->itemsToTake()[0].progress, progressBefore);
  s.Frame(kFrame);
  // One frame later the take goes on from where it stood, so the pause delays it without losing
  // it.
  EXPECT_GT(taken.position().x, before.x);
  EXPECT_GT(s.mover->itemsToTake()[0].progress, progressBefore);
}

TEST(ResourcePartsBehaviour, ATakeFollowsItsMovingTargetAndAddsExactlyOneOfItsType) {
  PartsScene s;
  engine::Transform& part = s.Part();
  engine::Transform& target = s.Part(glm::vec3(0.f, 0.f, 3.f));
  s.mover->AddToTakeCalculator(part, glm::vec3(0.f), target, ResourceType::SpecialGold);
  s.Frame(kFrame);
  // Moved between the first and second frame, so that the second has to aim at a place unknown
  // when the take was queued.
  target.SetPosition(glm::vec3(6.f, 0.f, 0.f));  // the train drives on
  s.Frame(kFrame);
  // The second frame applies progress 0.1 / 0.3, a third. The expected z is 0 although the target
  // first stood at z 3: the position is worked out afresh from the start and the target's present
  // place, so nothing of the old aim remains.
  const float c = game::Ease::OutCubic(1.f / 3);
  ExpectNear(part.position(), glm::vec3(6.f * c, 0.f, 0.f), "toward the target where it is now");
  // A take of 0.3 s needs three frames and this makes four, so the extra one would also show a
  // part counted twice.
  s.Frames(2, kFrame);
  ASSERT_TRUE(s.mover->itemsToTake().empty());
  EXPECT_EQ(s.added, (std::vector<std::pair<ResourceType, int>>{{ResourceType::SpecialGold, 1}}));
}

// The third frame is the one in which the 0.3 s take would have ended and counted its Wood, so an
// empty inventory shows that the lost object is noticed before the entry can finish.
TEST(ResourcePartsBehaviour, AnObjectDestroyedInFlightLeavesItsListAndCountsNothing) {
  PartsScene s;
  engine::Transform& dropped = s.Part();
  engine::Transform& taken = s.Part();
  engine::Transform& target = s.Part(glm::vec3(2.f));
  s.mover->AddToDropCalculator(dropped, glm::vec3(0.f), glm::vec3(1.f), 0.f, glm::vec3(0.f));
  s.mover->AddToTakeCalculator(taken, glm::vec3(0.f), target, ResourceType::Wood);
  s.Frame(kFrame);
  s.scene.Destroy(&dropped.gameObject());
  s.scene.Destroy(&taken.gameObject());
  s.Frame(kFrame);  // the objects go at the end of the frame
  s.Frame(kFrame);
  EXPECT_TRUE(s.mover->itemsToDrop().empty());
  EXPECT_TRUE(s.mover->itemsToTake().empty());
  EXPECT_TRUE(s.added.empty());
}

// No frame is run, so the lists change through these calls alone. Taking out index 1 closes the
// gap, and Ore moves from index 2 to 1.
TEST(ResourcePartsBehaviour, RemovingByIndexLeavesTheOthersInOrder) {
  PartsScene s;
  engine::Transform& target = s.Part();
  for (ResourceType type : {ResourceType::Wood, ResourceType::Rock, ResourceType::Ore})
    s.mover->AddToTakeCalculator(s.Part(), glm::vec3(0.f), target, type);
  s.mover->RemoveFromTakeCalculator(1);
  s.mover->RemoveFromTakeCalculator(7);   // out of range: nothing
  s.mover->RemoveFromDropCalculator(0);   // empty list: nothing
  ASSERT_EQ(s.mover->itemsToTake().size(), 2u);
  EXPECT_EQ(s.mover->itemsToTake()[0].type, ResourceType::Wood);
  EXPECT_EQ(s.mover->itemsToTake()[1].type, ResourceType::Ore);
}

TEST(ResourcePartsBehaviour, DebugLogCountsTheDropListEachFrameItMoves) {
  PartsScene s;
  s.mover->debugLog = true;
  s.mover->AddToDropCalculator(s.Part(), glm::vec3(0.f), glm::vec3(1.f), 0.f, glm::vec3(0.f));
  s.mover->AddToDropCalculator(s.Part(), glm::vec3(0.f), glm::vec3(1.f), 0.f, glm::vec3(0.f));
  // Capturing starts after the parts are queued, so the comparison sees only what the frame itself
  // logs: one line for the list, not one for each part.
  engine::LogCapture log;
  s.Frame(kFrame);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"parts to drop: 2"});
}

// As the track settles, a landing point slides along its path by
// sizeChangeTimeModifier x dt x 3 x (distance / length), and sits on the path plus its offset.
TEST(ResourcePartsBehaviour, AdjustPositionWithTrackSlidesTheLandingPointAlongThePath) {
  TileTrackScene track(0.5f);
  // This frame has to come first: it starts and settles the track, which gives the path its
  // length, and it sets the frame time of 0.02 used by the direct calls below.
  track.Frame();
  auto* mover = track.Object("Mover")->AddComponent<game::ResourcePartsBehaviour>();
  mover->track = track.track;
  const engine::BezierPath& path = track.path->path();
  const double length = path.length();
  ASSERT_GT(length, 0.0);
  // The modifier is the inverse of the settling time: 1 / 0.5 = 2.
  EXPECT_FLOAT_EQ(track.track->sizeChangeTimeModifier, 2.f);

  game::ResourcePartItem item;
  item.distanceOnTrack = static_cast<float>(length / 4);
  item.offsetToTrack = glm::vec3(0.f, 0.3f, 0.f);
  mover->AdjustPositionWithTrack(item);  // between frames deltaTime is the last frame's, 0.02
  // A quarter of the way round, one call adds 2 x 0.02 x 3 x 0.25 = 0.03. The step grows with the
  // distance, so points further along the path slide faster.
  EXPECT_NEAR(item.distanceOnTrack, static_cast<float>(length / 4) + 2.f * 0.02f * 3.f * 0.25f, 1e-5f);
  ExpectNear(item.targetPosition, path.PointAtDistance(item.distanceOnTrack) + glm::vec3(0.f, 0.3f, 0.f), "on the path");

  item.distanceOnTrack = static_cast<float>(length) * 0.99f;  // slides past the start: wraps round
  // Each call adds a little over 2 x 0.02 x 3 x 0.99, about 0.119, so ten add about 1.2, enough to
  // pass the last hundredth of this small track.
  for (int i = 0; i < 10; ++i) mover->AdjustPositionWithTrack(item);
  // The stored distance is not brought back below the length; only the point looked up from it
  // wraps round.
  EXPECT_GT(item.distanceOnTrack, static_cast<float>(length));
  ExpectNear(item.targetPosition, path.PointAtDistance(item.distanceOnTrack - length) + glm::vec3(0.f, 0.3f, 0.f),
             "wrapped", 1e-3f);
}

// ---- ShakeBehaviour ------------------------------------------------------------------------------

struct ShakeScene : TestScene {
  game::ShakeBehaviour* shaker = nullptr;
  ShakeScene() { shaker = Object("Shaker")->AddComponent<game::ShakeBehaviour>(); }
  game::ResourceItemInfo Request(engine::Transform& item, int countId, float seconds) {
    // Filled by position, so the order matters: after the direction come the lift of 0.5, the
    // duration and the strength of 2.
    return game::ResourceItemInfo{&item, countId, glm::vec3(1.f, 0.f, 0.f), 0.5f, seconds, 2.f};
  }
};

TEST(ShakeBehaviour, ARequestPushesOutAlongTheDirectionAndSquashes) {
  ShakeScene s;
  engine::Transform& rock = s.Object("Rock", glm::vec3(1.f, 0.f, 1.f))->transform();
  rock.SetLocalScale(glm::vec3(2.f));
  const game::ResourceItem entry = s.shaker->GetResourceItem(s.Request(rock, 7, 0.4f));
  EXPECT_EQ(entry.startLocalPosition, glm::vec3(1.f, 0.f, 1.f));
  // From (1, 0, 1), the direction (1, 0, 0) times 2 gives x 3, and the lift gives y 0.5.
  EXPECT_EQ(entry.targetLocalPosition, glm::vec3(3.f, 0.5f, 1.f));  // + direction x strength + yValue up
  // From a scale of 2 the sides shrink to 1.9 while the height grows to 2.2.
  EXPECT_EQ(entry.targetScale, glm::vec3(1.9f, 2.2f, 1.9f));
  EXPECT_EQ(entry.timeRemaining, 0.4f);

  // With a straight line as the curve, the expected values are plain fractions of the way from
  // start to target.
  s.shaker->moveCurve = [](float t) { return t; };
  s.shaker->AddToShakeCalculator(s.Request(rock, 7, 0.4f));
  s.Frame(kFrame);  // progress 0
  s.Frame(kFrame);  // progress 0.25
  // A quarter of the push (2, 0.5, 0) is (0.5, 0.125, 0), added to the start at (1, 0, 1).
  ExpectNear(rock.position(), glm::vec3(1.5f, 0.125f, 1.f), "a quarter out");
  // The scale goes the same quarter of its way: 2 - 0.1 / 4 = 1.975 at the sides and 2 + 0.2 / 4 =
  // 2.05 in height.
  ExpectNear(rock.localScale(), glm::vec3(1.975f, 2.05f, 1.975f), "a quarter squashed");
}

TEST(ShakeBehaviour, ARepeatedRequestForTheSameCountIdIsIgnored) {
  ShakeScene s;
  engine::Transform& rock = s.Object("Rock")->transform();
  engine::Transform& other = s.Object("Other")->transform();
  s.shaker->AddToShakeCalculator(s.Request(rock, 7, 0.4f));
  s.Frame(kFrame);
  s.shaker->AddToShakeCalculator(s.Request(rock, 7, 5.f));
  s.shaker->AddToShakeCalculator(s.Request(other, 7, 5.f));  // the id decides, not the object
  ASSERT_EQ(s.shaker->items().size(), 1u);
  // Still the full 0.4 after a frame of 0.1 s: this field keeps the requested duration, and the
  // passing of time shows in progress, 0.1 / 0.4 = 0.25.
  EXPECT_EQ(s.shaker->items()[0].timeRemaining, 0.4f);
  EXPECT_FLOAT_EQ(s.shaker->items()[0].progress, 0.25f);  // the running shake goes on
  int index = -1;
  EXPECT_TRUE(s.shaker->ContainSameResource(7, index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(s.shaker->ContainSameResource(8, index));
  // Five frames in all cover the 0.4 s with one to spare, whereas either of the ignored 5 s
  // requests would have needed fifty.
  s.Frames(4, kFrame);
  EXPECT_TRUE(s.shaker->items().empty());  // ended on the first request's 0.4 s
}

struct CurveCase {
  const char* name;
  // A plain function pointer, so the lambdas used as cases must not capture anything.
  float (*curve)(float);
};

class ShakeEnd : public ::testing::TestWithParam<CurveCase> {};

// Whatever the curve ends on, the object goes back to its start position and scale.
TEST_P(ShakeEnd, ReturnsTheObjectToItsStart) {
  const CurveCase& c = GetParam();
  ShakeScene s;
  engine::Transform& rock = s.Object("Rock", glm::vec3(2.f, 0.f, -1.f))->transform();
  rock.SetLocalScale(glm::vec3(1.5f));
  s.shaker->moveCurve = c.curve;
  s.shaker->AddToShakeCalculator(s.Request(rock, 1, 0.4f));
  s.Frames(3, kFrame);  // progress 0, 0.25, 0.5 applied
  ASSERT_EQ(s.shaker->items().size(), 1u);
  s.Frame(kFrame);  // progress 0.75 applied; it reaches 1 and the shake ends
  EXPECT_TRUE(s.shaker->items().empty());
  // Compared exactly, because the start values are put back at the end instead of being reached
  // through the curve. The overshooting curve gives 1.5 at the last applied progress of 0.75, so
  // without that step the rock would stay well past its target.
  EXPECT_EQ(rock.position(), glm::vec3(2.f, 0.f, -1.f));
  EXPECT_EQ(rock.localScale(), glm::vec3(1.5f));
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    ShakeBehaviour, ShakeEnd,
    ::testing::Values(CurveCase{"EndsHigh", [](float t) { return t; }},
                      CurveCase{"Overshoots", [](float t) { return 2.f * t; }},
                      CurveCase{"OutAndBack", game::ShakeBehaviour::DefaultCurve}),
    [](const auto& info) { return std::string(info.param.name); });

// The default curve has not quite come back on its last step; a hundred shakes leave no squash.
TEST(ShakeBehaviour, RepeatedShakesLeaveTheScaleAsItWas) {
  ShakeScene s;
  engine::Transform& rock = s.Object("Rock")->transform();
  for (int i = 0; i < 100; ++i) {
    s.shaker->AddToShakeCalculator(s.Request(rock, 1, 0.3f));
    // Twenty frames are about 0.33 s, longer than the 0.3 s shake. Each one has to be over before
    // the next request, which would otherwise be ignored for its repeated id.
    s.Frames(20, 1.f / 60);
  }
  // Each shake starts from the scale it finds, so even a small remainder would add up over the
  // hundred rounds; hence the exact comparison.
  EXPECT_EQ(rock.localScale(), glm::vec3(1.f));
  EXPECT_EQ(rock.position(), glm::vec3(0.f));
}

TEST(ShakeBehaviour, ShakesEndingTogetherEndInConsecutiveFrames) {
  ShakeScene s;
  engine::Transform& a = s.Object("A")->transform();
  engine::Transform& b = s.Object("B")->transform();
  s.shaker->AddToShakeCalculator(s.Request(a, 1, 0.2f));
  s.shaker->AddToShakeCalculator(s.Request(b, 2, 0.2f));
  s.Frame(kFrame);
  EXPECT_EQ(s.shaker->items().size(), 2u);
  // Both shakes reach their 0.2 s in this second frame, but only the first in the list is ended,
  // which leaves id 2 for the frame after.
  s.Frame(kFrame);
  ASSERT_EQ(s.shaker->items().size(), 1u);
  EXPECT_EQ(s.shaker->items()[0].countId, 2);
  s.Frame(kFrame);
  EXPECT_TRUE(s.shaker->items().empty());
}

}  // namespace
