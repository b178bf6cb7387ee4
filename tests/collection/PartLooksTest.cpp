// The parts' looks as content: variants with named shapes, so parts of one kind vary, each shape
// with a cheaper low detail of its outline that follows it; the gold template with its hidden
// outline; and each fault of the variants with its line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/AssetsCopy.h"
#include "collection/PartsScene.h"
#include "game/resources/VeinTemplates.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using collection_test::PartsScene;
using game::ResourceType;

// A file whose Wood level 0 is `wood` (JSON text of its variant list) and `more` members besides.
std::string File(const std::string& wood, const std::string& more = "") {
  // The nesting is type, then level, then variant, then colour, so `wood` must be a whole list in
  // brackets. `more` lands in front of "types" and has to end with its own comma. The other types
  // get one plain colour each, which keeps them free of faults.
  return R"({"version": 1, )" + more + R"("types": {"Gold": [[[1, 1, 0]]], "Wood": [)" + wood +
         R"(], "Rock": [[[1, 1, 1]]], "Ore": [[[1, 0, 1]]], "SpecialGold": [[[0, 1, 1]]]}})";
}

TEST(PartLooks, EveryShippedKindHasVariantsThatDifferInShapeAndColour) {
  std::vector<engine::ContentFault> faults;
  const game::VeinTemplates veins = game::VeinTemplates::Load(content_test::ShippedAssets() / game::VeinTemplates::kFile);
  const std::vector<game::ThrownPart> thrown = veins.PartsThrown();
  // The veins are loaded first because this load is also handed the list of parts they throw. Only
  // the faults of the parts' file are collected here.
  const game::PartTemplates parts = game::PartTemplates::Load(content_test::ShippedAssets() / game::PartTemplates::kFile, &faults, &thrown);
  // Compared with an empty list instead of asking for emptiness, so a failure prints the fault
  // lines.
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  for (std::size_t t = 0; t < parts.typeMaterials.size(); ++t) {
    // Shapes are gathered over all levels of a type, colours anew for each level. A single level
    // may therefore use one shape throughout, but two of its variants may not share a colour, even
    // when their shapes differ.
    std::set<const engine::Mesh*> shapes;
    for (const auto& level : parts.typeMaterials[t].typeMaterials) {
      // Meshes and materials go together by index, and the loop below reads both with the same
      // one, so a difference in length must stop the test here.
      ASSERT_EQ(level.meshes.size(), level.materials.size()) << t;
      EXPECT_GE(level.materials.size(), 2u) << "type " << t << ": one kind should vary";
      // glm vectors have no ordering, so the set needs one of its own. It goes by red, then green,
      // then blue and leaves alpha out: two colours that differ in alpha alone count as the same.
      std::set<glm::vec4, bool (*)(const glm::vec4&, const glm::vec4&)> colours(
          [](const glm::vec4& a, const glm::vec4& b) {
            return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
          });
      for (std::size_t v = 0; v < level.materials.size(); ++v) {
        ASSERT_NE(level.meshes[v], nullptr);
        EXPECT_FALSE(level.meshes[v]->vertices.empty());
        shapes.insert(level.meshes[v].get());
        colours.insert(level.materials[v]->color());
      }
      EXPECT_EQ(colours.size(), level.materials.size()) << "type " << t << ": no two variants alike";
    }
    EXPECT_GE(shapes.size(), 2u) << "type " << t << " has more than one shape";
  }
}

TEST(PartLooks, APartTakesTheShapeThatGoesWithItsColour) {
  PartsScene s;
  const game::PartTemplates looks = game::PartTemplates::Parse(
      File(R"([{"color": [1, 0, 0], "shape": "plank"}, {"color": [0, 1, 0], "shape": "branch"}])"), "parts.json");
  // The pool must have its looks before a part takes its type, since SetType draws on them.
  looks.Fill(*s.pool);
  game::ResourceCollectable* part = s.pool->GetItem();
  // Shapes are found by their place in kShapeNames, 4 for plank and 5 for branch. The check below
  // fails if a shape is inserted before them, which would otherwise make the rest of the test
  // compare the wrong meshes.
  const auto plank = looks.shapes[4], branch = looks.shapes[5];
  ASSERT_EQ(std::string(game::PartTemplates::kShapeNames[4]), "plank");
  std::set<const engine::Mesh*> seen;
  // Drawn small, a part shows its own shape's low detail, never the one it had before.
  const float small = game::ResourceCollectablesPool::kLowDetailBelowPixels - 1.f;
  // The same part is given its type again and again, so its look switches back and forth and a low
  // detail left over from the previous look would show. The colour tells which variant was taken.
  // If both are equally likely, missing one of them in 30 tries has a chance of 2 / 2^30, about
  // one in 500 million.
  for (int i = 0; i < 30; ++i) {
    part->SetType(ResourceType::Wood, 0, 1.f);
    const bool red = part->GetColor() == glm::vec4(1, 0, 0, 1);
    EXPECT_EQ(part->_renderer->mesh(), red ? plank : branch);
    EXPECT_EQ(part->_renderer->MeshAt(small), (red ? looks.lowShapes[4] : looks.lowShapes[5]).get());
    seen.insert(part->_renderer->mesh().get());
  }
  // Both shapes must have come up, or the loop would have tested one variant only.
  EXPECT_EQ(seen.size(), 2u);
  part->SetType(ResourceType::Rock, 0, 1.f);  // a plain colour: the type's own shape
  EXPECT_EQ(part->_renderer->mesh(), s.pool->GetMesh(ResourceType::Rock));
  EXPECT_EQ(part->_renderer->MeshAt(small), s.pool->LowDetailOf(s.pool->GetMesh(ResourceType::Rock).get()).get());
  // Without this the low detail could be the full mesh itself and the lines around it would still
  // pass.
  EXPECT_NE(part->_renderer->MeshAt(small), part->_renderer->mesh().get());
  EXPECT_EQ(part->_renderer->MeshAt(small + 1.f), part->_renderer->mesh().get());
}

TEST(PartLooks, EveryShapeHasALowDetailOfItsOutlineWithNoMoreTriangles) {
  // The colours do not matter here; any good file brings the full set of shapes.
  const game::PartTemplates looks = game::PartTemplates::Parse(File("[[1, 1, 1]]"), "parts.json");
  ASSERT_EQ(looks.lowShapes.size(), looks.shapes.size());
  std::size_t full = 0, low = 0;
  const auto box = [](const engine::Mesh& mesh) {
    // The corners start far outside any shape, so the first vertex replaces both. A mesh without
    // vertices would keep these values and fail the comparison below.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const engine::Vertex& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    return std::pair{lo, hi};
  };
  for (std::size_t i = 0; i < looks.shapes.size(); ++i) {
    SCOPED_TRACE(game::PartTemplates::kShapeNames[i]);
    const engine::Mesh& a = *looks.shapes[i];
    const engine::Mesh& b = *looks.lowShapes[i];
    ASSERT_FALSE(b.indices.empty());
    EXPECT_LE(b.indices.size(), a.indices.size());
    full += a.indices.size();
    low += b.indices.size();
    const auto [aLo, aHi] = box(a);
    const auto [bLo, bHi] = box(b);
    // A tenth of the full shape's diagonal: a box of 3 x 4 x 0 has a diagonal of 5, so each corner
    // may move by 0.5.
    const float tolerance = 0.1f * glm::length(aHi - aLo);
    EXPECT_LE(glm::length(bLo - aLo), tolerance);
    EXPECT_LE(glm::length(bHi - aHi), tolerance);
  }
  // A single shape may keep all its triangles, but the sum must be under two thirds of the full
  // one: with 900 indices in full, fewer than 600. Three indices make a triangle, so counting
  // indices gives the same ratio, and multiplying avoids integer division.
  EXPECT_LT(low * 3, full * 2) << "a third fewer triangles in all";
}

TEST(PartLooks, GoldPartsCarryAHiddenOutlinePlainPartsNone) {
  PartsScene s;
  auto* gold = dynamic_cast<game::GoldCollectable*>(s.goldPool->GetItem());
  ASSERT_NE(gold, nullptr);
  ASSERT_NE(gold->_outline.renderer, nullptr);
  EXPECT_FALSE(gold->_outline.enabled());
  EXPECT_FALSE(gold->_outline.renderer->visible);
  // The outline hangs directly under the part, so it moves and turns with it, and its local scale
  // is relative to the part's size.
  EXPECT_EQ(&gold->_outline.renderer->transform().parent()->gameObject(), &gold->gameObject());
  const auto& shell = *gold->_outline.renderer->material();
  EXPECT_EQ(shell.shader(), "unlit");
  EXPECT_LT(shell.color().a, 1.f) << "see-through, so the coin shows inside it";
  gold->_outline.SetWidth(1.f);
  EXPECT_GT(gold->_outline.renderer->transform().localScale().x, 1.f) << "wider than the part";
  // The cast gives null for a part from the plain pool, which shows that it is not the gold kind
  // and has no outline.
  EXPECT_EQ(dynamic_cast<game::GoldCollectable*>(s.pool->GetItem()), nullptr);
}

TEST(PartLooks, EachFaultOfAVariantIsNamed) {
  const struct {
    std::string text;
    // The complete list of expected lines, in the order they are reported. A bad variant is
    // dropped alone as long as another remains: with green beside it, the log without a colour
    // gives one line. On its own it leaves the level empty, which adds a second line for
    // /types/Wood/0. An unknown shape or member costs no colour, so it gives one line.
    std::vector<std::string> lines;
  } rows[] = {
      {File(R"([{"color": [1, 0, 0], "shape": "cube"}])"),
       {"parts.json: /types/Wood/0/0/shape: must be one of \"coin\", \"coins\", \"nugget\", \"log\", \"plank\", "
        "\"branch\", \"stone\", \"slab\", \"pebbles\", \"crystal\", \"shard\", \"cluster\", \"gem\", \"drop\"; the "
        "type's own shape stands in"}},
      {File(R"([{"shape": "log"}, [0, 1, 0]])"),
       {"parts.json: /types/Wood/0/0/color: is missing; this colour is left out"}},
      {File(R"([{"shape": "log"}])"),
       {"parts.json: /types/Wood/0/0/color: is missing; this colour is left out",
        "parts.json: /types/Wood/0: must hold at least one good colour; nothing can stand in for it"}},
      {File(R"([{"color": [1, 0, 0], "colour": [1, 0, 0]}])"),
       {"parts.json: /types/Wood/0/0/colour: is not a known entry; it is ignored"}},
      {File(R"([{"color": [1, 0], "shape": "log"}])"),
       {"parts.json: /types/Wood/0/0/color: must be a list of 3 numbers from 0 to 1; this colour is left out",
        "parts.json: /types/Wood/0: must hold at least one good colour; nothing can stand in for it"}},
      {File("[[0.5, 0.5, 0.5]]", R"("outline": {"opacity": 0, "colour": [1, 1, 1]}, )"),
       {"parts.json: /outline/opacity: must be a number from 0.05 to 1; using the default 0.45",
        "parts.json: /outline/colour: is not a known entry; it is ignored"}},
  };
  for (const auto& row : rows) {
    std::vector<engine::ContentFault> faults;
    game::PartTemplates::Parse(row.text, "parts.json", &faults);
    // Whole lines are compared, so a new shape name or a reworded message has to be changed in the
    // rows as well. The row's text is printed on failure, as the rows have no names.
    EXPECT_EQ(content_test::FaultLines(faults), row.lines) << row.text;
  }
}

}  // namespace
