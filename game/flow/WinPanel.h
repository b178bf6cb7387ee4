#pragma once
// The panel shown when a level is won: a card with the title, the level just cleared, the coins
// banked and a large continue button, faded in over a dimmed field with confetti; its texts follow
// the game's language. The level controller subscribes its handler to the button and calls Enable;
// the first click makes the button non-interactive, so a double tap loads the next level once.

#include <functional>

#include "game/common/LanguageListener.h"
#include "platform/core/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class PanelConfetti;

class WinPanel : public engine::Component {
 public:
  static constexpr float kButtonDelay = 0.2f;  // the button pops in after the card has begun to show

  engine::CanvasGroup* _canvasGroup = nullptr;
  engine::Text* _winText = nullptr;      // the title; its words are set where the panel is built
  engine::Text* _levelText = nullptr;    // "Level N" of the level just cleared; may be none
  engine::Text* _rewardText = nullptr;   // the coins banked this level; may be none
  engine::Button* _continueButton = nullptr;
  PanelConfetti* _confetti = nullptr;    // over the card; may be none
  float _enableDuration = 0.6f;

  // Shows the panel: alpha 0 to 1 over _enableDuration - 0.2 s (ease-out-cubic), and the button
  // from scale 0 to 1 over _enableDuration after 0.2 s (ease-out-back).
  void Enable();
  // Adds a handler to the continue button's clicks; handlers run in the order they were added.
  void SubscribeOnButtonClick(std::function<void()> call);

 private:
  void DisableOnFirstClick();
  void FillTexts();  // takes the level and the money as the panel is shown
  void ShowTexts();  // in the game's language

  int _shownLevel = -1;
  float _shownMoney = 0.f;
  LanguageListener _language{[this] { ShowTexts(); }};
};

}  // namespace game
