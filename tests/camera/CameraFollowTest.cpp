// The follow camera: the point it aims at with and without wagons, the zoom-out steps and smoothing
// times each circle, smoothing that never passes its target at any frame time or time scale, and
// saving and loading its zoom.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/persistence/GameData.h"
#include "game/playfield/PlayfieldBuilder.h"
#include "game/playfield/TeckTrack.h"
#include "game/services/CameraFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/services/FakeAnalytics.h"

namespace {

using game::CameraFollow;

constexpr glm::vec3 kStart{0.f, 20.f, -14.f};  // a camera above and south of the field

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A headless scene with a track and a follow camera placed at kStart, no train: it aims at the
// field's centre.
struct CameraScene {
  engine::Scene scene;
  engine::FakeAnalytics analytics;
  game::Playfield playfield;
  CameraFollow* follow = nullptr;

  CameraScene() {
    scene.Provide<engine::IAnalytics>(&analytics);
    playfield = game::BuildPlayfield(scene, game::PlayfieldSettings{}, false);
    engine::GameObject* camera = scene.CreateObject("Main Camera");
    camera->transform().SetPosition(kStart);
    follow = camera->AddComponent<CameraFollow>();
    follow->track = playfield.track;
  }
  glm::vec3 position() const { return follow->transform().position(); }
  void Frame(float dt = 1.f / 60.f) {
    scene.Update(dt);
    scene.EndFrame();
  }
};

TEST(CameraFollow, AimsBetweenTheEngineAndTheWagonsDividedByTheCentreMultiplier) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    glm::vec3 engine;
    std::size_t wagons;
    glm::vec3 centre;
    float multiplier;
    glm::vec3 expected;
  };
  const std::vector<Case> cases = {
      {"no wagons: the engine alone, halved", {6.f, 0.2f, -4.f}, 0, {100.f, 0.f, 100.f}, 2.f, {3.f, 0.1f, -2.f}},
      {"wagons: the average with their centre", {6.f, 0.f, -4.f}, 3, {2.f, 0.f, -4.f}, 2.f, {2.f, 0.f, -2.f}},
      {"multiplier 1 follows the train", {6.f, 0.f, -4.f}, 1, {2.f, 2.f, 0.f}, 1.f, {4.f, 1.f, -2.f}},
      {"multiplier 4", {8.f, 0.f, -4.f}, 0, {0.f, 0.f, 0.f}, 4.f, {2.f, 0.f, -1.f}},
      {"no wagon ready (a centre of 0 / 0): the engine", {6.f, 0.f, -4.f}, 2, {nan, nan, nan}, 2.f, {3.f, 0.f, -2.f}},
      {"multiplier 0: the train's point, not infinity", {6.f, 0.f, -4.f}, 0, {0.f, 0.f, 0.f}, 0.f, {6.f, 0.f, -4.f}},
  };
  for (const Case& c : cases)
    ExpectNear(CameraFollow::AimedPoint(c.engine, c.wagons, c.centre, c.multiplier), c.expected, c.what);
}

TEST(CameraFollow, StartTakesTheScenePositionAsOffsetAndPlacesTheCameraAtOnce) {
  CameraScene s;
  s.follow->transform().SetPosition(kStart);
  s.Frame();
  ExpectNear(s.follow->offset, kStart, "offset");
  ExpectNear(s.follow->startOffset(), kStart, "start offset");
  ExpectNear(s.position(), kStart, "no train: the field's centre plus the offset");
  EXPECT_FLOAT_EQ(s.follow->currentSmoothTime(), 0.25f);
}

TEST(CameraFollow, EachCircleZoomsOutByAShareOfTheStartOffsetAndMovesTheSmoothingTime) {
  struct Step {
    int circle;
    float offsetTimesStart;  // the offset afterwards, in start offsets
    float smoothTime;
  };
  struct Case {
    const char* what;
    int zoomOutCircleStart;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"defaults", 1, {{1, 1.1f, 0.245f}, {2, 1.2f, 0.24f}, {3, 1.3f, 0.235f}, {10, 1.4f, 0.2f}, {14, 1.5f, 0.2f}}},
      {"circle 0 changes only the smoothing time", 1, {{0, 1.f, 0.25f}}},
      {"below zoomOutCircleStart only the smoothing time", 3, {{1, 1.f, 0.245f}, {2, 1.f, 0.24f}, {3, 1.1f, 0.235f}}},
      {"a negative circle keeps the start time", 1, {{-2, 1.f, 0.25f}}},
  };
  for (const Case& c : cases) {
    CameraScene s;
    s.follow->zoomOutCircleStart = c.zoomOutCircleStart;
    s.Frame();
    for (const Step& step : c.steps) {
      s.follow->ZoomOut(step.circle);
      const std::string what = fmt::format("{}, circle {}", c.what, step.circle);
      ExpectNear(s.follow->offset, kStart * step.offsetTimesStart, what);
      EXPECT_NEAR(s.follow->currentSmoothTime(), step.smoothTime, 1e-6f) << what;
    }
  }
}

TEST(CameraFollow, TheTracksNewCircleBacksTheCameraAway) {
  CameraScene s;
  s.Frame();
  s.playfield.track->ExpandCircle();  // four sides at once: circle 1
  ExpectNear(s.follow->offset, kStart * 1.1f, "after the first circle");
  for (int i = 0; i < 360; ++i) s.Frame();
  ExpectNear(s.position(), kStart * 1.1f, "settled on the new target", 1e-3f);
}

// A long smoothing time's glide toward a target 10 units away along every axis, frame by frame: no
// axis ever passes its target or turns back, and it arrives.
TEST(CameraFollow, SmoothingNeverPassesTheTargetAtAnyFrameTimeOrTimeScale) {
  struct Case {
    float frame;      // real seconds
    float timeScale;
    float smoothTime;
  };
  const std::vector<Case> cases = {
      {1.f / 240.f, 1.f, 0.25f}, {1.f / 60.f, 1.f, 0.25f}, {1.f / 30.f, 1.f, 0.2f}, {0.1f, 1.f, 0.25f},
      {0.25f, 1.f, 0.25f},       {1.f / 60.f, 6.f, 0.25f}, {0.1f, 6.f, 0.2f},        {1.f / 60.f, 1.f, 0.0001f},
  };
  for (const Case& c : cases) {
    CameraScene s;
    s.scene.time().SetTimeScale(c.timeScale);
    s.Frame();
    s.follow->startSmoothTime = c.smoothTime;
    s.follow->ZoomOut(0);  // the smoothing time only
    const glm::vec3 from = s.position();
    const glm::vec3 to = from + glm::vec3(10.f, -10.f, 10.f);
    s.follow->offset = to;
    const std::string what = fmt::format("frame {} s, scale {}, smoothing {} s", c.frame, c.timeScale, c.smoothTime);
    glm::vec3 last = from;
    // Six seconds of game time at least: the height and depth glide over three smoothing times.
    const int frames = std::max(400, static_cast<int>(std::ceil(6.f / (c.frame * c.timeScale))));
    for (int i = 0; i < frames; ++i) {
      s.Frame(c.frame);
      const glm::vec3 p = s.position();
      for (int axis = 0; axis < 3; ++axis) {
        const float direction = to[axis] > from[axis] ? 1.f : -1.f;
        ASSERT_LE((p[axis] - to[axis]) * direction, 0.f) << what << ": axis " << axis << " passed at frame " << i;
        ASSERT_GE((p[axis] - last[axis]) * direction, 0.f) << what << ": axis " << axis << " turned back at frame " << i;
      }
      last = p;
    }
    ExpectNear(s.position(), to, what, 1e-3f);
  }
}

// Started at rest, the damped glide covers the distance the way a critically damped spring with
// that smoothing time does: 1 - (1 + 2t/T) e^(-2t/T) of it after t seconds.
TEST(CameraFollow, SmoothingTimeSetsHowFastTheCameraArrives) {
  for (const float smoothTime : {0.25f, 0.2f, 0.5f}) {
    for (const float dt : {1.f / 120.f, 1.f / 60.f}) {
      glm::vec3 velocity{0.f}, p{0.f};
      const glm::vec3 target{0.f, 0.f, 10.f};
      const int frames = static_cast<int>(std::lround(smoothTime / dt));
      for (int i = 0; i < frames; ++i) p = CameraFollow::SmoothDamp(p, target, velocity, smoothTime, dt);
      const float t = static_cast<float>(frames) * dt;
      const float spring = 10.f * (1.f - (1.f + 2.f * t / smoothTime) * std::exp(-2.f * t / smoothTime));
      EXPECT_NEAR(p.z, spring, 0.05f) << "smoothing " << smoothTime << " s, frame " << dt << " s";
    }
  }
}

TEST(CameraFollow, AStepThatWouldPassTheTargetStopsOnItWithZeroVelocity) {
  // Rushing toward a target 0.1 away: a plain spring step would fly past it.
  glm::vec3 velocity{0.f, 0.f, 50.f};
  const glm::vec3 p = CameraFollow::SmoothDamp({0.f, 0.f, 0.f}, {0.f, 0.f, 0.1f}, velocity, 0.25f, 1.f / 30.f);
  EXPECT_FLOAT_EQ(p.z, 0.1f);
  EXPECT_FLOAT_EQ(velocity.z, 0.f);
  // A frame of no time moves nothing.
  glm::vec3 still{1.f, 2.f, 3.f};
  ExpectNear(CameraFollow::SmoothDamp({1.f, 1.f, 1.f}, {5.f, 5.f, 5.f}, still, 0.25f, 0.f), {1.f, 1.f, 1.f}, "dt 0");
}

TEST(CameraFollow, ASaveWithSmoothTimeZeroChangesNothing) {
  CameraScene s;
  s.Frame();
  s.follow->ZoomOut(2);
  game::GameData data;  // a new record: cameraData.smoothTime 0
  data.cameraData.offset = glm::vec3(1.f, 2.f, 3.f);
  s.follow->LoadData(data);
  ExpectNear(s.follow->offset, kStart * 1.1f, "offset");
  EXPECT_FLOAT_EQ(s.follow->currentSmoothTime(), 0.24f);
  for (int i = 0; i < 360; ++i) s.Frame();
  ExpectNear(s.position(), kStart * 1.1f, "the camera stays at its own zoom", 1e-3f);
}

TEST(CameraFollow, ASavedZoomIsRestoredAndLaterStepsKeepTheScenesSize) {
  CameraScene s;
  s.Frame();
  s.follow->ZoomOut(1);
  s.follow->ZoomOut(2);
  game::GameData saved;
  s.follow->SaveData(saved);
  ExpectNear(saved.cameraData.offset, kStart * 1.2f, "saved offset");
  EXPECT_FLOAT_EQ(saved.cameraData.smoothTime, 0.24f);

  CameraScene restarted;
  restarted.Frame();
  restarted.follow->LoadData(saved);
  ExpectNear(restarted.follow->offset, kStart * 1.2f, "restored offset");
  EXPECT_FLOAT_EQ(restarted.follow->currentSmoothTime(), 0.24f);
  ExpectNear(restarted.follow->startOffset(), kStart, "the step stays the scene's");
  restarted.follow->ZoomOut(3);
  ExpectNear(restarted.follow->offset, kStart * 1.3f, "the next circle adds a tenth of the scene's offset");
  for (int i = 0; i < 360; ++i) restarted.Frame();
  ExpectNear(restarted.position(), kStart * 1.3f, "the camera glides to the restored zoom", 1e-3f);
}

// The record may reach the camera before its first frame; the scene's position must not then
// overwrite what was restored.
TEST(CameraFollow, ARecordHandedOverBeforeTheFirstFrameIsKept) {
  CameraScene s;
  game::GameData saved;
  saved.cameraData.offset = kStart * 1.5f;
  saved.cameraData.smoothTime = 0.22f;
  s.follow->LoadData(saved);
  s.Frame();
  ExpectNear(s.follow->offset, kStart * 1.5f, "offset");
  ExpectNear(s.follow->startOffset(), kStart, "start offset");
  EXPECT_FLOAT_EQ(s.follow->currentSmoothTime(), 0.22f);
}

// Up and down on the screen (height and depth) the camera glides slower than sideways, so the field
// does not slide up and down with every turn of the loop; a factor of 1 is the plain smoothing.
TEST(CameraFollow, TheHeightAndDepthGlideSlowerThanSideways) {
  const float dt = 1.f / 60.f, smoothTime = 0.25f;
  const glm::vec3 step{4.f, 4.f, 4.f};
  const struct {
    float factor;
    float slowAfterHalfSecond;  // share of the step covered by Y and Z after 0.5 s
  } cases[] = {{1.f, 0.9f}, {3.f, 0.5f}};
  for (const auto& c : cases) {
    glm::vec3 p{0.f}, velocity{0.f}, plainVelocity{0.f}, plain{0.f};
    for (int i = 0; i < 30; ++i) {
      p = CameraFollow::Follow(p, step, velocity, smoothTime, c.factor, dt);
      plain = CameraFollow::SmoothDamp(plain, step, plainVelocity, smoothTime, dt);
    }
    EXPECT_FLOAT_EQ(p.x, plain.x) << "sideways is the plain smoothing, factor " << c.factor;
    EXPECT_FLOAT_EQ(p.y, p.z) << c.factor;
    if (c.factor == 1.f) {
      EXPECT_FLOAT_EQ(p.y, plain.y);
    }
    EXPECT_LT(p.y / step.y, p.x / step.x + 1e-6f) << c.factor;
    EXPECT_GT(p.y / step.y, 0.f) << c.factor;
    if (c.factor > 1.f) {
      EXPECT_LT(p.y / step.y, c.slowAfterHalfSecond) << "slower by the factor " << c.factor;
    }
    for (int i = 0; i < 600; ++i) p = CameraFollow::Follow(p, step, velocity, smoothTime, c.factor, dt);
    ExpectNear(p, step, "it still arrives", 1e-3f);
  }
}

// Moving the camera by ScreenShift shows the point it centred at the window point asked for.
TEST(CameraFollow, TheScreenShiftPutsTheAimedPointWhereAsked) {
  engine::Scene scene;
  engine::GameObject* object = scene.CreateObject("Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.f;
  const glm::vec2 window{1280.f, 720.f};
  camera->SetScreenSize(window);
  object->transform().SetEulerAngles({65.f, 0.f, 0.f});
  const glm::vec3 aimed{3.f, 0.f, -2.f};
  const float distance = 30.f;
  const glm::quat rotation = object->transform().rotation();
  const glm::vec3 forward = rotation * glm::vec3(0.f, 0.f, 1.f);
  for (const glm::vec2 centre : {glm::vec2(0.5f, 0.5f), glm::vec2(0.3f, 0.5f), glm::vec2(0.5f, 0.62f), glm::vec2(0.35f, 0.4f)}) {
    const glm::vec3 shift = CameraFollow::ScreenShift(centre, distance, camera->fieldOfView, camera->aspect(),
                                                      rotation * glm::vec3(1.f, 0.f, 0.f), rotation * glm::vec3(0.f, 1.f, 0.f));
    object->transform().SetPosition(aimed - forward * distance + shift);
    const glm::vec3 seen = camera->WorldToScreen(aimed);
    EXPECT_NEAR(seen.x, centre.x * window.x, 0.5f) << centre.x << "," << centre.y;
    EXPECT_NEAR(seen.y, centre.y * window.y, 0.5f) << centre.x << "," << centre.y;
  }
}

}  // namespace
