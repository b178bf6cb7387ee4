// The follow camera on a real train driving the track: it aims at the engine while no wagon is
// ready for it, then between the engine and the wagons' centre, and follows the train around the
// ring without losing it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "game/services/CameraFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "train/TrainScene.h"

namespace {

constexpr glm::vec3 kStart{0.f, 30.f, -14.f};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct CameraTrainScene : train_test::TrainScene {
  game::CameraFollow* follow = nullptr;
  CameraTrainScene() {
    engine::GameObject* camera = scene.CreateObject("Main Camera");
    camera->transform().SetPosition(kStart);
    follow = camera->AddComponent<game::CameraFollow>();
    follow->player = train;
    follow->track = playfield.track;
  }
  glm::vec3 enginePosition() const { return train->GetMainWagon()->position(); }
};

TEST(CameraOnTrain, AimsAtTheEngineUntilAWagonIsReadyThenBetweenThem) {
  CameraTrainScene s;
  s.Frames(2);
  ExpectNear(s.follow->transform().position(), s.enginePosition() / 2.f + kStart, "placed at once on the engine");

  game::Wagon* first = s.AddWagon();
  game::Wagon* second = s.AddWagon();
  ASSERT_FALSE(first->ReadyForCamera);
  ExpectNear(s.follow->TargetPosition(), s.enginePosition() / 2.f + kStart, "wagons, none ready: the engine");

  s.Frames(30);  // half a second: both wagons count for the camera
  ASSERT_TRUE(first->ReadyForCamera && second->ReadyForCamera);
  const glm::vec3 centre = (first->transform().position() + second->transform().position()) / 2.f;
  ExpectNear(s.follow->TargetPosition(), (s.enginePosition() + centre) / 2.f / 2.f + kStart, "between them");
}

TEST(CameraOnTrain, FollowsTheTrainRoundTheRingAndSettlesWhenItStops) {
  CameraTrainScene s;
  s.Frames(2);
  s.AddWagon();
  s.Hold(true);
  const glm::vec3 from = s.enginePosition();
  float farthest = 0.f;
  for (int i = 0; i < 600; ++i) {  // ten seconds at top speed: more than a lap of the start track
    s.Frame();
    const glm::vec3 p = s.follow->transform().position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << i;
    farthest = std::max(farthest, glm::length(p - s.follow->TargetPosition()));
  }
  EXPECT_GT(glm::length(s.enginePosition() - from), 1.f) << "the train moved";
  // Up and down the screen it glides three times slower, so it lags a little more there.
  EXPECT_LT(farthest, 2.f) << "the camera keeps close behind its target";
  s.Hold(false);
  s.train->minSpeed = 0.f;
  s.Frames(360);
  // The wagons tremble by up to a hundredth of a unit each frame, and the camera a little with them.
  ExpectNear(s.follow->transform().position(), s.follow->TargetPosition(), "settled on the stopped train", 0.01f);
}

}  // namespace
