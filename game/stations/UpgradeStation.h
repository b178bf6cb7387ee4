#pragma once
// The station that opens the upgrade menu: when the train stands slowly in front of it, it gives
// the train a brake boost and pops the menu panel open; the panel stays open while the train stays,
// even if it speeds up, and closes when the train leaves. It sells nothing itself; the panel's
// buttons do. The panel object is handed in by whoever builds the menu.

#include "game/stations/TrackBuilding.h"

namespace engine {
class GameObject;
}

namespace game {

class UpgradeStation : public TrackBuilding {
 public:
  static constexpr float kOpenSeconds = 0.3f;    // the panel's pop open
  static constexpr float kCloseSeconds = 0.25f;  // and its shrink away, a little quicker

  engine::GameObject* menu = nullptr;  // the upgrade menu panel

  bool isActive() const { return _isActive; }
  // One physics step of the test; public so that tests can drive it.
  void Step();

 protected:
  void FixedUpdate() override { Step(); }

 private:
  void Open();
  void Close();

  bool _isActive = false;
};

}  // namespace game
