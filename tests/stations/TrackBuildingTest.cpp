// The track building's presence test: the delay before the train counts as present, its restart
// after a gap, the enter and exit notifications, the stopped-train test and what the ray sees
// first.

#include <gtest/gtest.h>

#include <vector>

#include "platform/spline/SplinePositioner.h"
#include "stations/StationsScene.h"

namespace {

using stations_test::kFrame;
using stations_test::Recording;
using stations_test::StationsScene;
using Building = Recording<game::TrackBuilding>;

// Runs one test per frame and records its answers.
std::vector<bool> Tests(StationsScene& s, game::TrackBuilding& building, int count) {
  std::vector<bool> answers;
  for (int i = 0; i < count; ++i) {
    s.Frame();
    answers.push_back(building.CheckForTrain());
  }
  return answers;
}

TEST(TrackBuilding, TheTrainIsPresentOnceTheRayHasSeenItForTheDelay) {
  struct Case {
    float delay;
    std::vector<bool> answers;  // one test per frame of 1/60 s with the engine in the stretch
  };
  const Case cases[] = {
      {0.f, {true, true, true}},                      // present at the first test that hits
      {2.5f * kFrame, {false, false, true, true}},    // 2.5 frames: the third test
      {5.5f * kFrame, {false, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    StationsScene s;
    auto* building = s.Building<Building>(c.delay);
    StationsScene::Place(*s.standIn, 0.f);
    EXPECT_EQ(Tests(s, *building, static_cast<int>(c.answers.size())), c.answers) << "delay " << c.delay;
  }
}

TEST(TrackBuilding, AGapOfOneTestRestartsTheWholeDelay) {
  StationsScene s;
  auto* building = s.Building<Building>(2.5f * kFrame);
  StationsScene::Place(*s.standIn, 1.f);
  EXPECT_EQ(Tests(s, *building, 2), (std::vector<bool>{false, false}));
  StationsScene::Away(*s.standIn);
  EXPECT_EQ(Tests(s, *building, 1), (std::vector<bool>{false}));
  EXPECT_FLOAT_EQ(building->interactCountdown(), 2.5f * kFrame);
  StationsScene::Place(*s.standIn, -1.f);
  EXPECT_EQ(Tests(s, *building, 3), (std::vector<bool>{false, false, true}));
}

TEST(TrackBuilding, EnterFiresOncePerArrivalAndExitOncePerDeparture) {
  StationsScene s;
  auto* building = s.Building<Building>(0.f);
  int raised = 0;
  building->onPlayerEnterInZone.Subscribe([&raised] { ++raised; });
  // In, stay, out, stay out, in again, out at the far end of the stretch.
  const float places[] = {0.f, 1.f, -2.f, 50.f, 50.f, 1.8f, -2.4f, -3.5f};
  const int enters[] = {1, 1, 1, 1, 1, 2, 2, 2};
  const int exits[] = {0, 0, 0, 1, 1, 1, 1, 2};
  for (int i = 0; i < 8; ++i) {
    StationsScene::Place(*s.standIn, places[i]);
    s.Frame();
    building->CheckForTrain();
    EXPECT_EQ(building->enters, enters[i]) << "test " << i;
    EXPECT_EQ(building->exits, exits[i]) << "test " << i;
  }
  EXPECT_EQ(raised, 2);
}

TEST(TrackBuilding, TheStoppedTrainTestLetsATooFastTrainLeaveOnceAndKeepsTheCountdown) {
  StationsScene s;
  auto* building = s.Building<Building>(2.f * kFrame);
  StationsScene::Place(*s.standIn, 0.f);
  s.Frame();
  EXPECT_FALSE(building->CheckForStoppedTrain());  // counting down
  s.Frame();
  ASSERT_TRUE(building->CheckForStoppedTrain());
  ASSERT_EQ(building->enters, 1);
  s.Speed();
  ASSERT_FALSE(s.train->IsInteractable());
  const float countdown = building->interactCountdown();
  EXPECT_FALSE(building->CheckForStoppedTrain());
  EXPECT_FALSE(building->CheckForStoppedTrain());
  EXPECT_EQ(building->exits, 1);
  EXPECT_FLOAT_EQ(building->interactCountdown(), countdown);
  // Slow again: the countdown had run out, so the train is back at once.
  s.Frames(20);
  ASSERT_TRUE(s.train->IsInteractable());
  EXPECT_TRUE(building->CheckForStoppedTrain());
  EXPECT_EQ(building->enters, 2);
}

TEST(TrackBuilding, AnotherColliderNearerTheForwardEndCountsDownButHidesTheEngine) {
  StationsScene s;
  auto* building = s.Building<Building>(2.f * kFrame);
  engine::GameObject* obstacle = s.Obstacle();
  StationsScene::Place(*obstacle, 1.5f);
  StationsScene::Place(*s.standIn, -1.f);
  EXPECT_EQ(Tests(s, *building, 4), (std::vector<bool>{false, false, false, false}));
  EXPECT_LE(building->interactCountdown(), 0.f);  // the obstacle ran the countdown out
  // Behind the engine it no longer hides it, and the countdown has already run out.
  StationsScene::Place(*obstacle, -2.f);
  EXPECT_EQ(Tests(s, *building, 1), (std::vector<bool>{true}));
  EXPECT_EQ(building->enters, 1);
  EXPECT_EQ(building->exits, 0);
}

TEST(TrackBuilding, TheRayFollowsTheBuildingsForwardAxis) {
  StationsScene s;
  auto* building = s.Building<Building>(0.f);
  // Turned a quarter: the stretch now runs along X, so the engine ahead on Z is outside it.
  building->transform().SetEulerAngles({0.f, 90.f, 0.f});
  StationsScene::Place(*s.standIn, 2.f);
  EXPECT_EQ(Tests(s, *building, 1), (std::vector<bool>{false}));
  s.standIn->transform().SetPosition(stations_test::kBuildingAt + glm::vec3(2.f, 0.f, 0.f));
  EXPECT_EQ(Tests(s, *building, 1), (std::vector<bool>{true}));
}

TEST(TrackBuilding, SetTrackPutsTheBuildingOnTheTracksSplineAtTheFraction) {
  StationsScene s;
  engine::GameObject* object = s.scene.CreateObject("Placed");
  object->AddComponent<engine::SplinePositioner>();
  auto* building = object->AddComponent<game::TrackBuilding>();
  s.Frame();
  building->SetTrack(s.playfield.track, 0.25);
  const glm::vec3 expected = s.playfield.spline->PositionAtFraction(0.25);
  EXPECT_NEAR(glm::distance(object->transform().position(), expected), 0.f, 1e-4f);
  EXPECT_EQ(building->track, s.playfield.track);
}

}  // namespace
