#pragma once
// The local stand-in for a full-screen interstitial advertisement: a dark panel over everything
// with a title, a large placeholder box, the skip timer's countdown (a number in a ring, left of
// the close button) and a close button at the top right. It builds its widgets itself, on a
// canvas layer of its own above the game's interface; the desktop advertising adapter calls
// Show() and listens to onClosed, raised when the player closes it. The title's words are the
// game's, in the player's language: the game writes them into title() (empty until it does).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace engine {

class Button;
class Text;

class InterstitialPanel : public Component {
 public:
  static constexpr int kSortOrder = 1000;  // above every canvas of the game

  Event<> onClosed;

  void Show();
  // What the close button does: hides the panel and raises onClosed (only when it was showing).
  void Close();
  bool isShowing() const;
  Button* closeButton() const;
  // The skip timer's whole seconds left; 0 hides the countdown.
  void SetCountdown(int seconds);
  const Text* countdown() const;
  // The label over the placeholder; null only before the panel is built.
  Text* title() const;

 protected:
  void Awake() override;

 private:
  void Build();

  ObjectId _panel;
  ObjectId _close;
  ObjectId _title;
  ObjectId _countdown;      // the ring and its number
  ObjectId _countdownText;
};

}  // namespace engine
