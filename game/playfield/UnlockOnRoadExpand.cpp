/*
 * Start subscribes Unlock to the track's size event, each event reveals at most one object picked
 * by its growth count, and the last entry's turn or OnDestroy drops the subscription.
 */
#include "game/playfield/UnlockOnRoadExpand.h"

#include "game/playfield/TeckTrack.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"

namespace game {

UnlockOnRoadExpand::UnlockOnRoadExpand(TeckTrack* track, const std::vector<engine::GameObject*>& unlockLevels)
    : _track(track) {
  for (engine::GameObject* object : unlockLevels) _unlockLevels.push_back(object ? object->id() : engine::ObjectId{});
}

void UnlockOnRoadExpand::Start() {
  if (!_track) {
    engine::Log::Errorf("'{}': no track to unlock with", gameObject().name());
    return;
  }
  _subscription = _track->OnSizeChange.Subscribe([this](const TrackSize& size) { Unlock(size); });
}

void UnlockOnRoadExpand::OnDestroy() {
  if (_track && _subscription) _track->OnSizeChange.Unsubscribe(_subscription);
}

void UnlockOnRoadExpand::Unlock(const TrackSize& size) {
  // Growth 1 gives index 0; a report with 0 growths gives -1 and reveals nothing.
  const int k = size.growths - 1;
  if (k >= 0 && k < static_cast<int>(_unlockLevels.size())) {
    if (engine::GameObject* object = scene().Find(_unlockLevels[k])) {
      // The zero scale is set before activation, so the object never shows at full size before the
      // tween.
      object->transform().SetLocalScale(glm::vec3(0.f));
      object->SetActive(true);
      scene().tweens().Scale(*object, glm::vec3(1.f), kRevealTime).SetEase(engine::EaseType::OutBack);
    }
  }
  if (size.growths >= static_cast<int>(_unlockLevels.size()) && _subscription)
    _track->OnSizeChange.Unsubscribe(_subscription);
}

}  // namespace game
