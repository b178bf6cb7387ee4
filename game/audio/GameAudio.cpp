/*
 * Turns game events into sounds and switches the music. Awake registers the component as the
 * scene's GameSounds, Start begins the play music and subscribes to the scene's objects, and
 * Update advances a clock and watches the countdown. The count callbacks compare each new count
 * with the one last heard, so only growth sounds, while strikes, sales and refusals come in as
 * direct calls. Sounds pass through Play, which drops them while the clock is below quietStart;
 * music bypasses it.
 */
#include "game/audio/GameAudio.h"

#include <cmath>

#include "game/collection/Ladle.h"
#include "game/flow/LoadingController.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/MergeMenuButton.h"
#include "game/common/TrackSize.h"
#include "game/playfield/TeckTrack.h"
#include "game/train/Train.h"
#include "platform/audio/IAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

const char* StrikeSound(ResourceType type) {
  switch (type) {
    case ResourceType::Wood: return "strike_wood";
    case ResourceType::Rock: return "strike_stone";
    case ResourceType::Ore: return "strike_ore";
    case ResourceType::Gold:
    case ResourceType::SpecialGold: return "strike_gold";
  }
  // Reached only by a value outside the listed enumerators, which then sounds like stone.
  return "strike_stone";
}

// Every callback finds the scene's GameAudio anew, so a callback that outlives it (its source went
// on a little longer) finds none and does nothing.
GameAudio* Live(engine::Scene& scene) { return dynamic_cast<GameAudio*>(scene.Get<GameSounds>()); }

}  // namespace

void GameAudio::Awake() { scene().Provide<GameSounds>(this); }

void GameAudio::OnDestroy() {
  // Withdraws only its own registration, so another object registered in the meantime stays
  // reachable.
  if (scene().Get<GameSounds>() == this) scene().Provide<GameSounds>(nullptr);
}

void GameAudio::Start() {
  // Keeps the id, not just the pointer: WatchLevelEnd looks the object up anew each frame and does
  // nothing if it is not found.
  if (levelFlow) _levelFlowId = levelFlow->gameObject().id();
  if (auto* audio = scene().Get<engine::IAudio>()) audio->PlayMusic(kPlayMusic);
  ListenToScene();
}

void GameAudio::ListenToScene() {
  engine::Scene& s = scene();
  if (Ladle* ladle = scene().FindFirst<Ladle>(true)) {
    _holdId = ladle->gameObject().id();
    _holdCount = ladle->CurrentCount();
    ladle->OnCapacityChange.Subscribe([&s, ladle](int count) {
      GameAudio* self = Live(s);
      if (!self) return;
      const bool more = count > self->_holdCount;
      // Stored before the early return so that a drop also moves the baseline: after 12 falls to 5
      // in silence, a rise to 6 is heard as a pickup.
      self->_holdCount = count;
      if (!more || ladle->isSelling) return;
      self->Play(ladle->IsMax() ? "hold_full" : "pickup");
    });
  }
  if (Train* train = scene().FindFirst<Train>(true)) {
    _wagons = static_cast<std::int32_t>(train->wagons.size());
    train->wagonsCountChange.Subscribe([&s](int count) {
      GameAudio* self = Live(s);
      if (!self) return;
      if (count > self->_wagons) self->Play("wagon_join");
      self->_wagons = count;
    });
  }
  if (TeckTrack* track = scene().FindFirst<TeckTrack>(true))
    track->OnSizeChange.Subscribe([&s](const TrackSize&) {
      if (GameAudio* self = Live(s)) self->Play("track_expand");
    });
  for (MenuBuyButton* button : scene().FindAll<MenuBuyButton>(true)) {
    const bool merge = dynamic_cast<MergeMenuButton*>(button) != nullptr;
    button->OnActionStart.Subscribe([&s, merge](int) {
      if (GameAudio* self = Live(s)) self->Play(merge ? "merge" : "purchase");
    });
  }
  // Every other button clicks; the menu's buy buttons answer with a purchase or a buzz instead.
  for (engine::Button* button : scene().FindAll<engine::Button>(true)) {
    if (button->gameObject().GetComponent<MenuBuyButton>()) continue;
    button->onClick.Subscribe([&s] {
      if (GameAudio* self = Live(s)) self->Play("button");
    });
  }
}

void GameAudio::Update() {
  _age += scene().time().unscaledDeltaTime();
  WatchLevelEnd();
}

void GameAudio::WatchLevelEnd() {
  engine::GameObject* object = _levelFlowId ? scene().Find(_levelFlowId) : nullptr;
  auto* flow = object ? object->GetComponent<LoadingController>() : nullptr;
  if (!flow || !flow->countdownStarted() || _won) return;
  const float left = flow->timeToCollect - flow->timePassed();
  if (left <= 0.f) {
    // Latches the win, so the jingle and the change of music happen once.
    _won = true;
    Play("win_jingle");
    if (auto* audio = scene().Get<engine::IAudio>()) audio->PlayMusic(kMenuMusic);
    return;
  }
  // One tick as each whole second of the label comes up, a higher one for the last few.
  const auto shown = static_cast<std::int32_t>(std::lround(left));
  // Rounding to the nearest second means 3.6 s left counts as 4 and 3.4 s as 3, the first of the
  // higher ticks. Below half a second it is 0, remembered but silent.
  if (shown == _lastTick) return;
  _lastTick = shown;
  if (shown > 0) Play(shown <= kLastTicks ? "countdown_last" : "countdown_tick");
}

void GameAudio::VeinStruck(ResourceType type, bool destroyed) { Play(destroyed ? "vein_destroyed" : StrikeSound(type)); }

void GameAudio::Sold(std::int32_t parts) {
  if (parts <= 0) return;
  const bool sameStop = _age - _lastSweep < kSaleGap;
  // Silent sweeps move the mark too, so the gap counts from the latest sweep: sweeps at 5.0, 5.8
  // and 6.6 s are one sale.
  _lastSweep = _age;
  if (sameStop) return;
  engine::GameObject* hold = _holdId ? scene().Find(_holdId) : nullptr;
  const Ladle* ladle = hold ? hold->GetComponent<Ladle>() : nullptr;
  // With 6 parts swept and 34 still in the hold the load is 40, a large sale; without a hold only
  // the 6 count.
  const std::int32_t load = parts + (ladle ? ladle->CurrentCount() : 0);
  Play(load >= kLargeSale ? "sale_large" : load >= kMediumSale ? "sale_medium" : "sale_small");
}

void GameAudio::Purchased() { Play("purchase"); }

void GameAudio::Refused() { Play("button_disabled"); }

void GameAudio::Play(std::string_view sound, float volume) {
  if (_age < quietStart) return;
  if (auto* audio = scene().Get<engine::IAudio>()) audio->Play(sound, volume);
}

}  // namespace game
