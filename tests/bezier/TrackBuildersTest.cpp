/*
 * Checks two builders of a closed, eight-anchor track shaped like a rounded rectangle. The tile
 * track starts with its first frame, lays its path through the centres of grid cells, and then
 * slides the anchors onto rounded corners in physics steps. The plain track has its waypoints,
 * points and controls in place as soon as its scene is created. The tests build a scene, run
 * frames where time matters, and read back waypoints, anchors, controls, events and the version
 * counters of path and mesh. In both builders neighbouring anchors pair up around a corner, the
 * even one leading into it and the odd one leading out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BezierScene.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/spline/BezierPath.h"

namespace {

using bezier_test::TileTrackScene;
using bezier_test::TrackScene;

// A distance is never negative, so comparing it with 0 makes the tolerance an upper bound on the
// error in any direction. A failure doesn't stop the caller's loop, so all wrong points get
// reported.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.f, tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// ---- TileTrack -----------------------------------------------------------------------------------

// Extents all 3, edgeRound 1: each waypoint on the corner's cell moved one cell toward the middle.
TEST(TileTrack, WaypointsSitOnTheCentresOfTheirCells) {
  TileTrackScene s(1.f);
  s.Frame();  // starts
  const game::Grid& grid = *s.grid->grid();
  // The corner cell is (3, 3). Waypoints 0, 3, 4 and 7 step inward along the first coordinate, 3 -
  // 1 = 2, and the other four along the second.
  const glm::ivec2 cells[game::TileTrack::kWaypointCount] = {{2, 3},   {3, 2},   {3, -2}, {2, -3},
                                                             {-2, -3}, {-3, -2}, {-3, 2}, {-2, 3}};
  for (int i = 0; i < game::TileTrack::kWaypointCount; ++i)
    ExpectNear(s.track->waypoints[i]->position(), grid.GetWorldPositionFromCenter(cells[i].x, cells[i].y),
               "waypoint " + std::to_string(i));
  // The loop takes its expected values from the grid itself, so this literal position pins the
  // grid's mapping: the second cell coordinate runs along world z.
  ExpectNear(s.track->waypoints[0]->position(), glm::vec3(2.f, 0.f, 3.f), "waypoint 0 in the world");
}

TEST(TileTrack, CornersAndRoundingOfTheMainTracksGeometry) {
  TileTrackScene s;
  struct Case {
    int index;
    glm::vec2 corner, rounded;
    int rightSide, upSide;
  };
  // Half a cell comes off the extent, 3 - 0.5 = 2.5, and rounding then moves one coordinate by 1
  // toward the middle. The side signs give the direction: 2.5 - 1 = 1.5 on the right, -2.5 + 1 =
  // -1.5 on the left.
  for (Case c : {Case{0, {2.5f, 2.5f}, {1.5f, 2.5f}, 1, 1}, Case{1, {2.5f, 2.5f}, {2.5f, 1.5f}, 1, 1},
                 Case{2, {2.5f, -2.5f}, {2.5f, -1.5f}, 1, -1}, Case{3, {2.5f, -2.5f}, {1.5f, -2.5f}, 1, -1},
                 Case{4, {-2.5f, -2.5f}, {-1.5f, -2.5f}, -1, -1}, Case{5, {-2.5f, -2.5f}, {-2.5f, -1.5f}, -1, -1},
                 Case{6, {-2.5f, 2.5f}, {-2.5f, 1.5f}, -1, 1}, Case{7, {-2.5f, 2.5f}, {-1.5f, 2.5f}, -1, 1}}) {
    int rightSide = 0, upSide = 0;
    glm::vec2 corner = s.track->GetCorner(c.index, rightSide, upSide);
    EXPECT_EQ(corner, c.corner) << c.index;
    EXPECT_EQ(rightSide, c.rightSide) << c.index;
    EXPECT_EQ(upSide, c.upSide) << c.index;
    // Changes the corner in place, so the unrounded value has to be checked before this call.
    s.track->AdjustPositionWithRound(c.index, corner, rightSide, upSide);
    EXPECT_EQ(corner, c.rounded) << c.index;
  }
}

TEST(TileTrack, StartBuildsAPathThroughTheWaypointsWithOneControlOfEachAnchorOnTheCorner) {
  // A height other than zero tells the corner controls, already at 0.25, from the anchors, which
  // still lie on the ground at 0.
  TileTrackScene s(1.f, 0.25f);
  s.Frame(0.001f);  // starts, and too short a frame for a physics step
  // Points run anchor, following control, next anchor's preceding control, so points 1 and 2 lie
  // between anchors 0 and 1, and index -1 wraps round to the last point. On the side from anchor 7
  // at x = -2 to anchor 0 at x = 2, a third of the way back from anchor 0 is 2 - 4/3 = 2/3.
  const engine::BezierPath& path = s.path->path();
  ASSERT_EQ(path.anchorCount(), 8);
  // Only the settling's first step has been applied (p = 0): the anchors are still on the waypoints.
  for (int k = 0; k < 8; ++k)
    ExpectNear(s.Anchor(k), s.track->waypoints[k]->position(), "anchor " + std::to_string(k));
  // Anchor 0 (even) has its following control on the corner, anchor 1 (odd) its preceding one.
  ExpectNear(path.GetPoint(1), glm::vec3(2.5f, 0.25f, 2.5f), "following control of anchor 0");
  ExpectNear(path.GetPoint(2), glm::vec3(2.5f, 0.25f, 2.5f), "preceding control of anchor 1");
  ExpectNear(path.GetPoint(path.PrecedingControl(7)), glm::vec3(-2.5f, 0.25f, 2.5f), "preceding control of anchor 7");
  // The other controls are the straight path's: a third of the way along the top side.
  ExpectNear(path.GetPoint(-1), glm::vec3(2.f / 3, 0.f, 3.f), "preceding control of anchor 0");
  EXPECT_FLOAT_EQ(s.track->sizeChangeTimeModifier, 1.f);
  EXPECT_GT(s.road->mesh()->vertices.size(), 0u);
}

struct SettleCase {
  const char* name;
  float sizeChangeTime;
  int framesToSettle;  // of one physics step each; the track starts in the first, before its step
  int changes;         // SplineChanged raises: one a step, the first at once
};

class TileTrackSettling : public ::testing::TestWithParam<SettleCase> {};

// The routine moves every anchor, linearly, from its waypoint onto the rounded corner, and its
// corner control onto the corner at the track's height, and ends exactly there.
TEST_P(TileTrackSettling, EndsOnTheRoundedCorners) {
  const SettleCase& c = GetParam();
  TileTrackScene s(c.sizeChangeTime, 0.25f);
  int changes = 0;
  // Subscribed before the first frame because starting already raises the event once.
  s.track->SplineChanged.Subscribe([&] { ++changes; });
  // Runs one frame fewer than needed, so the frame after the loop must be the one that ends the
  // settling. With framesToSettle 1 the loop is skipped.
  for (int frame = 1; frame < c.framesToSettle; ++frame) {
    s.Frame();
    EXPECT_TRUE(s.track->isSettling()) << "after frame " << frame;
  }
  s.Frame();
  EXPECT_FALSE(s.track->isSettling());
  EXPECT_EQ(changes, c.changes);

  const float y = 0.25f;
  const glm::vec3 rounded[8] = {{1.5f, y, 2.5f},   {2.5f, y, 1.5f},   {2.5f, y, -1.5f}, {1.5f, y, -2.5f},
                                {-1.5f, y, -2.5f}, {-2.5f, y, -1.5f}, {-2.5f, y, 1.5f}, {-1.5f, y, 2.5f}};
  const engine::BezierPath& path = s.path->path();
  for (int k = 0; k < 8; ++k) {
    // Compared exactly: the last step has to land on the target itself, even when the time isn't a
    // whole number of steps.
    EXPECT_EQ(s.Anchor(k), rounded[k]) << "anchor " << k;
    const int control = k % 2 == 0 ? path.FollowingControl(k) : path.PrecedingControl(k);
    int rightSide = 0, upSide = 0;
    const glm::vec2 corner = s.track->GetCorner(k, rightSide, upSide);
    EXPECT_EQ(path.GetPoint(control), glm::vec3(corner.x, y, corner.y)) << "corner control of anchor " << k;
  }
  // The side controls came along with their anchors, so the sides are straight lines.
  for (double d = 0.0; d < path.length(); d += 0.05) {
    // A side control left behind at the old waypoint line would show here: with ends at 2.5 and
    // both controls at 3, the middle of the side would bulge to 2.5 + 0.75 * 0.5 = 2.875.
    const glm::vec3 p = path.PointAtDistance(d);
    const bool inside = std::abs(p.x) <= 2.5f + 1e-4f && std::abs(p.z) <= 2.5f + 1e-4f;
    EXPECT_TRUE(inside) << "at " << d << ": (" << p.x << ", " << p.z << ")";
  }
  s.Frames(5);
  EXPECT_EQ(s.Anchor(0), rounded[0]);  // and stays
}

INSTANTIATE_TEST_SUITE_P(TileTrack, TileTrackSettling,
                         ::testing::Values(SettleCase{"OneSecond", 1.f, 50, 51}, SettleCase{"OffTheStep", 0.05f, 3, 4},
                                           SettleCase{"ShorterThanAStep", 0.01f, 1, 2},
                                           SettleCase{"NoTime", 0.f, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TileTrack, SettlingIsLinearInPhysicsSteps) {
  TileTrackScene s(1.f);
  s.Frame(0.001f);  // starts, no physics step yet
  // Read after the start but before any step, so the 25 frames below are exactly 25 steps of 0.02
  // s. Half way from (2, 0, 3) to (1.5, 0, 2.5) is (1.75, 0, 2.75).
  const glm::vec3 start = s.Anchor(0), target(1.5f, 0.f, 2.5f);
  s.Frames(25);  // p = 0.5
  ExpectNear(s.Anchor(0), start + (target - start) * 0.5f, "half way", 1e-3f);
}

// The sign of the growth picks the side: positive is right or up, negative left or down. Width
// holds (left, right) and height (up, down), so growing right by 1 turns {3, 3} into {3, 4}.
struct GrowCase {
  const char* name;
  int byWidth, byHeight;
  glm::ivec2 width, height;
  // Follows the right and upper extents as (right - 1, up), so growing left or down leaves it at
  // (2, 3).
  glm::ivec2 cell0;  // waypoint 0's cell after the growth
};

class TileTrackGrowth : public ::testing::TestWithParam<GrowCase> {};

TEST_P(TileTrackGrowth, ChangesThePathAtOnceAndRaisesOnSizeChangeWithTheNewSize) {
  const GrowCase& c = GetParam();
  TileTrackScene s(1.f);
  // Settling takes 50 frames. Subscribing only after it keeps the settling's own raises out of the
  // counts below.
  s.Frames(60);  // settled
  std::vector<std::pair<glm::ivec2, glm::ivec2>> sizes;
  int changes = 0;
  s.track->OnSizeChange.Subscribe([&](const game::TrackSize& size) { sizes.emplace_back(size.width, size.height); });
  s.track->SplineChanged.Subscribe([&] { ++changes; });
  const std::uint64_t version = s.path->version();

  if (c.byWidth) s.track->ExpandWidth(c.byWidth);
  if (c.byHeight) s.track->ExpandHeight(c.byHeight);

  EXPECT_EQ(s.track->width, c.width);
  EXPECT_EQ(s.track->height, c.height);
  // Comparing the whole list also proves the event came just once.
  EXPECT_EQ(sizes, (std::vector<std::pair<glm::ivec2, glm::ivec2>>{{c.width, c.height}}));
  EXPECT_EQ(changes, 1);
  EXPECT_GT(s.path->version(), version);
  EXPECT_FALSE(s.track->isSettling());  // no animation
  const glm::vec3 cell0 = s.grid->grid()->GetWorldPositionFromCenter(c.cell0.x, c.cell0.y);
  ExpectNear(s.track->waypoints[0]->position(), cell0, "waypoint 0");
  // The anchor goes to the cell's centre, not to the rounded corner: growth lays the path through
  // the waypoints again and leaves it there until settling is started.
  ExpectNear(s.Anchor(0), cell0, "anchor 0 at once");
  // The sum of the four extents: 7 across plus 6 along, or the other way round.
  EXPECT_EQ(s.track->GetSize(), 13.f);
}

INSTANTIATE_TEST_SUITE_P(TileTrack, TileTrackGrowth,
                         ::testing::Values(GrowCase{"Right", 1, 0, {3, 4}, {3, 3}, {3, 3}},
                                           GrowCase{"Left", -1, 0, {4, 3}, {3, 3}, {2, 3}},
                                           GrowCase{"Up", 0, 1, {3, 3}, {4, 3}, {2, 4}},
                                           GrowCase{"Down", 0, -1, {3, 3}, {3, 4}, {2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TileTrack, GrowingWhileSettlingStopsTheSettling) {
  TileTrackScene s(1.f);
  s.Frames(10);
  s.track->ExpandWidth(1);
  // Taken after the growth, which moves the anchor itself. Any later change could only come from
  // the interrupted settling.
  const glm::vec3 anchor = s.Anchor(0);
  s.Frames(10);
  EXPECT_EQ(s.Anchor(0), anchor);  // the old corners no longer pull the new shape
  // Growth doesn't restart the settling, so it has to be asked for.
  s.track->StartSettling();
  s.Frames(60);
  EXPECT_EQ(s.Anchor(0), glm::vec3(2.5f, 0.f, 2.5f));  // the new rounded corner: 4 - 0.5 - 1 across
}

TEST(TileTrack, RoadMeshFollowsThePath) {
  TileTrackScene s(1.f);
  s.Frame();
  const unsigned built = s.road->mesh()->version();
  s.Frame();
  EXPECT_GT(s.road->mesh()->version(), built);  // settling moved the path
  s.Frames(60);
  // The version counts rebuilds, so an equal number after three idle frames means an unchanged
  // path costs no new mesh.
  const unsigned settled = s.road->mesh()->version();
  s.Frames(3);
  EXPECT_EQ(s.road->mesh()->version(), settled);
  EXPECT_NEAR(s.road->vertexPath().length, s.path->path().length(), 1e-9);
}

TEST(TileTrack, RailTilesCoverTheTopRow) {
  TileTrackScene s(1.f);
  // The object's name is what the loop below uses to pick the tiles out of the track's children.
  s.scene.RegisterTemplate("Rail", [](engine::Scene& scene) { return scene.CreateObject("Rail"); });
  s.track->railTileTemplate = "Rail";
  // Extents 2 to the left and 3 to the right, plus the middle column, give 2 + 1 + 3 = 6 tiles, at
  // x = -2 to 3 in that order.
  s.track->width = glm::ivec2(2, 3);
  s.track->SetUpRailsTiles();
  std::vector<glm::vec3> tiles;
  for (engine::Transform* child : s.track->transform().children())
    if (child->gameObject().name() == "Rail") tiles.push_back(child->position());
  ASSERT_EQ(tiles.size(), 6u);
  for (int i = 0; i < 6; ++i)
    ExpectNear(tiles[i], glm::vec3(static_cast<float>(i - 2), 0.f, 3.f), "tile " + std::to_string(i));
}

TEST(TileTrack, WithoutItsPartsItSaysWhatIsMissing) {
  engine::LogCapture log;
  TileTrackScene s(1.f);
  // Removed before the first frame, since the parts are checked when the track starts.
  s.track->waypoints.pop_back();
  s.Frame();
  ASSERT_FALSE(log.errors().empty());
  EXPECT_EQ(log.errors()[0], "tile track 'TileTrack': needs a grid system, a path and 8 waypoints (has 7); it is not built");
  // Nothing is half built: the path stays without points.
  EXPECT_EQ(s.path->path().pointCount(), 0);
}

// ---- Track ---------------------------------------------------------------------------------------

TEST(Track, PlacesItsWaypointsOnTheRoundedCornersAtCreation) {
  TrackScene s(glm::vec2(4.f, 4.f), glm::vec2(3.f, 3.f), 0.5f);
  // Here the extents are the corners themselves, with no half cell taken off: corner (4, 3) with
  // rounding 0.5 gives (3.5, 3) and (4, 2.5).
  const glm::vec3 expected[8] = {{3.5f, 0, 3},  {4, 0, 2.5f},   {4, 0, -2.5f}, {3.5f, 0, -3},
                                 {-3.5f, 0, -3}, {-4, 0, -2.5f}, {-4, 0, 2.5f}, {-3.5f, 0, 3}};
  ASSERT_EQ(s.bezier->pointCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(s.track->waypoints[i]->position(), expected[i]) << "waypoint " << i;
    EXPECT_EQ(s.bezier->GetPoint(i).position, expected[i]) << "point " << i;
  }
  EXPECT_EQ(s.track->GetSize(), 14.f);
}

TEST(Track, OneControlOfEachPointSitsOnTheCorner) {
  TrackScene s(glm::vec2(4.f, 4.f), glm::vec2(3.f, 3.f), 0.5f);
  const glm::vec3 corners[4] = {{4, 0, 3}, {4, 0, -3}, {-4, 0, -3}, {-4, 0, 3}};
  for (int k = 0; k < 8; ++k) {
    const engine::BezierSplinePoint& point = s.bezier->GetPoint(k);
    // Points 0 and 1 share corner 0, points 2 and 3 corner 1, and so on.
    const glm::vec3 corner = corners[k / 2];
    if (k % 2 == 0) {
      EXPECT_EQ(point.followingControl, corner) << k;
      // A control lying on its own point has no pull, which keeps the side between two bends
      // straight.
      EXPECT_EQ(point.precedingControl, point.position) << k;
    } else {
      EXPECT_EQ(point.precedingControl, corner) << k;
      EXPECT_EQ(point.followingControl, point.position) << k;
    }
  }
  // Straight sides and four quarter-like bends: shorter than the sharp rectangle, longer than the
  // chamfered one.
  const double sharp = 2 * (8 + 6), chamfered = sharp - 4 * (1.0 - std::sqrt(0.5));
  // The sharp rectangle measures 28. Cutting a corner replaces two legs of 0.5 with a diagonal of
  // about 0.707, so the chamfered one measures about 26.83.
  EXPECT_LT(s.bezier->length(), sharp);
  EXPECT_GT(s.bezier->length(), chamfered);
}

TEST(Track, UnevenExtentsAndNoRounding) {
  // Unequal extents would expose swapped sides. With rounding 0 both points of a corner coincide,
  // and these bends of no length must still leave a usable total of 12.
  TrackScene s(glm::vec2(1.f, 2.5f), glm::vec2(0.5f, 2.f), 0.f);
  EXPECT_EQ(s.track->waypoints[0]->position(), glm::vec3(2.5f, 0, 0.5f));
  EXPECT_EQ(s.track->waypoints[3]->position(), glm::vec3(2.5f, 0, -2.f));
  EXPECT_EQ(s.track->waypoints[5]->position(), glm::vec3(-1.f, 0, -2.f));
  EXPECT_NEAR(s.bezier->length(), 2 * (3.5 + 2.5), 1e-3);  // no rounding: the rectangle itself
}

TEST(Track, LaysItselfOutInItsObjectsFrameAndCarriesARoad) {
  TrackScene s(glm::vec2(4.f, 4.f), glm::vec2(3.f, 3.f), 0.5f, glm::vec3(10.f, 0.f, -2.f));
  // The object's position is added to the local layout: 10 + 3.5 = 13.5 and -2 + 3 = 1.
  EXPECT_EQ(s.track->waypoints[0]->position(), glm::vec3(13.5f, 0, 1));
  EXPECT_EQ(s.bezier->GetPoint(1).position, glm::vec3(14, 0, 0.5f));
  EXPECT_EQ(s.bezier->GetPoint(0).followingControl, glm::vec3(14, 0, 1));
  auto* road = s.track->gameObject().AddComponent<engine::BezierRoadMesh>(s.bezier);
  ASSERT_GT(road->mesh()->vertices.size(), 0u);
  EXPECT_NEAR(road->vertexPath().length, s.bezier->length(), 1e-9);
  for (const engine::BezierCurve::Sample& v : road->vertexPath().vertices) {
    // Vertices are in world space, so the object's position is taken off before comparing with the
    // extents.
    ASSERT_LE(std::abs(v.position.x - 10.f), 4.f + 1e-4f);
    ASSERT_LE(std::abs(v.position.z + 2.f), 3.f + 1e-4f);
  }
  const unsigned built = road->mesh()->version();
  // Point 2's following control sat on the corner at z = -2 - 3 = -5, so this really changes the
  // path. The next frame must then rebuild the mesh exactly once.
  s.bezier->SetFollowingControl(2, glm::vec3(14.f, 0.f, -3.f));
  s.Frame();
  EXPECT_EQ(road->mesh()->version(), built + 1);
}

}  // namespace
