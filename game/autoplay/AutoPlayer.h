#pragma once
// The built-in player behind --autoplay. It plays as a person does, through the game's input, as
// one of three personas. The expert holds the pointer on the field to drive while the hold has
// room, lets go in front of the selling station when the hold is full or has stopped filling (the
// ring beside the track is thin), lets go at the upgrade station and clicks the menu buttons it
// can afford in the order wagon, merge, speed, capacity. The casual player holds, sells only a
// full hold, buys the cheapest affordable upgrade only while the menu is open, follows the
// tutorial's hand, and does all of it 0.5 to 1.5 s late (drawn from the scene's seeded
// generator). The holder holds the screen and never lets go except to do what the tutorial's hand
// shows. Every persona clicks continue on the win panel. It reads the game's state to decide and
// acts only by moving, pressing and releasing the pointer (the engine feeds it in before the
// interface handles input), so what it tests is what a player touches. Each decision is one short
// log line starting with "autoplay:".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/InputDriver.h"

namespace engine {
class Button;
class GameObject;
class Input;
}  // namespace engine

namespace game {

class Ladle;
class MenuBuyButton;
class TrackBuilding;
class Train;
class TutorialArm;
class UpgradeMenu;

class AutoPlayer : public engine::Component, public engine::InputDriver {
 public:
  static constexpr float kStallSeconds = 12.f;     // a hold that has not grown for this long is sold
  static constexpr float kSaleSeconds = 1.5f;      // standing at the selling station after the hold is empty
  static constexpr float kClickInterval = 0.35f;   // seconds between two menu clicks (the press animation)
  static constexpr float kMenuWaitSeconds = 2.f;   // standing at the upgrade station for the menu to open
  static constexpr float kStopMargin = 0.3f;       // world units added to the braking distance
  static constexpr float kStandingSpeed = 0.05f;   // below this the train counts as standing
  static constexpr float kServeWaitSeconds = 1.f;  // standing this long unserved: the stop missed the station
  static constexpr float kContinueDelay = 1.5f;    // seconds between the win panel's clicks on continue
  static constexpr float kReportSeconds = 60.f;    // one progress line a minute of play
  static constexpr float kGoalTimeout = 240.f;     // a station not reached in this long (laps of a big track) is given up
  static constexpr float kHandGiveUpSeconds = 10.f;  // standing where the hand points, nothing happening
  static constexpr float kHandIgnoreSeconds = 6.f;   // then driving on for this long before looking again
  static constexpr float kReactionMin = 0.5f;      // the casual player's reaction time, seconds
  static constexpr float kReactionMax = 1.5f;

  enum class Goal { Drive, Sell, Upgrade, Won };
  enum class Persona { Expert, Casual, Holder };
  // "expert", "casual", "holder"; anything else is the expert.
  static Persona PersonaNamed(const std::string& name);

  Persona persona = Persona::Expert;

  // ---- Wiring (the composition root) -------------------------------------------------------------
  Train* train = nullptr;
  Ladle* ladle = nullptr;
  TrackBuilding* sellingStation = nullptr;
  TrackBuilding* upgradeStation = nullptr;
  UpgradeMenu* menu = nullptr;
  engine::Button* continueButton = nullptr;  // the win panel's
  std::vector<const TutorialArm*> arms;      // the tutorial's hands, for the casual and the holder

  Goal goal() const { return _goal; }
  std::int32_t purchases() const { return _purchases; }

  // The engine's input phase: decide, then press, hold or release the pointer.
  void DriveInput(engine::Input& input) override;

  // World units from the train's engine forward along the track to the station, in [0, length).
  float DistanceAhead(const TrackBuilding& station) const;
  // How far the train rolls before it stands when the pointer is let go now.
  float BrakingDistance() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetGoal(Goal goal, const std::string& why);
  void ReportProgress();
  bool MenuOpen() const;
  // The first menu button worth pressing now, or -1.
  int NextPurchase() const;
  bool AnythingAffordable() const;
  static bool Purchasable(const MenuBuyButton* buy);
  // Holds to drive towards `station`, letting go in time to stand in front of it. True once the
  // train stands at the station.
  bool ApproachAndStand(engine::Input& input, const TrackBuilding& station);
  void HoldOnField(engine::Input& input);
  void Release(engine::Input& input);
  void Click(engine::Input& input, const engine::Button& button);
  glm::vec2 FieldPoint() const;
  void ClickNextPurchase(engine::Input& input, float dt);
  void ClickButton(engine::Input& input, int index);
  void NotePurchases();  // logs each purchase with its time, whoever pressed

  // What a casual player or the holder does with the pointer.
  struct Intent {
    enum class Kind { Hold, StopAt, Tap };
    Kind kind = Kind::Hold;
    const TrackBuilding* station = nullptr;
    const engine::Button* button = nullptr;
    bool operator==(const Intent&) const = default;
  };
  const TutorialArm* ShownArm() const;
  Intent HandIntent();  // what the shown hand asks for
  void Perform(engine::Input& input, const Intent& intent, float dt);
  void PlayHolder(engine::Input& input, float dt);
  void PlayCasual(engine::Input& input, float dt);
  int CheapestPurchase() const;

  Goal _goal = Goal::Drive;
  float _goalTime = 0.f;       // seconds since the goal was set
  float _stallTime = 0.f;      // seconds the hold has not grown
  std::int32_t _lastCount = 0;
  float _sinceClick = 0.f;
  float _emptyTime = 0.f;      // seconds standing at a station waiting: for the hold to empty, for the menu
  bool _pressing = false;      // a click's press is down; it is released in the next frame
  std::int32_t _purchases = 0;
  float _sinceReport = 0.f;
  float _unservedTime = 0.f;  // seconds standing where the station does not see the train
  int _playedMinutes = 0;
  std::array<std::int32_t, 4> _levels{};  // each menu button's level last frame
  float _standingFor = 0.f;    // seconds standing where the hand points
  float _ignoreHandFor = 0.f;  // seconds left of driving on regardless of the hand
  bool _casualSelling = false;  // the casual player's full hold, until it is sold
  Intent _pending, _acting;     // the casual player's wish and what the hand does now
  float _reactionLeft = 0.f;
};

}  // namespace game
