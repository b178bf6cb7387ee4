#pragma once
// The low-poly models of the train's own cars, built in code from MeshBuilder's primitives: the
// engine (a red locomotive with a boiler, a cab, a funnel and a cowcatcher), the hold car (an open
// hopper that reads as the train's store) and the end marker (a low buffer car with a red lamp).
// Every mesh stands on y = 0 with the car's front toward +Z, sized to read from the camera's height.
// The wagons' models, with their tools, are WagonModels.

#include "platform/render/Mesh.h"

namespace game {

class TrainModels {
 public:
  static constexpr float kWheelRadius = 0.16f;  // every car rolls on wheels of one size, so the train lines up
  static constexpr float kGauge = 0.9f;         // width of the cars' chassis, a little under the road's 1.2

  static engine::Mesh Engine();
  static engine::Mesh HoldCar();
  static engine::Mesh EndMarker();

 private:
  static void Chassis(engine::Mesh& mesh, float length, int axles);
};

}  // namespace game
