// The tuning tools: the speed sliders writing into the train, the settings' modifier arithmetic
// and the start-health preference, the slider labels, the T key, and the frame-rate counter's
// periods of lowest rates.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TempFolder.h"
#include "game/flow/AdjustSpeedMenu.h"
#include "game/flow/FlowSettings.h"
#include "game/flow/FpsCounter.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InfoHolder.h"
#include "game/flow/SliderStepValue.h"
#include "game/flow/TuningPanelBuilder.h"
#include "game/train/Train.h"
#include "platform/app/Preferences.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using game::GameSettings;

// The game's tuning panel on a train that is never started (only its fields are used).
struct TuningScene {
  // Members are destroyed in reverse order of declaration, so the folder outlives the preferences
  // whose file lies in it, and the scene goes before the application and preferences it was given
  // by address.
  TempFolder folder;
  engine::Application application;
  std::unique_ptr<engine::Preferences> preferences;
  engine::Scene scene;
  game::Train* train = nullptr;
  game::TuningPanel panel;

  // A negative argument, the default, leaves the start-health key missing; 0 and above is stored,
  // so a stored 0 can be told from nothing stored. It has to be written before Build, because the
  // start-health slider already holds its value when Build returns.
  explicit TuningScene(int storedStartHp = -1) {
    preferences = std::make_unique<engine::Preferences>(folder / "prefs.json");
    if (storedStartHp >= 0) preferences->SetInt(GameSettings::kStartHpKey, storedStartHp);
    scene.Provide<engine::Application>(&application);
    scene.Provide<engine::Preferences>(preferences.get());
    engine::GameObject* idle = scene.CreateObject("Never started");
    // Inactive before the train is added, so no frame starts it and the speeds set below stay as
    // they are until a slider or a test changes them.
    idle->SetActive(false);
    train = idle->AddComponent<game::Train>();
    train->maxSpeed = 7.f;
    train->accelerationSpeed = 60.f;
    // The train keeps its braking as a negative speed, while the panel's slider shows and takes it
    // as a positive number.
    train->breakSpeed = -30.f;
    panel = game::TuningPanelBuilder::Build(scene, game::FlowSettings{}, train);
  }
  // Looks the panel up anew at each call and dereferences the result unchecked, so it may be used
  // only while the panel's object exists.
  engine::GameObject& Panel() const { return *scene.Find(panel.panel); }
  void Frame(float dt = 1.f / 60.f) {
    scene.Update(dt);
    scene.EndFrame();
  }
  // The tap is queued first and the frame run after it, since the panel reacts during the update.
  // One call is one toggle.
  void PressT() {
    scene.input().TapKey("t");
    Frame();
  }
  // The label beside a slider: the SliderValue whose slider it is.
  std::string LabelOf(const engine::Slider* slider) const {
    // Matches by the slider's address, so two sliders with equal values cannot be confused.
    // Without a match the fallback text turns up in the failed comparison instead of a null
    // pointer being followed.
    for (game::SliderValue* value : scene.FindAll<game::SliderValue>(true))
      if (value->slider == slider) return value->text()->text;
    return "<no label>";
  }
};

TEST(Tuning, ThePanelStartsClosedAndTOpensAndClosesIt) {
  TuningScene s;
  EXPECT_FALSE(s.Panel().activeSelf());
  s.PressT();
  EXPECT_TRUE(s.Panel().activeSelf());
  s.PressT();
  EXPECT_FALSE(s.Panel().activeSelf());
  // Building the panel also puts an InfoHolder into the scene, already pointing at the train that
  // was passed in.
  const auto* holder = s.scene.FindFirst<game::InfoHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->player, s.train);
}

// Opening copies from the train to the sliders. The top speed is 7 when the panel is built and 9
// when it opens, so a slider filled only at build time would show 7 here.
TEST(Tuning, OpeningThePanelShowsTheTrainsSpeedsWithTheBrakePositive) {
  TuningScene s;
  s.train->maxSpeed = 9.f;  // bought since the panel was made
  s.PressT();
  const game::AdjustSpeedMenu& menu = *s.panel.speeds;
  EXPECT_EQ(menu.maxSpeed->value(), 9.f);
  EXPECT_EQ(menu.acceleration->value(), 60.f);
  EXPECT_EQ(menu.breakSpeed->value(), 30.f);
  EXPECT_EQ(s.LabelOf(menu.maxSpeed), "9.0");
  EXPECT_EQ(s.LabelOf(menu.breakSpeed), "30.0");
  // Showing them wrote nothing back.
  EXPECT_EQ(s.train->maxSpeed, 9.f);
  // Setting a slider can set off its change handler, which writes into the train. A slip in the
  // sign on that way back would leave +30 here.
  EXPECT_EQ(s.train->breakSpeed, -30.f);
}

// One row per slider, using pointers to members: `slider` picks a slider out of the menu and
// `field` picks the float of the train it has to write.
struct SpeedCase {
  const char* name;
  engine::Slider* game::AdjustSpeedMenu::*slider;
  float value;
  float game::Train::*field;
  // Differs from `value` only for the brake, whose sign is turned: 5 on the slider is -5 in the
  // train.
  float expected;
};

class SpeedSlider : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedSlider, MovingItWritesStraightIntoTheTrain) {
  const SpeedCase c = GetParam();
  TuningScene s;
  // Opening comes before moving the slider, because opening fills the sliders from the train and
  // would replace a value set earlier.
  s.PressT();
  (s.panel.speeds->*c.slider)->SetValue(c.value);
  EXPECT_EQ(s.train->*c.field, c.expected);
  // The label follows the slider and not the train's field: with the brake at 5 it reads "5.0"
  // while the train holds -5.
  EXPECT_EQ(s.LabelOf(s.panel.speeds->*c.slider), fmt::format("{:.1f}", c.value));
}

// The last argument turns the case's name into the end of the test's name, as in
// Sliders/SpeedSlider.MovingItWritesStraightIntoTheTrain/Brake. GoogleTest wants these names
// unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Sliders, SpeedSlider,
                         ::testing::Values(SpeedCase{"TopSpeed", &game::AdjustSpeedMenu::maxSpeed, 12.5f,
                                                     &game::Train::maxSpeed, 12.5f},
                                           SpeedCase{"Acceleration", &game::AdjustSpeedMenu::acceleration, 80.f,
                                                     &game::Train::accelerationSpeed, 80.f},
                                           SpeedCase{"Brake", &game::AdjustSpeedMenu::breakSpeed, 5.f,
                                                     &game::Train::breakSpeed, -5.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One handler call and both results expected after it, so a handler that disturbs the other amount
// is caught too.
struct SettingsStep {
  enum class Handler { WagonsHp, Strength, Modifier } handler;
  float value;
  int wagonsHp, wagonsStrength;
};

// The settings keep the whole-number slider values apart from the scaled results and truncate
// twice: once when a slider value comes in, once after multiplying. The steps build on each other,
// so their order matters: the raw 10 of the first is what the second and fourth scale.
TEST(GameSettings, TheModifierScalesTheRawSliderValuesNotTheScaledOnes) {
  TuningScene s;
  GameSettings& settings = *s.panel.settings;
  int changes = 0;
  settings.OnValuesChange.Subscribe([&changes] { ++changes; });
  // Assigned directly, which recalculates nothing and raises no event. That is why the first step
  // still expects a strength of 2, not 2 x 1.5 = 3: the health handler scales the health alone.
  settings.Modifier = 1.5f;
  const SettingsStep steps[] = {
      {SettingsStep::Handler::WagonsHp, 10.f, 15, 2},   // 1.5 x 10
      {SettingsStep::Handler::Modifier, 2.f, 20, 4},    // 2 x 10 (not 2 x 15), 2 x the raw 2
      {SettingsStep::Handler::Strength, 3.7f, 20, 6},   // 3.7 truncated to 3, x 2
      {SettingsStep::Handler::Modifier, 0.55f, 5, 1},   // 5.5 and 1.65 truncated
      {SettingsStep::Handler::WagonsHp, 9.9f, 4, 1},    // 9 x 0.55 = 4.95, truncated
  };
  int step = 0;
  for (const SettingsStep& c : steps) {
    switch (c.handler) {
      case SettingsStep::Handler::WagonsHp: settings.UpdateWagonsStartHp(c.value); break;
      case SettingsStep::Handler::Strength: settings.UpdateWagonsStrength(c.value); break;
      case SettingsStep::Handler::Modifier: settings.UpdateModifier(c.value); break;
    }
    // Raised before the checks, so it is both the step's number counted from 1 and the number of
    // events due by now: one for each handler call.
    ++step;
    EXPECT_EQ(settings.WagonsHp, c.wagonsHp) << "step " << step;
    EXPECT_EQ(settings.WagonsStrength, c.wagonsStrength) << "step " << step;
    EXPECT_EQ(changes, step);
  }
}

// The same arithmetic reached through the sliders. Health is set first and the modifier second, so
// 60 = 30 x 2 shows that moving the modifier recalculates the health; the strength, whose slider
// is not touched, goes from its raw 2 to 4.
TEST(GameSettings, TheSlidersDriveTheHandlers) {
  TuningScene s;
  GameSettings& settings = *s.panel.settings;
  s.PressT();
  settings.wagonsStartHp->SetValue(30.f);
  settings.modifier->SetValue(2.f);
  EXPECT_EQ(settings.WagonsHp, 60);
  EXPECT_EQ(settings.WagonsStrength, 4);
}

// The slider counts steps of 6 health, while the preference holds the health itself. A stored 20
// gives 20 / 6 = 3.33, cut to step 3, and the label shows 3 x 6 = 18.
TEST(GameSettings, StartHealthIsStoredInStepsUnderResourcesStartHp) {
  TuningScene s(/*storedStartHp=*/20);
  GameSettings& settings = *s.panel.settings;
  EXPECT_EQ(settings.startHealth->value(), 3.f) << "20 / 6, whole steps";
  s.PressT();
  EXPECT_EQ(s.LabelOf(settings.startHealth), "18");
  // Moving the slider stores the product, 7 x 6 = 42, and not the step number 7.
  settings.startHealth->SetValue(7.f);
  EXPECT_EQ(s.preferences->GetInt(GameSettings::kStartHpKey), 42);
  EXPECT_EQ(s.LabelOf(settings.startHealth), "42");
}

// Giving the slider its first value must not count as a move by the player: if it did, a 0 would
// be stored and the key would exist from then on.
TEST(GameSettings, NothingStoredPutsStartHealthAtZero) {
  TuningScene s;
  EXPECT_EQ(s.panel.settings->startHealth->value(), 0.f);
  EXPECT_FALSE(s.preferences->HasKey(GameSettings::kStartHpKey)) << "showing the panel stores nothing";
}

TEST(SliderStepValue, ShowsTheValueTimesItsStepAsAWholeNumber) {
  engine::Scene scene;
  engine::GameObject* object = scene.CreateObject("Slider");
  auto* slider = object->AddComponent<engine::Slider>();
  slider->maxValue = 100.f;
  engine::GameObject* labelObject = scene.CreateObject("Label");
  // The label stays inactive until its slider is assigned, so it does not start without one. The
  // text sits on the same object as the label that writes it.
  labelObject->SetActive(false);
  auto* text = labelObject->AddComponent<engine::Text>();
  auto* label = labelObject->AddComponent<game::SliderStepValue>();
  label->slider = slider;
  labelObject->SetActive(true);
  // The value is multiplied by 6 before it is rounded: 2.5 gives 15, where rounding first would
  // give 12 or 18. With 0.25 the product is 1.5, which cutting off would show as 1.
  const struct {
    float value;
    const char* shown;
  } cases[] = {{3.f, "18"}, {2.5f, "15"}, {0.25f, "2"}};  // 1.5 rounds to the even 2
  for (const auto& c : cases) {
    slider->SetValue(c.value);
    EXPECT_EQ(text->text, c.shown) << c.value;
  }
}

// The frame counter alone, driven by frames of given lengths.
struct FpsScene {
  // Declared before the scene that is given its address, so it is destroyed after it.
  engine::Application application;
  engine::Scene scene;
  game::FpsCounter* counter = nullptr;
  engine::Text* fps = nullptr;
  engine::Text* critical = nullptr;

  FpsScene() {
    scene.Provide<engine::Application>(&application);
    fps = scene.CreateObject("Fps")->AddComponent<engine::Text>();
    critical = scene.CreateObject("Critical")->AddComponent<engine::Text>();
    engine::GameObject* object = scene.CreateObject("FpsCounter");
    // Kept inactive while the two texts and the target rate are assigned. The counter passes the
    // target on to the application when it becomes active, so a target set later would come too
    // late for that.
    object->SetActive(false);
    counter = object->AddComponent<game::FpsCounter>();
    counter->fpsPanel = fps;
    counter->criticalFpsPanel = critical;
    counter->targetFrameRate = 30;
    object->SetActive(true);
  }
  void Frame(float seconds) {
    scene.Update(seconds);
    scene.EndFrame();
  }
  // The lowest rate is hidden by switching off the text's own object, so its old text can still be
  // there while nothing shows.
  bool CriticalShown() const { return critical->gameObject().activeSelf(); }
};

// The average is ten frames divided by the sum of a ten-entry window that begins filled with
// zeros. One frame of 0.02 s gives 10 / 0.02 = 500; ten of them give 10 / 0.2 = 50.
TEST(FpsCounter, SetsTheTargetFrameRateAndAveragesTheLastTenFrames) {
  FpsScene s;
  EXPECT_EQ(s.application.targetFrameRate(), 30);
  s.Frame(0.02f);
  EXPECT_EQ(s.fps->text, "500") << "nine empty entries: the first frames read high";
  for (int i = 0; i < 9; ++i) s.Frame(0.02f);
  EXPECT_EQ(s.fps->text, "50");
  // Five long frames push out five of the short ones, so the sum is 0.1 + 0.2 = 0.3 s and 33.3 is
  // shown as 33.
  for (int i = 0; i < 5; ++i) s.Frame(0.04f);  // half the window at 25 fps
  EXPECT_EQ(s.fps->text, "33");                // 10 / (5 x 0.02 + 5 x 0.04)
}

// The lowest rate is taken from single frames and not from the ten-frame average: after one frame
// of 0.02 s this text says 50, while the average says 500. A lower rate replaces the number and
// restarts the period; an equal or higher one leaves both alone.
TEST(FpsCounter, ShowsTheLowestRateOfEachPeriod) {
  FpsScene s;
  struct Step {
    float frame;
    const char* shown;  // the lowest rate on the panel after the frame
  };
  const Step steps[] = {
      {0.02f, "50"},  // the first frame starts the first period
      {0.02f, "50"},
      {0.04f, "25"},  // lower: the period starts again with it
      {0.02f, "25"},
      {0.05f, "20"},  // lower again
      {0.045f, "20"},  // 22 is not lower: nothing changes
      {0.02f, "20"},
  };
  for (const Step& step : steps) {
    s.Frame(step.frame);
    EXPECT_TRUE(s.CriticalShown());
    EXPECT_EQ(s.critical->text, step.shown) << "after a frame of " << step.frame << " s";
  }
  // The period that began with the 50 ms frame ends a second later (0.065 s of it have passed);
  // the panel is hidden for that frame, and the next frame's rate starts a new period.
  int frames = 0;
  // The limit of 100 ends the loop if the panel stays up for good; the count below then fails
  // instead of the test hanging.
  while (s.CriticalShown() && frames < 100) {
    s.Frame(0.02f);
    ++frames;
  }
  // The period's time leaves out the frame that began it, so 0.045 + 0.02 = 0.065 s have passed
  // before the loop. After 46 more frames it is 0.985 s, still short of a second.
  EXPECT_EQ(frames, 47);  // 0.065 + 47 x 0.02 = 1.005 s
  // At the end of a period the minimum goes back to a high starting value, so the next frame
  // counts as lower whatever was shown before: 40 is accepted although the last period ended at
  // 20.
  EXPECT_EQ(s.counter->minFps(), game::FpsCounter::kPeriodEndThreshold);
  s.Frame(0.025f);
  EXPECT_TRUE(s.CriticalShown());
  EXPECT_EQ(s.critical->text, "40") << "a new period, even at a higher rate";
}

}  // namespace
