#pragma once
// Reveals scene objects one by one as the track grows: entry k of the list pops up (scaled from
// nothing with an ease-out-back) at the (k + 1)-th side growth of this run. It listens to the
// track's OnSizeChange from scene start until every entry has had its turn.

#include <vector>

#include "game/common/TrackSize.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace game {

class TeckTrack;

class UnlockOnRoadExpand : public engine::Component {
 public:
  static constexpr float kRevealTime = 0.5f;  // seconds of the pop-up

  // Null entries reveal nothing at their turn.
  UnlockOnRoadExpand(TeckTrack* track, const std::vector<engine::GameObject*>& unlockLevels);

  void Unlock(const TrackSize& size);
  bool subscribed() const { return static_cast<bool>(_subscription); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  TeckTrack* _track;
  std::vector<engine::ObjectId> _unlockLevels;  // ids, so a destroyed entry is skipped, not followed
  engine::Subscription _subscription;
};

}  // namespace game
