/*
 * Checks the spline itself, from the handle rules of a single SplinePoint up to length, sampling
 * by distance or fraction, wrapping, edits and facing. Most tests load the rounded rectangle,
 * whose straight sides have known coordinates, and compare samples with hand-worked positions or
 * with a fine polyline through the same control points. Distances run clockwise from point 0 at
 * the right end of the top side. The scene only serves to create the spline component, so no
 * frames are stepped; results are read straight after each edit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RoundedTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/spline/Spline.h"

namespace {

using engine::Scene;
using engine::Spline;
using engine::SplinePoint;
using engine::SplinePointType;
using spline_test::RoundedRectangle;
using spline_test::TrackShape;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The spline starts with no points, so a test that needs a shape has to set one first. The scene
// is declared first because the spline is created in it.
class SplineTest : public ::testing::Test {
 protected:
  Scene scene;
  Spline* spline = scene.CreateObject("track")->AddComponent<Spline>();
};

TEST(SplinePoint, MirroredHandlesFollowEachOther) {
  SplinePoint p;
  p.type = SplinePointType::SmoothMirrored;
  p.position = {1.5f, 0.f, 2.5f};
  p.SetTangent2({2.5f, 0.f, 2.5f});
  // Handles are absolute positions, not offsets, so the mirror is twice the point minus the
  // handle: 2 * 1.5 - 2.5 = 0.5 in x. `tangent` faces the previous point and `tangent2` the next.
  ExpectNear(p.tangent, {0.5f, 0.f, 2.5f}, 1e-6f);
  p.SetTangent({1.5f, 1.f, 2.5f});
  ExpectNear(p.tangent2, {1.5f, -1.f, 2.5f}, 1e-6f);
}

TEST(SplinePoint, SmoothKeepsTheOtherHandlesLengthAndFreeKeepsItWhole) {
  SplinePoint p;
  p.type = SplinePointType::Smooth;
  p.tangent = {-2.f, 0.f, 0.f};
  p.tangent2 = {2.f, 0.f, 0.f};
  p.SetTangent2({0.f, 0.f, 1.f});  // turn the next handle; the previous one lines up, length 2
  ExpectNear(p.tangent, {0.f, 0.f, -2.f}, 1e-6f);

  p.type = SplinePointType::Free;
  p.SetTangent({5.f, 5.f, 5.f});
  // Still the value set above: a free point moves one handle and leaves the other alone.
  ExpectNear(p.tangent2, {0.f, 0.f, 1.f}, 1e-6f);
}

TEST(SplinePoint, SetPositionCarriesTheHandles) {
  SplinePoint p;
  p.position = {1.f, 0.f, 0.f};
  p.tangent = {0.f, 0.f, 0.f};
  p.tangent2 = {2.f, 0.f, 0.f};
  // Both handles shift by the same (0, 0, 3) as the point. Writing the `position` field directly
  // moves only the point.
  p.SetPosition({1.f, 0.f, 3.f});
  ExpectNear(p.tangent, {0.f, 0.f, 3.f}, 1e-6f);
  ExpectNear(p.tangent2, {2.f, 0.f, 3.f}, 1e-6f);
}

TEST_F(SplineTest, RoundedRectangleMatchesPartOneTwoExample) {
  const auto points = RoundedRectangle(TrackShape{});
  // The right and top edges lie at 3 * 1 - 0.5 = 2.5; rounding pulls point 0 back along x by one
  // tile to 1.5 and point 1 down along z by the same amount.
  ExpectNear(points[0].position, {1.5f, 0.f, 2.5f}, 1e-6f);
  ExpectNear(points[1].position, {2.5f, 0.f, 1.5f}, 1e-6f);
  ExpectNear(points[0].tangent2, {2.5f, 0.f, 2.5f}, 1e-6f);  // the corner holds both inner handles
  ExpectNear(points[1].tangent, {2.5f, 0.f, 2.5f}, 1e-6f);
  ExpectNear(points[4].position, {-1.5f, 0.f, -2.5f}, 1e-6f);
  EXPECT_EQ(points[8], points[0]);
}

TEST_F(SplineTest, LengthMatchesAFinePolylineWithinATenthOfAPercent) {
  const auto points = RoundedRectangle(TrackShape{});
  spline->SetPoints(points);
  const auto fine = spline_test::FinePolyline(points, 8, 100000);  // segment 8 is the empty closing one
  EXPECT_NEAR(spline->length(), fine.length(), fine.length() * 1e-3);
  // Four straight sides of 3 plus four rounded corners a little shorter than two edges of 1.
  EXPECT_GT(spline->length(), 12.0 + 4 * std::sqrt(2.0));
  // A corner is longer than its chord, the square root of 2, and shorter than its control path of
  // 1 + 1. With 12 for the sides, the loop is between about 17.66 and 20.
  EXPECT_LT(spline->length(), 20.0);
  // Far tighter than required with 32 samples per segment.
  EXPECT_NEAR(spline->length(), fine.length(), fine.length() * 1e-4);
}

TEST_F(SplineTest, DuplicateLastPointAddsNoLength) {
  const auto nine = RoundedRectangle(TrackShape{});
  spline->SetPoints(nine);
  const double withDuplicate = spline->length();
  spline->SetPoints(std::vector<SplinePoint>(nine.begin(), nine.begin() + 8));  // closed by the wrap segment
  // The wrap segment from point 8 to point 0 starts and ends on one spot, but its handles pull in
  // opposite directions. Taken as a plain cubic it would swing 0.29 to either side, about 1.15
  // units in all, so the spline has to leave it out for the lengths to agree.
  EXPECT_NEAR(withDuplicate, spline->length(), 1e-5);
}

TEST_F(SplineTest, TheEndOfTheLoopIsItsStart) {
  spline->SetPoints(RoundedRectangle(TrackShape{}));
  const double total = spline->length();
  ExpectNear(spline->PositionAtDistance(0.0), {1.5f, 0.f, 2.5f}, 1e-5f);
  ExpectNear(spline->PositionAtDistance(total), {1.5f, 0.f, 2.5f}, 1e-5f);
  ExpectNear(spline->PositionAtFraction(1.0), {1.5f, 0.f, 2.5f}, 1e-5f);
  // Just before the end we are on the top side, heading +X toward point 0: never inside the
  // out-and-back closing segment.
  const glm::vec3 before = spline->PositionAtDistance(total - 0.25);
  // A quarter unit before point 0 on the top side: x = 1.5 - 0.25.
  ExpectNear(before, {1.25f, 0.f, 2.5f}, 1e-4f);
  ExpectNear(spline->DirectionAtDistance(total - 0.25), {1.f, 0.f, 0.f}, 1e-4f);
  ExpectNear(spline->DirectionAtDistance(total), {1.f, 0.f, 0.f}, 1e-4f);
}

TEST_F(SplineTest, PositionsAndDirectionsAlongTheSides) {
  spline->SetPoints(RoundedRectangle(TrackShape{}));
  const double total = spline->length();
  const double corner = (total - 12.0) / 4.0;  // every corner has the same length
  // Clockwise from the top-right corner: down the right side...
  ExpectNear(spline->PositionAtDistance(corner + 1.0), {2.5f, 0.f, 0.5f}, 1e-4f);
  ExpectNear(spline->DirectionAtDistance(corner + 1.0), {0.f, 0.f, -1.f}, 1e-5f);
  // ...along the bottom to the left, up the left side.
  ExpectNear(spline->PositionAtDistance(2 * corner + 3.0 + 1.5), {0.f, 0.f, -2.5f}, 1e-4f);
  ExpectNear(spline->DirectionAtDistance(2 * corner + 3.0 + 1.5), {-1.f, 0.f, 0.f}, 1e-5f);
  // Three corners and the right and bottom sides of 3 each lead to (-2.5, 0, -1.5), and 1.5
  // further up the left side is z = 0.
  ExpectNear(spline->PositionAtDistance(3 * corner + 6.0 + 1.5), {-2.5f, 0.f, 0.f}, 1e-4f);
  ExpectNear(spline->DirectionAtDistance(3 * corner + 6.0 + 1.5), {0.f, 0.f, 1.f}, 1e-5f);
  // Halfway round a corner the direction is diagonal.
  const glm::vec3 mid = spline->DirectionAtDistance(corner / 2);
  ExpectNear(mid, glm::normalize(glm::vec3(1.f, 0.f, -1.f)), 1e-3f);
}

TEST_F(SplineTest, DistancesAreArcLengths) {
  const auto points = RoundedRectangle(TrackShape{});
  spline->SetPoints(points);
  const auto fine = spline_test::FinePolyline(points, 8, 100000);
  // DistanceOf searches the whole polyline here, so the samples stay clear of the loop's start,
  // where the first and last vertices coincide and either 0 or the full length could be the
  // answer.
  for (double d : {0.3, 1.1, 2.0, 4.7, 7.77, 11.0, 13.5}) {
    EXPECT_NEAR(fine.DistanceOf(spline->PositionAtDistance(d)), d, 2e-3) << "at " << d;
  }
}

TEST_F(SplineTest, DistanceAndFractionWrap) {
  spline->SetPoints(RoundedRectangle(TrackShape{}));
  const double total = spline->length();
  EXPECT_DOUBLE_EQ(spline->DistanceToFraction(total * 0.25), 0.25);
  EXPECT_DOUBLE_EQ(spline->DistanceToFraction(total * 1.25), 0.25);
  EXPECT_NEAR(spline->DistanceToFraction(-total * 0.25), 0.75, 1e-12);
  EXPECT_DOUBLE_EQ(spline->FractionToDistance(0.5), total * 0.5);
  // The range is half open: 1 is the same place as 0 and is reported as 0, while -0.25 counts back
  // from the end to 0.75.
  EXPECT_DOUBLE_EQ(Spline::WrapFraction(1.0), 0.0);
  EXPECT_DOUBLE_EQ(Spline::WrapFraction(-0.25), 0.75);
  ExpectNear(spline->PositionAtDistance(-1.0), spline->PositionAtDistance(total - 1.0), 1e-5f);
}

TEST_F(SplineTest, EditsBumpTheVersionAndRebuildLazily) {
  int raised = 0;
  // Subscribed before SetPoints so that this first edit is counted as well.
  spline->OnChanged.Subscribe([&] { ++raised; });
  spline->SetPoints(RoundedRectangle(TrackShape{}));
  const auto v0 = spline->version();
  const double before = spline->length();

  TrackShape wider;
  wider.width.y = 4;  // the right side moves out by one cell
  const auto target = RoundedRectangle(wider);
  for (int i = 0; i < 9; ++i) {
    // The handles are written after the position, so whatever the move did to them is replaced by
    // the target's values.
    spline->SetPointPosition(i, target[static_cast<std::size_t>(i)].position);
    spline->SetPointTangents(i, target[static_cast<std::size_t>(i)].tangent, target[static_cast<std::size_t>(i)].tangent2);
  }
  // Nine points with two edits each make 18 versions. The event count is 19 because it also
  // includes SetPoints, which ran before v0 was read.
  EXPECT_EQ(spline->version(), v0 + 18);
  EXPECT_EQ(raised, 19);
  EXPECT_NEAR(spline->length(), before + 2.0, 1e-4);  // top and bottom sides each one longer
  // An exact comparison of whole records. It can hold because the target handles are already
  // mirrored, so mirroring them again changes nothing.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(spline->GetPoint(i), target[static_cast<std::size_t>(i)]) << i;
}

TEST_F(SplineTest, SetPointStoresTheRecordWhole) {
  spline->SetPoints(RoundedRectangle(TrackShape{}));
  SplinePoint p = spline->GetPoint(3);
  p.color = {1.f, 0.f, 0.f, 1.f};
  p.size = 2.f;
  p.tangent = {9.f, 9.f, 9.f};  // not mirrored: written as given
  // SetPoint does not apply the mirroring rule, even though this point is of the mirrored type;
  // SetPointTangents does.
  spline->SetPoint(3, p);
  EXPECT_EQ(spline->GetPoint(3), p);
}

TEST_F(SplineTest, MirroredPointTangentsLetTheNextHandleWin) {
  spline->SetPoints(RoundedRectangle(TrackShape{}));
  spline->SetPointTangents(0, {0.f, 0.f, 0.f}, {2.5f, 0.f, 2.5f});
  // The previous handle passed in is dropped and worked out from the next one: 2 * 1.5 - 2.5 =
  // 0.5.
  ExpectNear(spline->GetPoint(0).tangent, {0.5f, 0.f, 2.5f}, 1e-6f);
}

TEST_F(SplineTest, BadIndicesAreReportedAndIgnored) {
  engine::LogCapture log;
  spline->SetPoints(RoundedRectangle(TrackShape{}));
  const auto version = spline->version();
  // Valid indices are 0 to 8. A bad write changes nothing and leaves the version alone, and a bad
  // read gives a default point; each logs one error.
  spline->SetPointPosition(9, {1.f, 1.f, 1.f});
  EXPECT_EQ(spline->GetPoint(-1), SplinePoint{});
  EXPECT_EQ(spline->version(), version);
  // An ASSERT, because the next line indexes into the list and must not run if it is empty.
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(log.errors()[0], "spline 'track': cannot move point 9 of 9");
}

TEST_F(SplineTest, DegenerateSplinesGiveFiniteAnswers) {
  EXPECT_EQ(spline->length(), 0.0);
  // With no points at all, sampling gives the origin.
  ExpectNear(spline->PositionAtFraction(0.5), {0.f, 0.f, 0.f}, 0.f);
  // What the track holds right after SetSpline: corners with every handle at the origin and a
  // 9th point all zeros.
  std::vector<SplinePoint> raw(9);
  const TrackShape shape;
  for (int i = 0; i < 8; ++i) {
    int r = 0, u = 0;
    raw[static_cast<std::size_t>(i)].position = spline_test::Corner(shape, i, r, u);
  }
  spline->SetPoints(raw);
  EXPECT_TRUE(std::isfinite(spline->length()));
  for (double f = 0.0; f < 1.0; f += 0.01) {
    const auto s = spline->SampleAtFraction(f);
    EXPECT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.position.z));
    // The direction must keep unit length even where the curve gives no usable tangent, since
    // callers turn it into a rotation.
    EXPECT_NEAR(glm::length(s.direction), 1.f, 1e-4f);
  }
  // All points on one spot.
  spline->SetPoints(std::vector<SplinePoint>(9));
  // Nine default points share one spot, so the length is 0 and a fraction has nothing to scale;
  // the direction must still come out as a unit vector.
  EXPECT_EQ(spline->length(), 0.0);
  EXPECT_NEAR(glm::length(spline->DirectionAtFraction(0.3)), 1.f, 1e-6f);
}

TEST(SplineFacing, YawFollowsDesignConvention) {
  // Yaw θ turns forward (0, 0, 1) into (sin θ, 0, cos θ): +X is yaw 90.
  EXPECT_NEAR(engine::Transform::EulerFromQuat(Spline::FacingRotation({1.f, 0.f, 0.f})).y, 90.f, 1e-3f);
  EXPECT_NEAR(engine::Transform::EulerFromQuat(Spline::FacingRotation({0.f, 0.f, -1.f})).y, 180.f, 1e-3f);
  const glm::vec3 d = glm::normalize(glm::vec3(1.f, 0.5f, -2.f));
  ExpectNear(Spline::FacingRotation(d) * glm::vec3(0, 0, 1), d, 1e-5f);
  // The direction used here climbs, so the rotation has to pitch. A level right axis shows that it
  // does so without rolling.
  EXPECT_NEAR((Spline::FacingRotation(d) * glm::vec3(1, 0, 0)).y, 0.f, 1e-5f);  // right stays level
}

}  // namespace
