#pragma once
// The selling step: the hand points at the selling station on screen (following it, never leaving
// the screen), and once the hold has held parts during this step, driving into the station's zone
// stops the train there `_delayToStop` seconds later; the step completes when the station has taken
// the load, and the train stays stopped for the buying steps.
// The zone is watched by a track building of the step's own on the station, so the station's own
// presence test and its notifications are left alone; it sees the train as soon as it enters.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/flow/tutorial/TutorialAction.h"

namespace engine {
class Camera;
}

namespace game {

class TrackBuilding;
class TutorialArm;

class TutorialActionOnResourcesSell : public TutorialAction {
 public:
  // Window pixels the fingertip keeps from the edges: more at the left and bottom, where the hand
  // itself hangs below and beside its fingertip.
  static constexpr float kMarginLeft = 100.f;
  static constexpr float kMarginBottom = 100.f;
  static constexpr float kMarginRight = 50.f;
  static constexpr float kMarginTop = 50.f;

  TutorialArm* _tutorialArm = nullptr;
  glm::vec3 _offset{0.f};      // window pixels added to the station's screen point, y up
  float _delayToStop = 0.4f;   // seconds in the zone before the train is told to stop
  bool hasResources = false;   // the hold has held parts during this step
  engine::Camera* _camera = nullptr;  // the main camera when left empty

  void Init(TutorialManager* tutorialManager, TutorialPanel* panel) override;
  void ExecuteEnd() override;  // the step's own watcher of the station goes, with its state
  void ExecuteStart() override;
  void Execute() override;

  // The fingertip's window point for a screen point of the station (window pixels from the top
  // left, as the camera gives them), the offset (y up) and the window size: inside the margins.
  static glm::vec2 ArmPoint(glm::vec2 stationOnScreen, glm::vec3 offset, glm::vec2 screenSize);

 private:
  void CheckIfPlayerInZone();
  engine::Routine CompleteCoroutine();

  TrackBuilding* _zone = nullptr;
  engine::RoutineHandle _completing;
};

}  // namespace game
