#pragma once
// The tutorial's pointing hand: an interface hand that plays one gesture (holding the screen,
// tapping a button, pointing at something in the world) with looping tweens, fades in and out
// through its canvas group, and is placed by the steps on a point of the window. The steps show
// it while the player still has something to do and hide it once they are doing it.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace engine {
struct UiRect;
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class TrackBuilding;

class TutorialArm : public engine::Component {
 public:
  // Gesture timing: slow enough to read as a press, quick enough to read as a tap.
  static constexpr float kHoldPeriod = 0.7f;   // seconds of one press down (and as long back up)
  static constexpr float kHoldScale = 0.84f;   // the hand pressed into the glass
  static constexpr float kClickPeriod = 0.28f; // seconds of one tap down
  static constexpr float kClickScale = 0.78f;
  static constexpr float kPointPeriod = 0.45f; // seconds of one nudge toward the target
  static constexpr float kPointDistance = 34.f;  // reference pixels of that nudge

  // Which gesture it plays; the first one set wins (hold, then click, then point).
  bool _hold = true;
  bool _click = false;
  bool _point = false;
  float _alphaChangeTime = 0.3f;  // seconds of a fade in or out
  // A step places the hand on a point of its own: it stays invisible until the first placement
  // has reached the interface, instead of flashing at its rest spot for a frame.
  bool placedByStep = false;

  // What the gestures move: the hand graphic (a child of the arm) and the ring under the
  // fingertip that pulses while holding or tapping; either may be null.
  engine::GameObject* hand = nullptr;
  engine::GameObject* ring = nullptr;

  // What the hand asks for, set by the step that places it: the station to stop at, or the
  // button to tap. The built-in player's holder reads them, as a person reads the hand.
  const TrackBuilding* stopAt = nullptr;
  const engine::Button* tap = nullptr;

  // Shows (true) or hides (false) the hand with a fade; nothing when it already is so.
  void ChangeState(bool state);
  bool state() const { return _state; }
  // Puts the fingertip on a window point (pixels from the top left).
  void PlaceAt(glm::vec2 windowPoint);
  glm::vec2 screenPoint() const { return _screenPoint; }
  // The fingertip point nearest above `point` at which the hand leaves `keep` (window pixels) in
  // view: the price a hand points at stays readable.
  glm::vec2 PointClearOf(glm::vec2 point, const engine::UiRect& keep) const;
  float alpha() const;

 protected:
  void OnEnable() override;   // starts the gesture
  void OnDisable() override;  // stops it: an arm nobody sees animates nothing
  void LateUpdate() override;  // keeps the fingertip on its point through layout changes

 private:
  engine::Routine Fade(float target);
  void StartGesture();
  void StopGesture();

  engine::CanvasGroup* _canvasGroup = nullptr;
  bool _state = true;  // shown
  glm::vec2 _handRest{0.f};  // the hand's anchored position before a pointing nudge
  bool _nudging = false;     // the pointing nudge is running
  engine::RoutineHandle _alphaCoroutine;
  glm::vec2 _screenPoint{0.f};
  bool _placed = false;
  bool _shownAtPoint = false;  // a placement has been applied since the arm was enabled
};

}  // namespace game
