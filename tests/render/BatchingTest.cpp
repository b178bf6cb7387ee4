/*
 * Checks how submitted mesh and material pairs become draw batches, and how mesh renderers join
 * the scene's render world, report their bounds and pick a mesh by size on screen. The batcher
 * tests run one cycle of Add, Build, then reading batches() and instances(), with Clear before the
 * batcher is filled again. Each batch is a range, first and count, into the shared instance array,
 * so the tests check the two together. The renderer tests build a Scene and go through its objects
 * and components instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBatcher.h"
#include "platform/render/RenderWorld.h"

namespace engine {
namespace {

// The x translation doubles as a tag: the tests read model[3].x back after Build to tell which
// submission ended up where.
InstanceData At(float x) {
  InstanceData d;
  d.model[3] = glm::vec4(x, 0, 0, 1);
  return d;
}

TEST(RenderBatcher, GroupsByMeshAndMaterialKeepingInstanceOrder) {
  Mesh box, cone;
  // lit, gold and glass share the name "lit" and differ only in colour, so grouping by that name
  // alone would wrongly merge them. The 0.5 alpha is what makes glass the transparent one.
  Material lit("lit"), gold("lit", glm::vec4(1, 0.8f, 0, 1)), ground("ground"), glass("lit", glm::vec4(1, 1, 1, 0.5f));
  RenderBatcher batcher;
  // Interleaved submissions, as renderers come out of the scene.
  struct Submit {
    const Mesh* mesh;
    const Material* material;
    float x;
  };
  const Submit submits[] = {{&box, &lit, 1},    {&cone, &lit, 2},  {&box, &gold, 3},  {&box, &lit, 4},
                            {&box, &glass, 5}, {&box, &ground, 6}, {&cone, &lit, 7}, {&box, &lit, 8}};
  for (const Submit& s : submits) batcher.Add(s.mesh, s.material, At(s.x));
  batcher.Build();

  struct Expected {
    const Mesh* mesh;
    const Material* material;
    std::vector<float> xs;
  };
  // Opaque first in first-seen order, then the ground (drawn over what the field leaves
  // uncovered), glass last.
  const Expected expected[] = {{&box, &lit, {1, 4, 8}}, {&cone, &lit, {2, 7}}, {&box, &gold, {3}},
                               {&box, &ground, {6}},    {&box, &glass, {5}}};
  // These two are ASSERTs because the loop below indexes both arrays by the expected counts.
  ASSERT_EQ(batcher.batches().size(), std::size(expected));
  ASSERT_EQ(batcher.instances().size(), std::size(submits));
  // Running sum of the counts so far. The batches must tile the instance array without gaps or
  // overlaps: counts 3, 2, 1, 1, 1 give firsts 0, 3, 5, 6, 7.
  std::size_t next = 0;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const DrawBatch& batch = batcher.batches()[i];
    EXPECT_EQ(batch.mesh, expected[i].mesh) << i;
    EXPECT_EQ(batch.material, expected[i].material) << i;
    EXPECT_EQ(batch.first, next) << i;
    ASSERT_EQ(batch.count, expected[i].xs.size()) << i;
    for (std::size_t k = 0; k < batch.count; ++k)
      EXPECT_EQ(batcher.instances()[batch.first + k].model[3].x, expected[i].xs[k]) << i;
    EXPECT_EQ(batch.transparent, expected[i].material == &glass);
    next += batch.count;
  }

  // After Clear the five earlier pairs must leave nothing behind, and a pair not seen before gets
  // the only batch.
  batcher.Clear();
  batcher.Add(&cone, &gold, At(9));
  batcher.Build();
  ASSERT_EQ(batcher.batches().size(), 1u);
  EXPECT_EQ(batcher.instances().size(), 1u);
}

TEST(RenderBatcher, KeptGroupsFollowTheirMaterialFromFrameToFrame) {
  Mesh box;
  Material fading("lit", glm::vec4(1.f));
  Material other("lit");
  RenderBatcher batcher;
  // Frame by frame: which pairs are added, and what comes out.
  struct Frame {
    float fadingAlpha;
    bool addOther;
    std::vector<const Material*> expected;  // batch materials in drawing order
    bool fadingTransparent;
  };
  const Frame frames[] = {
      {1.f, true, {&fading, &other}, false},
      {0.5f, true, {&other, &fading}, true},  // the colour turned see-through: drawn last, blended
      {0.5f, false, {&fading}, true},         // a pair not added this frame makes no empty batch
      {1.f, true, {&fading, &other}, false},  // opaque again, back in first-seen order
  };
  for (std::size_t f = 0; f < std::size(frames); ++f) {
    // The same Material object changes colour between frames, so its pointer stays equal while its
    // transparency flips; a flag remembered from the first frame would fail here.
    fading.SetColor(glm::vec4(1.f, 1.f, 1.f, frames[f].fadingAlpha));
    batcher.Clear();
    // fading is added first in each frame, so only its transparency can move it behind other.
    batcher.Add(&box, &fading, At(1));
    if (frames[f].addOther) batcher.Add(&box, &other, At(2));
    batcher.Build();
    ASSERT_EQ(batcher.batches().size(), frames[f].expected.size()) << "frame " << f;
    for (std::size_t i = 0; i < frames[f].expected.size(); ++i) {
      const DrawBatch& batch = batcher.batches()[i];
      EXPECT_EQ(batch.material, frames[f].expected[i]) << "frame " << f << " batch " << i;
      EXPECT_EQ(batch.count, 1u) << "frame " << f;
      EXPECT_EQ(batch.transparent, batch.material == &fading && frames[f].fadingTransparent) << "frame " << f;
    }
  }
}

TEST(RenderBatcher, ThousandsOfBlocksOfAFewKindsMakeAFewBatches) {
  std::vector<Mesh> meshes(3);
  std::vector<Material> materials(4);
  RenderBatcher batcher;
  // The pairing repeats every 12 steps and covers all 3 × 4 combinations, 300 instances each; i =
  // 7, for example, takes mesh 1 and material 2.
  for (int i = 0; i < 3600; ++i) batcher.Add(&meshes[i % 3], &materials[(i / 3) % 4], At(static_cast<float>(i)));
  batcher.Build();
  EXPECT_EQ(batcher.batches().size(), 12u);
  std::size_t total = 0;
  // The batch count alone would not notice lost or doubled instances; the sum does.
  for (const DrawBatch& b : batcher.batches()) total += b.count;
  EXPECT_EQ(total, 3600u);
}

TEST(RenderWorld, RenderersJoinWhileEnabledOnly) {
  Scene scene;
  auto mesh = std::make_shared<Mesh>(MeshBuilder::Box(glm::vec3(1.f)));
  auto material = std::make_shared<Material>();
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 5; ++i)
    renderers.push_back(scene.CreateObject("Block")->AddComponent<MeshRenderer>(mesh, material));
  RenderWorld& world = scene.System<RenderWorld>();
  EXPECT_EQ(world.renderers().size(), 5u);
  // Three ways out of the list: the component disabled, its object made inactive, its object
  // destroyed. Renderers 2 and 4 remain, and renderers[0] must not be used after this.
  renderers[1]->SetEnabled(false);
  renderers[3]->gameObject().SetActive(false);
  scene.Destroy(&renderers[0]->gameObject());
  scene.EndFrame();
  ASSERT_EQ(world.renderers().size(), 2u);
  for (MeshRenderer* r : world.renderers()) EXPECT_TRUE(r == renderers[2] || r == renderers[4]);
  // Joining again needs no EndFrame. Renderer 3 stays out because its object is still inactive,
  // hence 3 and not 4.
  renderers[1]->SetEnabled(true);
  EXPECT_EQ(world.renderers().size(), 3u);
}

TEST(MeshRenderer, BoundsFollowTheMesh) {
  Scene scene;
  auto mesh = std::make_shared<Mesh>(MeshBuilder::Box(glm::vec3(2.f)));
  auto* renderer = scene.CreateObject("Block")->AddComponent<MeshRenderer>(mesh, std::make_shared<Material>());
  glm::vec3 center;
  float radius;
  renderer->LocalBounds(center, radius);
  // A box of side 2 has its corners at (±1, ±1, ±1), √3 from the centre.
  EXPECT_NEAR(radius, std::sqrt(3.f), 1e-4f);
  for (Vertex& v : mesh->vertices) v.position += glm::vec3(10, 0, 0);
  // The vertices were edited in place, so Touch comes before the bounds are asked for again; the
  // second call must not repeat the first one's centre.
  mesh->Touch();
  renderer->LocalBounds(center, radius);
  EXPECT_NEAR(center.x, 10.f, 1e-4f);
}

TEST(MeshRenderer, TheCoarsestLowDetailUnderItsThresholdIsDrawnAndTheFinestCastsTheShadow) {
  Scene scene;
  auto full = std::make_shared<Mesh>(MeshBuilder::Sphere(1.f, 1));
  auto low = std::make_shared<Mesh>(MeshBuilder::Sphere(1.f, 0));
  auto tiny = std::make_shared<Mesh>(MeshBuilder::Bipyramid(1.f, 2.f, 4));
  auto* renderer = scene.CreateObject("Stone")->AddComponent<MeshRenderer>(full, std::make_shared<Material>());
  EXPECT_EQ(renderer->MeshAt(1.f), full.get()) << "none added";
  EXPECT_EQ(renderer->shadowMesh(), full.get());
  renderer->AddLowDetail(tiny, 12.f);  // the coarser one first: order of adding does not matter
  renderer->AddLowDetail(low, 40.f);
  renderer->AddLowDetail(std::make_shared<Mesh>(), 80.f);  // an empty mesh is no stand-in
  // Thresholds are strict: at exactly 40 pixels the full mesh is still drawn, and at 39 low takes
  // over. The 40 case also lies under the empty mesh's 80, so it shows that the empty one is
  // passed over.
  const struct {
    float pixels;
    const Mesh* drawn;
  } cases[] = {{200.f, full.get()}, {40.f, full.get()}, {39.f, low.get()}, {12.f, low.get()}, {11.f, tiny.get()},
               {0.f, tiny.get()}};
  for (const auto& c : cases) EXPECT_EQ(renderer->MeshAt(c.pixels), c.drawn) << c.pixels;
  // The shadow takes the low-detail mesh with the highest threshold among those that have
  // geometry: low at 40, not tiny at 12 nor the empty one at 80.
  EXPECT_EQ(renderer->shadowMesh(), low.get());
  renderer->ClearLowDetail();
  EXPECT_EQ(renderer->MeshAt(0.f), full.get());
}

}  // namespace
}  // namespace engine
