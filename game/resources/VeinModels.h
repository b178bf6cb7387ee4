#pragma once
// The low-poly models of veins, built in code from MeshBuilder's primitives: a tree of stacked
// cones on a trunk, a low cluster of boulders, a rock base bristling with crystals, and a mound of
// gold bars and nuggets, each with damage stages from intact down to a stump or rubble. The four
// differ by outline as well as colour, so they read apart without colour vision. Pure functions.

#include <glm/vec3.hpp>

#include "game/resources/VeinTemplate.h"
#include "platform/render/Mesh.h"

namespace game {

class VeinModels {
 public:
  // The mesh of `stage` (0 the most damaged, stageCount − 1 intact), standing on y = 0 and
  // centred on the origin, about `size` across and `height` tall when intact.
  static engine::Mesh Build(const VeinTemplate& settings, int stage);
  // Where parts appear while `stage` is shown: near the top of that stage's model.
  static glm::vec3 PartsPosition(const VeinTemplate& settings, int stage);

 private:
  static void Tree(engine::Mesh& mesh, const VeinTemplate& s, float left);
  static void Rock(engine::Mesh& mesh, const VeinTemplate& s, float left);
  static void Ore(engine::Mesh& mesh, const VeinTemplate& s, float left);
  static void Gold(engine::Mesh& mesh, const VeinTemplate& s, float left);
};

}  // namespace game
