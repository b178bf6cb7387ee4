/*
 * Checks the curve models against one 4 x 2 rectangle whose length and positions can be worked out
 * by hand. The closed bezier path is tested first, for its point order, edits, distances and
 * evenly spaced vertices. The road spline and the bezier spline are then held to the same
 * geometry, and last the road mesh built from a path. Distances run round the loop, so values
 * below zero or past the length wrap. Edits raise a version number, and the mesh answers them only
 * in the frame's late update.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BezierScene.h"
#include "platform/core/Log.h"
#include "platform/spline/BezierCurve.h"
#include "platform/spline/BezierPath.h"
#include "platform/spline/BezierVertexPath.h"
#include "platform/spline/Spline.h"

namespace {

using bezier_test::TestScene;

constexpr float kTight = 1e-4f;

// The tolerance bounds the distance between the two points, not each coordinate. A NaN in the
// result fails too, since no comparison with NaN holds.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.f, tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// A 4 x 2 rectangle in the ground plane, clockwise from (0, 0, 2) seen from above.
const std::array<glm::vec3, 4> kRectangle = {glm::vec3(0, 0, 2), glm::vec3(4, 0, 2), glm::vec3(4, 0, 0),
                                             glm::vec3(0, 0, 0)};

TEST(BezierPath, ListsAnchorsWithTheirControlsAndWraps) {
  const engine::BezierPath path = engine::BezierPath::Through(kRectangle);
  // Four anchors with two controls each make 12 points. Anchor k sits at index 3k, its following
  // control at 3k + 1 and its preceding one at 3k - 1, wrapping at the start: anchor 1 has 4 and
  // 2, anchor 0 has 1 and 11.
  ASSERT_EQ(path.pointCount(), 12);
  EXPECT_EQ(path.anchorCount(), 4);
  struct Case {
    int anchor, following, preceding;
  };
  for (Case c : {Case{0, 1, 11}, Case{1, 4, 2}, Case{3, 10, 8}}) {
    EXPECT_EQ(path.FollowingControl(c.anchor), c.following) << "anchor " << c.anchor;
    EXPECT_EQ(path.PrecedingControl(c.anchor), c.preceding) << "anchor " << c.anchor;
    EXPECT_EQ(path.GetPoint(engine::BezierPath::AnchorIndex(c.anchor)), kRectangle[c.anchor]);
  }
  // A new path is straight: its controls lie a third of the way to the neighbours.
  ExpectNear(path.GetPoint(1), glm::vec3(4.f / 3, 0, 2), kTight, "following control of anchor 0");
  // Index -1 wraps to 11. The neighbour before anchor 0 is (0, 0, 0), and a third of the way there
  // from z = 2 is z = 4/3.
  ExpectNear(path.GetPoint(-1), glm::vec3(0, 0, 4.f / 3), kTight, "preceding control of anchor 0");
}

TEST(BezierPath, MovingAnAnchorTakesItsControlsSettingAPointDoesNot) {
  engine::BezierPath path = engine::BezierPath::Through(kRectangle);
  const glm::vec3 before1 = path.GetPoint(1), before11 = path.GetPoint(11), before2 = path.GetPoint(2);
  // Points 1 and 11 belong to anchor 0 and must shift by the same one unit up. Point 2 belongs to
  // anchor 1 and must stay.
  path.MovePoint(0, glm::vec3(0, 1, 2));
  EXPECT_EQ(path.GetPoint(1), before1 + glm::vec3(0, 1, 0));
  EXPECT_EQ(path.GetPoint(11), before11 + glm::vec3(0, 1, 0));
  EXPECT_EQ(path.GetPoint(2), before2);
  const std::uint64_t version = path.version();
  path.MovePoint(1, glm::vec3(9, 9, 9));  // a control moves alone
  EXPECT_EQ(path.GetPoint(0), glm::vec3(0, 1, 2));
  path.SetPoint(3, glm::vec3(5, 0, 2));  // an anchor stored as given, its controls stay
  EXPECT_EQ(path.GetPoint(2), before2);
  // MovePoint and SetPoint each raise the version by exactly one, whatever number of points they
  // shift.
  EXPECT_EQ(path.version(), version + 2);
}

TEST(BezierPath, LengthAndPositionsWrapAroundTheLoop) {
  const engine::BezierPath path = engine::BezierPath::Through(kRectangle);
  ASSERT_NEAR(path.length(), 12.0, 1e-4);
  struct Case {
    double distance;
    glm::vec3 position, direction;
  };
  // The sides measure 4, 2, 4 and 2. At 5 the top side is used up and one unit of the right side
  // is done, giving (4, 0, 1). 13 wraps to 1, and -1 wraps to 11, one unit up the left side that
  // begins at 10, giving (0, 0, 1).
  for (Case c : {Case{0.0, {0, 0, 2}, {1, 0, 0}}, Case{1.0, {1, 0, 2}, {1, 0, 0}}, Case{5.0, {4, 0, 1}, {0, 0, -1}},
                 Case{13.0, {1, 0, 2}, {1, 0, 0}}, Case{-1.0, {0, 0, 1}, {0, 0, 1}}}) {
    const engine::BezierCurve::Sample sample = path.SampleAtDistance(c.distance);
    ExpectNear(sample.position, c.position, 1e-3f, "position at " + std::to_string(c.distance));
    ExpectNear(sample.direction, c.direction, 1e-3f, "direction at " + std::to_string(c.distance));
  }
}

TEST(BezierPath, AnEmptyOrPointLikePathAnswersWithoutNaN) {
  const engine::BezierPath empty;
  EXPECT_EQ(empty.length(), 0.0);
  EXPECT_EQ(empty.PointAtDistance(3.0), glm::vec3(0.f));
  // Two anchors on the same spot give a path that has points but no length, where dividing by the
  // length would yield NaN. It must answer with that spot and produce no vertices.
  const std::array<glm::vec3, 2> same = {glm::vec3(1, 2, 3), glm::vec3(1, 2, 3)};
  const engine::BezierPath point = engine::BezierPath::Through(same);
  EXPECT_EQ(point.length(), 0.0);
  EXPECT_EQ(point.PointAtDistance(0.5), glm::vec3(1, 2, 3));
  engine::BezierVertexPath vertices;
  point.BuildVertexPath(0.25f, vertices);
  EXPECT_EQ(vertices.count(), 0);
}

TEST(BezierPath, APointListThatIsNotWholeAnchorsIsCutWithAnErrorLine) {
  engine::LogCapture log;
  // Seven points make two whole groups of three and one left over, so six are kept and the error
  // line counts the one dropped.
  const engine::BezierPath path(std::vector<glm::vec3>(7, glm::vec3(1.f)));
  EXPECT_EQ(path.pointCount(), 6);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0], "bezier path: 7 points is not anchors with two controls each; the last 1 are left out");
}

TEST(BezierPath, VertexPathIsEvenlySpacedOnTheCurve) {
  const engine::BezierPath path = engine::BezierPath::Through(kRectangle);
  engine::BezierVertexPath vertices;
  path.BuildVertexPath(0.25f, vertices);
  // A length of 12 at 0.25 apart gives 48 vertices. The loop is closed without repeating the first
  // vertex at the end, so the step from the last back to the first is also 0.25; the modulo below
  // includes it.
  ASSERT_EQ(vertices.count(), 48);
  EXPECT_NEAR(vertices.spacing, 0.25f, 1e-5f);
  for (int k = 0; k < vertices.count(); ++k) {
    const glm::vec3 p = vertices.vertices[k].position;
    const bool onEdge = std::abs(p.z - 2) < 1e-3f || std::abs(p.z) < 1e-3f || std::abs(p.x - 4) < 1e-3f ||
                        std::abs(p.x) < 1e-3f;
    EXPECT_TRUE(onEdge) << "vertex " << k;
    const glm::vec3 next = vertices.vertices[(k + 1) % vertices.count()].position;
    EXPECT_NEAR(glm::distance(p, next), 0.25f, 1e-3f) << "vertex " << k;
  }
}

// The road spline and the bezier path share one table: the same curve measures the same.
TEST(BezierCurve, SplineAndPathOfTheSameCurveAgree) {
  TestScene s;
  auto* spline = s.Object("Spline")->AddComponent<engine::Spline>();
  std::vector<engine::SplinePoint> points;
  engine::BezierPath path = engine::BezierPath::Through(kRectangle);
  // Round every corner with its controls on the corner, in both models.
  for (int k = 0; k < 4; ++k) {
    // Moves each following control to the middle of its side while the preceding ones stay a third
    // of the way from their anchors. On the top side the controls lie at x = 2 and x = 8/3, so the
    // point no longer moves evenly with the curve parameter, and the two models agree only if they
    // turn distance into position alike.
    path.SetPoint(path.FollowingControl(k), kRectangle[(k + 1) % 4] * 0.5f + kRectangle[k] * 0.5f);
    engine::SplinePoint point;
    point.type = engine::SplinePointType::Free;
    point.position = kRectangle[k];
    // The spline takes its tangents as positions, not as offsets from the point: tangent is the
    // control before it and tangent2 the one after it.
    point.tangent = path.GetPoint(path.PrecedingControl(k));
    point.tangent2 = path.GetPoint(path.FollowingControl(k));
    points.push_back(point);
  }
  spline->SetPoints(points);
  // Without this, two curves of zero length would pass as agreeing.
  ASSERT_GT(path.length(), 0.0);
  EXPECT_DOUBLE_EQ(spline->length(), path.length());
  for (double d : {0.3, 4.1, 7.7, 11.9}) {
    EXPECT_EQ(spline->PositionAtDistance(d), path.PointAtDistance(d)) << d;
    EXPECT_EQ(spline->DirectionAtDistance(d), path.SampleAtDistance(d).direction) << d;
  }
}

TEST(BezierSpline, SegmentsRunThroughTheFollowingAndPrecedingControls) {
  TestScene s;
  auto* spline = s.Object("Bezier")->AddComponent<engine::BezierSpline>();
  std::vector<engine::BezierSplinePoint> points;
  for (glm::vec3 corner : kRectangle) points.push_back(engine::BezierSplinePoint::At(corner));
  spline->SetPoints(points);
  EXPECT_NEAR(spline->length(), 12.0, 1e-4);  // controls on their points: a polygon
  ExpectNear(spline->SampleAtDistance(5.0).position, glm::vec3(4, 0, 1), 1e-3f, "straight");

  // Bow the top edge: both of its inner controls one unit up in z.
  spline->SetFollowingControl(0, glm::vec3(1, 0, 3));
  // With z values 2, 3, 3 and 2 the middle of the curve is at (2 + 3 * 3 + 3 * 3 + 2) / 8 = 2.75.
  spline->SetPrecedingControl(1, glm::vec3(3, 0, 3));
  EXPECT_GT(spline->length(), 12.1);
  bool foundPeak = false;  // the bow's middle (t = 0.5) lies at z = 2.75
  // The search covers the whole bowed side: its control points are joined by lines of about 4.83
  // in total, and the curve cannot be longer than that.
  for (double d = 0.0; d < 5.0; d += 0.01)
    if (std::abs(spline->SampleAtDistance(d).position.z - 2.75f) < 2e-3f) foundPeak = true;
  EXPECT_TRUE(foundPeak);
  // Setting one control leaves the other side of the same point alone; it is not mirrored.
  EXPECT_EQ(spline->GetPoint(0).followingControl, glm::vec3(1, 0, 3));
  EXPECT_EQ(spline->GetPoint(0).precedingControl, kRectangle[0]);
}

TEST(BezierSpline, AnIndexOutsideThePointsIsAnErrorLine) {
  TestScene s;
  auto* spline = s.Object("Bezier")->AddComponent<engine::BezierSpline>();
  spline->SetPoints({engine::BezierSplinePoint::At(glm::vec3(1.f))});
  engine::LogCapture log;
  // A write outside the points is dropped and a read gives a default point, each with a line that
  // names the object, the index and the count.
  spline->SetFollowingControl(3, glm::vec3(0.f));
  EXPECT_EQ(spline->GetPoint(-1), engine::BezierSplinePoint{});
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(log.errors()[0], "bezier spline 'Bezier': cannot set the following control of point 3 of 1");
  EXPECT_EQ(log.errors()[1], "bezier spline 'Bezier': cannot read point -1 of 1");
  EXPECT_EQ(spline->SampleAtDistance(2.0).position, glm::vec3(1.f));  // one point: it, not NaN
}

TEST(BezierRoadMesh, BandFollowsThePathAndRebuildsOnceAfterAnEdit) {
  TestScene s;
  engine::GameObject* object = s.Object("Path");
  auto* path = object->AddComponent<engine::BezierPathComponent>();
  path->SetPath(engine::BezierPath::Through(kRectangle));
  auto* road = object->AddComponent<engine::BezierRoadMesh>(path);
  // The reference is held across the rebuild below, so the checks rely on the road refilling the
  // same mesh object.
  const engine::Mesh& mesh = *road->mesh();
  ASSERT_EQ(mesh.vertices.size(), 48u * 6);  // 6 edge vertices across each of 48 sections
  // The middle strip's two edges sit either side of the path, the road's width apart, just above it.
  for (std::size_t k = 0; k < 48; ++k) {
    // Of the six vertices across a section, numbers 2 and 3 bound the middle strip. Their
    // midpoint, lowered by the style's height, must fall on the path's own vertex.
    const glm::vec3 left = mesh.vertices[k * 6 + 2].position, right = mesh.vertices[k * 6 + 3].position;
    ExpectNear((left + right) * 0.5f - glm::vec3(0, road->style.height, 0), road->vertexPath().vertices[k].position,
               1e-4f, "section " + std::to_string(k));
  }
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                    c = mesh.vertices[mesh.indices[t + 2]].position;
    // The y part of the cross product is positive when the corners' order makes the triangle face
    // up. Zero is allowed, so a triangle squeezed flat does not fail.
    ASSERT_GE(glm::cross(b - a, c - a).y, 0.f) << "triangle " << t / 3 << " faces down";
  }

  const unsigned built = mesh.version();
  // Points 3 and 6 are the two right-hand anchors; moving them from x = 4 to x = 6 takes the
  // length from 12 to 16. Two edits in one frame must still cost a single rebuild.
  path->MovePoint(3, glm::vec3(6, 0, 2));
  path->MovePoint(6, glm::vec3(6, 0, 0));
  EXPECT_EQ(mesh.version(), built);  // nothing until the frame's late update
  s.Frame();
  EXPECT_EQ(mesh.version(), built + 1);
  EXPECT_GT(mesh.vertices.size(), 48u * 6);  // the longer path has more sections
  s.Frame();
  EXPECT_EQ(mesh.version(), built + 1);  // no edit, no rebuild
}

}  // namespace
