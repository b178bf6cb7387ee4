/*
 * Turns a raw ray hit into a steady notion of presence. CheckForTrain casts the ray and runs the
 * countdown; a full countdown goes on to CheckWithPreviousState, and its early exits go through
 * Leave. Both compare against _previousTrainState, so enter and exit notifications alternate
 * instead of repeating on every call.
 */
#include "game/stations/TrackBuilding.h"

#include <glm/vec3.hpp>

#include "game/playfield/TeckTrack.h"
#include "game/train/Train.h"
#include "game/train/TrainEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/spline/SplinePositioner.h"

namespace game {

void TrackBuilding::Start() {
  if (!positioner) positioner = gameObject().GetComponent<engine::SplinePositioner>();
  if (!train) train = scene().FindFirst<Train>(true);
  if (!track && train) track = train->track;
  _delayToInteract = delayToInteract;
}

bool TrackBuilding::CheckForTrain() {
  const engine::Transform& center = rayCenter ? *rayCenter : transform();
  // From the forward end of the stretch back along it: the first collider met is the one nearest
  // that end, so a train driving forward through the stretch shows its engine first.
  const glm::vec3 forward = transform().forward();
  const glm::vec3 origin = center.position() + forward * (triggerLenght * 0.5f);
  const auto hit = scene().System<engine::PhysicsWorld>().Raycast(origin, -forward, triggerLenght, playerMask);
  // A miss refills the countdown, so the delay has to pass without a gap in the hits.
  if (!hit) {
    _delayToInteract = delayToInteract;
    Leave();
    return false;
  }
  _delayToInteract -= scene().time().deltaTime();
  // With a delay of 0.05 and steps of 0.02 the countdown reads 0.03, 0.01, -0.01, so the third
  // call passes. It then stays below zero until a miss or a reset.
  if (_delayToInteract > 0.f) {
    Leave();
    return false;
  }
  return CheckWithPreviousState(hit->object && hit->object->GetComponent<TrainEngine>() != nullptr);
}

bool TrackBuilding::CheckForStoppedTrain() {
  if (train && train->IsInteractable()) return CheckForTrain();
  Leave();
  return false;
}

void TrackBuilding::SetTrack(TeckTrack* newTrack, double percent) {
  track = newTrack;
  if (!positioner) positioner = gameObject().GetComponent<engine::SplinePositioner>();
  if (!positioner) return;
  positioner->SetSpline(track ? track->spline() : nullptr);
  positioner->SetFraction(percent);
}

bool TrackBuilding::CheckWithPreviousState(bool state) {
  // The handlers run before the new state is stored, so trainPresent() still gives the old answer
  // inside them.
  if (_previousTrainState && !state) OnTrainExit();
  if (!_previousTrainState && state) OnTrainEnter();
  _previousTrainState = state;
  return state;
}

void TrackBuilding::Leave() {
  if (_previousTrainState) OnTrainExit();
  _previousTrainState = false;
}

}  // namespace game
