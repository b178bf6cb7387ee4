/*
 * Tests when coroutines owned by a component start, resume and end as the scene runs frames.
 * Runner supplies the coroutines, which write frame numbers to frames or lines to log, and the
 * tests step the scene and compare those records. StartRoutine runs a body at once up to its first
 * real wait; the scene then resumes it when the awaited frame, physics step, time, condition or
 * routine comes. Frame numbers are 0 before the first Update and count from 1, so the expected
 * values follow from the number of steps taken. Stopping is tested through handles, through
 * deactivation and through destruction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

using coretest::kFrame;
using coretest::Step;
using engine::Component;
using engine::LogCapture;
using engine::NextFrame;
using engine::NextPhysicsStep;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;
using engine::WaitRoutine;
using engine::WaitSeconds;
using engine::WaitUntil;

constexpr float kOneStep = 0.02f;

// Routines live in member functions here: g++ 12 mishandles captures in coroutine lambdas.
class Runner : public Component {
 public:
  // Says which callback starts the routine. With Outside the callbacks leave it alone and the test
  // calls StartRoutine itself.
  enum class StartIn { Outside, Start, Update, LateUpdate };

  std::vector<std::int64_t> frames;  // the frame number at the start and at each resume
  std::vector<std::string> log;
  StartIn startIn = StartIn::Outside;
  float seconds = 0.f;
  bool ready = false;
  // The first handle is filled only once StartRoutine has returned, so a body can't read its own
  // handle here before its first wait.
  RoutineHandle handle, other;

  std::int64_t Frame() const { return scene().time().frameCount(); }

  // Records before it waits, so the first entry is the frame it was started in and n further
  // frames give n + 1 entries. It never ends by itself; something has to stop it.
  Routine EveryFrame() {
    for (;;) {
      frames.push_back(Frame());
      auto wait = NextFrame{};
      co_await wait;
    }
  }
  // Counts after each wait, so starting it adds nothing. The routine keeps the pointer, so the int
  // must outlive its last resume.
  Routine EveryStep(int* count) {
    for (;;) {
      auto wait = NextPhysicsStep{};
      co_await wait;
      ++*count;
    }
  }
  // The second wait begins in the frame where the first one ended, not at the exact time the first
  // was due, so any overshoot carries into the second target.
  Routine WaitTwice(float s) {
    frames.push_back(Frame());
    auto first = WaitSeconds{s};
    co_await first;
    frames.push_back(Frame());
    auto second = WaitSeconds{s};
    co_await second;
    frames.push_back(Frame());
  }
  // Ends count frames after the one it starts in. The name is taken by value because the coroutine
  // keeps its parameters across waits, and a reference to a temporary string would dangle by then.
  Routine Frames(int count, std::string name) {
    for (int i = 0; i < count; ++i) {
      auto wait = NextFrame{};
      co_await wait;
    }
    log.push_back(name + " ends in " + std::to_string(Frame()));
  }
  Routine Waiter(RoutineHandle target) {
    auto wait = WaitRoutine{target};
    co_await wait;
    log.push_back("waiter resumes in " + std::to_string(Frame()));
  }
  Routine UntilReady() {
    // Captures this, so the component has to outlive the wait; ready is read anew at each check.
    auto until = WaitUntil{[this] { return ready; }};
    co_await until;
    log.push_back("ready in " + std::to_string(Frame()));
  }
  Routine StopSelf() {
    auto first = NextFrame{};  // by now the caller holds the handle
    co_await first;
    log.push_back("before stop");
    StopRoutine(handle);
    log.push_back("after stop");  // runs on: the routine ends when it next suspends
    auto wait = NextFrame{};
    co_await wait;
    log.push_back("resumed after stopping itself");
  }
  // SetActive stops this very routine while it is running. The body goes on to its next wait, so
  // the first line is logged and the second is not.
  Routine DeactivateOwnObject() {
    auto wait = NextFrame{};
    co_await wait;
    gameObject().SetActive(false);
    log.push_back("deactivated");
    auto again = NextFrame{};
    co_await again;
    log.push_back("resumed after deactivation");
  }
  Routine Immediate() {
    log.push_back("ran");
    co_return;
  }

 protected:
  void Start() override {
    if (startIn == StartIn::Start) handle = StartRoutine(EveryFrame());
  }
  void Update() override {
    // Update runs each frame, but EveryFrame never finishes, so the handle stays set and blocks a
    // second start.
    if (startIn == StartIn::Update && !handle) handle = StartRoutine(EveryFrame());
  }
  void LateUpdate() override {
    if (startIn == StartIn::LateUpdate && !handle) handle = StartRoutine(EveryFrame());
  }
};

struct StartCase {
  const char* name;
  Runner::StartIn startIn;
};

class NextFrameStart : public ::testing::TestWithParam<StartCase> {};

// Wherever a routine waits for the next frame, it goes on in the frame after, once per frame.
TEST_P(NextFrameStart, ResumesOncePerFollowingFrame) {
  Scene scene;
  auto* runner = scene.CreateObject("runner")->AddComponent<Runner>();
  runner->startIn = GetParam().startIn;
  // Two frames run first so that this case starts between frames, after frame 2, and not before
  // any frame has run.
  if (GetParam().startIn == Runner::StartIn::Outside) {
    Step(scene, 2, kOneStep);
    runner->handle = runner->StartRoutine(runner->EveryFrame());
  }
  Step(scene, 4, kOneStep);
  // Without this a routine that never started would leave front() reading an empty vector.
  ASSERT_GE(runner->frames.size(), 3u);
  const std::int64_t first = runner->frames.front();
  std::vector<std::int64_t> expected;
  // Builds an unbroken run up to the current frame. A start in frame 1 and 4 steps gives 1, 2, 3,
  // 4; a skipped frame or a double resume would break the match.
  for (std::int64_t f = first; f <= scene.time().frameCount(); ++f) expected.push_back(f);
  EXPECT_EQ(runner->frames, expected) << "started in frame " << first;
}

INSTANTIATE_TEST_SUITE_P(Routine, NextFrameStart,
                         ::testing::Values(StartCase{"Outside", Runner::StartIn::Outside},
                                           StartCase{"Start", Runner::StartIn::Start},
                                           StartCase{"Update", Runner::StartIn::Update},
                                           StartCase{"LateUpdate", Runner::StartIn::LateUpdate}),
                         [](const auto& info) { return std::string(info.param.name); });

// expectedSteps is the total over the run, and the last two fields bound a single frame. At scale
// 1 a frame adds 1/60 s, less than the 0.02 s step, so it takes 0 or 1 step; 600 frames are 10 s,
// or 500 steps.
struct StepCase {
  float timeScale;
  int frames;
  int expectedSteps;
  int minPerFrame, maxPerFrame;
};

class PhysicsStepsPerFrame : public ::testing::TestWithParam<StepCase> {};

// Counts physics steps per frame through FixedUpdate, and checks that a routine waiting for the
// next physics step is resumed once per step.
class StepCounter : public Component {
 public:
  int fixedUpdates = 0;

 protected:
  void FixedUpdate() override { ++fixedUpdates; }
};

TEST_P(PhysicsStepsPerFrame, FollowGameTime) {
  const StepCase c = GetParam();
  Scene scene;
  scene.time().SetTimeScale(c.timeScale);
  auto* object = scene.CreateObject("counter");
  auto* counter = object->AddComponent<StepCounter>();
  auto* runner = object->AddComponent<Runner>();
  int routineSteps = 0;
  runner->StartRoutine(runner->EveryStep(&routineSteps));

  std::vector<int> perFrame;
  for (int frame = 0; frame < c.frames; ++frame) {
    const int before = counter->fixedUpdates;
    const int routineBefore = routineSteps;
    Step(scene, kFrame);
    perFrame.push_back(counter->fixedUpdates - before);
    // Compared frame by frame, since equal totals could hide a step delivered in the wrong frame.
    EXPECT_EQ(routineSteps - routineBefore, perFrame.back()) << "frame " << frame + 1;
  }
  EXPECT_EQ(counter->fixedUpdates, c.expectedSteps);
  EXPECT_EQ(scene.time().physicsStepCount(), c.expectedSteps);
  for (std::size_t i = 0; i < perFrame.size(); ++i) {
    EXPECT_GE(perFrame[i], c.minPerFrame) << "frame " << i + 1;
    EXPECT_LE(perFrame[i], c.maxPerFrame) << "frame " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Routine, PhysicsStepsPerFrame,
                         ::testing::Values(StepCase{1.f, 600, 500, 0, 1},  // 50 steps a second at 60 frames
                                           StepCase{6.f, 120, 600, 5, 5}),  // 0.1 s of game time a frame
                         [](const auto& info) { return "Scale" + std::to_string(int(info.param.timeScale)); });

struct SecondsCase {
  const char* name;
  float timeScale;
  float seconds;
  Runner::StartIn startIn;  // Outside: before the first frame
  std::vector<std::int64_t> expectedFrames;  // start, first resume, second resume
};

class WaitSecondsFrames : public ::testing::TestWithParam<SecondsCase> {};

// A wait resumes in the first frame whose game time reached the time the wait began (the game time
// of the frame it began in) plus its seconds. At 1/60 s a frame, frame n runs at n/60 s of game
// time at scale 1 and at n/10 s at scale 6.
class TwiceWaiter : public Runner {
 protected:
  // Replaces Runner's Start, so startIn picks where WaitTwice begins and not EveryFrame.
  void Start() override {
    if (startIn == StartIn::Start) StartRoutine(WaitTwice(seconds));
  }
  void Update() override {
    // WaitTwice writes its first entry as soon as it starts, so frames is no longer empty and
    // later Updates start nothing.
    if (startIn == StartIn::Update && frames.empty()) StartRoutine(WaitTwice(seconds));
  }
};

TEST_P(WaitSecondsFrames, ResumeAtTheFirstFrameThatReachedTheTarget) {
  const SecondsCase& c = GetParam();
  Scene scene;
  scene.time().SetTimeScale(c.timeScale);
  auto* waiter = scene.CreateObject("waiter")->AddComponent<TwiceWaiter>();
  waiter->startIn = c.startIn;
  waiter->seconds = c.seconds;
  if (c.startIn == Runner::StartIn::Outside) waiter->StartRoutine(waiter->WaitTwice(c.seconds));
  // Stops once the start and both resumes are recorded. The cap of 80 frames lies past the latest
  // expected one, 63, and ends the loop if a wait never finishes.
  for (int i = 0; i < 80 && waiter->frames.size() < 3; ++i) Step(scene, kFrame);
  EXPECT_EQ(waiter->frames, c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, WaitSecondsFrames,
    ::testing::Values(
        // 0 + 0.51 -> frame 31 (0.5167 s); 31/60 + 0.51 = 1.0267 -> frame 62
        SecondsCase{"Scale1BeforeFirstFrame", 1.f, 0.51f, Runner::StartIn::Outside, {0, 31, 62}},
        // 1/60 + 0.51 = 0.5267 -> frame 32; 32/60 + 0.51 = 1.0433 -> frame 63
        SecondsCase{"Scale1FromStart", 1.f, 0.51f, Runner::StartIn::Start, {1, 32, 63}},
        SecondsCase{"Scale1FromUpdate", 1.f, 0.51f, Runner::StartIn::Update, {1, 32, 63}},
        // 0 + 0.25 -> frame 3 (0.3 s); 0.3 + 0.25 -> frame 6
        SecondsCase{"Scale6BeforeFirstFrame", 6.f, 0.25f, Runner::StartIn::Outside, {0, 3, 6}},
        // 0.1 + 0.25 = 0.35 -> frame 4; 0.4 + 0.25 -> frame 7
        SecondsCase{"Scale6FromStart", 6.f, 0.25f, Runner::StartIn::Start, {1, 4, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, WaitUntilResumesInTheFrameTheConditionHolds) {
  Scene scene;
  auto* runner = scene.CreateObject("runner")->AddComponent<Runner>();
  runner->StartRoutine(runner->UntilReady());
  Step(scene, 3, kFrame);
  EXPECT_TRUE(runner->log.empty());
  runner->ready = true;
  Step(scene, kFrame);
  // Three frames pass with the flag unset, so the first that finds it set is frame 4.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"ready in 4"}));

  runner->log.clear();
  runner->StartRoutine(runner->UntilReady());  // already true: no wait at all
  EXPECT_EQ(runner->log, (std::vector<std::string>{"ready in 4"}));
}

TEST(Routine, WaitRoutineGoesOnWhenTheOtherEnds) {
  Scene scene;
  auto* runner = scene.CreateObject("runner")->AddComponent<Runner>();
  // Started in frame 0, the target is resumed in frames 1, 2 and 3 and ends in the last of them.
  const RoutineHandle target = runner->StartRoutine(runner->Frames(3, "target"));
  runner->StartRoutine(runner->Waiter(target));
  runner->StartRoutine(runner->Waiter(target));
  Step(scene, 5, kFrame);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"target ends in 3", "waiter resumes in 3", "waiter resumes in 3"}))
      << "both waiters go on in the frame the target ends, in the order they began waiting";
  EXPECT_FALSE(runner->IsRunning(target));

  runner->log.clear();
  runner->StartRoutine(runner->Waiter(target));  // the target is already over
  // No frame has run since frame 5, so this line shows the waiter passed straight through without
  // suspending.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"waiter resumes in 5"}));
}

TEST(Routine, WaitRoutineGoesOnInTheNextFrameWhenTheOtherIsStopped) {
  Scene scene;
  auto* runner = scene.CreateObject("runner")->AddComponent<Runner>();
  // Not const, because StopRoutine clears the handle it is given.
  RoutineHandle target = runner->StartRoutine(runner->Frames(100, "target"));
  runner->StartRoutine(runner->Waiter(target));
  Step(scene, 2, kFrame);
  runner->StopRoutine(target);
  EXPECT_TRUE(runner->log.empty()) << "stopping does not run the waiter from inside the stop";
  Step(scene, kFrame);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"waiter resumes in 3"}));
}

TEST(Routine, StoppedByDeactivationAndNotRestartedByActivation) {
  Scene scene;
  auto* object = scene.CreateObject("runner");
  auto* runner = object->AddComponent<Runner>();
  runner->handle = runner->StartRoutine(runner->EveryFrame());
  Step(scene, 3, kFrame);
  // One entry from the start in frame 0 and one from each of 3 frames. The same 4 after the
  // reactivation below shows no resume took place.
  ASSERT_EQ(runner->frames.size(), 4u);

  object->SetActive(false);
  EXPECT_FALSE(runner->IsRunning(runner->handle));
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
  Step(scene, 2, kFrame);
  object->SetActive(true);
  Step(scene, 2, kFrame);
  EXPECT_EQ(runner->frames.size(), 4u);
  EXPECT_FALSE(runner->IsRunning(runner->handle));
}

TEST(Routine, ParentDeactivationStopsTheRoutinesOfChildren) {
  Scene scene;
  auto* parent = scene.CreateObject("parent");
  auto* runner = scene.CreateObject("child", &parent->transform())->AddComponent<Runner>();
  runner->handle = runner->StartRoutine(runner->EveryFrame());
  parent->SetActive(false);
  EXPECT_FALSE(runner->IsRunning(runner->handle));
}

TEST(Routine, StoppedWhenTheObjectIsDestroyedAtTheEndOfTheFrame) {
  Scene scene;
  auto* object = scene.CreateObject("runner");
  auto* runner = object->AddComponent<Runner>();
  runner->StartRoutine(runner->EveryFrame());
  Step(scene, kFrame);
  scene.Destroy(object);
  // Update and EndFrame are called apart to look at the routine between them: the request was made
  // after frame 1, frame 2 still resumes it, and EndFrame removes it.
  scene.Update(kFrame);
  EXPECT_EQ(runner->frames, (std::vector<std::int64_t>{0, 1, 2})) << "it still runs in the frame of the request";
  EXPECT_EQ(scene.routines().RunningCount(), 1u);
  scene.EndFrame();
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
  Step(scene, 2, kFrame);  // the sanitizer catches a resumed routine of a freed component
}

TEST(Routine, StoppedByHandleLeavesTheOthersRunning) {
  Scene scene;
  auto* runner = scene.CreateObject("runner")->AddComponent<Runner>();
  runner->handle = runner->StartRoutine(runner->EveryFrame());
  int steps = 0;
  const RoutineHandle stepping = runner->StartRoutine(runner->EveryStep(&steps));
  Step(scene, 2, kFrame);
  // A copy is kept because the call below empties runner->handle, and the checks need the old
  // value.
  const RoutineHandle stale = runner->handle;
  runner->StopRoutine(runner->handle);
  EXPECT_FALSE(runner->handle) << "StopRoutine clears the handle";
  EXPECT_FALSE(runner->IsRunning(stale));
  runner->StopRoutine(runner->handle);  // stopping an empty or stale handle is harmless
  scene.routines().Stop(stale);
  const std::size_t resumes = runner->frames.size();
  Step(scene, 3, kFrame);
  EXPECT_EQ(runner->frames.size(), resumes);
  EXPECT_TRUE(runner->IsRunning(stepping));
  // Two frames of 1/60 s hold 1 step and five hold 4, so more than 2 shows it kept running after
  // the other was stopped.
  EXPECT_GT(steps, 2);

  // A new routine reusing the freed slot is not mistaken for the stopped one.
  const RoutineHandle fresh = runner->StartRoutine(runner->Frames(100, "fresh"));
  EXPECT_TRUE(runner->IsRunning(fresh));
  EXPECT_FALSE(runner->IsRunning(stale));
  scene.routines().Stop(stale);
  EXPECT_TRUE(runner->IsRunning(fresh));
}

TEST(Routine, StoppingItselfEndsAtTheNextWait) {
  Scene scene;
  auto* runner = scene.CreateObject("runner")->AddComponent<Runner>();
  runner->handle = runner->StartRoutine(runner->StopSelf());
  ASSERT_TRUE(runner->IsRunning(runner->handle));
  Step(scene, kFrame);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"before stop", "after stop"}));
  EXPECT_FALSE(runner->IsRunning(runner->handle));
  // StopRoutine has cleared the member handle, so the scene's own count shows that nothing is left
  // running.
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
  Step(scene, 3, kFrame);
  EXPECT_EQ(runner->log.size(), 2u);
}

TEST(Routine, DeactivatingItsOwnObjectEndsTheRoutine) {
  Scene scene;
  auto* object = scene.CreateObject("runner");
  auto* runner = object->AddComponent<Runner>();
  runner->StartRoutine(runner->DeactivateOwnObject());
  Step(scene, 3, kFrame);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"deactivated"}));
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
  object->SetActive(true);
  Step(scene, 2, kFrame);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"deactivated"}));
}

TEST(Routine, StopAllRoutinesStopsOnlyThatComponents) {
  Scene scene;
  auto* object = scene.CreateObject("runners");
  auto* a = object->AddComponent<Runner>();
  // Both sit on one object, so the test shows that stopping goes by component and not by object.
  auto* b = object->AddComponent<Runner>();
  int aSteps = 0;
  const RoutineHandle a1 = a->StartRoutine(a->EveryFrame());
  const RoutineHandle a2 = a->StartRoutine(a->EveryStep(&aSteps));
  const RoutineHandle a3 = a->StartRoutine(a->Frames(100, "a3"));
  const RoutineHandle b1 = b->StartRoutine(b->EveryFrame());
  Step(scene, kFrame);
  a->StopAllRoutines();
  EXPECT_FALSE(a->IsRunning(a1));
  EXPECT_FALSE(a->IsRunning(a2));
  EXPECT_FALSE(a->IsRunning(a3));
  EXPECT_TRUE(b->IsRunning(b1));
  EXPECT_EQ(scene.routines().RunningCount(), 1u);
  const std::size_t aFrames = a->frames.size();
  const std::size_t bFrames = b->frames.size();
  Step(scene, 2, kFrame);
  EXPECT_EQ(a->frames.size(), aFrames);
  // One entry for each of the 2 frames: b's routine lost no turn.
  EXPECT_EQ(b->frames.size(), bFrames + 2);
}

TEST(Routine, FinishingWithoutWaitingGivesAnEmptyHandle) {
  Scene scene;
  auto* runner = scene.CreateObject("runner")->AddComponent<Runner>();
  const RoutineHandle handle = runner->StartRoutine(runner->Immediate());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"ran"}));
  // The body ran to its end inside StartRoutine, so there is nothing left to refer to.
  EXPECT_FALSE(handle);
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST(Routine, AnInactiveComponentCannotStartOne) {
  LogCapture capture;
  Scene scene;
  auto* object = scene.CreateObject("sleeper");
  auto* runner = object->AddComponent<Runner>();
  object->SetActive(false);
  const RoutineHandle handle = runner->StartRoutine(runner->EveryFrame());
  EXPECT_FALSE(handle);
  // Calling EveryFrame only creates the coroutine; its body first runs inside StartRoutine. The
  // refused start therefore leaves no entry, not even the one written before the first wait.
  EXPECT_TRUE(runner->frames.empty());
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
  EXPECT_EQ(capture.errors().size(), 1u);
}

}  // namespace
