#pragma once
// The low-poly models of the wagons, built in code from MeshBuilder's primitives: an open ore car
// on a dark chassis and wheels, carrying one of the four tools (a hammer, a pickaxe, a circular saw,
// or the engine's drill), and six special bodies for the levels past the coloured ones. Build puts a
// complete set of looks on a wagon object: the base model, the special models, the tool component
// of its kind, the visual, the shaker and the durability bar. Every mesh has a low detail of the same
// outline and colours, which the wagon's renderers draw while it is small on screen.

#include <cstdint>
#include <memory>

#include "game/common/ResourceType.h"
#include "game/train/TrainModels.h"
#include "platform/render/Mesh.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace game {

class Weapon;
class WagonsConfig;
class WagonShake;
class WagonVisual;
class WeaponDurabilityBar;

class WagonModels {
 public:
  enum class Tool { Hammer, Pickaxe, Saw, Universal };
  using Detail = TrainModels::Detail;  // low detail is drawn below TrainModels::kLowDetailBelowPixels
  static constexpr int kToolCount = 4;
  static constexpr int kSpecialModelCount = 6;  // one per level past the coloured ones, then again
  static constexpr float kLength = 1.6f;         // world units along the track; the wagon's size is a little more
  static constexpr float kWidth = 0.8f;          // fits the 1.2-unit road with its kerbs showing
  static constexpr float kToolHeight = 0.98f;    // the tool spins just above the tub's rim
  static constexpr float kBarHeight = 1.2f;      // the durability bar floats over the spinning tool

  // What Build made, for the wagon to wire into its fields.
  struct Looks {
    engine::Transform* visual = nullptr;  // the root that sways, scales and hides
    Weapon* weapon = nullptr;
    WagonVisual* wagonVisual = nullptr;
    WagonShake* shake = nullptr;
    WeaponDurabilityBar* durabilityBar = nullptr;
  };

  // Builds the looks of a wagon carrying `tool` under `wagon`, base model shown in level 1's colour;
  // the tool's cool-down and the shaker's settings come from `config`, which must outlive the wagon.
  static Looks Build(engine::GameObject& wagon, Tool tool, const WagonsConfig& config);

  // The kind of vein each tool is meant for (saw: wood, hammer: rock, pickaxe: ore, drill: gold).
  static game::ResourceType ToolResource(Tool tool);

  // The meshes, standing on y = 0, the car's front toward +Z. Painted parts are white, so the
  // material's level colour shows true; fixed parts carry their own colour.
  static engine::Mesh BodyPaint(Detail detail = Detail::Full);             // the car's shell (takes the level colour)
  static engine::Mesh Chassis(Detail detail = Detail::Full);               // frame, wheels and couplers
  static engine::Mesh ToolPaint(Tool tool, Detail detail = Detail::Full);  // the tool's arm (takes the level colour)
  static engine::Mesh ToolFixed(Tool tool, Detail detail = Detail::Full);  // its head, blade or bits
  static engine::Mesh SpecialBody(int index, Detail detail = Detail::Full);  // special model `index` (0..5), fully coloured
  static engine::Mesh SpecialTool(int index, Tool tool, Detail detail = Detail::Full);
};

}  // namespace game
