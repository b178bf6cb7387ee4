#pragma once
// What the player does this frame: the primary pointer (first mouse button or first touch), its
// position in window pixels, whether it is over an interface element, and keys. The frame loop
// feeds it from SDL events in windowed runs and from an input script in headless runs; the
// interface layer installs the over-interface test.

#include <functional>
#include <set>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Input {
 public:
  bool pointerHeld() const { return _pointerHeld; }
  bool pointerDown() const { return _pointerDown; }  // pressed this frame
  bool pointerUp() const { return _pointerUp; }      // released this frame
  glm::vec2 pointerPosition() const { return _pointerPosition; }
  // The secondary button (the right mouse button; phones have none), at the pointer's position.
  bool secondaryHeld() const { return _secondaryHeld; }
  bool secondaryDown() const { return _secondaryDown; }  // pressed this frame
  bool pointerOverInterface() const { return _overInterface && _overInterface(_pointerPosition); }

  // Key names are lower case: "a".."z", "0".."9", "space", "capslock", "escape", "return",
  // "tab", "left", "right", "up", "down", "f1".."f12".
  bool KeyDown(const std::string& key) const { return _keysDown.count(key) > 0; }
  bool KeyHeld(const std::string& key) const { return _keysHeld.count(key) > 0; }

  // Feeding, from SDL or the input script.
  void SetPointer(bool held);
  void SetSecondary(bool held);
  void SetPointerPosition(glm::vec2 position) { _pointerPosition = position; }
  void PressKey(const std::string& key);    // down now, held until released
  void ReleaseKey(const std::string& key);
  void TapKey(const std::string& key);      // down this frame, released at its end
  void SetOverInterfaceTest(std::function<bool(glm::vec2)> test) { _overInterface = std::move(test); }
  // Clears the per-frame edges; called at the end of every frame.
  void EndFrame();

 private:
  bool _pointerHeld = false;
  bool _pointerDown = false;
  bool _pointerUp = false;
  bool _secondaryHeld = false;
  bool _secondaryDown = false;
  glm::vec2 _pointerPosition{0.f};
  std::set<std::string> _keysDown;
  std::set<std::string> _keysHeld;
  std::set<std::string> _keysTapped;
  std::function<bool(glm::vec2)> _overInterface;
};

}  // namespace engine
