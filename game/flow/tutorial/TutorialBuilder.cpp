#include "game/flow/tutorial/TutorialBuilder.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/common/LocalizedText.h"
#include "game/flow/tutorial/TutorialActionHoldToMove.h"
#include "game/flow/tutorial/TutorialActionMergeWagons.h"
#include "game/flow/tutorial/TutorialActionOnResourcesSell.h"
#include "game/flow/tutorial/TutorialActionTakeResources.h"
#include "game/flow/tutorial/TutorialArm.h"
#include "game/flow/tutorial/TutorialBuyWagon.h"
#include "game/flow/tutorial/TutorialCardPlacement.h"
#include "game/flow/tutorial/TutorialHints.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialPanel.h"
#include "game/ui/HudStyle.h"
#include "game/ui/TextShadow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

namespace {

using engine::UiFactory;

constexpr glm::vec2 kCardSize{960.f, 200.f};      // reference pixels: most of a phone's width, two lines of hint
constexpr float kCardTop = 300.f;                 // from the top edge: below the HUD's two rows
constexpr float kCardRadius = 44.f;
constexpr glm::vec4 kCardFace{0.06f, 0.08f, 0.15f, 0.74f};  // the HUD's navy, a little denser behind text
constexpr glm::vec4 kCardRim{1.f, 1.f, 1.f, 0.28f};
constexpr float kRim = 4.f;
constexpr float kBadge = 104.f;                   // the step number's disc
constexpr glm::vec4 kBadgeColor{0.98f, 0.62f, 0.16f, 1.f};  // the wagon button's orange
constexpr float kHintSize = 50.f;                 // reference pixels of a line: readable at arm's length
constexpr glm::vec2 kHandSize{150.f, 150.f};
// On the 150 by 150 quad this is 63.75 from the left and 145.5 from the bottom.
constexpr glm::vec2 kFingertip{0.425f, 0.97f};    // the hand sprite's fingertip as a share of its quad, y up
constexpr glm::vec4 kHandColor{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kHandOutline{0.1f, 0.12f, 0.2f, 0.85f};
constexpr glm::vec4 kRingColor{1.f, 1.f, 1.f, 0.55f};
// Half of this, 6, serves as the corner radius of the bar and its fill, which gives them fully
// round ends.
constexpr float kFillHeight = 12.f;

engine::Image* Quad(engine::Scene& scene, engine::Transform& parent, const std::string& name, glm::vec4 color,
                    const std::string& sprite = "") {
  engine::Image* image = UiFactory::CreateImage(scene, parent, name, color, sprite);
  image->raycastTarget = false;  // the tutorial never takes the finger from the field or the menu
  return image;
}

// A hand with its outline and the ring under its fingertip, inside `panel`, fingertip on the pivot.
TutorialArm* MakeArm(engine::Scene& scene, engine::Transform& panel, const std::string& name, bool hold, bool click,
                     bool point, float fadeTime) {
  engine::RectTransform* rect = UiFactory::CreateRect(scene, panel, name);
  rect->sizeDelta = kHandSize;
  rect->pivot = kFingertip;
  engine::GameObject& object = rect->gameObject();
  // Kept inactive until the fields below are set: TutorialArm::OnEnable picks the gesture from the
  // flags and needs the hand. Enabled too early, it would find no hand and start nothing.
  object.SetActive(false);
  // One group on the arm lets a single alpha fade the ring, outline and face together.
  object.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;

  engine::Image* ring = Quad(scene, object.transform(), "Touch Ring", kRingColor, "ring");
  engine::RectTransform& ringRect = UiFactory::RectOf(*ring);
  // The ring is anchored at the same share of the arm's rectangle as the arm's pivot, so it stays
  // at the fingertip if kHandSize changes.
  ringRect.anchorMin = ringRect.anchorMax = kFingertip;
  ringRect.sizeDelta = glm::vec2(120.f);

  engine::RectTransform* hand = UiFactory::CreateRect(scene, object.transform(), "Hand");
  hand->Stretch();
  // The hand scales about its pivot, so sharing the fingertip with the arm keeps that point still
  // while the hand presses or taps.
  hand->pivot = kFingertip;
  // Outline and face use the same sprite; the larger dark copy is created first so that it lies
  // behind the white one.
  engine::Image* outline = Quad(scene, hand->transform(), "Outline", kHandOutline, "hand");
  engine::RectTransform& outlineRect = UiFactory::RectOf(*outline);
  outlineRect.Stretch();
  outlineRect.sizeDelta = glm::vec2(16.f);  // a band of 8 reference pixels around the white hand
  // Shifted 3 right and 5 down, the band measures 11 on the right and 5 on the left, 13 below and
  // 3 above, which reads as a slight shadow.
  outlineRect.anchoredPosition = {3.f, -5.f};
  engine::Image* face = Quad(scene, hand->transform(), "Face", kHandColor, "hand");
  UiFactory::RectOf(*face).Stretch();

  auto* arm = object.AddComponent<TutorialArm>();
  arm->_hold = hold;
  arm->_click = click;
  arm->_point = point;
  arm->_alphaChangeTime = fadeTime;
  arm->placedByStep = !hold;  // the driving hand stands at a fixed spot; the others follow their targets
  arm->hand = &hand->gameObject();
  arm->ring = &ring->gameObject();
  object.SetActive(true);
  return arm;
}

// A hint card at the top of the screen below the HUD: a light rim around a rounded navy face, a
// badge with `badge` and the text. Returns the card; `hint` receives the text label.
engine::Image* MakeCard(engine::Scene& scene, engine::Transform& parent, const std::string& badgeText,
                        const std::string& key, engine::Text*& hint, const char* badgeKey = nullptr) {
  engine::Image* card = Quad(scene, parent, "Card", kCardRim);
  card->cornerRadius = kCardRadius;
  UiFactory::RectOf(*card).Place({0.5f, 1.f}, {0.f, -kCardTop}, kCardSize);
  engine::Image* face = HudStyle::Part(scene, card->transform(), "Face", kCardFace, "", {0.f, 0.f}, {1.f, 1.f},
                                       kCardRadius - kRim);
  UiFactory::RectOf(*face).sizeDelta = glm::vec2(-2.f * kRim);
  engine::RectTransform* badgeSlot = HudStyle::IconSlot(scene, card->transform(), "Step", kBadge, 36.f);
  engine::Image* badge = Quad(scene, badgeSlot->transform(), "Badge", kBadgeColor, "circle");
  UiFactory::RectOf(*badge).Stretch();
  engine::Text* number = UiFactory::CreateText(scene, badgeSlot->transform(), "Number", badgeText, 60.f);
  UiFactory::RectOf(*number).Stretch();
  if (badgeKey)  // a sign, not a number: from the strings table, with no shadow to lag behind a change of language
    LocalizedText::Attach(*number, badgeKey);
  else
    TextShadow::Create(*number);
  hint = HudStyle::Label(scene, card->transform(), "Hint", kHintSize, 36.f + kBadge + 32.f, 40.f);
  LocalizedText::Attach(*hint, key);  // a step that changes its hint sets another key
  return card;
}

// The hints after the tutorial: one card that changes its text, a hand for stations and one for
// the menu's buttons.
TutorialHints* BuildHints(engine::Scene& scene, engine::Transform& canvas, const TutorialSettings& settings,
                          const TutorialBuilder::Context& context, TutorialManager* manager) {
  engine::RectTransform* rect = UiFactory::CreateRect(scene, canvas, "Tutorial Hints");
  rect->Stretch();
  engine::GameObject& root = rect->gameObject();
  root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  auto* hints = root.AddComponent<TutorialHints>();
  engine::Text* text = nullptr;
  engine::Image* card = MakeCard(scene, root.transform(), "", TutorialStrings::kNudgeKeys[TutorialStrings::kFullHold], text,
                                 "tutorial.hintBadge");
  card->gameObject().SetActive(false);
  hints->card = &card->gameObject();
  hints->text = text;
  hints->pointArm = MakeArm(scene, root.transform(), "Hint Station Hand", false, false, true, settings.armFadeTime);
  hints->tapArm = MakeArm(scene, root.transform(), "Hint Button Hand", false, true, false, settings.armFadeTime);
  hints->pointOffset = settings.sellOffset;
  hints->tapOffset = settings.buyOffset;
  hints->noWagonText = TutorialStrings::kNudgeKeys[TutorialStrings::kNoWagon];
  hints->fullHoldText = TutorialStrings::kNudgeKeys[TutorialStrings::kFullHold];
  hints->upgradeText = TutorialStrings::kNudgeKeys[TutorialStrings::kUpgrade];
  hints->tutorial = manager;
  hints->train = context.train;
  hints->sellingStation = context.sellingStation;
  hints->upgradeStation = context.upgradeStation;
  hints->menu = context.upgradeMenu;
  return hints;
}

}  // namespace

TutorialParts TutorialBuilder::Build(engine::Scene& scene, const TutorialSettings& settings, const Context& context) {
  TutorialParts parts;
  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, "Tutorial Canvas");
  canvas->GetComponent<engine::Canvas>()->sortOrder = kSortOrder;
  auto* placement = canvas->AddComponent<TutorialCardPlacement>();
  placement->restTop = kCardTop;
  parts.placement = placement;

  engine::GameObject* managerObject = scene.CreateObject("TutorialManager");
  auto* manager = managerObject->AddComponent<TutorialManager>();
  manager->player = context.train;
  manager->sellingStation = context.sellingStation;
  manager->upgradeMenu = context.upgradeMenu;
  parts.manager = manager;

  for (int step = 0; step < TutorialStrings::kStepCount; ++step) {
    const auto index = static_cast<std::size_t>(step);
    engine::RectTransform* rect = UiFactory::CreateRect(scene, canvas->transform(), "Tutorial Panel " + std::to_string(step + 1));
    rect->Stretch();
    engine::GameObject& panelObject = rect->gameObject();
    panelObject.AddComponent<engine::CanvasGroup>()->alpha = 0.f;  // the first alpha target: the fades find it
    panelObject.GetComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* panel = panelObject.AddComponent<TutorialPanel>();
    panel->_timeToShow = settings.panelFadeTime;

    // The card: a light rim around a rounded navy face, the step's number, the hint.
    engine::Text* hint = nullptr;
    engine::Image* card = MakeCard(scene, panelObject.transform(), std::to_string(step + 1),
                                   TutorialStrings::kStepKeys[index], hint);
    placement->cards.push_back(&UiFactory::RectOf(*card));
    parts.hints[index] = hint;

    engine::GameObject* actionObject = scene.CreateObject("Step", &panelObject.transform());
    TutorialAction* action = nullptr;
    TutorialArm* arm = nullptr;
    switch (step) {
      case TutorialStrings::kDrive: {
        arm = MakeArm(scene, panelObject.transform(), "Hand", true, false, false, settings.armFadeTime);
        auto* hold = actionObject->AddComponent<TutorialActionHoldToMove>();
        hold->_tutorialArm = arm;
        hold->_holdTimeToComplete = settings.holdTime;
        // The time still to hold: a thin bar along the card's bottom edge, emptying as the train runs.
        engine::Image* track = HudStyle::Part(scene, card->transform(), "Hold Track", HudStyle::kTrack, "",
                                              {0.f, 0.f}, {1.f, 0.f}, kFillHeight * 0.5f);
        engine::RectTransform& trackRect = UiFactory::RectOf(*track);
        trackRect.pivot = {0.5f, 0.f};
        trackRect.sizeDelta = {-2.f * kCardRadius, kFillHeight};
        trackRect.anchoredPosition = {0.f, 18.f};
        engine::Image* fill = HudStyle::Part(scene, track->transform(), "Hold Fill", kBadgeColor, "", {0.f, 0.f},
                                             {1.f, 1.f}, kFillHeight * 0.5f);
        fill->fillMethod = engine::FillMethod::Horizontal;
        hold->_fill = fill;
        parts.holdFill = fill;
        action = hold;
        break;
      }
      case TutorialStrings::kCollect: {
        auto* take = actionObject->AddComponent<TutorialActionTakeResources>();
        take->_neededResources = settings.neededResources;
        action = take;
        break;
      }
      case TutorialStrings::kSell: {
        arm = MakeArm(scene, panelObject.transform(), "Hand", false, false, true, settings.armFadeTime);
        auto* sell = actionObject->AddComponent<TutorialActionOnResourcesSell>();
        sell->_tutorialArm = arm;
        sell->_offset = glm::vec3(settings.sellOffset, 0.f);
        sell->_delayToStop = settings.delayToStop;
        action = sell;
        break;
      }
      case TutorialStrings::kBuyWagon:
      case TutorialStrings::kMerge: {
        arm = MakeArm(scene, panelObject.transform(), "Hand", false, true, false, settings.armFadeTime);
        TutorialBuyWagon* buy = step == TutorialStrings::kBuyWagon ? actionObject->AddComponent<TutorialBuyWagon>()
                                                                   : actionObject->AddComponent<TutorialActionMergeWagons>();
        buy->_arm = arm;
        buy->_offset = glm::vec3(step == TutorialStrings::kBuyWagon ? settings.buyOffset : settings.mergeOffset, 0.f);
        // Until the price is there: let go at the mill, or mine on when the hold is empty.
        buy->_earnArm = MakeArm(scene, panelObject.transform(), "Earn Hand", false, false, true, settings.armFadeTime);
        buy->_earnOffset = glm::vec3(settings.sellOffset, 0.f);
        buy->_hint = hint;
        buy->_buyText = TutorialStrings::kStepKeys[index];
        buy->_sellText = TutorialStrings::kNudgeKeys[TutorialStrings::kEarnSell];
        buy->_mineText = TutorialStrings::kNudgeKeys[TutorialStrings::kEarnMine];
        parts.earnArms[index] = buy->_earnArm;
        action = buy;
        break;
      }
      default:
        break;
    }
    if (arm && step == TutorialStrings::kDrive) {
      // The driving hand stands on the field below the card, where a thumb rests.
      const glm::vec2 share = settings.holdArm;
      engine::RectTransform& armRect = UiFactory::RectOf(*arm);
      armRect.anchorMin = armRect.anchorMax = share;
      armRect.anchoredPosition = glm::vec2(0.f);
    }
    panel->action = action;
    parts.panels[index] = panel;
    parts.actions[index] = action;
    parts.arms[index] = arm;
    manager->_panels.push_back(panel);
    panelObject.SetActive(false);  // shown by the manager
  }
  parts.nudges = BuildHints(scene, canvas->transform(), settings, context, manager);
  placement->cards.push_back(parts.nudges->card->GetComponent<engine::RectTransform>());
  return parts;
}

}  // namespace game
