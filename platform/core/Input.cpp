/*
 * Turns the held states fed in during a frame into press and release edges that last until
 * EndFrame clears them.
 */
#include "platform/core/Input.h"

namespace engine {

void Input::SetPointer(bool held) {
  if (held && !_pointerHeld) _pointerDown = true;
  if (!held && _pointerHeld) _pointerUp = true;
  _pointerHeld = held;
}

void Input::SetSecondary(bool held) {
  if (held && !_secondaryHeld) _secondaryDown = true;
  _secondaryHeld = held;
}

void Input::PressKey(const std::string& key) {
  if (!_keysHeld.count(key)) _keysDown.insert(key);
  _keysHeld.insert(key);
}

void Input::ReleaseKey(const std::string& key) { _keysHeld.erase(key); }

void Input::TapKey(const std::string& key) {
  PressKey(key);
  _keysTapped.insert(key);
}

void Input::EndFrame() {
  _pointerDown = false;
  _pointerUp = false;
  _secondaryDown = false;
  _keysDown.clear();
  // A tap counts as held until here; this also ends a hold that PressKey began before it.
  for (const auto& key : _keysTapped) _keysHeld.erase(key);
  _keysTapped.clear();
}

}  // namespace engine
