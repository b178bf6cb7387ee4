/*
 * Checks the components that ride on a closed spline: a follower that moves its object along it,
 * wagons that keep an arc-length offset behind a leader, and positioners parked at a fraction. The
 * fixture builds the track's rounded rectangle and puts a follower and a wagon on one engine
 * object; other wagons bind to that wagon. Tests move the follower, step frames and compare places
 * with the spline itself or with a separately built fine polyline. A wagon follows on its own in
 * later frames, but only after its first ApplyOffset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "RoundedTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/spline/SplineWagon.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;
using engine::Spline;
using engine::SplineFollower;
using engine::SplinePositioner;
using engine::SplineWagon;
using spline_test::RoundedRectangle;
using spline_test::TrackShape;

constexpr float kFrame = 1.f / 60.f;  // the headless frame time

// Compares each axis by itself. A tolerance of 0 demands exact equality, which the tests use to
// show that an object was not touched.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Runs a callback in its frame update, like the train's PositionWagons.
class Driver : public Component {
 public:
  explicit Driver(std::function<void()> onUpdate) : _onUpdate(std::move(onUpdate)) {}

 protected:
  // Runs in the update pass, so wagons that follow in LateUpdate already see this frame's move.
  void Update() override { _onUpdate(); }

 private:
  std::function<void()> _onUpdate;
};

// A 9-point loop with the engine at its start, rebuilt for each test.
class SplineRidersTest : public ::testing::Test {
 protected:
  // The points go in before the follower gets the spline, so the engine lands on a real curve at
  // once.
  SplineRidersTest() {
    spline->SetPoints(points);
    follower->SetSpline(spline);
    total = spline->length();
    // A straight side runs from -1.5 to 1.5, which is 3 units, so the four sides take 12 and the
    // rest is shared by four equal corners.
    corner = (total - 12.0) / 4.0;  // every rounded corner has the same length
  }

  void Frame() {
    scene.Update(kFrame);
    scene.EndFrame();
  }

  // Binds to the engine's wagon and applies at once, so the new wagon is in place before any frame
  // runs and follows by itself from then on.
  SplineWagon* AddWagon(const char* name, float offset) {
    auto* wagon = scene.CreateObject(name)->AddComponent<SplineWagon>();
    wagon->Bind(*leader);
    wagon->SetOffset(offset);
    wagon->ApplyOffset();
    return wagon;
  }

  // Arc length from `behind` forward to `ahead`, measured on an independent fine polyline (the
  // hints only narrow the search to half a unit around where the spline says they are).
  double ArcBetween(glm::vec3 behind, double behindHint, glm::vec3 ahead, double aheadHint) const {
    double d = fine.DistanceOf(ahead, aheadHint) - fine.DistanceOf(behind, behindHint);
    // Negative when the leader has passed the loop's start and the wagon has not. With the leader
    // at 1 and the wagon at length - 1.5, the difference is 2.5 - length, and adding the length
    // gives 2.5.
    if (d < 0) d += fine.length();
    return d;
  }

  // The initialisers below use the members above them, so the declaration order matters: points
  // before the polyline, the scene before its objects, the engine object before its components.
  std::vector<engine::SplinePoint> points = RoundedRectangle(TrackShape{});
  // Nine points need only 8 segments here, because the last point equals the first and segment 7
  // already closes the loop.
  spline_test::Polyline fine = spline_test::FinePolyline(points, 8, 100000);
  Scene scene;
  Spline* spline = scene.CreateObject("track")->AddComponent<Spline>();
  GameObject* engineObject = scene.CreateObject("engine");
  SplineFollower* follower = engineObject->AddComponent<SplineFollower>();
  // Has no leader of its own. It gives other wagons something to bind to, while the follower on
  // the same object decides where the engine is.
  SplineWagon* leader = engineObject->AddComponent<SplineWagon>();
  double total = 0.0;
  double corner = 0.0;
};

float Yaw(const GameObject& object) { return object.transform().eulerAngles().y; }

TEST_F(SplineRidersTest, FollowerPlacesItsObjectFacingAlongTheSpline) {
  ExpectNear(engineObject->transform().position(), {1.5f, 0.f, 2.5f}, 1e-5f);
  EXPECT_NEAR(Yaw(*engineObject), 90.f, 1e-3f);  // heading +X, clockwise seen from above
  // The first corner ends at (2.5, 0, 1.5), so one more unit down the right side gives z = 0.5.
  follower->Move(corner + 1.0);
  ExpectNear(engineObject->transform().position(), {2.5f, 0.f, 0.5f}, 1e-4f);
  EXPECT_NEAR(Yaw(*engineObject), 180.f, 1e-3f);  // down the right side, toward -Z
  EXPECT_NEAR(follower->distance(), corner + 1.0, 1e-9);
}

TEST_F(SplineRidersTest, FollowerWrapsAroundTheLoopBothWays) {
  // 0.9 + 0.2 = 1.1 wraps to 0.1, and 0.1 - 0.3 = -0.2 then wraps to 0.8.
  follower->SetFraction(0.9);
  follower->Move(0.2 * total);
  EXPECT_NEAR(follower->fraction(), 0.1, 1e-12);
  follower->Move(-0.3 * total);
  EXPECT_NEAR(follower->fraction(), 0.8, 1e-12);
  follower->Move(-3.0 * total);  // whole laps change nothing
  EXPECT_NEAR(follower->fraction(), 0.8, 1e-12);

  // A train at 5 units/s for 600 frames: small steps add up in double precision.
  follower->SetFraction(0.0);
  // 600 steps make 50 units. The loop is between 17.7 and 20 long, so this is two full laps and
  // part of a third, and the sum has to survive the wraps too.
  for (int i = 0; i < 600; ++i) follower->Move(5.0 / 60.0);
  EXPECT_NEAR(follower->distance(), std::fmod(50.0, total), 1e-9);
  ExpectNear(engineObject->transform().position(), spline->PositionAtDistance(50.0), 1e-5f);
}

TEST_F(SplineRidersTest, FractionRoundTripsThroughSetAndGet) {
  for (double f : {0.0, 0.125, 0.37, 0.5, 0.7310585786300049, 0.999999}) {
    follower->SetFraction(f);
    // An exact comparison: the follower must hand back the very value it was given. A round trip
    // through a distance could change the last bits.
    EXPECT_EQ(follower->fraction(), f);
    ExpectNear(engineObject->transform().position(), spline->PositionAtFraction(f), 1e-6f);
  }
  // Fractions live in the range from 0 up to but not including 1, so 1 itself becomes 0. These
  // quarter values are exact in binary, which allows EXPECT_EQ.
  follower->SetFraction(1.0);
  EXPECT_EQ(follower->fraction(), 0.0);
  follower->SetFraction(1.25);
  EXPECT_EQ(follower->fraction(), 0.25);
  follower->SetFraction(-0.25);
  EXPECT_EQ(follower->fraction(), 0.75);
}

TEST_F(SplineRidersTest, WagonStaysItsOffsetBehindAcrossTheWrap) {
  SplineWagon* wagon = AddWagon("wagon", 2.5f);
  // The leader 1 unit past point 0: the wagon sits on the top side, before the loop's start.
  follower->SetFraction(1.0 / total);
  wagon->ApplyOffset();
  // The leader is at distance 1, so the wagon is at 1 - 2.5 = -1.5. That is 1.5 before point 0 on
  // the top side: x = 1.5 - 1.5 = 0.
  ExpectNear(wagon->transform().position(), {0.f, 0.f, 2.5f}, 1e-4f);
  EXPECT_NEAR(Yaw(wagon->gameObject()), 90.f, 1e-3f);

  // Drive the leader around more than a lap; the wagon is never touched again, LateUpdate follows.
  auto* driver = scene.CreateObject("driver")->AddComponent<Driver>([&] { follower->Move(3.0 * kFrame); });
  (void)driver;
  // 400 frames of 3 / 60 make 20 units, more than the loop's length, so the fraction must drop at
  // least once on the way.
  int crossings = 0;
  double last = follower->fraction();
  for (int frame = 0; frame < 400; ++frame) {
    Frame();
    if (follower->fraction() < last) ++crossings;
    last = follower->fraction();
    const glm::vec3 ahead = engineObject->transform().position();
    const glm::vec3 behind = wagon->transform().position();
    const double at = follower->distance();
    // Adding the length before fmod keeps the hint from going negative while the leader is less
    // than 2.5 past the start. DistanceOf takes a negative hint as a request to search the whole
    // polyline.
    ASSERT_NEAR(ArcBetween(behind, std::fmod(at - 2.5 + total, total), ahead, at), 2.5, 2e-3) << "frame " << frame;
    ExpectNear(wagon->transform().forward(), spline->DirectionAtDistance(follower->distance() - 2.5), 1e-5f);
  }
  EXPECT_GE(crossings, 1);
}

TEST_F(SplineRidersTest, TrainFrameLinesUpCarsBehindTheEngine) {
  // What the train does each frame: move the engine, then give each car its running offset.
  std::vector<SplineWagon*> cars;
  for (int i = 0; i < 5; ++i) cars.push_back(AddWagon("car", 0.f));
  // The callback holds `cars` by reference, so no frame may run after this test body ends, even
  // though the scene lives on in the fixture.
  scene.CreateObject("train")->AddComponent<Driver>([&] {
    follower->Move(5.0 * kFrame);
    float offset = 0.f;
    for (SplineWagon* car : cars) {
      offset += 2.5f;  // size 2 + spacing 0.5
      car->SetOffset(offset);
      car->ApplyOffset();
    }
  });
  for (int frame = 0; frame < 300; ++frame) {
    Frame();
    for (std::size_t i = 0; i < cars.size(); ++i) {
      // Early on this is below zero, as low as about 0.08 - 12.5 for the last car, and relies on
      // PositionAtDistance wrapping it.
      const double expected = follower->distance() - 2.5 * double(i + 1);
      ExpectNear(cars[i]->transform().position(), spline->PositionAtDistance(expected), 1e-5f);
    }
  }
}

TEST_F(SplineRidersTest, WagonsBoundToWagonsAddTheirOffsets) {
  SplineWagon* first = AddWagon("first", 2.f);
  auto* second = scene.CreateObject("second")->AddComponent<SplineWagon>();
  second->Bind(*first);
  second->SetOffset(1.f);
  second->ApplyOffset();
  follower->SetFraction(0.5);
  // A single frame must carry the engine's jump through `first` to `second`, which ends up 2 + 1 =
  // 3 units behind the engine.
  Frame();
  ExpectNear(second->transform().position(), spline->PositionAtDistance(0.5 * total - 3.0), 1e-5f);

  engine::LogCapture log;
  leader->Bind(*second);  // would make a cycle
  // The refused bind leaves the engine's wagon as it was, without a leader.
  EXPECT_EQ(leader->leader(), nullptr);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0], "spline wagon 'engine': cannot ride behind 'second', that would make a cycle");
}

TEST_F(SplineRidersTest, WagonWaitsForItsFirstApply) {
  auto* wagon = scene.CreateObject("wagon")->AddComponent<SplineWagon>();
  wagon->Bind(*leader);
  wagon->SetOffset(1.f);
  // A height of 4 is off the flat track, so even a brief placement by the wagon would show.
  wagon->transform().SetPosition({0.f, 4.f, 0.f});
  Frame();
  ExpectNear(wagon->transform().position(), {0.f, 4.f, 0.f}, 0.f);
  wagon->ApplyOffset();
  // Distance -1 is one unit before point 0, at (0.5, 0, 2.5).
  ExpectNear(wagon->transform().position(), spline->PositionAtDistance(-1.0), 1e-5f);
}

TEST_F(SplineRidersTest, MovingAPointMovesWhatRidesOnTheSpline) {
  follower->SetFraction(0.1);
  SplineWagon* wagon = AddWagon("wagon", 2.5f);
  auto* station = scene.CreateObject("station")->AddComponent<SplinePositioner>();
  // The fraction is set before there is a spline; SetSpline then places the station from it
  // without waiting for a frame.
  station->SetFraction(0.6);
  station->SetSpline(spline);
  ExpectNear(station->transform().position(), spline->PositionAtFraction(0.6), 1e-6f);
  Frame();
  const glm::vec3 engineBefore = engineObject->transform().position();
  const glm::vec3 wagonBefore = wagon->transform().position();
  const glm::vec3 stationBefore = station->transform().position();

  // Stretch the right side out by one cell, as the track does, point by point in a physics step.
  TrackShape wider;
  wider.width.y = 4;
  const auto target = RoundedRectangle(wider);
  // All nine points are edited, the duplicate included, or the loop would no longer close on its
  // first point.
  for (int i = 0; i < 9; ++i) {
    spline->SetPointPosition(i, target[std::size_t(i)].position);
    spline->SetPointTangents(i, target[std::size_t(i)].tangent, target[std::size_t(i)].tangent2);
  }
  Frame();
  EXPECT_EQ(follower->fraction(), 0.1);  // riders keep their fraction; their places move
  ExpectNear(engineObject->transform().position(), spline->PositionAtFraction(0.1), 1e-6f);
  // Unlike the follower and the station, a wagon keeps its offset in units, so its own fraction
  // changes when the loop grows.
  ExpectNear(wagon->transform().position(), spline->PositionAtDistance(follower->distance() - 2.5), 1e-5f);
  ExpectNear(station->transform().position(), spline->PositionAtFraction(0.6), 1e-6f);
  EXPECT_GT(glm::length(engineObject->transform().position() - engineBefore), 0.1f);
  EXPECT_GT(glm::length(wagon->transform().position() - wagonBefore), 0.1f);
  // The station is on the left side, which stays where it is; only the longer loop shifts it. 0.6
  // of the 2 added units is 1.2, and 1 of that goes into the longer bottom side before it, which
  // leaves a move of 0.2.
  EXPECT_GT(glm::length(station->transform().position() - stationBefore), 0.1f);
}

TEST_F(SplineRidersTest, PositionerGetsItsSplineLater) {
  auto* station = scene.CreateObject("station")->AddComponent<SplinePositioner>();
  station->SetFraction(0.25);
  station->transform().SetPosition({7.f, 0.f, 7.f});
  Frame();
  ExpectNear(station->transform().position(), {7.f, 0.f, 7.f}, 0.f);  // no spline yet: left alone
  station->SetSpline(spline);
  // No frame runs between SetSpline and this check, so the placement must happen inside the call.
  ExpectNear(station->transform().position(), spline->PositionAtFraction(0.25), 1e-6f);
  ExpectNear(station->transform().forward(), spline->DirectionAtFraction(0.25), 1e-5f);
}

TEST_F(SplineRidersTest, WagonDrivesThePositionerOnItsObject) {
  // A train wagon carries both: the positioner rides the track, the wagon keeps the offset.
  GameObject* car = scene.CreateObject("car");
  auto* positioner = car->AddComponent<SplinePositioner>();
  auto* wagon = car->AddComponent<SplineWagon>();
  positioner->SetSpline(spline);
  wagon->Bind(*leader);
  wagon->SetOffset(3.f);
  follower->SetFraction(0.5);
  wagon->ApplyOffset();
  // With a positioner on the same object, the wagon writes its place into the positioner's
  // fraction as well.
  EXPECT_NEAR(positioner->fraction(), (0.5 * total - 3.0) / total, 1e-9);
  scene.CreateObject("driver")->AddComponent<Driver>([&] { follower->Move(0.1); });
  // The track is bent in the same frame in which the engine moves. The car must end up where both
  // changes put it, not at the positioner's earlier fraction.
  spline->SetPointPosition(3, spline->GetPoint(3).position + glm::vec3(0.f, 0.f, -1.f));
  Frame();
  ExpectNear(car->transform().position(), spline->PositionAtDistance(follower->distance() - 3.0), 1e-5f);
}

TEST_F(SplineRidersTest, RidersLetGoOfDestroyedTargets) {
  SplineWagon* wagon = AddWagon("wagon", 1.f);
  follower->SetFraction(0.3);
  Frame();
  const glm::vec3 parked = wagon->transform().position();
  // From the end of the next frame the fixture's engineObject, follower and leader point to
  // destroyed objects and must not be used.
  scene.Destroy(engineObject);
  Frame();  // the engine is gone at the end of this frame
  // The first full frame without the engine: the wagon has to notice that its leader is gone and
  // stay where it is.
  Frame();
  EXPECT_EQ(wagon->leader(), nullptr);
  ExpectNear(wagon->transform().position(), parked, 0.f);

  auto* station = scene.CreateObject("station")->AddComponent<SplinePositioner>();
  station->SetSpline(spline);
  scene.Destroy(&spline->gameObject());
  Frame();
  EXPECT_EQ(station->spline(), nullptr);
  // Nothing is left to check by value; this frame shows that a station without a spline can still
  // be updated.
  Frame();
}

}  // namespace
