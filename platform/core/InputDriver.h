#pragma once
// Something that plays the game through its input, as a person would: the built-in player, a
// replay. A scene provides one (`scene.Provide<InputDriver>(driver)`), and every frame the engine
// lets it move, press and release the pointer and the keys after the window's events and the
// input script and before the interface handles the input, so its presses and clicks reach
// buttons exactly as real ones do.

namespace engine {

class Input;

class InputDriver {
 public:
  virtual ~InputDriver() = default;
  virtual void DriveInput(Input& input) = 0;
};

}  // namespace engine
