// The interface widgets: the canvas-group fade and its retargeting, the button's grow and fade,
// the image tint, the fill bar with its gradient, the breathing scaler, the loading circle, the
// billboard, the pointer follower and the wagon counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/common/Ease.h"
#include "game/train/Train.h"
#include "game/train/WagonsCounter.h"
#include "game/ui/Billboard.h"
#include "game/ui/ButtonActivity.h"
#include "game/ui/ButtonScaler.h"
#include "game/ui/ColorGradient.h"
#include "game/ui/ConstantScaler.h"
#include "game/ui/LoadingCircle.h"
#include "game/ui/MoveToCursor.h"
#include "game/ui/ObjectShake.h"
#include "game/ui/Overlay.h"
#include "game/ui/ProgressBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "ui/UiTestScene.h"

namespace {

using uitest::UiTestScene;

// Adds stepping by count or by time to the shared scene, plus a camera for the widgets that need
// one. Time moves only through Frame, so each test decides exactly how many updates a widget gets.
struct WidgetScene : UiTestScene {
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Rounds up to whole frames, so at least the asked time passes: 0.41 s is 24.6 frames and runs
  // 25, about 0.417 s. Tests that need an exact time call Frames instead.
  void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }
  // The pose is set before the camera component is added, and the scene keeps the object, so the
  // returned pointer is good for as long as the scene holds it.
  engine::Camera* MakeCamera(glm::vec3 position, glm::vec3 angles) {
    engine::GameObject* eye = scene.CreateObject("Main Camera");
    eye->transform().SetPosition(position);
    eye->transform().SetEulerAngles(angles);
    return eye->AddComponent<engine::Camera>();
  }
};

// ---- Overlay ----------------------------------------------------------------------------------

struct OverlayScene : WidgetScene {
  engine::CanvasGroup* group = nullptr;
  game::Overlay* overlay = nullptr;
  // The base scene is built first, so root() is ready here. The group starts at alpha 0 before the
  // overlay is added, and one frame runs so that the tests begin with a hidden overlay at rest.
  OverlayScene() {
    engine::RectTransform* panel = engine::UiFactory::CreateRect(scene, root(), "Cover");
    group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    group->alpha = 0.f;
    overlay = panel->gameObject().AddComponent<game::Overlay>();
    Frame();
  }
  // Alphas frame by frame until the fade ends (or `limit` frames).
  std::vector<float> Run(int limit) {
    std::vector<float> alphas;
    // The state is tested before each frame, so the frame that ends the fade is recorded too and
    // the last entry is the alpha it landed on. With no fade running the result is empty, which is
    // why callers assert on that before using front() or back(). The limit keeps a fade that never
    // ends from hanging the test.
    for (int i = 0; i < limit && overlay->isChangingState(); ++i) {
      Frame();
      alphas.push_back(group->alpha);
    }
    return alphas;
  }
};

TEST(Overlay, FadesInWithAGentleStartAndLandsOnFullAlpha) {
  OverlayScene s;
  s.overlay->Show();
  EXPECT_TRUE(s.overlay->isChangingState());
  const std::vector<float> alphas = s.Run(100);
  ASSERT_FALSE(alphas.empty());
  // Starts at 1 because each alpha is compared with the one before it; equal neighbours are
  // allowed, a step back is not.
  for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_GE(alphas[i], alphas[i - 1]);
  EXPECT_EQ(alphas.back(), 1.f);
  EXPECT_FALSE(s.overlay->isChangingState());
  // At 60 frames a second 0.2 s is 12 frames, so the bound of 16 leaves a few frames of slack for
  // starting and finishing.
  EXPECT_LE(alphas.size(), 16u);  // the 0.2 s of the change, plus the step that sees it done
}

TEST(Overlay, ShowingTwiceRunsOneFade) {
  OverlayScene s;
  // Taken as a baseline, since the scene may have routines of its own; only the difference from it
  // is checked.
  const std::size_t before = s.scene.routines().RunningCount();
  s.overlay->Activate(true);
  s.Frames(3);
  s.overlay->Activate(true);
  // The second call came three frames into the fade and asked for the same target, so it must not
  // add another routine. Two fades writing one alpha would compete.
  EXPECT_EQ(s.scene.routines().RunningCount(), before + 1);
  s.Run(100);
  EXPECT_EQ(s.group->alpha, 1.f);
  // Back at the baseline, which shows that the routine ended rather than idling after the alpha
  // arrived.
  EXPECT_EQ(s.scene.routines().RunningCount(), before);
  s.overlay->Activate(true);  // already there: nothing starts
  EXPECT_FALSE(s.overlay->isChangingState());
}

TEST(Overlay, HidingDuringAFadeInTurnsTheSameFadeAroundFromTheAlphaShown) {
  OverlayScene s;
  const std::size_t before = s.scene.routines().RunningCount();
  s.overlay->Show();
  s.Frames(2);
  const float reached = s.group->alpha;
  // These two asserts make sure the fade really is midway. Close to 0 or 1, a jump to either end
  // could not be told from a fade that continues from the alpha shown.
  ASSERT_GT(reached, 0.05f);
  ASSERT_LT(reached, 0.95f);
  s.overlay->Activate(false);
  // Still one routine over the baseline: turning around gives the running fade a new target
  // instead of starting a second one beside it.
  EXPECT_EQ(s.scene.routines().RunningCount(), before + 1);
  const std::vector<float> alphas = s.Run(100);
  ASSERT_FALSE(alphas.empty());
  EXPECT_LE(alphas.front(), reached);  // from where it was, not from 1 or 0
  EXPECT_GT(alphas.front(), 0.f);
  for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
  EXPECT_EQ(alphas.back(), 0.f);
  EXPECT_EQ(s.overlay->currentAlpha(), 0.f);
}

// Each case makes the group's real alpha differ from what the overlay might have remembered or
// found when it was created. The fade has to read the alpha from the group when it starts.
TEST(Overlay, AtRestItFadesFromTheAlphaTheGroupHas) {
  const struct {
    const char* what;
    bool groupGivenLate;
    float alphaSetByHand;
  } cases[] = {{"a panel built visible", false, 1.f},
               {"a group handed over after creation", true, 1.f},
               {"an alpha set by hand between fades", false, 0.6f}};
  for (const auto& c : cases) {
    WidgetScene s;
    engine::RectTransform* panel = engine::UiFactory::CreateRect(s.scene, s.root(), "Panel");
    // In the late case the overlay sits on a separate object that has no group, so the one it
    // fades can only come from the assignment below.
    engine::GameObject* holder = c.groupGivenLate ? s.scene.CreateObject("Holder") : &panel->gameObject();
    auto* overlay = holder->AddComponent<game::Overlay>();
    auto* group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    overlay->_canvasGroup = group;
    // Set after the overlay exists, so a value cached at its creation would be out of date by now.
    group->alpha = c.alphaSetByHand;
    overlay->Hide();
    s.Frame();
    // After a single frame the alpha must lie above 0 and no higher than where it began. For the
    // 0.6 case, a fade that started from 1 would show as a value above 0.6.
    EXPECT_LE(group->alpha, c.alphaSetByHand) << c.what;  // never a jump up to 1 or down from 0
    EXPECT_GT(group->alpha, 0.f) << c.what;
    s.Seconds(0.5f);
    EXPECT_EQ(group->alpha, 0.f) << c.what;
  }
}

// Covers widgets whose parent is inactive when they are switched. They can't fade over time there,
// so the target has to be applied directly and no error may be logged.
TEST(Widgets, SwitchedWhileHiddenTheyTakeTheirTargetAtOnceWithoutAnError) {
  WidgetScene s;
  engine::RectTransform* panel = engine::UiFactory::CreateRect(s.scene, s.root(), "Closed Panel");
  // Switched off before the button is created, so every component below is added under an inactive
  // parent.
  panel->gameObject().SetActive(false);
  engine::RectTransform* button = engine::UiFactory::CreateRect(s.scene, panel->transform(), "Button");
  auto* group = button->gameObject().AddComponent<engine::CanvasGroup>();
  auto* image = button->gameObject().AddComponent<engine::Image>();
  auto* overlay = button->gameObject().AddComponent<game::Overlay>();
  overlay->_canvasGroup = group;
  auto* scaler = button->gameObject().AddComponent<game::ButtonScaler>();
  auto* tint = button->gameObject().AddComponent<game::ButtonActivity>();
  tint->_imagesToFade = {image};
  tint->_hidedColor = {0.5f, 0.5f, 0.5f, 1.f};

  engine::LogCapture log;
  overlay->Hide();
  scaler->Activate(false);
  tint->Hide();
  // The streamed front() is evaluated only when the expectation fails, which means the list has an
  // entry; it is not called on an empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  panel->gameObject().SetActive(true);
  // One frame is far too short for a fade, so finding the exact end values after it shows that
  // they were set during the calls above and that waking up did not restart anything.
  s.Frame();
  EXPECT_EQ(group->alpha, 0.f);
  EXPECT_EQ(button->transform().localScale(), glm::vec3(0.f));
  EXPECT_EQ(image->color, tint->_hidedColor);
  EXPECT_FALSE(overlay->isChangingState());
  EXPECT_FALSE(scaler->scaling());

  scaler->Activate(true);  // back to the size it had before it was first hidden
  // Longer than the 0.6 s the scaler takes, so the exact comparison below reads a finished change.
  s.Seconds(0.7f);
  EXPECT_EQ(button->transform().localScale(), glm::vec3(1.f));
}

// ---- ButtonScaler -----------------------------------------------------------------------------

struct ScalerScene : WidgetScene {
  engine::CanvasGroup* group = nullptr;
  engine::LayoutElement* layout = nullptr;
  game::ButtonScaler* scaler = nullptr;
  ScalerScene() {
    engine::RectTransform* button = engine::UiFactory::CreateRect(scene, root(), "Buy");
    // A scale other than 1 lets the tests tell a return to the object's own scale from a return to
    // a default of 1. It is set before the first frame, when the scaler picks up its normal scale.
    button->transform().SetLocalScale({2.f, 2.f, 1.f});
    group = button->gameObject().AddComponent<engine::CanvasGroup>();
    layout = button->gameObject().AddComponent<engine::LayoutElement>();
    scaler = button->gameObject().AddComponent<game::ButtonScaler>();
    scaler->_canvasGroup = group;
    scaler->_layoutElement = layout;
    Frame();  // started: the normal scale is the object's
  }
  glm::vec3 scale() const { return scaler->transform().localScale(); }
};

TEST(ButtonScaler, SwitchingToTheStateItHasOnlyLogsTheFirstLine) {
  ScalerScene s;
  engine::LogCapture log;
  s.scaler->Activate(true);
  // The whole list is compared, so an extra line fails as well. The first value is the state held
  // before the call and the second the one asked for; "Go" follows only when they differ.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"obj is True new is True"}));
  EXPECT_FALSE(s.scaler->scaling());
  log.Clear();
  s.scaler->Activate(false);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"obj is True new is False", "Go"}));
  EXPECT_TRUE(s.scaler->scaling());
}

TEST(ButtonScaler, HidingShrinksToTheHiddenScaleAndTheAlphaArrivesAfterTwoThirds) {
  ScalerScene s;
  s.scaler->Activate(false);
  // Two thirds of 0.6 s is 0.4 s and this runs 25 frames, about 0.417 s. That falls between the
  // alpha's arrival and the scale's, so the alpha is exactly 0 while the scale is still above 0.
  s.Seconds(0.41f);  // past two thirds of 0.6 s
  EXPECT_EQ(s.group->alpha, 0.f);
  EXPECT_GT(s.scale().x, 0.f);
  // Brings the total to at least 0.7 s, past the full 0.6 s, so the scale must be exactly the
  // hidden one.
  s.Seconds(0.3f);
  EXPECT_FALSE(s.scaler->scaling());
  EXPECT_EQ(s.scale(), glm::vec3(0.f));
  // Activate records the new state, unlike a direct Hide, which leaves ObjectActive as it was.
  EXPECT_FALSE(s.scaler->ObjectActive());

  s.scaler->Activate(true);  // back to the scale it had at start, not to 1
  s.Seconds(0.7f);
  EXPECT_EQ(s.scale(), glm::vec3(2.f, 2.f, 1.f));
  EXPECT_EQ(s.group->alpha, 1.f);
  EXPECT_GT(s.layout->minHeight, 0.9f);  // the layout element followed the progress
}

TEST(ButtonScaler, ShowAndHideIgnoreTheStateAndRestartFromWhatIsShown) {
  ScalerScene s;
  s.scaler->Hide();  // without the check, and ObjectActive stays as it was
  EXPECT_TRUE(s.scaler->ObjectActive());
  // About a sixth of the 0.6 s, so the shrink has begun but is well short of its end; the asserts
  // below confirm it.
  s.Seconds(0.1f);
  const float midway = s.scale().x;
  ASSERT_LT(midway, 2.f);
  ASSERT_GT(midway, 0.f);
  s.scaler->Show();
  s.Frame();
  // The two bounds rule out both wrong starting points: beginning again from 0 would fall below
  // midway, and beginning from the full 2 would exceed midway by more than 0.1.
  EXPECT_GT(s.scale().x, midway);  // on its way back up from where it was, no jump
  EXPECT_LT(s.scale().x, midway + 0.1f);
  s.Seconds(0.7f);
  EXPECT_EQ(s.scale(), glm::vec3(2.f, 2.f, 1.f));
}

// ---- ButtonActivity ---------------------------------------------------------------------------

TEST(ButtonActivity, FadesItsImagesBetweenTheColoursAndLandsOnTheTarget) {
  WidgetScene s;
  engine::Image* a = engine::UiFactory::CreateImage(s.scene, s.root(), "A", glm::vec4(1.f));
  engine::Image* b = engine::UiFactory::CreateImage(s.scene, s.root(), "B", glm::vec4(1.f));
  // The activity sits on A only, but it tints what is in its list, so B has to change as well.
  auto* activity = a->gameObject().AddComponent<game::ButtonActivity>();
  activity->_imagesToFade = {a, b};
  activity->_hidedColor = {0.5f, 0.5f, 0.5f, 0.7f};
  activity->Activate(false);
  s.Seconds(0.1f);
  EXPECT_GT(a->color.r, 0.f);  // on the way up from the start's transparent black
  // The images were created white, so a red of at most 0.5 also shows that the fade does not start
  // from the image's own colour. The small margin allows for float rounding.
  EXPECT_LT(a->color.r, 0.5f + 1e-6f);
  s.Seconds(0.2f);
  EXPECT_EQ(a->color, activity->_hidedColor);
  EXPECT_EQ(b->color, activity->_hidedColor);
  // The alpha reported is that of the hidden colour, 0.7, and not a plain 0 for hidden.
  EXPECT_FLOAT_EQ(activity->targetAlpha(), 0.7f);
  activity->Show();
  s.Seconds(0.3f);
  EXPECT_EQ(b->color, glm::vec4(1.f));
}

TEST(ButtonActivity, WithBothColoursWhiteNothingChangesAfterTheFirstFade) {
  WidgetScene s;
  engine::Image* image = engine::UiFactory::CreateImage(s.scene, s.root(), "Image", glm::vec4(1.f));
  auto* activity = image->gameObject().AddComponent<game::ButtonActivity>();
  activity->_imagesToFade = {image};
  // The first fade is needed: the activity's own current colour starts as transparent black, and
  // only after this has it reached white.
  activity->Show();
  s.Seconds(0.3f);
  ASSERT_EQ(image->color, glm::vec4(1.f));
  const std::size_t running = s.scene.routines().RunningCount();
  // The hidden colour is left at its default, so both states lead to the colour already reached.
  // Whatever the order of switches, no change is reported and no routine is added.
  for (bool state : {false, true, false}) {
    activity->Activate(state);
    EXPECT_FALSE(activity->isChangingState()) << state;
    EXPECT_EQ(s.scene.routines().RunningCount(), running) << state;
  }
  image->color = glm::vec4(0.2f);  // something else tinted it: the activity leaves it alone
  activity->Hide();
  s.Seconds(0.3f);
  // Even after 0.3 s the outside tint remains, so the activity compares its target with its own
  // last colour and does not write to the image when the two match.
  EXPECT_EQ(image->color, glm::vec4(0.2f));
}

// ---- ProgressBar and ColorGradient ------------------------------------------------------------

TEST(ColorGradient, BlendsBetweenKeysAndHoldsPastTheEnds) {
  // The keys are given last one first, so the gradient has to order them by time itself. At 0.25
  // the blend from red to green is red 1 - 0.25 = 0.75 and green 0.25; times of -1 and 3 take the
  // nearest end key.
  const game::ColorGradient gradient({{1.f, {0.f, 1.f, 0.f, 1.f}}, {0.f, {1.f, 0.f, 0.f, 1.f}}});  // any order
  const struct {
    float time;
    glm::vec4 color;
  } cases[] = {
      {-1.f, {1.f, 0.f, 0.f, 1.f}}, {0.f, {1.f, 0.f, 0.f, 1.f}},   {0.25f, {0.75f, 0.25f, 0.f, 1.f}},
      {0.5f, {0.5f, 0.5f, 0.f, 1.f}}, {1.f, {0.f, 1.f, 0.f, 1.f}}, {3.f, {0.f, 1.f, 0.f, 1.f}},
  };
  for (const auto& c : cases) {
    const glm::vec4 got = gradient.Evaluate(c.time);
    EXPECT_NEAR(glm::distance(got, c.color), 0.f, 1e-5f) << c.time;
  }
  // A gradient with no keys gives opaque white, which leaves a tinted image looking unchanged.
  EXPECT_EQ(game::ColorGradient().Evaluate(0.3f), glm::vec4(1.f));
}

TEST(ProgressBar, AQuarterFillTakesTheGradientsColourAtAQuarter) {
  WidgetScene s;
  engine::Image* fill = engine::UiFactory::CreateImage(s.scene, s.root(), "Fill", glm::vec4(1.f));
  fill->fillMethod = engine::FillMethod::Horizontal;
  auto* bar = fill->gameObject().AddComponent<game::ProgressBar>();
  bar->progress = fill;
  bar->useGradient = true;
  bar->gradient = game::ColorGradient({{0.f, {1.f, 0.f, 0.f, 1.f}}, {1.f, {0.f, 1.f, 0.f, 1.f}}});
  // Amount and colour are both checked with no frame in between, so SetProgress has to write them
  // during the call.
  bar->SetProgress(0.25f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
  EXPECT_NEAR(glm::distance(fill->color, glm::vec4(0.75f, 0.25f, 0.f, 1.f)), 0.f, 1e-5f);
  bar->useGradient = false;
  fill->color = glm::vec4(0.3f);
  bar->SetProgress(0.8f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.8f);
  EXPECT_EQ(fill->color, glm::vec4(0.3f));  // without the gradient the colour is left alone
}

// The fill is scaled about its centre, so shrinking alone would pull in both ends. SetProgress
// also moves the centre back along z to hold the rear end in place.
TEST(ProgressBar, AWorldFillShrinksTowardItsRearEndAndNeverToNothing) {
  WidgetScene s;
  engine::GameObject* bar = s.scene.CreateObject("Bar");
  engine::GameObject* fill = s.scene.CreateObject("Fill", &bar->transform());
  fill->transform().SetLocalPosition({0.f, 0.1f, 0.f});
  auto* progress = bar->AddComponent<game::ProgressBar>();
  progress->worldFill = &fill->transform();
  progress->worldFillLength = 2.f;
  // With a length of 2 the centre goes to (value - 1) * 2 / 2, so 0.5 gives z = -0.5. Values are
  // clamped first: 1.7 acts as 1 and -2 as 0. At 0 the scale stops at 0.001 while z is still -1,
  // which puts the computed rear at -1.001 and explains the 2e-3 tolerance in the rear-end check.
  const struct {
    float value, scale, z;
  } cases[] = {{1.f, 1.f, 0.f}, {0.5f, 0.5f, -0.5f}, {0.f, 1e-3f, -1.f}, {1.7f, 1.f, 0.f}, {-2.f, 1e-3f, -1.f}};
  for (const auto& c : cases) {
    progress->SetProgress(c.value);
    EXPECT_FLOAT_EQ(fill->transform().localScale().z, c.scale) << c.value;
    EXPECT_FLOAT_EQ(fill->transform().localPosition().z, c.z) << c.value;
    EXPECT_FLOAT_EQ(fill->transform().localPosition().y, 0.1f) << c.value;
    // The rear end stays put: centre − half the filled length is the bar's rear.
    EXPECT_NEAR(fill->transform().localPosition().z - c.scale * 1.f, -1.f, 2e-3f) << c.value;
  }
}

// ---- ConstantScaler ---------------------------------------------------------------------------

TEST(ConstantScaler, AOneShotPulseGrowsOnceAndEndsDisabledAtItsStartScale) {
  WidgetScene s;
  engine::GameObject* object = s.scene.CreateObject("Badge");
  object->transform().SetLocalScale(glm::vec3(2.f));
  auto* scaler = object->AddComponent<game::ConstantScaler>();
  scaler->once = true;
  // This first frame lets the scaler take 2 as its start scale before the pulse is measured.
  s.Frame();
  float largest = 0.f;
  // Ends when the scaler disables itself; the 120 frames, 2 s, are only a cap for a pulse that
  // would not stop.
  for (int i = 0; i < 120 && scaler->enabled(); ++i) {
    s.Frame();
    largest = std::max(largest, object->transform().localScale().x);
  }
  EXPECT_FALSE(scaler->enabled());
  EXPECT_EQ(object->transform().localScale(), glm::vec3(2.f));
  // The peak is 1.1 times the start scale, 2.2 here. Frames sample the pulse at separate moments
  // and may miss its exact top, hence the tolerance.
  EXPECT_NEAR(largest, 2.f * 1.1f, 0.01f);

  scaler->Scale();  // again, from the scale it has now
  EXPECT_TRUE(scaler->enabled());
  s.Seconds(0.5f);
  EXPECT_GT(object->transform().localScale().x, 2.f);
  s.Seconds(1.f);
  EXPECT_FALSE(scaler->enabled());
  EXPECT_EQ(object->transform().localScale(), glm::vec3(2.f));
}

TEST(ConstantScaler, ALoopingPulseBreathesBetweenItsStartAndTheMultipliedScale) {
  WidgetScene s;
  engine::GameObject* object = s.scene.CreateObject("Button");
  auto* scaler = object->AddComponent<game::ConstantScaler>();
  s.Frame();
  // Both start outside the range the pulse can reach, so the first sample replaces them.
  float low = 10.f, high = 0.f;
  for (int i = 0; i < 60 * 5; ++i) {
    s.Frame();
    const float x = object->transform().localScale().x;
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_TRUE(scaler->enabled());
  EXPECT_NEAR(high, 1.1f, 0.005f);
  EXPECT_NEAR(low, 1.f, 0.005f);
  scaler->Stop();
  // Checked without a frame after Stop, so the start scale has to be restored by the call itself,
  // wherever in the pulse it came.
  EXPECT_EQ(object->transform().localScale(), glm::vec3(1.f));
}

// ---- LoadingCircle, Billboard, MoveToCursor, ObjectShake --------------------------------------

TEST(LoadingCircle, TurnsClockwiseOnScreenAtItsSpeed) {
  WidgetScene s;
  engine::RectTransform* ring = engine::UiFactory::CreateRect(s.scene, s.root(), "Ring");
  ring->gameObject().AddComponent<game::LoadingCircle>();
  s.Frame();  // started
  const float before = ring->transform().localEulerAngles().z;
  // An exact frame count matters here: at 250 degrees a second one extra frame adds about 4.2
  // degrees, far beyond the 0.05 allowed below.
  s.Frames(12);  // 0.2 s: 50 degrees clockwise
  float turned = ring->transform().localEulerAngles().z - before;
  // Euler angles may be read back wrapped into 0 to 360, so a turn of -50 can appear as 310;
  // subtracting 360 gives the signed turn.
  if (turned > 180.f) turned -= 360.f;
  EXPECT_NEAR(turned, -50.f, 0.05f);
}

TEST(Billboard, FacesTheCameraAndKeepsUprightWhenAskedTo) {
  WidgetScene s;
  s.MakeCamera({0.f, 10.f, -10.f}, {45.f, 0.f, 0.f});
  engine::GameObject* label = s.scene.CreateObject("Label");
  label->transform().SetPosition({3.f, 0.f, 2.f});
  auto* board = label->AddComponent<game::Billboard>();
  s.Frame();
  const glm::vec3 toCamera = glm::normalize(glm::vec3(0.f, 10.f, -10.f) - glm::vec3(3.f, 0.f, 2.f));
  // Both vectors have unit length, so a dot product near 1 means that they point the same way.
  EXPECT_NEAR(glm::dot(label->transform().forward(), toCamera), 1.f, 1e-4f);
  EXPECT_GT(label->transform().up().y, 0.f);  // not upside down

  board->_ignoreY = true;
  board->_revertForward = true;
  s.Frame();
  const glm::vec3 forward = label->transform().forward();
  EXPECT_NEAR(forward.y, 0.f, 1e-5f);
  // From the camera at (0, 10, -10) to the label at (3, 0, 2) is (3, -10, 12). Dropping y leaves
  // (3, 0, 12), and the reversed forward points along it, away from the camera.
  const glm::vec3 away = glm::normalize(glm::vec3(3.f, 0.f, 12.f));
  EXPECT_NEAR(glm::dot(forward, away), 1.f, 1e-4f);
}

TEST(MoveToCursor, KeepsTheObjectUnderThePointerAtItsDepth) {
  WidgetScene s;
  engine::Camera* camera = s.MakeCamera({0.f, 10.f, -10.f}, {45.f, 0.f, 0.f});
  engine::GameObject* marker = s.scene.CreateObject("Marker");
  marker->AddComponent<game::MoveToCursor>();
  // Read before the pointer moves, because the follower changes the position in the frame that
  // MoveTo runs and this depth is what it must keep.
  const float depth = camera->WorldToScreen(marker->transform().position()).z;
  s.MoveTo({100.f, 700.f});
  const glm::vec3 seen = camera->WorldToScreen(marker->transform().position());
  EXPECT_NEAR(seen.x, 100.f, 0.05f);
  EXPECT_NEAR(seen.y, 700.f, 0.05f);
  EXPECT_NEAR(seen.z, depth, 1e-3f);
}

TEST(ObjectShake, RemembersWhereItStartedAndShakingMovesNothing) {
  WidgetScene s;
  engine::GameObject* object = s.scene.CreateObject("Crate");
  object->transform().SetLocalPosition({1.f, 2.f, 3.f});
  auto* shake = object->AddComponent<game::ObjectShake>();
  // The start position is taken by this frame, so the object is placed before it.
  s.Frame();
  shake->Shake();
  s.Frames(5);
  EXPECT_EQ(shake->startLocalPosition(), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(object->transform().localPosition(), glm::vec3(1.f, 2.f, 3.f));
}

// ---- WagonsCounter ----------------------------------------------------------------------------

TEST(WagonsCounter, ShowsFourOfSixAfterTheTwoEventsInEitherOrder) {
  const struct {
    const char* order;
    bool countFirst;
  } cases[] = {{"count, then maximum", true}, {"maximum, then count", false}};
  for (const auto& c : cases) {
    WidgetScene s;
    auto* train = s.scene.CreateObject("Train")->AddComponent<game::Train>();
    engine::Text* label = engine::UiFactory::CreateText(s.scene, s.root(), "Wagons", "", 48.f);
    // Inactive while the component is added, so that its creation waits until the train and the
    // label are assigned; it needs the train to subscribe.
    label->gameObject().SetActive(false);
    auto* counter = label->gameObject().AddComponent<game::WagonsCounter>();
    counter->_train = train;
    counter->_wagonsText = label;
    label->gameObject().SetActive(true);  // created: it subscribes
    EXPECT_EQ(label->text, "") << c.order;  // written only when an event arrives
    // The events are raised by hand and the train itself is not changed, so the counter has to
    // build its text from the values they carry and remember the first until the second arrives.
    if (c.countFirst) {
      train->wagonsCountChange.Raise(4);
      train->maxWagonsCountChange.Raise(6);
    } else {
      train->maxWagonsCountChange.Raise(6);
      train->wagonsCountChange.Raise(4);
    }
    EXPECT_EQ(label->text, "4/6") << c.order;
  }
}

TEST(WagonsCounter, TheHudPillShowsTheTrainsWagonsAtOnceAndLeavesTheTrainWhenDestroyed) {
  WidgetScene s;
  auto* train = s.scene.CreateObject("Train")->AddComponent<game::Train>();
  // Set directly before the counter exists, so the "0/6" below has to come from reading the train
  // at creation and not from an event.
  train->maxWagons = 6;
  game::WagonsCounter* counter = game::WagonsCounter::Create(s.scene, s.root(), train, {230.f, 84.f});
  EXPECT_EQ(counter->_wagonsText->text, "0/6");
  // Goes through the train's own method, 6 + 1 = 7, and the label must follow at once with no
  // frame run.
  train->IncreaseMaxWagons(1);
  EXPECT_EQ(counter->_wagonsText->text, "0/7");
  // Counted while the counter is still subscribed. Only the drop by one is checked, so other
  // listeners on the train do not matter.
  const std::size_t listeners = train->wagonsCountChange.Count();
  s.scene.Destroy(&counter->gameObject());
  // The frame gives the scene its chance to carry out the destroy before the listeners are counted
  // again.
  s.Frame();
  EXPECT_EQ(train->wagonsCountChange.Count(), listeners - 1);
  train->wagonsCountChange.Raise(3);  // nobody is left to write to a destroyed label
}

}  // namespace
