#pragma once
// The low-poly models of veins, built in code from MeshBuilder's primitives: a tree of stacked
// cones on a trunk, a low cluster of boulders, a rock base bristling with crystals, and a mound of
// gold bars and nuggets, each with damage stages from intact down to a stump or rubble. The four
// differ by outline as well as colour, so they read apart without colour vision. Each model comes
// in full detail and in low and tiny details of the same outline with fewer facets, drawn while a
// vein is small on screen (the low one in the shadow map too). Pure functions.

#include <glm/vec3.hpp>

#include "game/resources/VeinTemplate.h"
#include "platform/render/Mesh.h"

namespace game {

class VeinModels {
 public:
  enum class Detail { Full, Low, Tiny };
  // Below these many pixels across (its bounding sphere, about twice its footprint), a vein is
  // drawn in low and in tiny detail: low once the camera has backed away from the first ring,
  // tiny when it shows the whole of a grown field on a phone held upright.
  static constexpr float kLowDetailBelowPixels = 40.f;
  static constexpr float kTinyDetailBelowPixels = 20.f;

  // The mesh of `stage` (0 the most damaged, stageCount − 1 intact), standing on y = 0 and
  // centred on the origin, about `size` across and `height` tall when intact. Faces that look
  // straight down are left out: nobody sees a vein from below.
  static engine::Mesh Build(const VeinTemplate& settings, int stage, Detail detail = Detail::Full);
  // Where parts appear while `stage` is shown: near the top of that stage's model.
  static glm::vec3 PartsPosition(const VeinTemplate& settings, int stage);

 private:
  // How finely the primitives of a model are cut at one detail.
  struct Facets {
    int coneSides;       // a tree's canopy tiers
    int trunkSides;      // 0: no trunk under the canopy
    int crystalSides;    // ore shards
    int stoneSides;      // round stones as bipyramids of this many sides; 0: icosahedra
    float undersideCos;  // faces turned down this much (the cosine from straight down) are left out
    bool nuggets;        // beside the gold bars (the rubble of the last stage keeps its own)
    bool barsApart;      // the two bottom gold bars apart; one block when false
  };
  // A round stone at this detail.
  static engine::Mesh RoundStone(const Facets& f, float radius);
  static void Tree(engine::Mesh& mesh, const VeinTemplate& s, float left, const Facets& f);
  static void Rock(engine::Mesh& mesh, const VeinTemplate& s, float left, const Facets& f);
  static void Ore(engine::Mesh& mesh, const VeinTemplate& s, float left, const Facets& f);
  static void Gold(engine::Mesh& mesh, const VeinTemplate& s, float left, const Facets& f);
};

}  // namespace game
