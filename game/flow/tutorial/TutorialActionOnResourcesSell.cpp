#include "game/flow/tutorial/TutorialActionOnResourcesSell.h"

#include <algorithm>

#include "game/collection/Ladle.h"
#include "game/flow/tutorial/TutorialArm.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/stations/TrackBuilding.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

void TutorialActionOnResourcesSell::Init(TutorialManager* tutorialManager, TutorialPanel* panel) {
  TutorialAction::Init(tutorialManager, panel);
  if (!_camera) _camera = engine::Camera::Main(scene());
  TrackBuilding* station = manager ? manager->sellingStation : nullptr;
  if (!station || _zone) return;
  // Watches the same stretch as the station: a child facing the same way, the same ray centre.
  engine::GameObject* watcher = scene().CreateObject("Tutorial Sell Zone", &station->transform());
  _zone = watcher->AddComponent<TrackBuilding>();
  _zone->rayCenter = station->rayCenter ? station->rayCenter : &station->transform();
  _zone->triggerLenght = station->triggerLenght;
  // Seen at once on entry: the station's own wait comes on top of _delayToStop, and at full
  // speed the two together would carry the train out of the stretch before it stops.
  _zone->delayToInteract = 0.f;
  _zone->playerMask = station->playerMask;
  _zone->train = manager->player;
  _zone->ResetInteractTimer();
}

void TutorialActionOnResourcesSell::ExecuteStart() {
  if (_tutorialArm) {
    _tutorialArm->ChangeState(true);
    _tutorialArm->stopAt = manager ? manager->sellingStation : nullptr;
  }
}

void TutorialActionOnResourcesSell::ExecuteEnd() {
  // Nobody asks the watcher again: a train it saw last would stay "present" to anyone reading it.
  if (_zone) _zone->gameObject().SetActive(false);
}

glm::vec2 TutorialActionOnResourcesSell::ArmPoint(glm::vec2 stationOnScreen, glm::vec3 offset, glm::vec2 screenSize) {
  // The margins are counted with y up from the bottom edge, as the offset is.
  const float x = std::clamp(stationOnScreen.x + offset.x, kMarginLeft, std::max(kMarginLeft, screenSize.x - kMarginRight));
  const float yUp = std::clamp(screenSize.y - stationOnScreen.y + offset.y, kMarginBottom,
                               std::max(kMarginBottom, screenSize.y - kMarginTop));
  return {x, screenSize.y - yUp};
}

void TutorialActionOnResourcesSell::Execute() {
  TrackBuilding* station = manager ? manager->sellingStation : nullptr;
  if (station && _camera && _tutorialArm) {
    const glm::vec3 screen = _camera->WorldToScreen(station->transform().position());
    _tutorialArm->PlaceAt(ArmPoint(glm::vec2(screen), _offset, _camera->screenSize()));
  }
  const Ladle* ladle = manager && manager->player ? manager->player->ladle : nullptr;
  if (ladle && ladle->HasResources()) hasResources = true;
  if (!hasResources) return;
  CheckIfPlayerInZone();
}

void TutorialActionOnResourcesSell::CheckIfPlayerInZone() {
  if (!_zone || !_zone->CheckForTrain()) return;
  // One wait is enough: a second one started while the first runs would stop the train again
  // after the buying steps have let it go.
  if (completeState || IsRunning(_completing)) return;
  _completing = StartRoutine(CompleteCoroutine());
}

engine::Routine TutorialActionOnResourcesSell::CompleteCoroutine() {
  Train* player = manager ? manager->player : nullptr;
  if (_tutorialArm) _tutorialArm->ChangeState(false);
  auto wait = engine::WaitSeconds{_delayToStop};
  co_await wait;
  if (player) player->canAccelerate = false;
  // The station serves a train that stands in its stretch: the step is done once it has taken
  // the load. A train that rolled out of the stretch first is let go to come round again.
  for (;;) {
    const Ladle* ladle = player ? player->ladle : nullptr;
    if (!ladle || !ladle->HasResources()) break;
    if (!_zone->CheckForTrain()) {
      if (player) player->canAccelerate = true;
      if (_tutorialArm) _tutorialArm->ChangeState(true);
      co_return;
    }
    auto frame = engine::NextFrame{};
    co_await frame;
  }
  Complete();
}

}  // namespace game
