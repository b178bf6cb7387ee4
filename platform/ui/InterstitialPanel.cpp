/*
 * Builds a hidden full-screen panel once and then only switches it on and off. Awake, Show and
 * SetCountdown all go through Build, so whichever comes first creates the widgets. The component
 * keeps object ids instead of pointers and looks them up in the scene on each call, so a widget
 * that is gone shows up as null. A tap on the close button runs Close, which hides the panel and
 * then raises onClosed.
 */
#include "platform/ui/InterstitialPanel.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace engine {

namespace {

constexpr glm::vec4 kShade{0.04f, 0.04f, 0.06f, 0.94f};       // nearly opaque: the game stays faintly visible
constexpr glm::vec4 kBoxColor{0.32f, 0.34f, 0.40f, 1.f};      // a neutral grey where the creative would be
constexpr glm::vec2 kBoxSize{900.f, 1300.f};                  // most of a portrait reference screen
constexpr glm::vec2 kBoxOffset{0.f, -40.f};                   // a little low, leaving room for the title
constexpr float kBoxCornerRadius = 32.f;                      // reference pixels, a soft card
constexpr glm::vec2 kCloseSize{120.f, 120.f};                 // a comfortable thumb target
constexpr glm::vec2 kCloseOffset{-48.f, -48.f};               // clear of the rounded screen corner
constexpr float kTitleSize = 72.f;                            // reference pixels, readable at arm's length
constexpr float kTitleTop = -140.f;                           // below a phone's status bar
constexpr float kTitleWidth = 900.f;                          // as wide as the box below it
constexpr float kClosePressedScale = 0.9f;                    // a visible squeeze under the thumb
constexpr glm::vec2 kCountdownSize{120.f, 120.f};             // as big as the close button beside it
constexpr glm::vec2 kCountdownOffset{-200.f, -48.f};          // left of the close button
constexpr glm::vec4 kCountdownRing{1.f, 1.f, 1.f, 0.9f};
constexpr float kCountdownTextSize = 64.f;

}  // namespace

void InterstitialPanel::Awake() { Build(); }

void InterstitialPanel::Build() {
  // Builds only once: _panel is set below and not cleared again, so later calls return here.
  if (_panel) return;
  Scene& scene = gameObject().scene();
  // Components already on the object are kept as they are; a Canvas put there beforehand keeps its
  // own sortOrder instead of kSortOrder.
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>()->Stretch();
  if (!gameObject().GetComponent<Canvas>()) gameObject().AddComponent<Canvas>()->sortOrder = kSortOrder;

  Image* shade = UiFactory::CreateImage(scene, transform(), "Interstitial", kShade);
  UiFactory::RectOf(*shade).Stretch();
  GameObject& panel = shade->gameObject();
  _panel = panel.id();

  Text* title = UiFactory::CreateText(scene, panel.transform(), "Title", "", kTitleSize);
  _title = title->gameObject().id();
  // The height is one and a half times the text size: 72 * 1.5 = 108 reference pixels.
  UiFactory::RectOf(*title).Place({0.5f, 1.f}, {0.f, kTitleTop}, {kTitleWidth, kTitleSize * 1.5f});

  Image* box = UiFactory::CreateImage(scene, panel.transform(), "Placeholder", kBoxColor, "rounded");
  box->cornerRadius = kBoxCornerRadius;
  box->raycastTarget = false;
  UiFactory::RectOf(*box).Place({0.5f, 0.5f}, kBoxOffset, kBoxSize);

  Image* ring = UiFactory::CreateImage(scene, panel.transform(), "Countdown", kCountdownRing, "ring");
  ring->raycastTarget = false;
  // Ring and close button share corner and size, so their offsets set the gap: 200 - 48 = 152
  // apart, less 120 of width, leaves 32 reference pixels.
  UiFactory::RectOf(*ring).Place({1.f, 1.f}, kCountdownOffset, kCountdownSize);
  // A child of the ring, so switching the ring off hides the number with it.
  Text* seconds = UiFactory::CreateText(scene, ring->transform(), "Seconds", "", kCountdownTextSize);
  UiFactory::RectOf(*seconds).Stretch();
  _countdown = ring->gameObject().id();
  _countdownText = seconds->gameObject().id();
  ring->gameObject().SetActive(false);

  Button* close = UiFactory::CreateButton(scene, panel.transform(), "Close", glm::vec4(1.f), "close");
  close->pressedScale = kClosePressedScale;
  UiFactory::RectOf(*close).Place({1.f, 1.f}, kCloseOffset, kCloseSize);
  // The handler holds a bare `this`, so the button must not be clicked once this component is
  // gone.
  close->onClick.Subscribe([this] { Close(); });
  _close = close->gameObject().id();

  // Hides the finished tree in one step; Show only has to switch this one object back on.
  panel.SetActive(false);
}

// Wakes its own object first, since a panel under an inactive object would stay invisible. Title
// and countdown keep whatever was last written to them.
void InterstitialPanel::Show() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  Build();
  if (GameObject* panel = scene().Find(_panel)) panel->SetActive(true);
}

void InterstitialPanel::Close() {
  GameObject* panel = scene().Find(_panel);
  // A second call finds the panel already off and stops, so onClosed is raised once per showing.
  if (!panel || !panel->activeSelf()) return;
  // Hidden before the event, so handlers already see isShowing() as false, and a handler that
  // calls Show() again is not undone afterwards.
  panel->SetActive(false);
  onClosed.Raise();
}

bool InterstitialPanel::isShowing() const {
  const GameObject* panel = scene().Find(_panel);
  // Asks about the whole hierarchy, unlike Close: with a parent switched off this is false, yet
  // Close would still hide the panel and raise onClosed.
  return panel && panel->activeInHierarchy();
}

Button* InterstitialPanel::closeButton() const {
  const GameObject* close = scene().Find(_close);
  return close ? close->GetComponent<Button>() : nullptr;
}

}  // namespace engine

namespace engine {

void InterstitialPanel::SetCountdown(int seconds) {
  Build();
  GameObject* ring = scene().Find(_countdown);
  GameObject* label = scene().Find(_countdownText);
  if (!ring || !label) return;
  // Zero and negative values hide the ring; 5 shows it with "5". This does not show the panel
  // itself, so the countdown can be set before Show.
  ring->SetActive(seconds > 0);
  if (auto* text = label->GetComponent<Text>()) text->text = std::to_string(seconds);
}

const Text* InterstitialPanel::countdown() const {
  const GameObject* label = scene().Find(_countdownText);
  const GameObject* ring = scene().Find(_countdown);
  // Null unless the number can be seen: the ring must be on, and the panel and everything above it
  // too.
  return label && ring && ring->activeInHierarchy() ? label->GetComponent<Text>() : nullptr;
}

// Returned even while the panel is hidden, so the words can be written before Show.
Text* InterstitialPanel::title() const {
  const GameObject* title = scene().Find(_title);
  return title ? title->GetComponent<Text>() : nullptr;
}

}  // namespace engine
