#pragma once
// The low-poly models of the train's own cars, built in code from MeshBuilder's primitives: the
// engine (a red locomotive with a boiler, a cab, a funnel and a cowcatcher), the hold car (an open
// hopper that reads as the train's store) and the end marker (a low buffer car with a red lamp).
// Every mesh stands on y = 0 with the car's front toward +Z, sized to read from the camera's height.
// Each comes in full detail and in a low detail of the same outline and colours for a car that is
// small on screen. The wagons' models, with their tools, are WagonModels.

#include "platform/render/Mesh.h"

namespace game {

class TrainModels {
 public:
  static constexpr float kWheelRadius = 0.16f;  // every car rolls on wheels of one size, so the train lines up
  static constexpr float kGauge = 0.9f;         // width of the cars' chassis, a little under the road's 1.2

  // Low: fewer sides on round parts, plain boxes for rounded ones, the smallest details left out
  // and every face turned well down dropped (the camera looks down on the train from 33° or more).
  enum class Detail { Full, Low };
  // A car's bounding sphere this many pixels across or less (a car a little over half of it long)
  // is drawn in low detail: the camera's nearest zoom shows the cars at about 40.
  static constexpr float kLowDetailBelowPixels = 24.f;

  static engine::Mesh Engine(Detail detail = Detail::Full);
  static engine::Mesh HoldCar(Detail detail = Detail::Full);
  static engine::Mesh EndMarker(Detail detail = Detail::Full);
};

}  // namespace game
