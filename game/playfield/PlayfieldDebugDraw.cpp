#include "game/playfield/PlayfieldDebugDraw.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/playfield/DebugLines.h"
#include "game/playfield/Grid.h"
#include "game/playfield/GridSystem.h"
#include "platform/render/MeshBuilder.h"

namespace game {

void PlayfieldDebugDraw::LateUpdate() {
  LabelCells();
  if (!_lines) return;
  const std::vector<DebugLine>& live = _lines->Live();
  if (_lines->version() == _builtVersion) return;
  BuildLines(live);
  _builtVersion = _lines->version();
}

void PlayfieldDebugDraw::LabelCells() {
  if (!_gridSystem) return;
  Grid* grid = _gridSystem->grid();
  if (grid && !grid->labelled()) grid->CreateCells();
}

void PlayfieldDebugDraw::BuildLines(const std::vector<DebugLine>& lines) {
  engine::Mesh& mesh = *_mesh;
  mesh.vertices.clear();  // keeps the capacity: the same lines come and go while debugging
  mesh.indices.clear();
  const float half = kLineWidth / 2;
  for (const DebugLine& line : lines) {
    const glm::vec3 axis = line.to - line.from;
    const float length = glm::length(axis);
    if (!(length > 0.f)) continue;
    const glm::vec3 along = axis / length;
    // Two directions across the line: any pair at right angles to it and to each other.
    const glm::vec3 helper = std::abs(along.y) < 0.9f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 a = glm::normalize(glm::cross(along, helper));
    const glm::vec3 b = glm::cross(along, a);
    const glm::vec3 ra = a * half, rb = b * half;
    const glm::vec3 f = line.from, t = line.to;
    // Four long faces and the cap at the far end (the lines stand up from the ground).
    engine::MeshBuilder::AddQuad(mesh, f + ra - rb, f + ra + rb, t + ra + rb, t + ra - rb, a, line.color);
    engine::MeshBuilder::AddQuad(mesh, f - ra + rb, f - ra - rb, t - ra - rb, t - ra + rb, -a, line.color);
    engine::MeshBuilder::AddQuad(mesh, f + rb + ra, f + rb - ra, t + rb - ra, t + rb + ra, b, line.color);
    engine::MeshBuilder::AddQuad(mesh, f - rb - ra, f - rb + ra, t - rb + ra, t - rb - ra, -b, line.color);
    engine::MeshBuilder::AddQuad(mesh, t + ra + rb, t - ra + rb, t - ra - rb, t + ra - rb, along, line.color);
  }
  mesh.Touch();
}

}  // namespace game
