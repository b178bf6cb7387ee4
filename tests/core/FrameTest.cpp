/*
 * Steps a scene by hand and checks what one frame does: the order of its phases, the clock each
 * phase sees and how long input edges last. Frame time is capped, then scaled, and the result is
 * spent in physics steps of 0.02 s, so a frame can hold none or many of them. Update runs the
 * phases, and EndFrame must follow it to clear the input edges before the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace {

using coretest::kFrame;
using coretest::Log;
using coretest::Step;
using engine::Component;
using engine::NextFrame;
using engine::NextPhysicsStep;
using engine::Routine;
using engine::Scene;

// Logs its callbacks, and from its routines, so one log shows the order of a whole frame.
class PhaseLogger : public Component {
 public:
  PhaseLogger(Log& log, std::string tag) : _log(log), _tag(std::move(tag)) {}

  // Waits before it logs, so starting the routine adds no line and each line stands for one resume
  // after a physics step. It never ends by itself.
  Routine PhysicsRoutine() {
    for (;;) {
      auto wait = NextPhysicsStep{};
      co_await wait;
      Add("physics routine");
    }
  }
  Routine FrameRoutine() {
    for (;;) {
      auto wait = NextFrame{};
      co_await wait;
      Add("frame routine");
    }
  }

  // The time values seen by each callback.
  std::vector<float> fixedDeltas, updateDeltas;

 protected:
  // The time is read inside the callback because deltaTime depends on the phase: it is the fixed
  // step here and the scaled frame time in Update.
  void FixedUpdate() override {
    fixedDeltas.push_back(scene().time().deltaTime());
    Add("FixedUpdate");
  }
  void Update() override {
    updateDeltas.push_back(scene().time().deltaTime());
    Add("Update");
  }
  void LateUpdate() override { Add("LateUpdate"); }

 private:
  void Add(const std::string& what) { _log.push_back(_tag + what); }
  Log& _log;
  std::string _tag;
};

// Physics steps (every component, then the physics routines), updates, frame routines, tweens,
// late updates: at time scale 6 a 1/60 s frame takes five physics steps.
TEST(Frame, OrderOfOneFrame) {
  Log log;
  Scene scene;
  // 1/60 s times 6 is 0.1 s of game time per frame, which makes five steps of 0.02 s.
  scene.time().SetTimeScale(6.f);
  auto* object = scene.CreateObject("a");
  auto* a = object->AddComponent<PhaseLogger>(log, "a.");
  auto* b = scene.CreateObject("b")->AddComponent<PhaseLogger>(log, "b.");
  a->StartRoutine(a->PhysicsRoutine());
  a->StartRoutine(a->FrameRoutine());
  scene.tweens().Value(object, 0.f, 1.f, 1.f, [&log](float) { log.push_back("tween"); }).SetLoopPingPong(-1);
  // Two frames run first and their lines are dropped, so the frame compared below is one where the
  // routines and the tween are already under way.
  Step(scene, 2, kFrame);
  log.clear();

  Step(scene, kFrame);
  Log expected;
  // The routine belongs to `a` but comes after b's FixedUpdate, as routines resume only when every
  // component has had the step.
  for (int step = 0; step < 5; ++step)
    for (const char* line : {"a.FixedUpdate", "b.FixedUpdate", "a.physics routine"}) expected.push_back(line);
  for (const char* line : {"a.Update", "b.Update", "a.frame routine", "tween", "a.LateUpdate", "b.LateUpdate"})
    expected.push_back(line);
  EXPECT_EQ(log, expected);

  for (float dt : b->fixedDeltas) EXPECT_FLOAT_EQ(dt, 0.02f) << "deltaTime inside a physics step is the step";
  for (float dt : b->updateDeltas) EXPECT_FLOAT_EQ(dt, 0.1f) << "1/60 s at scale 6";
}

struct ClockCase {
  const char* name;
  float realDt;
  float timeScale;
  float deltaTime;
  float unscaledDeltaTime;
  int physicsSteps;
};

class FrameClock : public ::testing::TestWithParam<ClockCase> {};

// Physics steps are compared after the first frame only, because unspent time may carry over:
// 0.025 s makes one step and leaves 0.005 s. The totals are compared after two frames, to show
// that they add up.
TEST_P(FrameClock, ScalesTheCappedFrameTime) {
  const ClockCase& c = GetParam();
  Scene scene;
  scene.time().SetTimeScale(c.timeScale);
  Step(scene, c.realDt);
  EXPECT_FLOAT_EQ(scene.time().deltaTime(), c.deltaTime);
  EXPECT_FLOAT_EQ(scene.time().unscaledDeltaTime(), c.unscaledDeltaTime);
  EXPECT_EQ(scene.time().physicsStepCount(), c.physicsSteps);
  Step(scene, c.realDt);
  EXPECT_NEAR(scene.time().time(), 2.0 * c.deltaTime, 1e-6);
  EXPECT_NEAR(scene.time().unscaledTime(), 2.0 * c.unscaledDeltaTime, 1e-6);
  EXPECT_EQ(scene.time().frameCount(), 2);
}

// The capped and scaled case fixes the order: 0.5 s is cut to 0.1 s, then times 6 gives 0.6 s and
// 30 steps; capping last would give 0.1 s. A plain 1/60 s frame is shorter than a step and makes
// none. Pausing stops deltaTime but not the unscaled time, and a negative frame time counts as
// zero.
INSTANTIATE_TEST_SUITE_P(Frame, FrameClock,
                         ::testing::Values(ClockCase{"Plain", 1.f / 60.f, 1.f, 1.f / 60.f, 1.f / 60.f, 0},
                                           ClockCase{"LongFrameCapped", 0.5f, 1.f, 0.1f, 0.1f, 5},
                                           ClockCase{"LongFrameCappedThenScaled", 0.5f, 6.f, 0.6f, 0.1f, 30},
                                           ClockCase{"Paused", 0.05f, 0.f, 0.f, 0.05f, 0},
                                           ClockCase{"Slowed", 0.05f, 0.5f, 0.025f, 0.05f, 1},
                                           ClockCase{"NegativeRealTime", -1.f, 1.f, 0.f, 0.f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Game time can stop but not run backwards, so -2 acts as a pause.
TEST(Frame, NegativeTimeScaleIsClampedToZero) {
  Scene scene;
  scene.time().SetTimeScale(-2.f);
  EXPECT_EQ(scene.time().timeScale(), 0.f);
}

// Down and up are edges that last for one frame, while held lasts until release. Update leaves the
// edges alone, so they can still be read after it, and EndFrame clears them.
TEST(Frame, EndFrameClearsInputEdges) {
  Scene scene;
  scene.input().SetPointer(true);
  scene.input().TapKey("space");
  scene.input().PressKey("left");
  scene.Update(kFrame);
  EXPECT_TRUE(scene.input().pointerDown());
  EXPECT_TRUE(scene.input().KeyDown("space"));
  EXPECT_TRUE(scene.input().KeyDown("left"));
  scene.EndFrame();
  EXPECT_FALSE(scene.input().pointerDown());
  EXPECT_TRUE(scene.input().pointerHeld());
  EXPECT_FALSE(scene.input().KeyDown("space"));
  EXPECT_FALSE(scene.input().KeyHeld("space")) << "a tapped key is released at the end of its frame";
  EXPECT_FALSE(scene.input().KeyDown("left"));
  EXPECT_TRUE(scene.input().KeyHeld("left"));
  // The release shows as an edge at once, without another Update.
  scene.input().SetPointer(false);
  EXPECT_TRUE(scene.input().pointerUp());
}

}  // namespace
