#pragma once
// The panel shown when a level is won: a card with the title, the level just cleared and its name,
// what the player achieved on it (the time, the parts mined, the coins earned), the level that comes
// next and a large continue button, faded in over a dimmed field with confetti; its texts follow
// the game's language. The level controller subscribes its handler to the button and calls Enable;
// the first click makes the button non-interactive, so a double tap loads the next level once.

#include <cstdint>
#include <functional>
#include <string>

#include "game/common/LanguageListener.h"
#include "platform/core/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class LevelStats;
class PanelConfetti;

class WinPanel : public engine::Component {
 public:
  static constexpr float kButtonDelay = 0.2f;  // the button pops in after the card has begun to show

  engine::CanvasGroup* _canvasGroup = nullptr;
  engine::Text* _winText = nullptr;      // the title; its words are set where the panel is built
  engine::Text* _levelText = nullptr;    // "Level N" of the level just cleared; may be none
  engine::Text* _nameText = nullptr;     // its name; may be none
  engine::Text* _timeText = nullptr;     // the time played on it; may be none
  engine::Text* _partsText = nullptr;    // the parts its veins threw; may be none
  engine::Text* _rewardText = nullptr;   // the coins earned on it; may be none
  engine::Text* _nextText = nullptr;     // "Next: Level N + 1" and its name; may be none
  LevelStats* _stats = nullptr;          // where the achievements come from; none shows zeros
  std::string _levelName;                // strings keys of this level's and the next level's names
  std::string _nextName;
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
  void FillTexts();  // takes the level as the panel is shown
  void ShowTexts();  // in the game's language

  int _shownLevel = -1;  // as players count; -1 until the panel is shown
  double _time = 0.0;    // the achievements, taken when the panel shows
  std::int64_t _parts = 0;
  double _coins = 0.0;
  LanguageListener _language{[this] { ShowTexts(); }};
};

}  // namespace game
