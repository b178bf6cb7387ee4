/*
 * Builds the objects of the level flow in code and wires them together. Build makes the confetti
 * first, because the countdown takes it, then the countdown, the win panel and the cover, each on
 * a canvas of its own with a fixed sort order. The controller comes last, since it holds pointers
 * to all three panels. The helpers for labels, rounded boxes and stars keep placement and pointer
 * settings in one place. Within a canvas the order of creation matters, as later children are
 * drawn over earlier ones.
 */
#include "game/flow/LevelFlowBuilder.h"

#include <string>

#include <glm/vec4.hpp>

#include "game/common/LocalizedText.h"
#include "game/flow/ConfettiBurst.h"
#include "game/flow/FadingPanel.h"
#include "game/flow/GoldenRush.h"
#include "game/flow/LoadingController.h"
#include "game/flow/PanelConfetti.h"
#include "game/flow/WinPanel.h"
#include "game/ui/LoadingCircle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

namespace {

using engine::UiFactory;

// Colours of the level flow's panels.
constexpr glm::vec4 kCoverColor{0.07f, 0.11f, 0.20f, 1.f};     // the deep navy of the game's night sky
constexpr glm::vec4 kShadeColor{0.02f, 0.03f, 0.08f, 0.62f};   // dims the field, which still shows through
constexpr glm::vec4 kCardColor{0.15f, 0.20f, 0.38f, 0.98f};    // the win card
constexpr glm::vec4 kCardEdgeColor{0.38f, 0.50f, 0.88f, 1.f};  // a lighter rim around it
constexpr glm::vec4 kRibbonColor{1.f, 0.76f, 0.18f, 1.f};      // gold banner behind the title
constexpr glm::vec4 kRibbonTextColor{0.36f, 0.18f, 0.04f, 1.f};  // dark brown on gold reads well
constexpr glm::vec4 kGold{1.f, 0.83f, 0.25f, 1.f};
constexpr glm::vec4 kButtonColor{0.27f, 0.78f, 0.35f, 1.f};    // go-green
constexpr glm::vec4 kButtonEdgeColor{0.13f, 0.50f, 0.20f, 1.f};  // its darker lip
constexpr glm::vec4 kPillColor{0.05f, 0.07f, 0.14f, 0.78f};    // the countdown's backing
constexpr glm::vec4 kSoftWhite{1.f, 1.f, 1.f, 0.8f};

// Sizes in reference pixels (1080 x 1920).
constexpr glm::vec2 kCardSize{920.f, 1120.f};
constexpr glm::vec2 kCardOffset{0.f, 40.f};         // a little above the middle: the button sits under the thumb
constexpr float kCardRadius = 64.f;
constexpr float kCardEdge = 10.f;                   // rim width
constexpr glm::vec2 kRibbonSize{800.f, 170.f};
constexpr float kRibbonTop = 85.f;                  // the banner stands out over the card's top edge
constexpr float kTitleSize = 92.f;
constexpr float kStarSmall = 150.f, kStarLarge = 210.f;  // the middle star is the hero
constexpr float kStarsY = -190.f;                   // below the banner
constexpr float kLevelTextSize = 76.f;
// The offsets of the card's text lines count from its top edge, so a more negative value is
// further down.
constexpr float kLevelY = -370.f;
constexpr float kNameSize = 60.f;
constexpr float kNameY = -455.f;
constexpr float kStatSize = 50.f;
constexpr float kStatsY = -545.f;                   // the first of the three achievement lines
constexpr float kStatStep = 66.f;
constexpr float kNextSize = 44.f;
constexpr float kNextY = -760.f;
constexpr glm::vec2 kButtonSize{660.f, 200.f};      // a thumb can't miss it
constexpr float kButtonY = 70.f;                    // above the card's bottom edge
constexpr float kButtonTextSize = 88.f;
// The lip has the button's size and sits this much lower, at 70 - 14 = 56 above the card's bottom
// edge, so only its lowest strip shows.
constexpr float kButtonLip = 14.f;                  // the darker strip under the button's face
constexpr float kButtonPressedScale = 0.93f;
constexpr glm::vec2 kPillSize{520.f, 230.f};
constexpr float kCountdownSize = 130.f;
constexpr float kCountdownCaptionSize = 44.f;
constexpr float kCoverTitleSize = 150.f;
constexpr float kCoverTitleY = 200.f;
constexpr float kCoverLevelSize = 64.f;
constexpr float kCoverLevelY = 50.f;
constexpr float kCoverNameSize = 96.f;
constexpr float kCoverNameY = -50.f;
constexpr float kCoverCaptionSize = 52.f;
constexpr float kCoverCaptionY = -170.f;
constexpr float kRingSize = 120.f;
constexpr float kRingY = -320.f;                      // under the caption
constexpr float kRingShare = 0.75f;                   // an open ring shows which way it turns
constexpr glm::vec3 kConfettiOffset{0.f, 0.f, 9.f};  // in front of the camera, inside its near view
constexpr float kConfettiChipSize = 0.16f;           // world units: small at that distance, like paper
constexpr float kConfettiUpwardBias = 0.75f;         // fountains rather than a ball

// A label showing the text of `key` (none: a text the owner sets), kept in the game's language.
engine::Text* Label(engine::Scene& scene, engine::Transform& parent, const char* name, const char* key,
                    float size, glm::vec4 color, glm::vec2 anchor, glm::vec2 position, glm::vec2 box) {
  // The key must not be null, since its first character decides whether a LocalizedText is
  // attached. With an empty key the label starts blank and the caller keeps the returned pointer
  // to fill it or hand it on.
  engine::Text* label = UiFactory::CreateText(scene, parent, name, "", size);
  if (*key) LocalizedText::Attach(*label, key);
  label->color = color;
  UiFactory::RectOf(*label).Place(anchor, position, box);
  return label;
}

// A plain coloured box with round corners that leaves the pointer to whatever lies beneath. A
// radius of half the height gives fully round ends: the countdown's box is 230 high and gets 115.
engine::Image* Rounded(engine::Scene& scene, engine::Transform& parent, const char* name, glm::vec4 color,
                       float radius) {
  engine::Image* image = UiFactory::CreateImage(scene, parent, name, color, "");
  image->cornerRadius = radius;
  image->raycastTarget = false;
  return image;
}

// The cover is a stretched rect below the canvas object, and only this rect is switched off and on
// while it is being built. The spawner may be null and is passed on as it is.
FadingPanel* BuildCover(engine::Scene& scene, const FlowSettings& settings, ResourcesSpawner* spawner,
                        const LevelTitles& titles) {
  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, "Cover Canvas");
  canvas->GetComponent<engine::Canvas>()->sortOrder = LevelFlowBuilder::kCoverSortOrder;
  engine::RectTransform* root = UiFactory::CreateRect(scene, canvas->transform(), "Cover");
  root->Stretch();
  engine::GameObject& cover = root->gameObject();
  cover.SetActive(false);  // the panel's settings go in before its creation callback reads them
  auto* group = cover.AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;  // a look only: the game under it takes the pointer as ever
  engine::Image* fill = UiFactory::CreateImage(scene, cover.transform(), "Fill", kCoverColor);
  fill->raycastTarget = false;
  UiFactory::RectOf(*fill).Stretch();
  Label(scene, cover.transform(), "Title", "flow.coverTitle", kCoverTitleSize, kGold, {0.5f, 0.5f},
        {0.f, kCoverTitleY}, {1000.f, kCoverTitleSize * 1.4f});
  engine::Text* level = Label(scene, cover.transform(), "Level", "", kCoverLevelSize, kSoftWhite, {0.5f, 0.5f},
                              {0.f, kCoverLevelY}, {1000.f, kCoverLevelSize * 1.4f});
  // Attached here rather than through Label, which passes a key alone: this text also takes the
  // level number as an argument.
  LocalizedText::Attach(*level, "levels.cover", {std::to_string(titles.number)});
  // The name is a strings key. Without one no label is made, and the other lines keep their places
  // because each has a fixed offset.
  if (!titles.name.empty())
    Label(scene, cover.transform(), "Level Name", titles.name.c_str(), kCoverNameSize, glm::vec4(1.f), {0.5f, 0.5f},
          {0.f, kCoverNameY}, {1000.f, kCoverNameSize * 1.4f});
  Label(scene, cover.transform(), "Caption", "flow.coverCaption", kCoverCaptionSize, kSoftWhite, {0.5f, 0.5f},
        {0.f, kCoverCaptionY}, {1000.f, kCoverCaptionSize * 1.4f});
  // The busy ring: three quarters of a ring, spinning while the field is laid.
  engine::Image* ring = UiFactory::CreateImage(scene, cover.transform(), "Loading Circle", kGold, "ring");
  ring->raycastTarget = false;
  ring->fillMethod = engine::FillMethod::Radial360;
  ring->fillAmount = kRingShare;
  UiFactory::RectOf(*ring).Place({0.5f, 0.5f}, {0.f, kRingY}, {kRingSize, kRingSize});
  ring->gameObject().AddComponent<LoadingCircle>();
  // Added while the object is inactive and after the canvas group exists, so every field below is
  // set by the time SetActive(true) wakes the panel.
  auto* panel = cover.AddComponent<FadingPanel>();
  panel->_spawner = spawner;
  panel->_canvasGroup = group;
  panel->fadeDuration = settings.fadeDuration;
  panel->delay = settings.fadeDelay;
  cover.SetActive(true);
  return panel;
}

// Returns null when there is no camera, and Build hands that null on to the countdown. As a child
// of the camera the burst keeps its place in the view wherever the camera goes.
ConfettiBurst* BuildConfetti(engine::Scene& scene, engine::Transform* camera) {
  if (!camera) return nullptr;
  engine::GameObject* object = scene.CreateObject("Confetti", camera);
  object->transform().SetLocalPosition(kConfettiOffset);
  object->transform().SetLocalEulerAngles(glm::vec3(0.f));
  auto* particles = object->AddComponent<engine::ParticleBurst>();
  particles->startSize = kConfettiChipSize;
  particles->upwardBias = kConfettiUpwardBias;
  auto* confetti = object->AddComponent<ConfettiBurst>();
  confetti->particles = particles;
  return confetti;
}

// Places the label at its start height, anchored to the middle of the screen's top edge;
// GoldenRush later slides it to targetY. The seconds label starts blank and is written by the
// level controller through textField.
GoldenRush* BuildCountdown(engine::Scene& scene, const FlowSettings& settings, ConfettiBurst* confetti) {
  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, "Countdown Canvas");
  canvas->GetComponent<engine::Canvas>()->sortOrder = LevelFlowBuilder::kCountdownSortOrder;
  engine::Image* pill = Rounded(scene, canvas->transform(), "Countdown", kPillColor, kPillSize.y * 0.5f);
  UiFactory::RectOf(*pill).Place({0.5f, 1.f}, {0.f, settings.countdownStartY}, kPillSize);
  Label(scene, pill->transform(), "Caption", "flow.countdown", kCountdownCaptionSize, kGold, {0.5f, 1.f},
        {0.f, -22.f}, {kPillSize.x, kCountdownCaptionSize * 1.3f});
  engine::Text* seconds = Label(scene, pill->transform(), "Seconds", "", kCountdownSize, glm::vec4(1.f), {0.5f, 0.f},
                                {0.f, 18.f}, {kPillSize.x, kCountdownSize * 1.15f});
  // The object is still active here and the fields are filled afterwards, so GoldenRush's Awake
  // must not count on them.
  auto* rush = pill->gameObject().AddComponent<GoldenRush>();
  rush->textField = seconds;
  // targetY holds whole pixels; the cast drops any fraction towards zero, so -340.7 becomes -340.
  rush->targetY = static_cast<std::int32_t>(settings.countdownTargetY);
  rush->_confetti = confetti;
  pill->gameObject().SetActive(false);  // hidden until the countdown starts
  return rush;
}

// x counts from the middle of the parent and y from its top edge, negative being down.
engine::Image* Star(engine::Scene& scene, engine::Transform& parent, float x, float y, float size) {
  engine::Image* star = UiFactory::CreateImage(scene, parent, "Star", kGold, "star");
  star->raycastTarget = false;
  UiFactory::RectOf(*star).Place({0.5f, 1.f}, {x, y}, {size, size});
  return star;
}

// Builds the panel from back to front: shade, rim, card with its contents, then the confetti
// layer. The WinPanel component is added once all the parts exist and receives pointers to those
// it works with, and the object is hidden at the end. LoadingController calls Enable on it when
// the collection time is over.
WinPanel* BuildWinPanel(engine::Scene& scene, const FlowSettings& settings, const LevelTitles& titles) {
  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, "Win Canvas");
  canvas->GetComponent<engine::Canvas>()->sortOrder = LevelFlowBuilder::kWinSortOrder;
  engine::RectTransform* root = UiFactory::CreateRect(scene, canvas->transform(), "WinPanel");
  root->Stretch();
  engine::GameObject& panelObject = root->gameObject();
  auto* group = panelObject.AddComponent<engine::CanvasGroup>();

  engine::Image* shade = UiFactory::CreateImage(scene, panelObject.transform(), "Shade", kShadeColor);
  UiFactory::RectOf(*shade).Stretch();  // catches the pointer: the field below does not drive

  // The rim is a larger box behind the card, 940 x 1140 against 920 x 1120, so 10 pixels show on
  // each side. Its radius grows by the same 10, to 74, which keeps the rim equally wide around the
  // corners.
  engine::Image* edge = Rounded(scene, panelObject.transform(), "Card Edge", kCardEdgeColor, kCardRadius + kCardEdge);
  UiFactory::RectOf(*edge).Place({0.5f, 0.5f}, kCardOffset, kCardSize + glm::vec2(2.f * kCardEdge));
  engine::Image* card = Rounded(scene, panelObject.transform(), "Card", kCardColor, kCardRadius);
  UiFactory::RectOf(*card).Place({0.5f, 0.5f}, kCardOffset, kCardSize);
  // What follows is parented to the card, so its offsets are relative to the card and it moves
  // along when kCardOffset changes.
  engine::Transform& body = card->transform();

  engine::Image* ribbon = Rounded(scene, body, "Ribbon", kRibbonColor, kRibbonSize.y * 0.5f);
  UiFactory::RectOf(*ribbon).Place({0.5f, 1.f}, {0.f, kRibbonTop}, kRibbonSize);
  engine::Text* title = Label(scene, ribbon->transform(), "Title", "flow.winTitle", kTitleSize, kRibbonTextColor,
                              {0.5f, 0.5f}, {0.f, 0.f}, kRibbonSize);

  // The outer stars sit at y -160 and the middle one at -130. Sideways the outer ones cover 155 to
  // 305 from the centre and the middle one reaches 105, which leaves a gap of 50.
  Star(scene, body, -230.f, kStarsY + 30.f, kStarSmall);
  Star(scene, body, 0.f, kStarsY + 60.f, kStarLarge);
  Star(scene, body, 230.f, kStarsY + 30.f, kStarSmall);

  // This label and the name, achievement and next-level labels below get no key: their text
  // depends on the level, so they start blank and are handed to the panel.
  engine::Text* level = Label(scene, body, "Level", "", kLevelTextSize, glm::vec4(1.f), {0.5f, 1.f},
                              {0.f, kLevelY}, {kCardSize.x, kLevelTextSize * 1.3f});
  engine::Text* name = Label(scene, body, "Level Name", "", kNameSize, kGold, {0.5f, 1.f}, {0.f, kNameY},
                             {kCardSize.x, kNameSize * 1.3f});
  // What the player achieved on the level: time, parts, coins, one line each.
  auto stat = [&](const char* object, int row) {
    // Rows 0, 1 and 2 land at -545, -611 and -677. A fourth row would come to -743, close to the
    // next-level line at -760.
    return Label(scene, body, object, "", kStatSize, kSoftWhite, {0.5f, 1.f}, {0.f, kStatsY - kStatStep * row},
                 {kCardSize.x, kStatSize * 1.3f});
  };
  engine::Text* time = stat("Time", 0);
  engine::Text* parts = stat("Parts", 1);
  engine::Text* reward = stat("Coins", 2);
  reward->color = kGold;
  engine::Text* next = Label(scene, body, "Next", "", kNextSize, kSoftWhite, {0.5f, 1.f}, {0.f, kNextY},
                             {kCardSize.x, kNextSize * 1.3f});

  // Created before the button so that the button's face covers it, and as its sibling rather than
  // its child, so that scaling the button on a press leaves the lip as it is.
  engine::Image* lip = Rounded(scene, body, "Continue Lip", kButtonEdgeColor, kButtonSize.y * 0.5f);
  UiFactory::RectOf(*lip).Place({0.5f, 0.f}, {0.f, kButtonY - kButtonLip}, kButtonSize);
  engine::Button* button = UiFactory::CreateButton(scene, body, "Continue", kButtonColor, "");
  // Relies on CreateButton putting an Image on the button's own object; the result is used without
  // a null check.
  button->gameObject().GetComponent<engine::Image>()->cornerRadius = kButtonSize.y * 0.5f;
  button->pressedScale = kButtonPressedScale;
  UiFactory::RectOf(*button).Place({0.5f, 0.f}, {0.f, kButtonY}, kButtonSize);
  // Made without Label because it fills the button instead of taking an anchor and a size. As a
  // child of the button it follows the button's scale.
  engine::Text* caption = UiFactory::CreateText(scene, button->transform(), "Caption", "", kButtonTextSize);
  LocalizedText::Attach(*caption, "flow.continue");
  UiFactory::RectOf(*caption).Stretch();

  engine::RectTransform* confetti = UiFactory::CreateRect(scene, panelObject.transform(), "Confetti");
  confetti->Stretch();  // the last child: the chips fly over the card

  // As with the countdown, the component joins an active object and gets its fields afterwards, so
  // they are not yet there for anything that runs on creation.
  auto* panel = panelObject.AddComponent<WinPanel>();
  panel->_canvasGroup = group;
  panel->_winText = title;
  panel->_levelText = level;
  panel->_nameText = name;
  panel->_timeText = time;
  panel->_partsText = parts;
  panel->_rewardText = reward;
  panel->_nextText = next;
  // May be null, which is the default in LevelTitles.
  panel->_stats = titles.stats;
  panel->_levelName = titles.name;
  panel->_nextName = titles.nextName;
  panel->_continueButton = button;
  panel->_confetti = confetti->gameObject().AddComponent<PanelConfetti>();
  panel->_enableDuration = settings.winPanelEnableDuration;
  panelObject.SetActive(false);  // shown when the level is won
  return panel;
}

}  // namespace

// The train, spawner, camera and stats may each be null; the pointers are passed on unchecked and
// tested where they are used in the controller. The returned struct only points at components that
// belong to objects of the scene.
LevelFlow LevelFlowBuilder::Build(engine::Scene& scene, const FlowSettings& settings, Train* train,
                                  ResourcesSpawner* spawner, engine::Transform* camera, const LevelTitles& titles) {
  LevelFlow flow;
  ConfettiBurst* confetti = BuildConfetti(scene, camera);
  flow.countdown = BuildCountdown(scene, settings, confetti);
  flow.winPanel = BuildWinPanel(scene, settings, titles);
  flow.cover = BuildCover(scene, settings, spawner, titles);

  engine::GameObject* object = scene.CreateObject("LoadingController");
  object->SetActive(false);  // wired before its first enable subscribes it
  flow.controller = object->AddComponent<LoadingController>();
  flow.controller->_train = train;
  flow.controller->_resources = spawner;
  flow.controller->_winPanel = flow.winPanel;
  flow.controller->timeToCollect = settings.timeToCollect;
  flow.controller->_timeLeftText = flow.countdown;
  flow.controller->_panel = flow.cover;
  // Runs the controller's OnEnable, which subscribes to the spawner and to the win panel's button
  // a single time. A spawner or win panel assigned after this line would never be subscribed to.
  object->SetActive(true);
  return flow;
}

}  // namespace game
