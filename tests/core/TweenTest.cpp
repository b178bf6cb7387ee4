/*
 * Checks the easing curves on their own and then the tweens that apply them to values and to
 * objects in a scene. A test starts a tween through the scene's tween set, chains its options,
 * steps frames of a tenth of a second and compares the result with a value worked out by hand.
 * Later tests cover how tweens end: by completion, cancellation or destruction of their object,
 * and what callbacks may do meanwhile. State captured by a callback has to stay alive for as long
 * as the scene is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace {

using coretest::Step;
using engine::Component;
using engine::EaseType;
using engine::EvaluateEase;
using engine::GameObject;
using engine::Scene;
using engine::TweenId;

constexpr float kTenth = 0.1f;  // frame time for these tests: a 1 s tween takes ten frames
// Repeated steps of 0.1f add up with rounding, so values in mid-tween are compared with some
// slack.
constexpr float kTolerance = 1e-4f;

struct EaseCase {
  // Becomes part of the generated test's name, so it must be unique in the list and use only
  // characters that GoogleTest accepts there.
  const char* name;
  EaseType ease;
  // May be empty, as for OutBack; the ends, the range and the smoothness are still checked.
  std::vector<std::pair<float, float>> known;  // progress -> value
  float minValue, maxValue;                    // the range the curve covers over [0, 1]
};

class Ease : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Ease, EndsMidValuesAndRange) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(EvaluateEase(c.ease, 0.f), 0.f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(c.ease, 1.f), 1.f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(c.ease, -0.5f), 0.f, 1e-6f) << "progress is clamped";
  EXPECT_NEAR(EvaluateEase(c.ease, 1.5f), 1.f, 1e-6f) << "progress is clamped";
  for (auto [t, value] : c.known) EXPECT_NEAR(EvaluateEase(c.ease, t), value, 1e-3f) << "at " << t;

  // Scans the curve in 1000 steps for its extremes and its largest change between neighbours.
  // Starting from 0 is right because the curve was just shown to begin there.
  float lo = 0.f, hi = 0.f, previous = 0.f, biggestJump = 0.f;
  constexpr int kSamples = 1000;
  for (int i = 0; i <= kSamples; ++i) {
    const float value = EvaluateEase(c.ease, float(i) / kSamples);
    lo = std::min(lo, value);
    hi = std::max(hi, value);
    if (i > 0) biggestJump = std::max(biggestJump, std::abs(value - previous));
    previous = value;
  }
  EXPECT_NEAR(lo, c.minValue, 0.02f);
  EXPECT_NEAR(hi, c.maxValue, 0.02f);
  // A change of 0.02 per 0.001 of progress is a slope of 20. The cubic curves never exceed a slope
  // of 3, so the limit leaves room for steep curves and still catches a break between two pieces.
  EXPECT_LT(biggestJump, 0.02f) << "the curve has no jumps";
}

// The cubic values follow from the formulas: 0.5 cubed is 0.125, its mirror is 0.875, and the
// in-out curve at 0.25 is 4 * 0.25^3 = 0.0625, mirrored to 0.9375 at 0.75.
INSTANTIATE_TEST_SUITE_P(
    Tween, Ease,
    ::testing::Values(EaseCase{"Linear", EaseType::Linear, {{0.25f, 0.25f}, {0.5f, 0.5f}}, 0.f, 1.f},
                      EaseCase{"InCubic", EaseType::InCubic, {{0.5f, 0.125f}}, 0.f, 1.f},
                      EaseCase{"OutCubic", EaseType::OutCubic, {{0.5f, 0.875f}}, 0.f, 1.f},
                      EaseCase{"InOutCubic", EaseType::InOutCubic, {{0.25f, 0.0625f}, {0.5f, 0.5f}, {0.75f, 0.9375f}},
                               0.f, 1.f},
                      // the back curves overshoot by about a tenth
                      EaseCase{"OutBack", EaseType::OutBack, {}, 0.f, 1.1f},
                      EaseCase{"InBack", EaseType::InBack, {}, -0.1f, 1.f},
                      EaseCase{"InOutBack", EaseType::InOutBack, {{0.5f, 0.5f}}, -0.1f, 1.1f}),
    [](const auto& info) { return std::string(info.param.name); });

// Spring has no row in the table above, so its ends and its overshoot are checked here, without
// fixing how far it overshoots.
TEST(Tween, SpringStartsAndLandsOnItsEnds) {
  EXPECT_NEAR(EvaluateEase(EaseType::Spring, 0.f), 0.f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(EaseType::Spring, 1.f), 1.f, 1e-6f);
  // Just before the end the curve must already be close to 1, so that the last frame does not snap
  // to the target.
  EXPECT_NEAR(EvaluateEase(EaseType::Spring, 0.999f), 1.f, 0.01f) << "it settles on the target";
  float hi = 0.f;
  for (int i = 0; i <= 100; ++i) hi = std::max(hi, EvaluateEase(EaseType::Spring, i / 100.f));
  EXPECT_GT(hi, 1.f) << "a spring overshoots";
}

class EaseThroughTween : public ::testing::TestWithParam<EaseType> {};

// A tween applies its curve: each frame's value is from + (to - from) * ease(elapsed / duration).
TEST_P(EaseThroughTween, ValueFollowsTheCurveAndEndsOnTheTarget) {
  Scene scene;
  auto* object = scene.CreateObject("a");
  std::vector<float> values;
  scene.tweens().Value(object, 2.f, 6.f, 1.f, [&values](float v) { values.push_back(v); }).SetEase(GetParam());
  // Two frames more than the tween needs, to show that the callback is not called after the end.
  Step(scene, 12, kTenth);
  ASSERT_EQ(values.size(), 10u) << "ten frames, then it is over";
  // With the linear curve, frame 5 gives 2 + 4 * 0.5 = 4. The tenth frame is left out here and
  // held to the stricter comparison below.
  for (int k = 1; k < 10; ++k)
    EXPECT_NEAR(values[k - 1], 2.f + 4.f * EvaluateEase(GetParam(), k / 10.f), 1e-3f) << "frame " << k;
  EXPECT_FLOAT_EQ(values.back(), 6.f);
}

INSTANTIATE_TEST_SUITE_P(Tween, EaseThroughTween,
                         ::testing::Values(EaseType::Linear, EaseType::InCubic, EaseType::OutCubic,
                                           EaseType::InOutCubic, EaseType::OutBack, EaseType::InBack,
                                           EaseType::InOutBack, EaseType::Spring));

// Runs several kinds of tween at once on one object, each changing its own property, so they must
// not disturb one another. Scale goes from 2 to 4 and is 3 halfway.
TEST(Tween, TransformTweensReachTheirTargets) {
  Scene scene;
  auto* parent = scene.CreateObject("parent");
  parent->transform().SetLocalPosition({100.f, 0.f, 0.f});
  auto* object = scene.CreateObject("a", &parent->transform());
  object->transform().SetLocalScale(glm::vec3(2.f));
  auto& tweens = scene.tweens();
  tweens.Scale(*object, glm::vec3(4.f), 1.f);
  tweens.MoveLocal(*object, {0.f, 0.f, 10.f}, 1.f);
  tweens.Rotate(*object, {0.f, 90.f, 0.f}, 1.f);
  auto* mover = scene.CreateObject("mover", &parent->transform());
  tweens.Move(*mover, {0.f, 5.f, 0.f}, 1.f);  // a world position, under a moved parent

  Step(scene, 5, kTenth);
  EXPECT_NEAR(object->transform().localScale().x, 3.f, kTolerance);
  EXPECT_NEAR(object->transform().localPosition().z, 5.f, kTolerance);
  EXPECT_NEAR(object->transform().localEulerAngles().y, 45.f, 1e-2f);
  // The mover starts at its parent's world x of 100 and heads for world x = 0, so it is at 50
  // halfway.
  EXPECT_NEAR(mover->transform().position().x, 50.f, 1e-3f);
  // Eleven frames in total, one more than needed, so the finished tweens are also gone from the
  // active count.
  Step(scene, 6, kTenth);
  EXPECT_NEAR(object->transform().localScale().y, 4.f, kTolerance);
  EXPECT_NEAR(object->transform().localPosition().z, 10.f, kTolerance);
  EXPECT_NEAR(object->transform().localEulerAngles().y, 90.f, 1e-2f);
  EXPECT_NEAR(glm::distance(mover->transform().position(), glm::vec3(0.f, 5.f, 0.f)), 0.f, 1e-3f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The Alpha tween is given only the object, so it has to find this component through the
// IAlphaTarget interface.
class Fader : public Component, public engine::IAlphaTarget {
 public:
  float alpha = 1.f;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

TEST(Tween, AlphaFadesTheObjectsAlphaTarget) {
  Scene scene;
  auto* object = scene.CreateObject("a");
  auto* fader = object->AddComponent<Fader>();
  fader->alpha = 0.8f;
  scene.tweens().Alpha(*object, 0.f, 1.f);
  Step(scene, 5, kTenth);
  EXPECT_NEAR(fader->alpha, 0.4f, kTolerance) << "from the alpha it had";
  Step(scene, 5, kTenth);
  EXPECT_FLOAT_EQ(fader->alpha, 0.f);
}

// Ping-pong: one loop is there and back; the tween ends on its start value.
TEST(Tween, PingPongWithACountEndsWhereItBegan) {
  Scene scene;
  auto* object = scene.CreateObject("a");
  std::vector<float> values;
  int completions = 0;
  // The 0.5 s is the time one way. A loop therefore takes ten frames, and two loops take twenty.
  scene.tweens()
      .Value(object, 0.f, 1.f, 0.5f, [&values](float v) { values.push_back(v); })
      .SetLoopPingPong(2)
      .SetOnComplete([&completions] { ++completions; });
  Step(scene, 25, kTenth);
  ASSERT_EQ(values.size(), 20u) << "two loops of 0.5 s there and 0.5 s back";
  // Frame 1 is 0.1 / 0.5 = 0.2 of the way out, frame 5 is the far end, and frame 6 is already back
  // at 0.8. The second loop repeats this from frame 11.
  const std::vector<std::pair<int, float>> expected = {{1, 0.2f},  {3, 0.6f},  {5, 1.f},   {6, 0.8f},  {8, 0.4f},
                                                       {10, 0.f},  {12, 0.4f}, {15, 1.f},  {17, 0.6f}, {19, 0.2f}};
  for (auto [frame, value] : expected) EXPECT_NEAR(values[frame - 1], value, kTolerance) << "frame " << frame;
  EXPECT_FLOAT_EQ(values.back(), 0.f);
  // Completion is reported once for the whole tween, not once per loop.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

TEST(Tween, PingPongForeverKeepsGoing) {
  Scene scene;
  auto* object = scene.CreateObject("a");
  int completions = 0;
  // Starts outside the tween's range of 1 to 3, so the first check fails if the callback was never
  // called.
  float last = -1.f;
  const TweenId id = scene.tweens()
                         .Value(object, 1.f, 3.f, 0.3f, [&last](float v) { last = v; })
                         .SetLoopPingPong(-1)
                         .SetOnComplete([&completions] { ++completions; })
                         .id();
  // The 200 frames last 20 s, over thirty loops of 0.6 s, long enough for drift or a false ending
  // to show.
  for (int i = 0; i < 200; ++i) {
    Step(scene, kTenth);
    ASSERT_GE(last, 1.f - kTolerance);
    ASSERT_LE(last, 3.f + kTolerance);
  }
  EXPECT_TRUE(scene.tweens().IsActive(id));
  EXPECT_EQ(completions, 0);
}

TEST(Tween, DelayHoldsTheStartAndCarriesTheRestOfTheFrame) {
  Scene scene;
  auto* object = scene.CreateObject("a");
  object->transform().SetLocalPosition({1.f, 0.f, 0.f});
  scene.tweens().MoveLocal(*object, {11.f, 0.f, 0.f}, 1.f).SetDelay(0.25f);
  Step(scene, 2, kTenth);
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, 1.f);
  // Shows when the start value is read: 2 + 9 * 0.05 gives 2.45, while a start value taken at
  // creation would give 1.5.
  object->transform().SetLocalPosition({2.f, 0.f, 0.f});  // moved during the delay
  Step(scene, kTenth);
  // 0.05 s of the third frame is past the delay; the tween starts from where the object is now.
  EXPECT_NEAR(object->transform().localPosition().x, 2.f + 9.f * 0.05f, 1e-3f);
  // 0.95 s remain, so the tenth of these frames reaches the target.
  Step(scene, 10, kTenth);
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, 11.f);
}

TEST(Tween, SetFromOverridesTheCurrentValue) {
  Scene scene;
  auto* object = scene.CreateObject("a");
  // Without SetFrom the tween would start at the object's scale of 1 and be at 2 halfway; from 0
  // it is at 1.5.
  scene.tweens().Scale(*object, glm::vec3(3.f), 1.f).SetFrom(glm::vec3(0.f));
  Step(scene, 5, kTenth);
  EXPECT_NEAR(object->transform().localScale().x, 1.5f, kTolerance);
}

TEST(Tween, CompletionRunsOnceOnTheTargetAndMayChainAnotherTween) {
  Scene scene;
  auto* object = scene.CreateObject("a");
  std::vector<std::string> log;
  auto& tweens = scene.tweens();
  tweens.MoveLocal(*object, {1.f, 0.f, 0.f}, 0.3f).SetOnComplete([&] {
    // The cast to int cuts off the fraction, so x = 0.9999 would log 0. The target value therefore
    // has to be in place before the completion callback runs.
    log.push_back("first done at x=" + std::to_string(int(object->transform().localPosition().x)));
    // Starts a new tween on the same object while the old one is still reporting its end, so the
    // tween set must accept additions at that point.
    tweens.MoveLocal(*object, {1.f, 0.f, 1.f}, 0.3f).SetOnComplete([&] { log.push_back("second done"); });
  });
  Step(scene, 3, kTenth);
  EXPECT_EQ(log, (std::vector<std::string>{"first done at x=1"}));
  Step(scene, 3, kTenth);
  EXPECT_EQ(log, (std::vector<std::string>{"first done at x=1", "second done"}));
  EXPECT_NEAR(object->transform().localPosition().z, 1.f, kTolerance);
  // Further frames make sure that neither callback runs a second time.
  Step(scene, 3, kTenth);
  EXPECT_EQ(log.size(), 2u);
}

TEST(Tween, IgnoringTheTimeScaleRunsWhilePaused) {
  Scene scene;
  // A time scale of 0 stops scaled time altogether, while each frame still carries 0.1 s of real
  // time for the second tween.
  scene.time().SetTimeScale(0.f);
  auto* object = scene.CreateObject("a");
  float scaled = 0.f, unscaled = 0.f;
  scene.tweens().Value(object, 0.f, 1.f, 1.f, [&scaled](float v) { scaled = v; });
  scene.tweens().Value(object, 0.f, 1.f, 1.f, [&unscaled](float v) { unscaled = v; }).SetIgnoreTimeScale();
  Step(scene, 5, kTenth);
  EXPECT_FLOAT_EQ(scaled, 0.f);
  EXPECT_NEAR(unscaled, 0.5f, kTolerance);
}

TEST(Tween, ZeroDurationJumpsToTheTarget) {
  Scene scene;
  auto* object = scene.CreateObject("a");
  int completions = 0;
  // A zero duration must not lead to a division by zero. The tween goes straight to its target and
  // still completes, once.
  scene.tweens().MoveLocal(*object, {3.f, 0.f, 0.f}, 0.f).SetOnComplete([&completions] { ++completions; });
  Step(scene, 2, kTenth);
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, 3.f);
  EXPECT_EQ(completions, 1);
}

TEST(Tween, CancellingByIdOrByObjectStopsWithoutCompleting) {
  Scene scene;
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b");
  int completions = 0;
  auto count = [&completions] { ++completions; };
  auto& tweens = scene.tweens();
  const TweenId byId = tweens.MoveLocal(*b, {0.f, 0.f, 10.f}, 1.f).SetOnComplete(count).id();
  const TweenId aMove = tweens.MoveLocal(*a, {10.f, 0.f, 0.f}, 1.f).SetOnComplete(count).id();
  const TweenId aScale = tweens.Scale(*a, glm::vec3(5.f), 1.f).SetOnComplete(count).id();
  const TweenId bScale = tweens.Scale(*b, glm::vec3(5.f), 1.f).SetOnComplete(count).id();
  float aValue = 0.f;
  // A Value tween moves nothing on the object, but it is tied to a and so ends with CancelAll as
  // well.
  const TweenId aValueId = tweens.Value(a, 0.f, 1.f, 1.f, [&aValue](float v) { aValue = v; }).id();
  Step(scene, 3, kTenth);

  tweens.Cancel(byId);
  // Cancels by object, so b's scale tween must be left running although it was started after a's
  // tweens.
  tweens.CancelAll(*a);
  EXPECT_FALSE(tweens.IsActive(byId));
  EXPECT_FALSE(tweens.IsActive(aMove));
  EXPECT_FALSE(tweens.IsActive(aScale));
  EXPECT_FALSE(tweens.IsActive(aValueId));
  EXPECT_TRUE(tweens.IsActive(bScale));
  const float aX = a->transform().localPosition().x;
  const float bZ = b->transform().localPosition().z;
  EXPECT_NEAR(aX, 3.f, kTolerance) << "left where it was";
  Step(scene, 10, kTenth);
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, aX);
  EXPECT_FLOAT_EQ(b->transform().localPosition().z, bZ);
  EXPECT_NEAR(aValue, 0.3f, kTolerance);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 5.f) << "b's other tween ran on";
  // The one completion is b's scale tween; the cancelled ones must not report an end.
  EXPECT_EQ(completions, 1);
  tweens.Cancel(byId);  // cancelling twice is harmless
}

TEST(Tween, DestroyingTheObjectCancelsItsTweensAndItsChildrens) {
  Scene scene;
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", &parent->transform());
  auto* other = scene.CreateObject("other");
  int completions = 0;
  auto count = [&completions] { ++completions; };
  scene.tweens().Scale(*parent, glm::vec3(2.f), 1.f).SetOnComplete(count);
  // Looping forever, this tween would not end by itself, so if it is gone the destruction of the
  // parent must have reached the child.
  scene.tweens().MoveLocal(*child, glm::vec3(2.f), 1.f).SetOnComplete(count).SetLoopPingPong(-1);
  // Lasts 1 s and is checked after 0.3 s, so it is still running when the count of 1 is taken. It
  // has no completion callback, so when it finishes later the counter stays at 0.
  const TweenId kept = scene.tweens().MoveLocal(*other, glm::vec3(2.f), 1.f).id();
  Step(scene, 2, kTenth);
  scene.Destroy(parent);
  Step(scene, kTenth);
  EXPECT_EQ(scene.tweens().ActiveCount(), 1u);
  EXPECT_TRUE(scene.tweens().IsActive(kept));
  Step(scene, 12, kTenth);  // the sanitizer catches a tween writing to a freed transform
  EXPECT_EQ(completions, 0);
}

// A tween's update callback may start tweens of its own, as many as it likes.
struct SpawnState {
  Scene* scene = nullptr;
  GameObject* object = nullptr;
  // Limits the spawning to the first update; otherwise every frame would add 2000 more tweens.
  bool spawned = false;
  int updates = 0;
};

TEST(Tween, UpdateCallbackMayStartManyTweens) {
  Scene scene;
  auto* object = scene.CreateObject("a");
  SpawnState state{&scene, object};
  SpawnState* s = &state;  // the callback holds one pointer, small enough to live inside the tween
  scene.tweens().Value(object, 0.f, 1.f, 1.f, [s](float) {
    if (!s->spawned) {
      s->spawned = true;
      // Enough additions to make growing storage reallocate, and that in the middle of a call into
      // one of the stored tweens.
      for (int i = 0; i < 2000; ++i) s->scene->tweens().Scale(*s->object, glm::vec3(2.f), 1.f);
    }
    // Reads the captured pointer again after the additions, so the callback itself must not have
    // been moved or freed while it ran.
    ++s->updates;
  });
  Step(scene, 3, kTenth);
  EXPECT_TRUE(state.spawned);
  EXPECT_EQ(state.updates, 3);
  // The 2000 new tweens and the one that started them all last 1 s, so none has ended after 0.3 s.
  EXPECT_EQ(scene.tweens().ActiveCount(), 2001u);
}

}  // namespace

// Tweens end and are swept out between frames in any order, and new ones start after the sweep;
// each one must still be found by its id for as long as it runs, and only then.
TEST(Tween, EachIdIsFoundWhileItsTweenRunsAcrossSweeps) {
  Scene scene;
  auto* object = scene.CreateObject("o");
  auto& tweens = scene.tweens();
  struct Case {
    float seconds;     // duration
    bool cancelled;    // cancelled after the first frames
    bool activeAfter;  // still running after 0.5 s
  };
  // Short, cancelled and long tweens alternate, so removals leave gaps between the survivors at
  // positions 1, 4 and 7. An id lookup that relied on the starting positions would go wrong.
  const Case cases[] = {
      {0.2f, false, false}, {1.f, false, true},  {0.3f, false, false}, {1.f, true, false},
      {2.f, false, true},   {0.1f, false, false}, {1.f, true, false},  {3.f, false, true},
  };
  std::vector<TweenId> ids;
  for (const Case& c : cases) ids.push_back(tweens.Value(object, 0.f, 1.f, c.seconds, [](float) {}).id());
  // The 0.1 s tween ends in this frame, before the cancellations; the 0.2 s and 0.3 s ones end
  // during the four frames that follow.
  Step(scene, 1, kTenth);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    if (cases[i].cancelled) tweens.Cancel(ids[i]);
  Step(scene, 4, kTenth);
  const TweenId later = tweens.Value(object, 0.f, 1.f, 1.f, [](float) {}).id();  // after the sweeps
  // Starts at 1 to count the later tween; with the three survivors the expected total is 4.
  std::size_t running = 1;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(tweens.IsActive(ids[i]), cases[i].activeAfter) << "tween " << i;
    running += cases[i].activeAfter ? 1 : 0;
  }
  EXPECT_TRUE(tweens.IsActive(later));
  EXPECT_EQ(tweens.ActiveCount(), running);
  // An id that belongs to no tween must be reported as inactive and not be matched to a neighbour;
  // 0 is such an id too.
  EXPECT_FALSE(tweens.IsActive(later + 1)) << "an id not yet given";
  EXPECT_FALSE(tweens.IsActive(0));
}
