#pragma once
// Opens and closes the tuning panel with a debug key (T), so the sliders and the frame-rate readout
// are a key press away on a desktop build. It sits on an object that stays active while the panel
// it switches is closed.

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace game {

class TuningPanelKey : public engine::Component {
 public:
  static constexpr const char* kKey = "t";  // T for tuning; no other debug key uses it

  engine::ObjectId panel{};

  // Shows the panel when it is closed and closes it when it is shown.
  void Toggle();

 protected:
  void Update() override;
};

}  // namespace game
