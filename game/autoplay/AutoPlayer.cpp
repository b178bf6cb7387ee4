#include "game/autoplay/AutoPlayer.h"

#include <array>
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/collection/Inventory.h"
#include "game/collection/Ladle.h"
#include "game/common/UpgradeKinds.h"
#include "game/flow/tutorial/TutorialArm.h"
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

// Null counts as unusable, so an unwired button can be passed in.
bool Usable(const engine::Button* button) {
  return button && button->interactable && button->gameObject().activeInHierarchy();
}

}  // namespace

AutoPlayer::Persona AutoPlayer::PersonaNamed(const std::string& name) {
  if (name == "casual") return Persona::Casual;
  if (name == "holder") return Persona::Holder;
  return Persona::Expert;
}

void AutoPlayer::Awake() { scene().Provide<engine::InputDriver>(this); }

// Clears the registration only while it still names this object, so a driver provided later stays
// in place.
void AutoPlayer::OnDestroy() {
  if (scene().Get<engine::InputDriver>() == this) scene().Provide<engine::InputDriver>(nullptr);
}

// The timers mean different things under different goals and must not carry over: the 1.5 s that
// end a sale would otherwise already use up most of the 2 s allowed for the menu to open.
// _stallTime is left alone because it follows the hold, not the goal.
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
  // Wraps the difference into [0, 1) of the loop. With the engine at 0.9 and the station at 0.1,
  // -0.8 becomes 0.2, which is 10 units on a track of 50.
  ahead -= std::floor(ahead);
  return static_cast<float>(ahead * spline->length());
}

float AutoPlayer::BrakingDistance() const {
  if (!train) return 0.f;
  const float brake = std::abs(train->breakSpeed);
  if (brake <= 0.f) return 0.f;
  // Only the speed above minSpeed counts, by v²/2a. At speed 5 with minSpeed 1 and a brake of 4
  // this gives 16 / 8 = 2 units.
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

bool AutoPlayer::Purchasable(const MenuBuyButton* buy) {
  // Affordable, below its last level, and its interface button reacts (the tutorial lets only one
  // button react during its buying steps): what a press would buy.
  return buy && buy->interactable() && !buy->IsMaxLevel() && buy->button && buy->button->interactable;
}

int AutoPlayer::NextPurchase() const {
  if (!menu) return -1;
  for (int i = 0; i < static_cast<int>(menu->_buyButtons.size()); ++i) {
    const MenuBuyButton* buy = menu->_buyButtons[static_cast<std::size_t>(i)];
    if (Purchasable(buy) && Usable(buy->button)) return i;
  }
  return -1;
}

bool AutoPlayer::AnythingAffordable() const {
  // The same test as NextPurchase except that the panel may be closed: a goal of going to the
  // workshop for a button that would not react there would wait for ever.
  if (!menu) return false;
  for (const MenuBuyButton* buy : menu->_buyButtons)
    if (Purchasable(buy)) return true;
  return false;
}

glm::vec2 AutoPlayer::FieldPoint() const {
  // The middle of the screen a little above the centre: the field, clear of the top counters and
  // the bottom menu. A point over the interface would not drive, so it moves up until it is clear.
  engine::UiSystem& ui = scene().System<engine::UiSystem>();
  const glm::vec2 size = ui.windowSize();
  glm::vec2 point{size.x * 0.5f, size.y * 0.45f};
  // In a window 1000 high the point starts at y 450 and climbs in steps of 50 to 50 at most; after
  // eight steps it is used even if still covered.
  for (int i = 0; i < 8 && ui.IsOverInterface(point); ++i) point.y -= size.y * 0.05f;
  return point;
}

void AutoPlayer::HoldOnField(engine::Input& input) {
  // The position is chosen only when the press begins, so a continued hold keeps the pointer where
  // it is.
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
    // Unserved for a full second: drive on. Once the speed passes kStandingSpeed, _unservedTime is
    // cleared and the normal approach below takes over.
    HoldOnField(input);
    return false;
  }
  _unservedTime = 0.f;
  const engine::Spline* spline = train->engine && train->engine->follower ? train->engine->follower->spline() : nullptr;
  const float length = spline ? static_cast<float>(spline->length()) : 0.f;
  float ahead = DistanceAhead(station);
  if (ahead > length * 0.5f) ahead -= length;  // negative: just past the station
  // With a trigger length of 4 and a braking distance of 2, the pointer is let go from 2.3 units
  // before the station until just under 2 past it. On a track of 100, 97 ahead reads as -3, which
  // is outside, so the train goes round again.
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

  _sinceReport += dt;
  if (_sinceReport >= kReportSeconds) {
    _sinceReport = 0.f;
    ReportProgress();
  }
  NotePurchases();
  if (persona == Persona::Holder) {
    PlayHolder(input, dt);
    return;
  }
  if (persona == Persona::Casual) {
    PlayCasual(input, dt);
    return;
  }

  _goalTime += dt;
  if (_goalTime > kGoalTimeout && _goal != Goal::Drive) {
    SetGoal(Goal::Drive, fmt::format("gave up after {:.0f} s", _goalTime));
    HoldOnField(input);
    return;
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
      if (MenuOpen() && NextPurchase() >= 0 && train->speed() < kStandingSpeed) {
        // The menu is already open where the train stands (the tutorial opens it for its buying
        // steps and holds the train): buy here.
        Release(input);
        ClickNextPurchase(input, dt);
        break;
      }
      if (ApproachAndStand(input, *upgradeStation)) {
        if (!MenuOpen()) {
          _sinceClick = 0.f;
          _emptyTime += dt;  // here: seconds standing at a closed menu
          if (_emptyTime > kMenuWaitSeconds) SetGoal(Goal::Drive, "the menu did not open");
          break;
        }
        ClickNextPurchase(input, dt);
      }
      break;

    case Goal::Won: break;
  }
}

void AutoPlayer::ClickNextPurchase(engine::Input& input, float dt) {
  _sinceClick += dt;
  if (_sinceClick < kClickInterval) return;
  const int index = NextPurchase();
  if (index < 0) return;  // the next frame's AnythingAffordable decides
  ClickButton(input, index);
}

void AutoPlayer::ClickButton(engine::Input& input, int index) {
  const MenuBuyButton& buy = *menu->_buyButtons[static_cast<std::size_t>(index)];
  engine::Log::Infof("autoplay: buy {} (level {}), money {:.0f}", UpgradeKinds::Of(index).content,
                     buy.CurrentLevel(), train->inventory ? train->inventory->money() : 0.f);
  Click(input, *buy.button);
  _sinceClick = 0.f;
}

void AutoPlayer::NotePurchases() {
  if (!menu) return;
  for (std::size_t i = 0; i < menu->_buyButtons.size() && i < _levels.size(); ++i) {
    const MenuBuyButton* buy = menu->_buyButtons[i];
    if (!buy) continue;
    const std::int32_t level = buy->CurrentLevel();
    if (_levels[i] > 0 && level > _levels[i]) {
      ++_purchases;
      engine::Log::Infof("autoplay: purchase {} at {:.1f} s: {}", _purchases, scene().time().time(), UpgradeKinds::Of(static_cast<int>(i)).content);
    }
    _levels[i] = level;
  }
}

const TutorialArm* AutoPlayer::ShownArm() const {
  // The hand a person would see: shown, on an active panel, asking for something.
  for (const TutorialArm* arm : arms)
    if (arm && arm->gameObject().activeInHierarchy() && arm->state() && (arm->tap || arm->stopAt)) return arm;
  return nullptr;
}

AutoPlayer::Intent AutoPlayer::HandIntent() {
  const TutorialArm* arm = ShownArm();
  if (!arm) {
    _standingFor = 0.f;
    return {};
  }
  if (arm->tap) {
    if (Usable(arm->tap)) return {Intent::Kind::Tap, nullptr, arm->tap};
    return {};  // the panel is still opening: wait for the button
  }
  if (_ignoreHandFor > 0.f) return {};
  return {Intent::Kind::StopAt, arm->stopAt, nullptr};
}

void AutoPlayer::Perform(engine::Input& input, const Intent& intent, float dt) {
  switch (intent.kind) {
    case Intent::Kind::Hold:
      _standingFor = 0.f;
      HoldOnField(input);
      break;
    case Intent::Kind::StopAt:
      if (ApproachAndStand(input, *intent.station)) {
        // A hand that keeps pointing at a station the train already stands at asks for something
        // that standing does not give: go round once, then look again.
        _standingFor += dt;
        if (_standingFor > kHandGiveUpSeconds) {
          engine::Log::Info("autoplay: the hand still points at the station; going round");
          _ignoreHandFor = kHandIgnoreSeconds;
          _standingFor = 0.f;
        }
      }
      break;
    case Intent::Kind::Tap:
      _standingFor = 0.f;
      Release(input);
      _sinceClick += dt;
      if (_sinceClick >= kClickInterval) {
        engine::Log::Infof("autoplay: tap {}", intent.button->gameObject().name());
        Click(input, *intent.button);
        _sinceClick = 0.f;
      }
      break;
  }
}

void AutoPlayer::PlayHolder(engine::Input& input, float dt) {
  // Holds the screen and never lets go, except to do what the tutorial's hand shows.
  _ignoreHandFor = std::max(0.f, _ignoreHandFor - dt);
  Perform(input, HandIntent(), dt);
}

int AutoPlayer::CheapestPurchase() const {
  if (!menu) return -1;
  int best = -1;
  float bestCost = 0.f;
  for (int i = 0; i < static_cast<int>(menu->_buyButtons.size()); ++i) {
    MenuBuyButton* buy = menu->_buyButtons[static_cast<std::size_t>(i)];
    if (!Purchasable(buy) || !Usable(buy->button)) continue;
    float cost = 0.f;
    for (std::size_t p = 0; p < buy->buttonInfo.priceList.size(); ++p) cost += static_cast<float>(buy->GetCost(static_cast<int>(p)));
    if (best < 0 || cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  return best;
}

void AutoPlayer::PlayCasual(engine::Input& input, float dt) {
  // Holds; goes to sell only once the hold is full; buys the cheapest thing only while the menu
  // happens to be open; follows the tutorial's hand; and does each of these a little late.
  _ignoreHandFor = std::max(0.f, _ignoreHandFor - dt);
  if (ladle->IsMax()) _casualSelling = true;
  if (_casualSelling && sellingStation && train->speed() < kStandingSpeed && sellingStation->trainPresent()) {
    _emptyTime = ladle->CurrentCount() == 0 ? _emptyTime + dt : 0.f;
    if (_emptyTime >= kSaleSeconds) _casualSelling = false;
  }
  Intent want;
  const int cheapest = MenuOpen() ? CheapestPurchase() : -1;
  if (cheapest >= 0) {
    want = {Intent::Kind::Tap, nullptr, menu->_buyButtons[static_cast<std::size_t>(cheapest)]->button};
  } else if (_casualSelling && sellingStation) {
    want = {Intent::Kind::StopAt, sellingStation, nullptr};
  } else {
    want = HandIntent();
  }

  // The reaction: a new wish waits a drawn 0.5 to 1.5 s before the hand moves; a tap is one
  // action, after which the player looks again.
  if (!(want == _pending)) {
    _pending = want;
    _reactionLeft = scene().random().Range(kReactionMin, kReactionMax);
  }
  if (!(_pending == _acting)) {
    _reactionLeft -= dt;
    if (_reactionLeft <= 0.f) _acting = _pending;
  }
  if (_acting.kind == Intent::Kind::Tap) {
    if (!Usable(_acting.button)) {
      _acting = {};
    } else {
      Release(input);
      engine::Log::Infof("autoplay: tap {}", _acting.button->gameObject().name());
      Click(input, *_acting.button);
      _acting = {};
      _pending = {};
      return;
    }
  }
  Perform(input, _acting, dt);
}

}  // namespace game
