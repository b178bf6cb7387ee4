#pragma once
// The built-in player behind --autoplay. It plays as a person does, through the game's input: it
// holds the pointer on the field to drive while the hold has room, lets go in front of the selling
// station when the hold is full or has stopped filling (the ring beside the track is thin), lets go
// at the upgrade station and clicks the menu buttons it can afford in the order wagon, merge,
// speed, capacity, and clicks continue on the win panel. It reads the game's state to decide and
// acts only by moving, pressing and releasing the pointer (the engine feeds it in before the
// interface handles input), so what it tests is what a player touches. Each decision is one short
// log line starting with "autoplay:".

#include <cstdint>
#include <string>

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
class TrackBuilding;
class Train;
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

  enum class Goal { Drive, Sell, Upgrade, Won };

  // ---- Wiring (the composition root) -------------------------------------------------------------
  Train* train = nullptr;
  Ladle* ladle = nullptr;
  TrackBuilding* sellingStation = nullptr;
  TrackBuilding* upgradeStation = nullptr;
  UpgradeMenu* menu = nullptr;
  engine::Button* continueButton = nullptr;  // the win panel's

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
  // Holds to drive towards `station`, letting go in time to stand in front of it. True once the
  // train stands at the station.
  bool ApproachAndStand(engine::Input& input, const TrackBuilding& station);
  void HoldOnField(engine::Input& input);
  void Release(engine::Input& input);
  void Click(engine::Input& input, const engine::Button& button);
  glm::vec2 FieldPoint() const;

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
};

}  // namespace game
