#pragma once
// The full-screen cover of every scene start and of the way out of a level: opaque when the scene
// is made, it fades away once the resource spawner has filled the grid, and FadeOut brings it back
// before the next level loads. It sits on the cover's object with the cover's canvas group; the
// level flow builder places it, the level controller calls FadeOut.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class ResourcesSpawner;

class FadingPanel : public engine::Component {
 public:
  static constexpr float kSpawnPoll = 0.1f;  // seconds between two looks at the spawner

  // ---- Settings ----------------------------------------------------------------------------------
  ResourcesSpawner* _spawner = nullptr;  // none: nothing to wait for
  bool _waitToFullSpawn = true;
  engine::CanvasGroup* _canvasGroup = nullptr;
  float fadeDuration = 1.f;
  float delay = 0.4f;

  // The cover becomes transparent (ease-in-cubic) / opaque (ease-out-cubic) over fadeDuration.
  void FadeIn();
  void FadeOut();

 protected:
  void Awake() override;

 private:
  engine::Routine StartWithDelay();
  void FadeTo(float alpha, engine::EaseType ease);

  engine::TweenId _fade = 0;
};

}  // namespace game
