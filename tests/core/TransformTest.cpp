/*
 * Checks the transform's angle conventions, its conversions between Euler angles and quaternions,
 * and how placement passes through a parent hierarchy. The hierarchy tests place a parent with an
 * offset, a 90 degree yaw and a scale of 2, then compare a child's world and local values worked
 * out by hand. Rotations are compared as turns or by their effect on a vector, because different
 * quaternions and Euler triples can describe the same turn.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace {

using engine::Scene;
using engine::Transform;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Same rotation: q and -q are the same turn.
void ExpectSameRotation(glm::quat a, glm::quat b, float tolerance = 1e-4f) {
  // For unit quaternions the absolute dot product is the cosine of half the angle between the
  // turns. It is flat near 1: a tolerance of 1e-4 accepts turns up to about 1.6 degrees apart.
  EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f, tolerance);
}

// At zero yaw, forward is +Z and right is +X. A yaw of 90 takes forward to +X and right to -Z; at
// 30 degrees forward is (0.5, 0, 0.866).
TEST(Transform, PositiveYawTurnsClockwiseSeenFromAbove) {
  Scene scene;
  auto& t = scene.CreateObject("car")->transform();
  t.SetLocalEulerAngles({0.f, 90.f, 0.f});
  ExpectNear(t.forward(), {1.f, 0.f, 0.f});
  ExpectNear(t.right(), {0.f, 0.f, -1.f});
  ExpectNear(t.up(), {0.f, 1.f, 0.f});

  const float yaw = 30.f;
  t.SetLocalEulerAngles({0.f, yaw, 0.f});
  const float r = glm::radians(yaw);
  ExpectNear(t.forward(), {std::sin(r), 0.f, std::cos(r)});
  ExpectNear(t.right(), {std::cos(r), 0.f, -std::sin(r)});
}

// Z first, then X, then Y: a roll of 90 then a pitch of 90 then a yaw of 90.
TEST(Transform, EulerAnglesComposeZThenXThenY) {
  const glm::quat q = Transform::QuatFromEuler({90.f, 90.f, 90.f});
  const glm::quat z = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
  const glm::quat x = glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0));
  const glm::quat y = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  // Three different components make the order visible. Roll gives (-2, 1, 3), pitch (-2, -3, 1)
  // and yaw (1, -3, 2), whereas the reverse order would end at (-1, 3, 2).
  const glm::vec3 v(1.f, 2.f, 3.f);
  ExpectNear(q * v, y * (x * (z * v)));
}

class EulerRoundTrip : public ::testing::TestWithParam<glm::vec3> {};

// The angles themselves are not compared, since a triple is not unique: (120, 45, 60) is the same
// turn as (60, 225, 240). Only their range and the resulting rotation are checked.
TEST_P(EulerRoundTrip, GivesTheSameRotationBack) {
  const glm::vec3 angles = GetParam();
  const glm::quat q = Transform::QuatFromEuler(angles);
  const glm::vec3 back = Transform::EulerFromQuat(q);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.f);
    EXPECT_LT(back[i], 360.f);
  }
  ExpectSameRotation(Transform::QuatFromEuler(back), q, 1e-5f);
  const glm::vec3 v(0.3f, -1.f, 2.f);
  // Turning a vector is a finer check than the dot product above, which changes little for small
  // angles.
  ExpectNear(Transform::QuatFromEuler(back) * v, q * v, 1e-3f);
}

// At a pitch of 90 yaw and roll turn about the same axis, so (90, 40, 25) equals (90, 15, 0) and
// the split between them is lost. The list also covers a pitch just short of that, one beyond it,
// and whole extra turns.
INSTANTIATE_TEST_SUITE_P(Transform, EulerRoundTrip,
                         ::testing::Values(glm::vec3(0.f), glm::vec3(0.f, 90.f, 0.f), glm::vec3(10.f, 20.f, 30.f),
                                           glm::vec3(-30.f, 200.f, -45.f), glm::vec3(80.f, 10.f, 350.f),
                                           glm::vec3(120.f, 45.f, 60.f), glm::vec3(90.f, 30.f, 0.f),
                                           glm::vec3(-90.f, 30.f, 20.f), glm::vec3(90.f, 40.f, 25.f),
                                           glm::vec3(89.5f, 30.f, 40.f), glm::vec3(720.f, -360.f, 1080.f)));

// Angles inside the usual ranges come back as they went in, wrapped into [0, 360).
TEST(Transform, EulerAnglesComeBackWrapped) {
  struct Case {
    glm::vec3 in, out;
  };
  // Pitch stays within 90 degrees either way, so the angles can be compared directly: -10 comes
  // back as 350 and 450 as 90.
  for (const Case& c : {Case{{10.f, 20.f, 30.f}, {10.f, 20.f, 30.f}}, Case{{-10.f, -20.f, -30.f}, {350.f, 340.f, 330.f}},
                        Case{{0.f, 450.f, 0.f}, {0.f, 90.f, 0.f}}, Case{{45.f, 180.f, 0.f}, {45.f, 180.f, 0.f}}}) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    ExpectNear(Transform::EulerFromQuat(Transform::QuatFromEuler(c.in)), c.out, 1e-2f);
  }
}

TEST(Transform, WorldPositionThroughARotatedScaledParent) {
  Scene scene;
  auto* parent = scene.CreateObject("parent");
  parent->transform().SetLocalPosition({10.f, 0.f, 0.f});
  parent->transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  parent->transform().SetLocalScale(glm::vec3(2.f));
  auto* child = scene.CreateObject("child", &parent->transform());
  // The parent scales, then turns, then offsets: (0, 1, 3) becomes (0, 2, 6), then (6, 2, 0), then
  // (16, 2, 0).
  child->transform().SetLocalPosition({0.f, 1.f, 3.f});
  // local +Z is the parent's forward, world +X; scaled by 2
  ExpectNear(child->transform().position(), {16.f, 2.f, 0.f});
  ExpectNear(child->transform().lossyScale(), glm::vec3(2.f));
  ExpectNear(child->transform().forward(), {1.f, 0.f, 0.f});
  ExpectNear(child->transform().InverseTransformPoint({16.f, 2.f, 0.f}), {0.f, 0.f, 0.f});
  ExpectNear(parent->transform().InverseTransformPoint({16.f, 2.f, 0.f}), {0.f, 1.f, 3.f});

  // Moving the parent moves the child; the cached matrix follows.
  const unsigned version = child->transform().version();
  parent->transform().SetLocalPosition({0.f, 0.f, 0.f});
  // The child was not touched itself, so its version can differ only because the parent's change
  // reached it.
  EXPECT_NE(child->transform().version(), version);
  ExpectNear(child->transform().position(), {6.f, 2.f, 0.f});

  // Setting the world position of a child goes through the parent.
  child->transform().SetPosition({0.f, 0.f, 4.f});
  ExpectNear(child->transform().position(), {0.f, 0.f, 4.f});
  // Undoing the parent's yaw takes (0, 0, 4) to (-4, 0, 0), and undoing its scale of 2 gives -2.
  ExpectNear(child->transform().localPosition(), {-2.f, 0.f, 0.f});
}

TEST(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  Scene scene;
  auto* parent = scene.CreateObject("parent");
  parent->transform().SetLocalPosition({5.f, 1.f, -2.f});
  parent->transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  parent->transform().SetLocalScale(glm::vec3(2.f));
  auto* kept = scene.CreateObject("kept");
  kept->transform().SetLocalPosition({1.f, 2.f, 3.f});
  kept->transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
  const glm::quat rotation = kept->transform().rotation();

  // Keeping the world placement means rewriting the local one: the position becomes (-2.5, 0.5,
  // -2) and the scale 0.5, which the parent's 2 brings back to 1.
  kept->transform().SetParent(&parent->transform(), true);
  ExpectNear(kept->transform().position(), {1.f, 2.f, 3.f});
  ExpectSameRotation(kept->transform().rotation(), rotation);
  ExpectNear(kept->transform().lossyScale(), glm::vec3(1.f));
  EXPECT_EQ(parent->transform().children().size(), 1u);

  kept->transform().SetParent(nullptr, true);
  ExpectNear(kept->transform().position(), {1.f, 2.f, 3.f});
  EXPECT_TRUE(parent->transform().children().empty());

  auto* local = scene.CreateObject("local");
  local->transform().SetLocalPosition({0.f, 0.f, 1.f});
  // Here the local values stay and the world ones move: (0, 0, 1) is doubled, turned to (2, 0, 0)
  // and added to (5, 1, -2).
  local->transform().SetParent(&parent->transform(), false);
  ExpectNear(local->transform().localPosition(), {0.f, 0.f, 1.f});
  ExpectNear(local->transform().position(), {7.f, 1.f, -2.f});
}

TEST(Transform, RefusesAParentCycle) {
  Scene scene;
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b", &a->transform());
  auto* c = scene.CreateObject("c", &b->transform());
  // c is a's grandchild, so this would close a loop. The call is refused and a stays a root, and
  // the same goes for making a its own parent.
  a->transform().SetParent(&c->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  a->transform().SetParent(&a->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  // IsChildOf looks past the direct parent: c is two levels below a.
  EXPECT_TRUE(c->transform().IsChildOf(a->transform()));
  EXPECT_FALSE(a->transform().IsChildOf(c->transform()));
}

}  // namespace
