/*
 * Lays out the gear on the HUD and the settings card on a separate canvas, then hands each widget
 * to a SettingsPanel. Texts are created empty and the toggles and language buttons white, because
 * the panel fills in words and colours when it relabels itself in Start. Rows are placed from the
 * card's top left with y running downwards as negative numbers, one kRowStep apart. Nothing is
 * connected here: the builder sets the pointers and the panel subscribes to them later.
 */
#include "game/settings/SettingsPanelBuilder.h"

#include <string>

#include "game/settings/SettingsPanel.h"
#include "game/ui/HudStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

namespace {

using engine::UiFactory;

constexpr float kHudSide = 28.f;            // the HUD's margin from the right edge
constexpr float kHudSecondRow = 184.f;      // the HUD's second row, under the money
constexpr float kGearSize = 104.f;          // reference pixels; a thumb finds it
constexpr glm::vec4 kShade{0.02f, 0.03f, 0.08f, 0.62f};      // dims the field, which still shows through
constexpr glm::vec4 kCard{0.15f, 0.20f, 0.38f, 0.98f};       // the win card's navy
constexpr glm::vec4 kCardEdge{0.38f, 0.50f, 0.88f, 1.f};
constexpr glm::vec2 kCardSize{920.f, 1160.f};
constexpr float kCardRadius = 64.f;
constexpr float kCardEdgeWidth = 10.f;
constexpr float kTitleSize = 88.f;
constexpr float kLabelSize = 60.f;
constexpr float kWordSize = 52.f;
constexpr float kPad = 64.f;                // from the card's left edge
constexpr float kLabelWidth = 300.f;
constexpr glm::vec2 kToggleSize{180.f, 104.f};
constexpr float kSliderWidth = 260.f;           // its handle stays inside the card at full volume
constexpr float kTrackHeight = 18.f;
constexpr float kHandleSize = 56.f;
constexpr float kRowHeight = 120.f;
// Four rows start at -230, -390, -550 and -710, so the last ends 830 below the card's top. The
// pause button's top is at 1160 - 80 - 170 = 910, which leaves 80 between them; a fifth row would
// need a taller card.
constexpr float kFirstRow = -230.f;         // from the card's top
constexpr float kRowStep = 160.f;
constexpr glm::vec2 kLanguageSize{230.f, 104.f};
constexpr glm::vec2 kPauseSize{620.f, 170.f};
constexpr float kPauseY = 80.f;             // above the card's bottom edge
constexpr glm::vec4 kPauseColor{0.96f, 0.55f, 0.18f, 1.f};  // orange: it stops the game
constexpr float kCloseSize = 120.f;
constexpr glm::vec4 kTrackColor{0.05f, 0.06f, 0.1f, 0.7f};
constexpr glm::vec4 kFillColor{0.45f, 0.75f, 1.f, 1.f};

// A white text that fills its parent, so the word follows the button's size without numbers of its
// own.
engine::Text* Word(engine::Scene& scene, engine::Transform& parent, float size) {
  engine::Text* word = UiFactory::CreateText(scene, parent, "Word", "", size);
  word->color = glm::vec4(1.f);
  UiFactory::RectOf(*word).Stretch();
  return word;
}

engine::Text* RowLabel(engine::Scene& scene, engine::Transform& card, float y) {
  engine::Text* label = UiFactory::CreateText(scene, card, "Label", "", kLabelSize);
  label->color = glm::vec4(1.f);
  label->align = engine::TextAlign::Left;
  UiFactory::RectOf(*label).Place({0.f, 1.f}, {kPad, y}, {kLabelWidth, kRowHeight});
  return label;
}

// A rounded button with a word on it, placed from the card's top left.
engine::Button* WordButton(engine::Scene& scene, engine::Transform& card, const char* name, glm::vec2 at,
                           glm::vec2 size, glm::vec4 color, engine::Text** word = nullptr) {
  engine::Button* button = UiFactory::CreateButton(scene, card, name, color, "");
  // Half the height as radius makes the ends full half circles: 52 for a button 104 high.
  button->gameObject().GetComponent<engine::Image>()->cornerRadius = size.y * 0.5f;
  button->pressedScale = 0.93f;
  UiFactory::RectOf(*button).Place({0.f, 1.f}, at, size);
  // The word is always made, even when the caller does not ask for it: the language buttons pass
  // no `word`, and the panel finds theirs among the button's children.
  engine::Text* made = Word(scene, button->transform(), kWordSize);
  if (word) *word = made;
  return button;
}

SettingsPanel::Toggle MakeToggle(engine::Scene& scene, engine::Transform& card, const char* name, float y) {
  SettingsPanel::Toggle toggle;
  // The toggle is 104 high in a row of 120, so it moves down by half the difference, 8, to sit in
  // the row's middle.
  toggle.button = WordButton(scene, card, name, {kPad + kLabelWidth, y - (kRowHeight - kToggleSize.y) * 0.5f},
                             kToggleSize, glm::vec4(1.f), &toggle.word);
  // The face is the button's own image, so recolouring it for on and off recolours the whole pill.
  toggle.face = toggle.button->gameObject().GetComponent<engine::Image>();
  return toggle;
}

// A volume slider after a toggle.
engine::Slider* VolumeSlider(engine::Scene& scene, engine::Transform& card, const char* name, float y) {
  const engine::SliderLook look{kTrackHeight, kHandleSize, kTrackColor, kFillColor, glm::vec4(1.f)};
  engine::Slider* slider = UiFactory::CreateSlider(scene, card, name, look);
  // The left edge is 64 + 300 + 180 + 40 = 584 and the right edge 844, which leaves 76 of the
  // card's 920, more than the whole 56 of the handle.
  UiFactory::RectOf(*slider).Place({0.f, 1.f}, {kPad + kLabelWidth + kToggleSize.x + 40.f, y}, {kSliderWidth, kRowHeight});
  return slider;
}

// Two nested shapes make the rim: the button in the rim's colour and a smaller face over it.
engine::Button* Gear(engine::Scene& scene, engine::Transform& hud) {
  engine::Button* gear = UiFactory::CreateButton(scene, hud, "Settings Button", HudStyle::kRim, "");
  gear->gameObject().GetComponent<engine::Image>()->cornerRadius = kGearSize * 0.5f;
  gear->pressedScale = 0.9f;
  UiFactory::RectOf(*gear).Place({1.f, 1.f}, {-kHudSide, -kHudSecondRow}, glm::vec2(kGearSize));
  // The face's radius is smaller by the rim's width, which keeps the rim equally thick around the
  // curve.
  engine::Image* face = HudStyle::Part(scene, gear->transform(), "Face", HudStyle::kPill, "", {0.f, 0.f}, {1.f, 1.f},
                                       kGearSize * 0.5f - HudStyle::kRimWidth);
  // Twice the width, because the rim is taken off at both sides.
  UiFactory::RectOf(*face).sizeDelta = glm::vec2(-2.f * HudStyle::kRimWidth);
  // The cog spans 0.18 to 0.82 of the button, 64 percent of 104, or about 67 pixels.
  HudStyle::Part(scene, gear->transform(), "Cog", HudStyle::kLabel, "gear", {0.18f, 0.18f}, {0.82f, 0.82f});
  return gear;
}

}  // namespace

SettingsPanel* SettingsPanelBuilder::Build(engine::Scene& scene, engine::Transform& hud) {
  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, "Settings Canvas");
  canvas->GetComponent<engine::Canvas>()->sortOrder = kSortOrder;

  // The root of all that hides: the card is its child, so switching this one object off closes the
  // whole panel, while the gear stays visible under `hud`.
  engine::Image* shade = UiFactory::CreateImage(scene, canvas->transform(), "Settings Panel", kShade, "");
  UiFactory::RectOf(*shade).Stretch();  // catches the pointer: the field under it does not drive
  engine::Transform& root = shade->transform();
  engine::Image* edge = UiFactory::CreateImage(scene, root, "Card Edge", kCardEdge, "");
  edge->cornerRadius = kCardRadius;
  UiFactory::RectOf(*edge).Place({0.5f, 0.5f}, {0.f, 0.f}, kCardSize);
  // The same nesting as the gear's: radius 64 - 10 = 54, and a face of 900 by 1140 inside the 920
  // by 1160 edge.
  engine::Image* face = HudStyle::Part(scene, edge->transform(), "Card", kCard, "", {0.f, 0.f}, {1.f, 1.f},
                                       kCardRadius - kCardEdgeWidth);
  UiFactory::RectOf(*face).sizeDelta = glm::vec2(-2.f * kCardEdgeWidth);
  // Rows hang on the edge, not on the inset face, so their offsets count from the full kCardSize.
  engine::Transform& card = edge->transform();

  auto* panel = canvas->AddComponent<SettingsPanel>();
  panel->panel = &shade->gameObject();
  panel->gear = Gear(scene, hud);

  panel->title = UiFactory::CreateText(scene, card, "Title", "", kTitleSize);
  panel->title->color = glm::vec4(1.f, 0.83f, 0.25f, 1.f);
  UiFactory::RectOf(*panel->title).Place({0.5f, 1.f}, {0.f, -60.f}, {kCardSize.x - 2.f * kCloseSize, 110.f});
  panel->closeButton = UiFactory::CreateButton(scene, card, "Close", glm::vec4(1.f), "close");
  panel->closeButton->pressedScale = 0.9f;
  UiFactory::RectOf(*panel->closeButton).Place({1.f, 1.f}, {-30.f, -30.f}, glm::vec2(kCloseSize));

  // One running y serves a row's label, toggle and slider; it must step down before the next row
  // begins.
  float y = kFirstRow;
  panel->soundLabel = RowLabel(scene, card, y);
  panel->sound = MakeToggle(scene, card, "Sound", y);
  panel->soundVolume = VolumeSlider(scene, card, "Sound Volume", y);
  y -= kRowStep;
  panel->musicLabel = RowLabel(scene, card, y);
  panel->music = MakeToggle(scene, card, "Music", y);
  panel->musicVolume = VolumeSlider(scene, card, "Music Volume", y);
  y -= kRowStep;
  panel->vibrationLabel = RowLabel(scene, card, y);
  panel->vibration = MakeToggle(scene, card, "Vibration", y);
  y -= kRowStep;
  panel->languageLabel = RowLabel(scene, card, y);
  // Centred in the row like the toggles. The buttons span 364 to 594 and 634 to 864, inside the
  // card's 920.
  const float languageY = y - (kRowHeight - kLanguageSize.y) * 0.5f;
  panel->english = WordButton(scene, card, "English", {kPad + kLabelWidth, languageY}, kLanguageSize, glm::vec4(1.f));
  panel->chinese =
      WordButton(scene, card, "Chinese", {kPad + kLabelWidth + kLanguageSize.x + 40.f, languageY}, kLanguageSize,
                 glm::vec4(1.f));

  panel->pause = UiFactory::CreateButton(scene, card, "Pause", kPauseColor, "");
  panel->pause->gameObject().GetComponent<engine::Image>()->cornerRadius = kPauseSize.y * 0.5f;
  panel->pause->pressedScale = 0.93f;
  UiFactory::RectOf(*panel->pause).Place({0.5f, 0.f}, {0.f, kPauseY}, kPauseSize);
  panel->pauseWord = Word(scene, panel->pause->transform(), 72.f);

  // Only the shade goes inactive. The component sits on the canvas, which stays active, so its
  // Start can still run and connect the gear.
  shade->gameObject().SetActive(false);  // closed until the gear is tapped
  return panel;
}

}  // namespace game
