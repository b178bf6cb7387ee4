/*
 * Swaps a paid plot for its building: instantiates the template, hands it the plot's track and
 * spline fraction, then destroys the plot's object.
 */
#include "game/stations/BuildingSellingStation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/spline/SplinePositioner.h"

namespace game {

void BuildingSellingStation::Buy() {
  const glm::vec3 position = transform().position();
  engine::GameObject* building = scene().Instantiate(SellingBuilding, position, transform().parent());
  if (building) {
    // glm::quat takes w first, so this is the identity rotation.
    building->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (auto* placed = building->GetComponentInChildren<TrackBuilding>(true))
      placed->SetTrack(track, positioner ? positioner->fraction() : 0.0);
  }
  scene().Destroy(&gameObject());
}

}  // namespace game
