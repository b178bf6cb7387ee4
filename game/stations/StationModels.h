#pragma once
// The low-poly models of the stations, built in code from MeshBuilder's primitives: the selling
// station's mill (a body that squashes in a bounce and an open hopper on its roof, the grinder the
// parts stack in), the upgrade workshop with a gear on its roof, the wagon depot's platform under
// an open pergola, a purchase kiosk whose roof sign shows what it sells, and the fenced plot a building
// is bought on. Every mesh stands on y = 0 with its front (the side facing the track) toward −X and
// the track's direction along +Z, sized to read from the camera's height.

#include "platform/render/Mesh.h"

namespace game {

class StationModels {
 public:
  enum class Sign { Speed, MaxWagons, WagonsLevel };

  static constexpr float kMillHeight = 1.3f;     // the body's roof, where the hopper stands
  static constexpr float kHopperFloor = 1.32f;   // the grinder's bottom layer rests just above the roof
  static constexpr float kHopperWall = 0.55f;    // high enough to hide a layer or two from the side
  static constexpr float kPlatformTop = 0.25f;   // the depot's deck, where a new wagon grows
  static constexpr float kCanopyTop = 1.75f;
  static constexpr float kBarLength = 1.6f;      // the depot's grow bar along the track
  static constexpr float kLabelHeight = 2.9f;    // price labels float this high over a kiosk or plot, clear of its sign

  static engine::Mesh MillBody();
  static engine::Mesh MillHopper();
  static engine::Mesh Workshop();
  static engine::Mesh Depot();
  static engine::Mesh Kiosk(Sign sign);
  static engine::Mesh Plot();
  // The grow bar: a dark frame and the fill that shrinks toward its rear end (along Z).
  static engine::Mesh BarFrame();
  static engine::Mesh BarFill();
};

}  // namespace game
