#pragma once
// The land around the field, so the camera never looks into a void at any zoom: a wide meadow
// under the floor plate, woods of low-poly trees near the field thinning into hills and a few
// ponds further out. Everything is laid out once from a fixed seed (the same land every run) and
// merged into one mesh per square piece of land, small pieces near the field and pieces twice as
// wide further out, so the camera leaves out the land it does not see and the zoomed-out view still
// draws what it sees in a couple of dozen calls. Nothing stands on the floor plate, so the field's
// cells and the track stay clear.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Scene;
}

namespace game {

class FloorScenery {
 public:
  static constexpr float kOuter = 260.f;       // world units from the centre to the end of the land
  static constexpr float kMeadowDrop = 0.02f;  // the meadow lies this far under the floor plate
  static constexpr float kTile = kOuter / 4.f;  // the pieces' side within 2 kTile of the centre; twice it beyond
  static constexpr int kPieces = 28;            // 4 × 4 small pieces in the middle, 12 large ones around them

  enum class Kind : std::uint8_t { Tree, Hill, Pond };
  struct Prop {
    Kind kind = Kind::Tree;
    glm::vec3 position{0.f};  // on the ground
    float size = 1.f;         // the footprint's radius
    int variant = 0;          // which colour of its kind
  };

  // Where every prop stands around a floor plate of half-width `halfWidth` and half-depth `halfDepth`
  // (world units, centred on the origin): none closer than `clearance` to the plate, none past kOuter.
  static std::vector<Prop> Layout(float halfWidth, float halfDepth, float clearance = 1.f, std::uint32_t seed = 7u);

  // Builds the meadow and the props into `scene`; returns the number of props.
  static int Build(engine::Scene& scene, float halfWidth, float halfDepth);
};

}  // namespace game
