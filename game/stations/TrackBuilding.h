#pragma once
// The base of every station beside the track: it rides the track's spline at a fraction through the
// spline positioner on its object, watches a stretch of track in front of it with a physics ray,
// waits `delayToInteract` seconds of seeing something before the train counts as present, and
// turns presence into enter and exit notifications. The stations decide how slow the train must be
// and call CheckForTrain or CheckForStoppedTrain from their own update.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {
class SplinePositioner;
class Transform;
}  // namespace engine

namespace game {

class TeckTrack;
class Train;

class TrackBuilding : public engine::Component {
 public:
  static constexpr int kTrainLayer = 9;  // physics layer of the engine's collider, the only thing a station's ray looks for

  // ---- Settings ----------------------------------------------------------------------------------
  std::uint32_t playerMask = 1u << kTrainLayer;  // the ray sees only colliders on these layers
  TeckTrack* track = nullptr;                    // the train's track when left empty
  engine::SplinePositioner* positioner = nullptr;  // the one on this object when left empty
  float triggerLenght = 5.f;                     // world units of track watched
  engine::Transform* rayCenter = nullptr;        // middle of the watched stretch; this object when empty
  float delayToInteract = 0.f;                   // seconds the ray must keep seeing something
  Train* train = nullptr;                        // the scene's train when left empty

  engine::Event<> onPlayerEnterInZone;

  // ---- Interface ---------------------------------------------------------------------------------
  // The presence test with its notifications, counting the delay down by the caller's time step.
  bool CheckForTrain();
  // Presence only while the train is slow enough to be served; a fast train leaves the zone.
  bool CheckForStoppedTrain();
  void ResetInteractTimer() { _delayToInteract = delayToInteract; }
  // Puts the building on `track` at `percent` (0..1) of its spline.
  void SetTrack(TeckTrack* newTrack, double percent);

  bool trainPresent() const { return _previousTrainState; }
  float interactCountdown() const { return _delayToInteract; }

 protected:
  // Finds what was left empty and arms the delay; stations that start more call this first.
  void Start() override;
  virtual void OnTrainExit() {}
  virtual void OnTrainEnter() { onPlayerEnterInZone.Raise(); }

 private:
  bool CheckWithPreviousState(bool state);
  void Leave();  // present -> absent, with the exit notification

  float _delayToInteract = 0.f;
  bool _previousTrainState = false;
};

}  // namespace game
