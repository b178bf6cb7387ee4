// PhysicsWorld in small headless scenes: which colliders the three queries find, in which order,
// and how layers, enabled flags, inactive objects, destruction and moves change that. A last test
// checks the grid against a plain scan of every collider on a few thousand random queries.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::kAllLayers;
using engine::kNoLayers;
using engine::LayerMask;
using engine::PhysicsWorld;
using engine::Scene;
using engine::Sphere;
using engine::SphereCollider;
using engine::Transform;
using Names = std::vector<std::string>;

// Turns about the vertical axis only, so the flat layouts below can be worked out by hand in x and
// z.
glm::quat Yaw(float degrees) { return Transform::QuatFromEuler({0.f, degrees, 0.f}); }
// The identity quaternion: glm's constructor takes w first, so the leading 1 is the scalar part.
const glm::quat kNoTurn(1.f, 0.f, 0.f, 0.f);

// The default size is a unit cube, so its faces lie 0.5 from the centre, a figure most expected
// distances below start from. The returned collider also gives the tests their way to the object
// and its transform.
BoxCollider* AddBox(Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.f),
                    int layer = 0, Transform* parent = nullptr) {
  GameObject* object = scene.CreateObject(name, parent);
  object->transform().SetPosition(position);
  return object->AddComponent<BoxCollider>(size, glm::vec3(0.f), layer);
}

// With the default radius a ball reaches as far along each axis as the default box, 0.5 from its
// centre.
SphereCollider* AddSphere(Scene& scene, const std::string& name, glm::vec3 position, float radius = 0.5f,
                          int layer = 0) {
  GameObject* object = scene.CreateObject(name);
  object->transform().SetPosition(position);
  return object->AddComponent<SphereCollider>(radius, glm::vec3(0.f), layer);
}

// Keeps the order of the colliders, so comparing the result with a list of names checks the order
// of a query's answer as well as its content. The entries must not be null.
Names NamesOf(const std::vector<Collider*>& colliders) {
  Names names;
  for (const Collider* c : colliders) names.push_back(c->gameObject().name());
  return names;
}

// A miss becomes the word "none", so hits and misses can be compared in one table column; no
// object in these scenes may bear that name.
std::string HitName(const std::optional<engine::RaycastHit>& hit) { return hit ? hit->object->name() : "none"; }

// ---- Overlaps find exactly the touching colliders, in ascending id ------------------------------

class SmallLayout : public ::testing::Test {
 protected:
  // Runs afresh before each test of the fixture. The order of creation fixes the ids, so the
  // expected lists in both tables must name the objects as a, b, diamond, ball, far, whatever
  // their distance from the query.
  void SetUp() override {
    AddBox(scene, "a", {0, 0, 0});
    AddBox(scene, "b", {2, 0, 0});
    AddBox(scene, "diamond", {0, 0, 3})->transform().SetRotation(Yaw(45));  // corners at x = ±0.707
    AddSphere(scene, "ball", {-2, 0, 0}, 0.5f);
    AddBox(scene, "far", {60, 0, -60});
  }
  PhysicsWorld& world() { return scene.System<PhysicsWorld>(); }
  Scene scene;
};

TEST_F(SmallLayout, OverlapSphereTable) {
  struct Case {
    glm::vec3 centre;
    float radius;
    Names expected;
  } cases[] = {
      {{0, 0, 0}, 0.1f, {"a"}},
      {{1, 0, 0}, 0.5f, {"a", "b"}},  // touches both faces
      {{1, 0, 0}, 0.49f, {}},
      {{-1, 0, 0}, 0.5f, {"a", "ball"}},
      {{0.9f, 0, 0.9f}, 0.5f, {}},  // off a's corner: the face planes are nearer than the corner
      {{0.9f, 0, 0.9f}, 0.6f, {"a"}},
      {{1.1f, 0, 3}, 0.35f, {}},    // the diamond's corner is at 0.707
      {{1.0f, 0, 3}, 0.3f, {"diamond"}},
      {{0, 3, 0}, 1.f, {}},         // above everything
      {{20, 0, -20}, 100.f, {"a", "b", "diamond", "ball", "far"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NamesOf(world().OverlapSphere(c.centre, c.radius, kAllLayers)), c.expected)
        << "sphere at " << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

// The bar cases need a test along the bar's own axes. From x = 1 to a's face at 0.5 the bar goes
// 0.5 sideways; at 60 degrees it has by then drifted 0.5 x tan 60 = 0.87 in z, past a's edge at
// 0.5, but at 30 degrees only 0.29, so it enters the face. By symmetry the same holds for b.
TEST_F(SmallLayout, OverlapBoxTable) {
  struct Case {
    glm::vec3 centre, halfExtents;
    glm::quat rotation;
    Names expected;
  } cases[] = {
      {{0, 0, 0}, glm::vec3(0.1f), kNoTurn, {"a"}},
      {{1, 0, 0}, {0.5f, 0.1f, 0.1f}, kNoTurn, {"a", "b"}},
      {{1, 0, 0}, {0.45f, 0.1f, 0.1f}, kNoTurn, {}},
      // A thin bar turned 60 degrees through the gap between a and b misses both, though its
      // bounding box covers them; turned 30 degrees it reaches into both.
      {{1, 0, 0}, {1.5f, 0.05f, 0.05f}, Yaw(60), {}},
      {{1, 0, 0}, {1.5f, 0.05f, 0.05f}, Yaw(30), {"a", "b"}},
      {{-1.5f, 0, 0}, {0.2f, 0.2f, 0.2f}, kNoTurn, {"ball"}},
      {{-0.9f, 0, 0.9f}, {0.1f, 0.1f, 0.1f}, kNoTurn, {}},
      {{0, 0, 0}, {60, 1, 60}, kNoTurn, {"a", "b", "diamond", "ball", "far"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NamesOf(world().OverlapBox(c.centre, c.halfExtents, c.rotation, kAllLayers)), c.expected)
        << "box at " << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

TEST(PhysicsOrder, OverlapsComeInRegistrationOrderWhateverThePlace) {
  Scene scene;
  // Registered right to left, so id order is the opposite of the X order.
  for (int i = 4; i >= 0; --i) AddBox(scene, "box" + std::to_string(i), {i * 1.5f, 0, 0});
  // The names descend because box4 was registered first and so has the lowest id; an answer sorted
  // by place would read the other way round.
  const Names expected = {"box4", "box3", "box2", "box1", "box0"};
  auto& world = scene.System<PhysicsWorld>();
  EXPECT_EQ(NamesOf(world.OverlapSphere({3, 0, 0}, 10.f)), expected);
  EXPECT_EQ(NamesOf(world.OverlapBox({3, 0, 0}, {10, 1, 1})), expected);
  // Ids are kept across a switch off and on, so the order does not change either.
  auto* box4 = scene.FindByName("box4")->GetComponent<BoxCollider>();
  // Taken before the switch off, as the check below compares the id before and after the collider
  // has left the world and come back.
  const auto id = box4->id();
  box4->SetEnabled(false);
  box4->SetEnabled(true);
  EXPECT_EQ(box4->id(), id);
  EXPECT_EQ(NamesOf(world.OverlapSphere({3, 0, 0}, 10.f)), expected);
}

// ---- Layers ------------------------------------------------------------------------------------

TEST(PhysicsLayers, MasksSelectLayers) {
  // The four colliders share one place and differ only in layer, so the mask alone decides which
  // are found. The sphere's radius equals the boxes' half size, which also puts it level with them
  // for the ray.
  Scene scene;
  AddBox(scene, "l0", {0, 0, 0}, glm::vec3(1), 0);
  AddBox(scene, "l3", {0, 0, 0}, glm::vec3(1), 3);
  AddBox(scene, "l7", {0, 0, 0}, glm::vec3(1), 7);
  AddSphere(scene, "l31", {0, 0, 0}, 0.5f, 31);
  auto& world = scene.System<PhysicsWorld>();
  struct Case {
    std::uint32_t mask;
    Names expected;
  } cases[] = {
      {LayerMask(3), {"l3"}},
      {LayerMask(0, 7), {"l0", "l7"}},
      {LayerMask(31), {"l31"}},
      {LayerMask(1, 2, 4), {}},
      {kNoLayers, {}},
      {kAllLayers, {"l0", "l3", "l7", "l31"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesOf(world.OverlapSphere({0, 0, 0}, 1.f, c.mask)), c.expected) << "mask " << c.mask;
    EXPECT_EQ(NamesOf(world.OverlapBox({0, 0, 0}, glm::vec3(1.f), kNoTurn, c.mask)), c.expected) << "mask " << c.mask;
    // From x = -5 the ray meets boxes and sphere alike at -0.5, so after 4.5 units. With the
    // distances equal, the hit must be the first name of the expected list, or nothing where the
    // mask lets none through.
    const Names first = c.expected.empty() ? Names{} : Names{c.expected.front()};
    auto hit = world.Raycast({-5, 0, 0}, {1, 0, 0}, 10.f, c.mask);  // all at the same distance: the lowest id
    EXPECT_EQ(hit ? Names{hit->object->name()} : Names{}, first) << "mask " << c.mask;
  }
}

TEST(PhysicsLayers, LayerMaskHelper) {
  // These are checked while compiling, so a wrong mask stops the build and the test has nothing
  // left to do at run time. Each layer sets the bit of its own number: 2 and 5 give 4 + 32, binary
  // 100100.
  static_assert(LayerMask() == 0u);
  static_assert(LayerMask(0) == 1u);
  static_assert(LayerMask(2, 5) == 0b100100u);
  static_assert(LayerMask(31) == 0x80000000u);
  static_assert(LayerMask(32, -1) == 0u);  // outside 0..31 adds nothing
}

TEST(PhysicsLayers, SetLayerMovesTheColliderBetweenMasks) {
  Scene scene;
  // Layers 2, 9 and 4 are used in turn, and the queries ask for the old layer as well as the new
  // one, so a collider left behind under its former layer would show.
  BoxCollider* box = AddBox(scene, "box", {0, 0, 0}, glm::vec3(1), 2);
  auto& world = scene.System<PhysicsWorld>();
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.f, LayerMask(2)).size(), 1u);
  box->SetLayer(9);
  EXPECT_EQ(box->layer(), 9);
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.f, LayerMask(2)).empty());
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.f, LayerMask(9)).size(), 1u);

  // Moved while no query could see its layer, then put on a layer that one can see.
  box->transform().SetPosition({20, 0, 0});
  EXPECT_TRUE(world.OverlapSphere({20, 0, 0}, 1.f, LayerMask(4)).empty());
  box->SetLayer(4);
  EXPECT_EQ(world.OverlapSphere({20, 0, 0}, 1.f, LayerMask(4)).size(), 1u);
  // The collider must have left its first place on all layers, not just become visible at the
  // second.
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.f, kAllLayers).empty());
  box->SetLayer(9);

  // Starts capturing only now, so the count of two errors belongs to the two refused layers. A
  // refused call must leave the layer as it was, here 9.
  engine::LogCapture log;
  box->SetLayer(32);
  box->SetLayer(-1);
  EXPECT_EQ(box->layer(), 9);
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(log.errors()[0], "physics: layer 32 is outside 0..31; the collider stays on layer 9");
}

// ---- Enabled flags, inactive objects, destruction ----------------------------------------------

TEST(PhysicsRegistration, DisabledCollidersAreNotFound) {
  Scene scene;
  // The near box spans x 1.5 to 2.5 and the other 3.5 to 4.5, so the queries centred at 3 with
  // reach 2 cover both, and a ray from the origin meets the near one first.
  BoxCollider* near = AddBox(scene, "near", {2, 0, 0});
  AddBox(scene, "behind", {4, 0, 0});
  auto& world = scene.System<PhysicsWorld>();
  EXPECT_EQ(world.colliderCount(), 2u);

  near->SetEnabled(false);
  // Switching off takes the collider out of the world's count as well as out of the answers; the
  // object itself stays active.
  EXPECT_FALSE(near->registered());
  EXPECT_EQ(world.colliderCount(), 1u);
  EXPECT_EQ(NamesOf(world.OverlapSphere({3, 0, 0}, 2.f)), (Names{"behind"}));
  EXPECT_EQ(NamesOf(world.OverlapBox({3, 0, 0}, glm::vec3(2.f))), (Names{"behind"}));
  EXPECT_EQ(HitName(world.Raycast({0, 0, 0}, {1, 0, 0})), "behind");

  near->SetEnabled(true);
  EXPECT_EQ(NamesOf(world.OverlapSphere({3, 0, 0}, 2.f)), (Names{"near", "behind"}));
  EXPECT_EQ(HitName(world.Raycast({0, 0, 0}, {1, 0, 0})), "near");
}

TEST(PhysicsRegistration, InactiveObjectsAreNotFound) {
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  GameObject* parent = scene.CreateObject("parent");
  // A child of the parent, while the next box stands on its own, so each can be made inactive by a
  // different route: through the hierarchy or directly.
  BoxCollider* child = AddBox(scene, "child", {0, 0, 0}, glm::vec3(1), 0, &parent->transform());
  BoxCollider* self = AddBox(scene, "self", {0, 0, 0});

  self->gameObject().SetActive(false);
  EXPECT_EQ(NamesOf(world.OverlapSphere({0, 0, 0}, 1.f)), (Names{"child"}));
  parent->SetActive(false);  // the child is inactive in the hierarchy
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.f).empty());
  EXPECT_FALSE(world.Raycast({-5, 0, 0}, {1, 0, 0}));
  EXPECT_FALSE(child->registered());

  // A collider added to an inactive object waits for the object.
  GameObject* later = scene.CreateObject("later", &parent->transform());
  // Registered later than the other two although it shares their place, so it must come last once
  // it is found.
  later->AddComponent<SphereCollider>(0.5f);
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.f).empty());

  // The parent returns first and brings child and later with it; self follows only on the next
  // line. The expected order still has self in the middle, so answers follow the ids and not the
  // moment of coming back.
  parent->SetActive(true);
  self->gameObject().SetActive(true);
  EXPECT_EQ(NamesOf(world.OverlapSphere({0, 0, 0}, 1.f)), (Names{"child", "self", "later"}));
}

TEST(PhysicsRegistration, DestroyedObjectsLeave) {
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  BoxCollider* a = AddBox(scene, "a", {0, 0, 0});
  AddBox(scene, "b", {0, 0, 0});
  AddSphere(scene, "c", {0, 0, 0});
  // Destruction is put off: the collider goes on answering queries until EndFrame carries it out,
  // hence the count of three right after the call.
  scene.Destroy(&a->gameObject());
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.f).size(), 3u);  // until the end of the frame
  scene.EndFrame();
  EXPECT_EQ(NamesOf(world.OverlapSphere({0, 0, 0}, 1.f)), (Names{"b", "c"}));
  // Takes effect at once, with no EndFrame before the next query, unlike Destroy above.
  scene.DestroyImmediate(scene.FindByName("c"));
  EXPECT_EQ(NamesOf(world.OverlapSphere({0, 0, 0}, 1.f)), (Names{"b"}));
  EXPECT_EQ(world.colliderCount(), 1u);
}

TEST(PhysicsRegistration, SwitchingOnAndOffWhileMoving) {
  // Colliders leave and rejoin in a different order than they came; the ones switched off keep
  // moving meanwhile, and must be found at their new places once back.
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  std::vector<BoxCollider*> boxes;
  // The boxes stand 3 apart along x, from 0 to 27, and alternate between layers 0 and 1, so
  // colliders of two layers leave and rejoin in a mixed order.
  for (int i = 0; i < 10; ++i) boxes.push_back(AddBox(scene, "b" + std::to_string(i), {i * 3.f, 0, 0}, glm::vec3(1), i % 2));
  // Moves every box, the disabled ones included, by going through the list and not through the
  // world.
  auto moveAll = [&](float dz) {
    for (BoxCollider* b : boxes) b->transform().SetPosition(b->transform().position() + glm::vec3(0, 0, dz));
  };
  // A thin bar along x from -1.5 to 28.5 that covers the whole row at one z. The boxes reach 0.5
  // in z and move by 5 at a time, so a bar at one stop cannot touch a box left at another.
  auto foundAt = [&](float z) { return NamesOf(world.OverlapBox({13.5f, 0, z}, {15, 0.1f, 0.1f}, kNoTurn, kAllLayers)); };
  for (int i : {3, 0, 9, 4}) boxes[i]->SetEnabled(false);
  moveAll(5);
  EXPECT_EQ(foundAt(5), (Names{"b1", "b2", "b5", "b6", "b7", "b8"}));
  for (int i : {9, 3}) boxes[i]->SetEnabled(true);
  moveAll(5);
  EXPECT_EQ(foundAt(10), (Names{"b1", "b2", "b3", "b5", "b6", "b7", "b8", "b9"}));
  // Boxes 0 and 4 are still off from the first round, so five are now missing. They return in yet
  // another order after the move to z = 15, and then all ten move on to 20.
  for (int i : {1, 8, 5}) boxes[i]->SetEnabled(false);
  moveAll(5);
  for (int i : {0, 4, 1, 8, 5}) boxes[i]->SetEnabled(true);
  moveAll(5);
  EXPECT_EQ(foundAt(20).size(), 10u);
  // Nothing may linger at the previous stop, where the five that were off came back.
  EXPECT_TRUE(foundAt(15).empty());
  EXPECT_EQ(world.colliderCount(), 10u);
}

// ---- Moves -------------------------------------------------------------------------------------

TEST(PhysicsMoves, CollidersFollowTheirObjects) {
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  GameObject* root = scene.CreateObject("root");
  BoxCollider* box = AddBox(scene, "box", {0, 0, 0}, glm::vec3(1), 0, &root->transform());
  // True for exactly one collider, so finding it twice would fail as well. The probe's radius of
  // 0.05 has to be counted in when choosing points near a face.
  auto found = [&](glm::vec3 at) { return world.OverlapSphere(at, 0.05f).size() == 1; };
  ASSERT_TRUE(found({0, 0, 0}));

  // No frame ends between the move and the queries, so a query itself has to take the pending move
  // into account.
  box->transform().SetPosition({10, 0, 0});  // into another cell, queried in the same frame
  EXPECT_FALSE(found({0, 0, 0}));
  EXPECT_TRUE(found({10, 0, 0}));
  EXPECT_EQ(HitName(world.Raycast({10, 5, 0}, {0, -1, 0}, 10)), "box");

  // Only the parent's transform is touched; the child's collider must still be found 7 further
  // along -z.
  root->transform().SetPosition({0, 0, -7});  // the parent moves the child
  EXPECT_FALSE(found({10, 0, 0}));
  EXPECT_TRUE(found({10, 0, -7}));

  // The local x of 10 becomes 40 and the half width 0.5 becomes 2, so the right face stands at 42.
  // The probe at 41.9 is inside, and the one at 42.1 reaches back only to 42.05.
  root->transform().SetLocalScale({4, 1, 1});  // the lossy scale widens the box (and moves it)
  EXPECT_TRUE(found({41.9f, 0, -7}));
  EXPECT_FALSE(found({42.1f, 0, -7}));
  // Back to the plain scale, so the box is centred at x = 10 again for the figures that follow.
  root->transform().SetLocalScale({1, 1, 1});

  // Without the turn the face is at 10.5, and the probe at 10.65 reaches only to 10.6, so it tells
  // the turned box from the straight one.
  box->transform().SetLocalRotation(Yaw(45));  // a corner now reaches x = 10.707
  EXPECT_TRUE(found({10.65f, 0, -7}));
  box->transform().SetLocalRotation(kNoTurn);
  EXPECT_FALSE(found({10.65f, 0, -7}));

  // The width of 3 puts the face at 10 + 1.5 = 11.5, just past the probe at 11.4. The centre then
  // shifts the box by 5 in z, from -7 to -2.
  box->SetSize({3, 1, 1});  // the collider's own settings count too
  EXPECT_TRUE(found({11.4f, 0, -7}));
  box->SetCenter({0, 0, 5});
  EXPECT_FALSE(found({10, 0, -7}));
  EXPECT_TRUE(found({10, 0, -2}));
}

TEST(PhysicsMoves, SpheresScaleByTheirLargestAxis) {
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  SphereCollider* ball = AddSphere(scene, "ball", {0, 0, 0}, 0.5f);
  ball->transform().SetLocalScale({1, 3, 2});
  // A query of radius 0 tests a single point. It lies on x, where the scale is just 1, so it is
  // found only if the largest scale, 3, sets the radius of 1.5 on this axis too.
  EXPECT_EQ(world.OverlapSphere({1.45f, 0, 0}, 0.f).size(), 1u);  // radius 0.5 x 3, in every direction
  EXPECT_TRUE(world.OverlapSphere({1.55f, 0, 0}, 0.f).empty());
  ball->SetRadius(1.f);
  // Centre and radius both become 3 in the world, so the top of the ball is at 6 and a ray from 10
  // down meets it after 4.
  ball->SetCenter({0, 1, 0});  // local, so scaled by 3 up
  EXPECT_EQ(HitName(world.Raycast({0, 10, 0}, {0, -1, 0})), "ball");
  EXPECT_NEAR(world.Raycast({0, 10, 0}, {0, -1, 0})->distance, 10.f - 3.f - 3.f, 1e-4f);
}

TEST(PhysicsMoves, MovingPartsAcrossTheField) {
  // Parts that fly across many cells are found wherever they are at the moment of the query.
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  std::vector<SphereCollider*> parts;
  // All parts start on the same spot and spread out with the first step.
  for (int i = 0; i < 20; ++i) parts.push_back(AddSphere(scene, "part" + std::to_string(i), {0, 0, 0}, 0.1f, 5));
  for (int step = 0; step < 50; ++step) {
    // At any step the parts are 1 apart in x and 0.3 in z, so a query box of half size 0.05 around
    // one part, of radius 0.1, cannot reach its neighbour. Exactly one name must come back.
    for (int i = 0; i < 20; ++i) parts[i]->transform().SetPosition({step * 0.7f - 15 + i, 0, i * 0.3f - step * 0.4f});
    for (int i = 0; i < 20; ++i) {
      const glm::vec3 at = parts[i]->transform().position();
      auto found = world.OverlapBox(at, glm::vec3(0.05f), kNoTurn, LayerMask(5));
      ASSERT_EQ(NamesOf(found), (Names{"part" + std::to_string(i)})) << "step " << step;
    }
  }
}

// ---- Ray casts ---------------------------------------------------------------------------------

TEST(PhysicsRaycast, NearestHitWithinTheLength) {
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  // The farthest box is registered first and so has the lowest id; the ray must choose by distance
  // and use the id only to break ties.
  AddBox(scene, "third", {9, 0, 0});
  AddBox(scene, "first", {3, 0, 0});
  AddSphere(scene, "second", {6, 0, 0}, 0.5f, 4);
  AddBox(scene, "aside", {3, 0, 2});

  // With a direction of length 2 the distance must still come out as 2.5 world units, from the
  // origin to the face at 3 - 0.5, and not as 1.25 lengths of the direction.
  auto hit = world.Raycast({0, 0, 0}, {2, 0, 0});  // the direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "first");
  EXPECT_EQ(hit->collider, hit->object->GetComponent<BoxCollider>());
  EXPECT_FLOAT_EQ(hit->distance, 2.5f);
  EXPECT_NEAR(glm::distance(hit->point, glm::vec3(2.5f, 0, 0)), 0.f, 1e-5f);

  // The distance column is read only for hits, so the 0 in the "none" rows is a filler. In the
  // diagonal case the ray starts at z = 5.2 and reaches the face at z = 2.5 after 2.7 along each
  // axis, at x = 2.7, within the box's 2.5 to 3.5; the path is 2.7 times the root of two.
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    std::uint32_t mask;
    std::string expected;
    float distance;
  } cases[] = {
      {"too short", {0, 0, 0}, {1, 0, 0}, 2.4f, kAllLayers, "none", 0},
      {"exactly to the face", {0, 0, 0}, {1, 0, 0}, 2.5f, kAllLayers, "first", 2.5f},
      {"mask skips the nearer", {0, 0, 0}, {1, 0, 0}, 100, LayerMask(4), "second", 5.5f},
      {"mask skips the other", {0, 0, 0}, {1, 0, 0}, 100, ~LayerMask(4), "first", 2.5f},
      {"from inside: not the one it starts in", {3, 0, 0}, {1, 0, 0}, 100, kAllLayers, "second", 2.5f},
      {"backwards", {7, 0, 0}, {-1, 0, 0}, 100, kAllLayers, "second", 0.5f},
      {"from far away, across empty cells", {-500, 0, 0}, {1, 0, 0}, 1000, kAllLayers, "first", 502.5f},
      {"from far away, too short", {-500, 0, 0}, {1, 0, 0}, 500, kAllLayers, "none", 0},
      {"diagonal", {0, 0, 5.2f}, {1, 0, -1}, 100, kAllLayers, "aside", 2.7f * 1.41421356f},  // in through its +z face
      {"straight down", {9, 10, 0}, {0, -1, 0}, 100, kAllLayers, "third", 9.5f},
      {"over the top", {0, 0.6f, 0}, {1, 0, 0}, 100, kAllLayers, "none", 0},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, kAllLayers, "none", 0},
      {"negative length", {0, 0, 0}, {1, 0, 0}, -1, kAllLayers, "none", 0},
  };
  for (const Case& c : cases) {
    // Each row passes its own length and mask. A length that ends exactly on the face still hits,
    // as the 2.5 row shows against the 2.4 one.
    auto h = world.Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    EXPECT_EQ(HitName(h), c.expected) << c.name;
    if (h) {
      EXPECT_NEAR(h->distance, c.distance, 1e-4f) << c.name;
    }
  }
}

TEST(PhysicsRaycast, TiesGoToTheLowerId) {
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  // The boxes span z from -0.2 to 0.8 and from -0.8 to 0.2, so both cover the ray's line at z = 0
  // and show it a face at the same x.
  BoxCollider* older = AddBox(scene, "older", {4, 0, 0.3f});
  AddBox(scene, "newer", {4, 0, -0.3f});
  EXPECT_EQ(HitName(world.Raycast({0, 0, 0}, {1, 0, 0})), "older");
  older->SetEnabled(false);  // back in after the newer one, so it is also looked at second
  older->SetEnabled(true);
  // Cast from the other side, where the two faces at x = 4.5 are again equally far, 3.5 away.
  EXPECT_EQ(HitName(world.Raycast({8, 0, 0}, {-1, 0, 0})), "older");
}

TEST(PhysicsRaycast, AStationsRayReportsTheCarNearestItsForwardEnd) {
  // A station's ray: from the forward end of a 5-unit stretch backwards, it reports the first car.
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  const int trainLayer = 8;
  AddBox(scene, "wagon", {0, 0, -1.f}, {0.8f, 0.8f, 1.6f}, trainLayer);
  AddBox(scene, "engine", {0, 0, 1.5f}, {0.8f, 0.8f, 1.6f}, trainLayer);
  // This box surrounds the ray's starting point but is on another layer, so the mask keeps it out
  // of the search.
  AddBox(scene, "vein", {0, 0, 2.5f}, glm::vec3(0.9f), 1);
  auto hit = world.Raycast({0, 0, 2.5f}, {0, 0, -1}, 5.f, LayerMask(trainLayer));
  EXPECT_EQ(HitName(hit), "engine");
  // The engine reaches from z = 0.7 to 2.3, so the ray from 2.5 enters it after 0.2; the wagon's
  // nearest face is only at -0.2.
  EXPECT_NEAR(hit->distance, 0.2f, 1e-5f);
}

// ---- Large colliders and the caller's result vector --------------------------------------------

TEST(PhysicsGrid, LargeCollidersAreFoundEverywhere) {
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  // Spans x and z from -200 to 200 with its top at y = -0.5, where the crate's underside touches
  // it. A probe at that height must therefore return both, the ground first by its id.
  AddBox(scene, "ground", {0, -1, 0}, {400, 1, 400});
  AddBox(scene, "crate", {0, 0, 0});
  EXPECT_EQ(NamesOf(world.OverlapSphere({150, -1, -150}, 0.1f)), (Names{"ground"}));
  EXPECT_EQ(NamesOf(world.OverlapSphere({0, -0.5f, 0}, 0.1f)), (Names{"ground", "crate"}));
  EXPECT_EQ(HitName(world.Raycast({-170, 5, 90}, {0, -1, 0})), "ground");
  // Both lie under this ray; the crate's top at 0.5 comes before the ground's at -0.5.
  EXPECT_EQ(HitName(world.Raycast({0, 5, 0}, {0, -1, 0})), "crate");
  // The size drops from 400 to 0.4, so the far corner must become empty while the spot under the
  // origin still answers.
  scene.FindByName("ground")->transform().SetLocalScale({0.001f, 1, 0.001f});  // small: back into the grid
  EXPECT_TRUE(world.OverlapSphere({150, -1, -150}, 0.1f).empty());
  EXPECT_EQ(NamesOf(world.OverlapSphere({0, -1, 0}, 0.1f)), (Names{"ground"}));
}

TEST(PhysicsGrid, FillsTheCallersVector) {
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  for (int i = 0; i < 8; ++i) AddBox(scene, "b" + std::to_string(i), {i * 1.f, 0, 0});
  std::vector<Collider*> results;
  // Room for more than any query here returns. Results within this capacity can be written without
  // the vector allocating, which is what the pointer taken below is compared for.
  results.reserve(32);
  results.push_back(nullptr);  // left over from before: cleared
  Collider** data = results.data();
  // This form returns the number found and replaces the vector's content. The sphere reaches x =
  // 1.2, into b1 but short of b2, which begins at 1.5.
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.2f, kAllLayers, results), 2u);
  EXPECT_EQ(NamesOf(results), (Names{"b0", "b1"}));
  EXPECT_EQ(world.OverlapBox({7, 0, 0}, glm::vec3(0.6f), kNoTurn, kAllLayers, results), 2u);
  EXPECT_EQ(NamesOf(results), (Names{"b6", "b7"}));
  EXPECT_EQ(results.data(), data);  // no new storage
}

// ---- A field of veins, as the game builds it ---------------------------------------------------

TEST(PhysicsGrid, VeinFieldQueries) {
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  const int veinLayer = 6, partLayer = 7;
  // Puts the centres of 40 cells evenly around the origin, from -19.5 to 19.5, and each vein half
  // a unit up so that it stands on y = 0.
  auto cellCentre = [](int x, int z) { return glm::vec3(x - 19.5f, 0.5f, z - 19.5f); };
  // The z loop is the outer one, so ids run row by row. That is why the expected lists below name
  // both veins of row 9 before those of row 10.
  for (int z = 0; z < 40; ++z)
    for (int x = 0; x < 40; ++x)
      AddBox(scene, "vein" + std::to_string(x) + "_" + std::to_string(z), cellCentre(x, z), {0.9f, 1, 0.9f}, veinLayer);
  AddSphere(scene, "part", cellCentre(10, 10) + glm::vec3(0, 1, 0), 0.2f, partLayer);

  // A wagon's search sphere over one vein finds that vein only; a larger one its neighbours too.
  EXPECT_EQ(NamesOf(world.OverlapSphere(cellCentre(10, 10), 0.3f, LayerMask(veinLayer))), (Names{"vein10_10"}));
  EXPECT_EQ(NamesOf(world.OverlapSphere(cellCentre(10, 10) + glm::vec3(0.5f, 0, 0), 0.04f, LayerMask(veinLayer))),
            Names{});  // in the 0.1 gap between two veins
  // From the middle of the gap the two veins of the row are 0.05 away and those in the rows before
  // and after about 0.55. The next ones along the row begin at 1.05, beyond the radius of 0.8,
  // which leaves six.
  EXPECT_EQ(NamesOf(world.OverlapSphere(cellCentre(10, 10) + glm::vec3(0.5f, 0, 0), 0.8f, LayerMask(veinLayer))),
            (Names{"vein10_9", "vein11_9", "vein10_10", "vein11_10", "vein10_11", "vein11_11"}));
  EXPECT_EQ(NamesOf(world.OverlapSphere(cellCentre(10, 10), 2.f, LayerMask(partLayer))), (Names{"part"}));
  // A pick-up box turned 45 degrees.
  EXPECT_EQ(NamesOf(world.OverlapBox(cellCentre(10, 10), {0.03f, 0.03f, 1.2f}, Yaw(45), LayerMask(veinLayer))),
            (Names{"vein9_9", "vein10_10", "vein11_11"}));
  // Along a row from outside the field: the first vein of the row.
  auto hit = world.Raycast({-30, 0.5f, cellCentre(0, 7).z}, {1, 0, 0}, 100, LayerMask(veinLayer));
  EXPECT_EQ(HitName(hit), "vein0_7");
  // The first vein's centre is at -19.5 and its face 0.45 before it, so the ray travels 10.05.
  EXPECT_NEAR(hit->distance, 30 - 19.5f - 0.45f, 1e-4f);
}

// ---- The grid agrees with a scan of every collider ---------------------------------------------

TEST(PhysicsGrid, AgreesWithAFullScan) {
  Scene scene;
  auto& world = scene.System<PhysicsWorld>();
  // A fixed seed, so a round number from a failure message leads to the same scene again with the
  // same library.
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto randomTurn = [&] { return Transform::QuatFromEuler({uniform(0, 360), uniform(0, 360), uniform(0, 360)}); };
  std::vector<Collider*> colliders;
  for (int i = 0; i < 400; ++i) {
    // The colliders are crowded into 50 by 50 units and only 4 in height, so queries often meet
    // several of them, at odd angles and on four layers.
    const glm::vec3 at(uniform(-25, 25), uniform(-2, 2), uniform(-25, 25));
    Collider* c = i % 3 == 0 ? static_cast<Collider*>(AddSphere(scene, "s", at, uniform(0.05f, 1.5f), i % 4))
                             : AddBox(scene, "b", at, {uniform(0.1f, 3), uniform(0.1f, 3), uniform(0.1f, 3)}, i % 4);
    c->transform().SetRotation(randomTurn());
    colliders.push_back(c);
  }
  // The reference answer: goes through all colliders and asks each for its current shape, with no
  // help from the world. Both lists must match in order too, not just in content.
  auto expected = [&](auto&& touches, std::uint32_t mask) {
    std::vector<Collider*> found;
    for (Collider* c : colliders)  // id order is creation order here
      if (c->registered() && (c->layerBit() & mask) && touches(c->WorldShape())) found.push_back(c);
    return found;
  };
  int hits = 0, sphereFinds = 0, boxFinds = 0;  // so the comparison is not between empty answers
  for (int round = 0; round < 2000; ++round) {
    // Stir: move some, switch some off and on.
    for (int k = 0; k < 5; ++k) {
      // The same collider may be drawn more than once; the moves then add up. Disabled ones are
      // drawn as well, so some come back at a place where they were never registered.
      Collider* c = colliders[random() % colliders.size()];
      c->transform().SetPosition(c->transform().position() + glm::vec3(uniform(-3, 3), 0, uniform(-3, 3)));
    }
    Collider* toggled = colliders[random() % colliders.size()];
    toggled->SetEnabled(!toggled->enabled());
    colliders[random() % colliders.size()]->SetLayer(int(random() % 4));

    // Half the rounds look at all layers, the rest at two drawn ones, which may be the same and
    // then make a mask of a single layer.
    const std::uint32_t mask = random() % 2 ? kAllLayers : LayerMask(int(random() % 4), int(random() % 4));
    const glm::vec3 centre(uniform(-30, 30), uniform(-3, 3), uniform(-30, 30));
    const float radius = uniform(0, 4);
    const Sphere sphere{centre, radius};
    sphereFinds += !world.OverlapSphere(centre, radius, mask).empty();
    ASSERT_EQ(world.OverlapSphere(centre, radius, mask), expected([&](const engine::ColliderShape& s) {
                return s.kind == engine::ColliderShape::Kind::Box ? Overlap(s.box, sphere) : Overlap(s.sphere, sphere);
              }, mask)) << "round " << round;

    const glm::vec3 halfExtents(uniform(0, 3), uniform(0, 3), uniform(0, 3));
    const glm::quat turn = randomTurn();
    const engine::OrientedBox box = engine::OrientedBox::Make(centre, halfExtents, turn);
    boxFinds += !world.OverlapBox(centre, halfExtents, turn, mask).empty();
    ASSERT_EQ(world.OverlapBox(centre, halfExtents, turn, mask),
              expected([&](const engine::ColliderShape& s) {
                return s.kind == engine::ColliderShape::Kind::Box ? Overlap(box, s.box) : Overlap(box, s.sphere);
              }, mask)) << "round " << round;

    // The small offset keeps a draw of all zeros from reaching normalize, which would divide by a
    // length of zero.
    const glm::vec3 direction = glm::normalize(glm::vec3(uniform(-1, 1), uniform(-0.2f, 0.2f), uniform(-1, 1)) + 1e-3f);
    const float length = uniform(0, 60);
    std::optional<float> nearest;
    Collider* nearestCollider = nullptr;
    for (Collider* c : colliders) {
      if (!c->registered() || !(c->layerBit() & mask)) continue;
      const engine::ColliderShape s = c->WorldShape();
      auto t = s.kind == engine::ColliderShape::Kind::Box ? engine::RayEnter(centre, direction, length, s.box)
                                                           : engine::RayEnter(centre, direction, length, s.sphere);
      // The strict comparison keeps the earlier collider when two are equally near, the same rule
      // by which the world gives ties to the lower id.
      if (t && (!nearest || *t < *nearest)) nearest = t, nearestCollider = c;
    }
    auto hit = world.Raycast(centre, direction, length, mask);
    // Has to stop the test on a mismatch, because the distance below is read from both answers and
    // needs each to exist.
    ASSERT_EQ(hit.has_value(), nearest.has_value()) << "round " << round;
    hits += hit.has_value();
    if (hit) {
      EXPECT_EQ(hit->collider, nearestCollider) << "round " << round;
      EXPECT_NEAR(hit->distance, *nearest, 1e-4f) << "round " << round;
    }
  }
  // At least a fifth of the rounds must find something for each kind of query; otherwise the
  // agreement above would mean little.
  EXPECT_GT(hits, 400);
  EXPECT_GT(sphereFinds, 400);
  EXPECT_GT(boxFinds, 400);
  std::printf("ray hits %d, sphere finds %d, box finds %d of 2000\n", hits, sphereFinds, boxFinds);
}

}  // namespace
