// CameraController.MoveBack: two units back along the view over timeToChange seconds of physics
// steps, linearly, and then it stops.

#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "game/services/CameraController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace {

// Each axis is checked on its own, and the thousandth of a unit allowed absorbs the rounding that
// adds up over fifty small steps.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

struct ControllerScene {
  engine::Scene scene;
  game::CameraController* controller = nullptr;
  explicit ControllerScene(float timeToChange) {
    engine::GameObject* camera = scene.CreateObject("Main Camera");
    camera->transform().SetPosition({0.f, 10.f, -10.f});
    camera->transform().SetEulerAngles({90.f, 0.f, 0.f});  // straight down: back is up
    controller = camera->AddComponent<game::CameraController>();
    controller->timeToChange = timeToChange;
    // One frame runs before the test acts, with the pose and timeToChange already set, so MoveBack
    // starts in a scene that has been updated once.
    Frame(0.02f);
  }
  void Frame(float dt) {
    scene.Update(dt);
    scene.EndFrame();
  }
  glm::vec3 position() const { return controller->transform().position(); }
};

TEST(CameraController, MoveBackGlidesTwoUnitsAlongTheViewAndStops) {
  ControllerScene s(1.f);
  s.controller->MoveBack();
  // 25 steps of 0.02 s make 0.5 s of the 1 s move, so one of the two units is covered and y goes
  // from 10 to 11.
  for (int i = 0; i < 25; ++i) s.Frame(0.02f);  // 25 physics steps: half way
  ExpectNear(s.position(), {0.f, 11.f, -10.f}, "half way");
  EXPECT_TRUE(s.controller->isMoving());
  for (int i = 0; i < 25; ++i) s.Frame(0.02f);
  ExpectNear(s.position(), {0.f, 12.f, -10.f}, "arrived");
  EXPECT_FALSE(s.controller->isMoving());
  // A controller still writing its path would drag the camera off this hand-set point in the next
  // frame.
  s.controller->transform().SetPosition({1.f, 1.f, 1.f});
  s.Frame(0.02f);
  ExpectNear(s.position(), {1.f, 1.f, 1.f}, "stopped: the camera is free again");
}

TEST(CameraController, AMoveTimeOfZeroJumps) {
  ControllerScene s(0.f);
  s.controller->MoveBack();
  s.Frame(0.02f);
  // A position that is not finite, as a division by the zero time could give, fails EXPECT_NEAR
  // too.
  ExpectNear(s.position(), {0.f, 12.f, -10.f}, "one step");
  EXPECT_FALSE(s.controller->isMoving());
}

}  // namespace
