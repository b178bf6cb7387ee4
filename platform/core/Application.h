#pragma once
// The running application as the game sees it: pause, focus and quit events (raised between
// frames by the frame loop), the target frame rate, and a way to ask for the end of the run.
// Provided to the scene as a service.

#include "platform/core/Event.h"

namespace engine {

class Application {
 public:
  Event<bool> onPause;  // true when the application goes to the background
  Event<bool> onFocus;  // false when it loses focus
  Event<> onQuit;       // the run is ending; save now

  int targetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }

  // The player's own pause (a Pause button): from the next frame on the frame loop stops the
  // scene, the sounds and the music and raises onPause, as for a trip to the background.
  void SetPlayerPaused(bool paused) { _playerPaused = paused; }
  bool playerPaused() const { return _playerPaused; }

  void Quit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }
  // Something the run cannot do without failed (the save could not be read or the last save not
  // written), its reason already logged: the run ends, with exit status 1.
  void Fail() {
    _failed = true;
    _quitRequested = true;
  }
  bool failed() const { return _failed; }

 private:
  int _targetFrameRate = 60;  // phones run the game at 60 frames per second
  bool _quitRequested = false;
  bool _playerPaused = false;
  bool _failed = false;
};

}  // namespace engine
