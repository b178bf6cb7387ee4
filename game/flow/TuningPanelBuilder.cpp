/*
 * Assembles the tuning tools in code: one canvas with a panel whose contents are laid out downward
 * from its top-left corner. Build keeps a running `y` and passes it to Heading and AddRow, which
 * place their parts where they are told and leave the stepping to the caller. AddRow makes a
 * slider and an empty place for its number; ShowValue later puts a label there that follows the
 * slider. The finished sliders are then handed to AdjustSpeedMenu and GameSettings, so rows have
 * to exist before the component that reads them is wired.
 */
#include "game/flow/TuningPanelBuilder.h"

#include <glm/vec4.hpp>

#include "game/flow/AdjustSpeedMenu.h"
#include "game/flow/FpsCounter.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InfoHolder.h"
#include "game/flow/SliderStepValue.h"
#include "game/flow/SliderValue.h"
#include "game/flow/TuningPanelKey.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

namespace {

using engine::UiFactory;

constexpr glm::vec4 kPanelColor{0.06f, 0.08f, 0.13f, 0.9f};  // dark glass: the field stays faintly visible
constexpr glm::vec4 kTrackColor{0.22f, 0.26f, 0.36f, 1.f};
constexpr glm::vec4 kFillColor{0.35f, 0.70f, 1.f, 1.f};
constexpr glm::vec4 kHandleColor{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kHeadingColor{1.f, 0.83f, 0.25f, 1.f};
constexpr glm::vec4 kCriticalColor{1.f, 0.42f, 0.38f, 1.f};  // the low rate reads as a warning

// Reference pixels (1080 x 1920).
constexpr glm::vec2 kPanelSize{1000.f, 1100.f};  // the height is set to the rows' at the end
constexpr float kPanelTop = -120.f;   // below a phone's status bar
constexpr float kRowHeight = 110.f;
constexpr float kFirstRowY = -125.f;  // under the title
constexpr float kSectionGap = 20.f;   // between the two sections
constexpr float kHeadingHeight = 60.f;
constexpr float kFpsX = 560.f;        // the frame rate's place in the title row
// Columns of a row, left to right: the name starts at 24, the slider at 24 + 330 = 354 and the
// number at 354 + 470 + 24 = 848, ending at 968 of the panel's 1000. Widening one column pushes
// the later ones right, so the sum has to stay within kPanelSize.x.
constexpr float kNameWidth = 330.f, kSliderWidth = 470.f, kValueWidth = 120.f;
constexpr float kPad = 24.f;
constexpr float kTextSize = 40.f;
constexpr float kHeadingSize = 56.f;
constexpr float kTrackHeight = 22.f;
constexpr float kHandleSize = 56.f;

// What AddRow leaves for its caller: the slider to wire into a menu and the empty rectangle that
// ShowValue turns into a label. The row only points at them and owns neither.
struct Row {
  engine::Slider* slider;
  engine::RectTransform* value;
};

// The position counts from the parent's top-left corner with y up, so going down takes a negative
// y. The box is kRowHeight tall whatever the font size, which gives a row's name the same vertical
// span as its slider.
engine::Text* Label(engine::Scene& scene, engine::Transform& parent, const char* name, const std::string& text,
                    float size, glm::vec4 color, glm::vec2 position, float width, engine::TextAlign align) {
  engine::Text* label = UiFactory::CreateText(scene, parent, name, text, size);
  label->color = color;
  label->align = align;
  UiFactory::RectOf(*label).Place({0.f, 1.f}, position, {width, kRowHeight});
  return label;
}

// One row: the name, the slider and the value label's place; the caller puts a SliderValue there.
Row AddRow(engine::Scene& scene, engine::Transform& parent, const char* name, float y, glm::vec2 range, bool whole) {
  Label(scene, parent, "Name", name, kTextSize, glm::vec4(1.f), {kPad, y}, kNameWidth, engine::TextAlign::Left);
  const engine::SliderLook look{kTrackHeight, kHandleSize, kTrackColor, kFillColor, kHandleColor};
  auto* slider = UiFactory::CreateSlider(scene, parent, name, look);
  UiFactory::RectOf(*slider).Place({0.f, 1.f}, {kPad + kNameWidth, y}, {kSliderWidth, kRowHeight});
  // The range is a pair: x is the slider's lowest value, y its highest.
  slider->minValue = range.x;
  slider->maxValue = range.y;
  slider->wholeNumbers = whole;
  // Left without a text, since the kind of label differs by row: the plain value or the value
  // times a step.
  engine::RectTransform* value = UiFactory::CreateRect(scene, parent, "Value");
  value->Place({0.f, 1.f}, {kPad + kNameWidth + kSliderWidth + kPad, y}, {kValueWidth, kRowHeight});
  return Row{slider, value};
}

// Uses kHeadingHeight, less than a row; the caller moves `y` down by that much before the first
// row below.
void Heading(engine::Scene& scene, engine::Transform& parent, const char* text, float y) {
  engine::Text* label = UiFactory::CreateText(scene, parent, "Heading", text, kTextSize);
  label->color = kHeadingColor;
  label->align = engine::TextAlign::Left;
  UiFactory::RectOf(*label).Place({0.f, 1.f}, {kPad, y}, {600.f, kHeadingHeight});
}

// T is SliderValue or a class derived from it, because the label is wired through its `slider`
// field.
template <class T>
void ShowValue(const Row& row, engine::Scene& scene) {
  (void)scene;
  engine::GameObject& object = row.value->gameObject();
  object.SetActive(false);  // the label's slider goes in before its creation callback subscribes
  auto* text = object.AddComponent<engine::Text>();
  text->fontSize = kTextSize;
  text->align = engine::TextAlign::Right;
  auto* value = object.AddComponent<T>();
  value->slider = row.slider;
  object.SetActive(true);
}

}  // namespace

TuningPanel TuningPanelBuilder::Build(engine::Scene& scene, const FlowSettings& settings, Train* train) {
  TuningPanel made;
  engine::GameObject* holder = scene.CreateObject("InfoHolder");
  holder->AddComponent<InfoHolder>()->player = train;

  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, "Tuning Canvas");
  canvas->GetComponent<engine::Canvas>()->sortOrder = kSortOrder;
  engine::Image* panel = UiFactory::CreateImage(scene, canvas->transform(), "Tuning Panel", kPanelColor, "");
  panel->cornerRadius = 40.f;
  UiFactory::RectOf(*panel).Place({0.5f, 1.f}, {0.f, kPanelTop}, kPanelSize);
  engine::Transform& body = panel->transform();
  made.panel = panel->gameObject().id();

  // Heading: the title, the frame rate and, while a period runs, its lowest rate.
  Label(scene, body, "Title", "Tuning (T closes)", kHeadingSize, kHeadingColor, {kPad, -10.f}, 560.f,
        engine::TextAlign::Left);
  // A child of the panel, so the counter is inactive while the panel is closed; InfoHolder and
  // TuningPanelKey are created without a parent and do not depend on it.
  engine::GameObject* fpsObject = scene.CreateObject("FpsCounter", &body);
  engine::Text* fps = Label(scene, body, "Fps", "", kHeadingSize, glm::vec4(1.f), {kFpsX, -10.f}, 120.f,
                            engine::TextAlign::Right);
  Label(scene, body, "Fps Unit", "fps", kTextSize, glm::vec4(1.f), {kFpsX + 130.f, -10.f}, 70.f,
        engine::TextAlign::Left);
  // The title row is full: the rate spans 560 to 680, its unit 690 to 760, the caption 796 to 876
  // and this number 876 to 976, one kPad short of the right edge.
  engine::Text* critical = Label(scene, body, "Min Fps", "", kHeadingSize, kCriticalColor,
                                 {kPanelSize.x - kPad - 100.f, -10.f}, 100.f, engine::TextAlign::Right);
  // The small caption before the lowest rate, shown and hidden with it.
  engine::Text* minCaption = UiFactory::CreateText(scene, critical->transform(), "Caption", "min:", kTextSize * 0.7f);
  minCaption->color = kCriticalColor;
  minCaption->align = engine::TextAlign::Right;
  // Anchored to the number's left edge and shifted by its own width, so the caption ends exactly
  // where the number's box begins; change both 80s together.
  UiFactory::RectOf(*minCaption).Place({0.f, 0.5f}, {-80.f, 0.f}, {80.f, kRowHeight});
  made.fps = fpsObject->AddComponent<FpsCounter>();
  made.fps->fpsPanel = fps;
  made.fps->criticalFpsPanel = critical;
  // Under the rate, small: the median and 95th percentile frame time of the latest frames.
  made.fps->frameTimePanel = Label(scene, body, "Frame Time", "", kTextSize * 0.6f, glm::vec4(1.f, 1.f, 1.f, 0.8f),
                                   {kFpsX - 180.f, -62.f}, 390.f, engine::TextAlign::Right);

  // The train's speeds.
  float y = kFirstRowY;
  // With the heading at -125, the three rows below it land at -185, -295 and -405.
  Heading(scene, body, "Train", y);
  y -= kHeadingHeight;
  engine::GameObject* speedsObject = scene.CreateObject("AdjustSpeedMenu", &body);
  speedsObject->SetActive(false);  // wired before its first enable
  // The first row takes `y` as the heading left it; the later ones step down inside their own
  // call, so inserting or removing a row shifts everything after it.
  const Row top = AddRow(scene, body, "Top speed", y, settings.maxSpeedRange, false);
  const Row acceleration = AddRow(scene, body, "Acceleration", y -= kRowHeight, settings.accelerationRange, false);
  const Row brake = AddRow(scene, body, "Brake", y -= kRowHeight, settings.breakSpeedRange, false);
  for (const Row* row : {&top, &acceleration, &brake}) ShowValue<SliderValue>(*row, scene);
  made.speeds = speedsObject->AddComponent<AdjustSpeedMenu>();
  made.speeds->maxSpeed = top.slider;
  made.speeds->acceleration = acceleration.slider;
  made.speeds->breakSpeed = brake.slider;
  made.speeds->train = train;
  speedsObject->SetActive(true);

  // Wagon and vein tuning values.
  y -= kRowHeight + kSectionGap;
  // The brake row at -405 less 110 and 20 puts this heading at -535, and its rows at -595, -705,
  // -815 and -925.
  Heading(scene, body, "Wagons and veins", y);
  y -= kHeadingHeight;
  // Whole positions only, because the number shown is the position times a step: position 5 with
  // the default step of 6 reads 30.
  const Row health = AddRow(scene, body, "Vein start HP", y, settings.startHealthRange, true);
  const Row wagonHp = AddRow(scene, body, "Wagon HP", y -= kRowHeight, settings.wagonsHpRange, true);
  const Row strength = AddRow(scene, body, "Wagon strength", y -= kRowHeight, settings.wagonsStrengthRange, true);
  const Row modifier = AddRow(scene, body, "Modifier", y -= kRowHeight, settings.modifierRange, false);
  ShowValue<SliderStepValue>(health, scene);
  for (const Row* row : {&wagonHp, &strength, &modifier}) ShowValue<SliderValue>(*row, scene);
  // `y` is still the top of the last row, so its height and the padding are added: -(-925 - 110 -
  // 24) = 1059. The sign flips because y runs negative downward while a size is positive.
  UiFactory::RectOf(*panel).sizeDelta.y = -(y - kRowHeight - kPad);  // down to the last row

  // Last: its first enable, at once, closes the panel.
  made.settings = panel->gameObject().AddComponent<GameSettings>(
      GameSettings::Sliders{health.slider, wagonHp.slider, strength.slider, modifier.slider});

  engine::GameObject* key = scene.CreateObject("TuningPanelKey");
  key->AddComponent<TuningPanelKey>()->panel = made.panel;
  return made;
}

}  // namespace game
