/*
 * Drives the canvas group's alpha: Awake makes it opaque and starts a routine that waits, then
 * fades it to 0. Both fade directions go through FadeTo, which keeps a single tween in _fade.
 */
#include "game/flow/FadingPanel.h"

#include "game/resources/ResourcesSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void FadingPanel::Awake() {
  if (_canvasGroup) _canvasGroup->alpha = 1.f;
  StartRoutine(StartWithDelay());
}

engine::Routine FadingPanel::StartWithDelay() {
  auto first = engine::WaitSeconds{delay};
  co_await first;
  if (_waitToFullSpawn) {
    // Without a spawner the loop ends at once, so the cover still lifts after the delay.
    while (_spawner && !_spawner->finishedSpawning) {
      auto poll = engine::WaitSeconds{kSpawnPoll};
      co_await poll;
    }
  }
  FadeIn();
}

void FadingPanel::FadeIn() { FadeTo(0.f, engine::EaseType::InCubic); }
void FadingPanel::FadeOut() { FadeTo(1.f, engine::EaseType::OutCubic); }

void FadingPanel::FadeTo(float alpha, engine::EaseType ease) {
  if (!_canvasGroup) return;
  engine::TweenManager& tweens = scene().tweens();
  tweens.Cancel(_fade);  // a new fade takes over from wherever the last one got to
  engine::CanvasGroup* group = _canvasGroup;
  // Starts from the current alpha, so interrupting a fade causes no jump.
  _fade = tweens.Value(&gameObject(), group->alpha, alpha, fadeDuration, [group](float a) { group->alpha = a; })
              .SetEase(ease)
              .id();
}

}  // namespace game
