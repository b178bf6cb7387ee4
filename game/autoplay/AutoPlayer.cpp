#include "game/autoplay/AutoPlayer.h"

#include <array>
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/collection/Inventory.h"
#include "game/collection/Ladle.h"
#include "game/common/UpgradeKinds.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/UpgradeMenu.h"
#include "game/playfield/TeckTrack.h"
#include "game/stations/TrackBuilding.h"
#include "game/train/Train.h"
#include "game/train/TrainEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace game {
namespace {

const char* GoalName(AutoPlayer::Goal goal) {
  switch (goal) {
    case AutoPlayer::Goal::Drive: return "drive";
    case AutoPlayer::Goal::Sell: return "to the selling station";
    case AutoPlayer::Goal::Upgrade: return "to the upgrade station";
    case AutoPlayer::Goal::Won: return "won";
  }
  return "?";
}

bool Usable(const engine::Button* button) {
  return button && button->interactable && button->gameObject().activeInHierarchy();
}

}  // namespace

void AutoPlayer::Awake() { scene().Provide<engine::InputDriver>(this); }

void AutoPlayer::OnDestroy() {
  if (scene().Get<engine::InputDriver>() == this) scene().Provide<engine::InputDriver>(nullptr);
}

void AutoPlayer::SetGoal(Goal goal, const std::string& why) {
  _goal = goal;
  _goalTime = 0.f;
  _emptyTime = 0.f;
  _sinceClick = 0.f;
  engine::Log::Infof("autoplay: {}: {}", GoalName(goal), why);
}

float AutoPlayer::DistanceAhead(const TrackBuilding& station) const {
  if (!train || !train->engine || !train->engine->follower || !station.positioner) return 0.f;
  const engine::SplineFollower& follower = *train->engine->follower;
  const engine::Spline* spline = follower.spline();
  if (!spline) return 0.f;
  double ahead = station.positioner->fraction() - follower.fraction();
  ahead -= std::floor(ahead);
  return static_cast<float>(ahead * spline->length());
}

float AutoPlayer::BrakingDistance() const {
  if (!train) return 0.f;
  const float brake = std::abs(train->breakSpeed);
  if (brake <= 0.f) return 0.f;
  const float excess = std::max(0.f, train->speed() - train->minSpeed);
  return excess * excess / (2.f * brake);
}

void AutoPlayer::ReportProgress() {
  _playedMinutes += 1;
  const TeckTrack* track = train->track;
  engine::Log::Infof("autoplay: minute {}: money {:.0f}, {} wagons, hold {}/{}, track {}+{} x {}+{}, {} purchases",
                     _playedMinutes, train->inventory ? train->inventory->money() : 0.f, train->wagons.size(),
                     ladle->CurrentCount(), ladle->maxCount, track ? track->width.x : 0, track ? track->width.y : 0,
                     track ? track->height.x : 0, track ? track->height.y : 0, _purchases);
}

bool AutoPlayer::MenuOpen() const {
  return menu && menu->panel && menu->panel->activeInHierarchy();
}

int AutoPlayer::NextPurchase() const {
  if (!menu) return -1;
  for (int i = 0; i < static_cast<int>(menu->_buyButtons.size()); ++i) {
    const MenuBuyButton* buy = menu->_buyButtons[static_cast<std::size_t>(i)];
    if (buy && buy->interactable() && !buy->IsMaxLevel() && Usable(buy->button)) return i;
  }
  return -1;
}

bool AutoPlayer::AnythingAffordable() const {
  if (!menu) return false;
  for (const MenuBuyButton* buy : menu->_buyButtons)
    if (buy && buy->interactable() && !buy->IsMaxLevel()) return true;
  return false;
}

glm::vec2 AutoPlayer::FieldPoint() const {
  // The middle of the screen a little above the centre: the field, clear of the top counters and
  // the bottom menu. A point over the interface would not drive, so it moves up until it is clear.
  engine::UiSystem& ui = scene().System<engine::UiSystem>();
  const glm::vec2 size = ui.windowSize();
  glm::vec2 point{size.x * 0.5f, size.y * 0.45f};
  for (int i = 0; i < 8 && ui.IsOverInterface(point); ++i) point.y -= size.y * 0.05f;
  return point;
}

void AutoPlayer::HoldOnField(engine::Input& input) {
  if (!input.pointerHeld()) input.SetPointerPosition(FieldPoint());
  input.SetPointer(true);
}

void AutoPlayer::Release(engine::Input& input) { input.SetPointer(false); }

void AutoPlayer::Click(engine::Input& input, const engine::Button& button) {
  const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  input.SetPointerPosition(rect->rect().center());
  input.SetPointer(true);
  _pressing = true;  // released in the next frame, over the same button
}

bool AutoPlayer::ApproachAndStand(engine::Input& input, const TrackBuilding& station) {
  if (train->speed() < kStandingSpeed) {
    // Standing: the station's own presence test says whether it serves the train. It waits out its
    // delay first; a train that stopped short creeps on, one that overshot goes round again.
    if (station.trainPresent()) {
      _unservedTime = 0.f;
      Release(input);
      return true;
    }
    _unservedTime += scene().time().unscaledDeltaTime();
    if (_unservedTime < kServeWaitSeconds) {
      Release(input);
      return false;
    }
    HoldOnField(input);
    return false;
  }
  _unservedTime = 0.f;
  const engine::Spline* spline = train->engine && train->engine->follower ? train->engine->follower->spline() : nullptr;
  const float length = spline ? static_cast<float>(spline->length()) : 0.f;
  float ahead = DistanceAhead(station);
  if (ahead > length * 0.5f) ahead -= length;  // negative: just past the station
  const bool rollIn = ahead > -station.triggerLenght * 0.5f && ahead <= BrakingDistance() + kStopMargin;
  if (rollIn)
    Release(input);  // let go in time to stand in front of it
  else
    HoldOnField(input);  // on the way, or past it: round again
  return false;
}

void AutoPlayer::DriveInput(engine::Input& input) {
  const float dt = scene().time().unscaledDeltaTime();
  if (_pressing) {  // the second half of a click
    input.SetPointer(false);
    _pressing = false;
    return;
  }
  if (!train || !ladle) return;

  if (Usable(continueButton)) {
    // The panel pops in first; click once it has settled, and again now and then in case a click
    // landed during its animation (a second click does nothing).
    if (_goal != Goal::Won) SetGoal(Goal::Won, "the level is won");
    _goalTime += dt;
    Release(input);
    if (_goalTime >= kContinueDelay) {
      _goalTime = 0.f;
      engine::Log::Info("autoplay: continue to the next level");
      Click(input, *continueButton);
    }
    return;
  }
  if (_goal == Goal::Won) {
    Release(input);
    return;
  }

  _goalTime += dt;
  _sinceReport += dt;
  if (_sinceReport >= kReportSeconds) {
    _sinceReport = 0.f;
    ReportProgress();
  }
  const std::int32_t count = ladle->CurrentCount();
  _stallTime = count > _lastCount ? 0.f : _stallTime + dt;
  _lastCount = count;

  switch (_goal) {
    case Goal::Drive:
      if (ladle->IsMax()) {
        SetGoal(Goal::Sell, fmt::format("hold full ({}/{})", count, ladle->maxCount));
      } else if (count > 0 && _stallTime > kStallSeconds) {
        SetGoal(Goal::Sell, fmt::format("hold stopped filling ({}/{})", count, ladle->maxCount));
      } else if (upgradeStation && AnythingAffordable()) {
        SetGoal(Goal::Upgrade, "something is affordable");
      }
      HoldOnField(input);
      break;

    case Goal::Sell:
      if (!sellingStation) {
        SetGoal(Goal::Drive, "no selling station");
        break;
      }
      if (ApproachAndStand(input, *sellingStation)) {
        _emptyTime = ladle->CurrentCount() == 0 ? _emptyTime + dt : 0.f;
        if (_emptyTime >= kSaleSeconds) {
          const float money = train->inventory ? train->inventory->money() : 0.f;
          if (upgradeStation && AnythingAffordable())
            SetGoal(Goal::Upgrade, fmt::format("sold, money {:.0f}", money));
          else
            SetGoal(Goal::Drive, fmt::format("sold, money {:.0f}", money));
        }
      }
      break;

    case Goal::Upgrade:
      if (!upgradeStation || !AnythingAffordable()) {
        SetGoal(Goal::Drive, "nothing to buy");
        HoldOnField(input);
        break;
      }
      if (ApproachAndStand(input, *upgradeStation)) {
        if (!MenuOpen()) {
          _sinceClick = 0.f;
          _emptyTime += dt;  // here: seconds standing at a closed menu
          if (_emptyTime > kMenuWaitSeconds) SetGoal(Goal::Drive, "the menu did not open");
          break;
        }
        _sinceClick += dt;
        if (_sinceClick < kClickInterval) break;
        const int index = NextPurchase();
        if (index < 0) break;  // the next frame's AnythingAffordable decides
        const MenuBuyButton& buy = *menu->_buyButtons[static_cast<std::size_t>(index)];
        ++_purchases;
        engine::Log::Infof("autoplay: buy {} (level {}), money {:.0f}",
                           UpgradeKinds::Of(index).content, buy.CurrentLevel(),
                           train->inventory ? train->inventory->money() : 0.f);
        Click(input, *buy.button);
        _sinceClick = 0.f;
      }
      break;

    case Goal::Won: break;
  }
}

}  // namespace game
