#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/WorldText.h"
#include "game/playfield/DebugLines.h"
#include "game/playfield/Grid.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/GridVein.h"
#include "platform/core/Scene.h"

namespace {

using game::Grid;
using game::GridSystem;
using game::GridVein;

// Counts the grid's calls on it.
class FakeVein : public GridVein {
 public:
  void SetInteractable() override { ++interactableCalls; }
  void ClearDestroy() override { ++clearCalls; }
  int interactableCalls = 0;
  int clearCalls = 0;
};

// A 10x10 grid of 1-unit cells centred on the origin, and a stock of veins to place in it.
class GridFixture : public ::testing::Test {
 protected:
  Grid grid{10, 10, 1.f, glm::vec3(-5.f, 0.f, -5.f)};
  std::vector<FakeVein> veins = std::vector<FakeVein>(100);

  FakeVein& Place(int x, int y, int level = 0) {
    FakeVein& vein = veins[x * 10 + y];
    grid.SetValue(x, y, level);
    grid.SetResource(x, y, &vein);
    return vein;
  }
  FakeVein& At(int x, int y) { return veins[x * 10 + y]; }
};

TEST(Grid, CentreIndexIsHalfTheWidth) {
  EXPECT_EQ(Grid(10, 10, 1.f, glm::vec3(0.f)).centerIndexAdd, 5);
  EXPECT_EQ(Grid(9, 9, 1.f, glm::vec3(0.f)).centerIndexAdd, 4);
  EXPECT_EQ(Grid(9, 30, 1.f, glm::vec3(0.f)).centerIndexAdd, 4);  // the height plays no part
  Grid grid(10, 10, 1.f, glm::vec3(0.f));
  int x = -2, y = 3;
  grid.CenterIndex(x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 8);
}

TEST(Grid, EveryCellStartsEmpty) {
  Grid grid(4, 3, 1.f, glm::vec3(0.f));
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) {
      EXPECT_EQ(grid.GetValue(x, y), -1);
      EXPECT_EQ(grid.GetResource(x, y), nullptr);
    }
}

TEST_F(GridFixture, CellCentresAndBack) {
  EXPECT_EQ(grid.GetWorldPosition(5, 5), glm::vec3(0.5f, 0.f, 0.5f));
  EXPECT_EQ(grid.GetWorldPositionFromCenter(0, 0), glm::vec3(0.5f, 0.f, 0.5f));
  EXPECT_EQ(grid.GetWorldPositionFromCenter(-5, 4), glm::vec3(-4.5f, 0.f, 4.5f));
  int x = 0, y = 0;
  grid.GetXY(glm::vec3(0.5f, 7.f, 0.5f), x, y);  // the height is ignored
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 5);
  grid.GetXY(glm::vec3(-5.3f, 0.f, 4.99f), x, y);  // just beyond the minimum X rounds down to -1
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 9);
  EXPECT_EQ(grid.GetValue(glm::vec3(-5.3f, 0.f, 0.f)), -1);
}

TEST(Grid, CellCentreLiesOnTheGridsGround) {
  Grid grid(4, 4, 2.f, glm::vec3(-4.f, 2.f, -4.f));
  EXPECT_EQ(grid.GetWorldPosition(1, 2), glm::vec3(-1.f, 2.f, 1.f));
}

TEST_F(GridFixture, ValuesOutsideTheGridAreIgnored) {
  grid.SetValue(glm::vec3(0.2f, 0.f, -0.7f), 3);
  EXPECT_EQ(grid.GetValue(5, 4), 3);
  for (glm::ivec2 cell : {glm::ivec2(-1, 0), glm::ivec2(0, -1), glm::ivec2(10, 0), glm::ivec2(0, 10)}) {
    grid.SetValue(cell.x, cell.y, 7);
    EXPECT_EQ(grid.GetValue(cell.x, cell.y), -1);
    FakeVein vein;
    grid.SetResource(cell.x, cell.y, &vein);
    EXPECT_EQ(grid.GetResource(cell.x, cell.y), nullptr);
  }
}

// Top row at relative 2 (array row 7) over a track of extents (3, 3): columns 2..8 are counted.
struct SideCase {
  const char* name;
  int veins;            // placed in columns 2, 3, ... of the counted range
  float before;         // their multiplier before the check
  bool clear;
  float after;          // their multiplier after it
};

class TopSideCheck : public GridFixture, public ::testing::WithParamInterface<SideCase> {};

TEST_P(TopSideCheck, RaisesTheLastVeins) {
  const SideCase& c = GetParam();
  for (int i = 0; i < c.veins; ++i) Place(2 + i, 7).damageMultiplier = c.before;
  EXPECT_EQ(grid.CheckTopSide(2, glm::ivec2(3, 3), 5, 3.f, 0), c.clear);
  for (int i = 0; i < c.veins; ++i) EXPECT_FLOAT_EQ(At(2 + i, 7).damageMultiplier, c.after) << "vein " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Grid, TopSideCheck,
    ::testing::Values(SideCase{"OneLeftGetsTheMaximum", 1, 1.f, false, 3.f},
                      SideCase{"ThreeLeft", 3, 1.f, false, 2.2f},             // t = 0.4
                      SideCase{"FiveLeft", 5, 1.f, false, 3.f - 2.f * 0.8f},  // t = 0.8
                      SideCase{"SixLeftAreUntouched", 6, 1.f, false, 1.f},
                      SideCase{"HigherIsKept", 3, 2.5f, false, 2.5f},
                      SideCase{"LowerIsRaised", 3, 2.1f, false, 2.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridFixture, ClearRowStillRaisesTheCornerCells) {
  // Nothing in columns 3..7; the corner cells 2 and 8 lie outside the count but inside the raise.
  FakeVein& left = Place(2, 7);
  FakeVein& right = Place(8, 7);
  FakeVein& far = Place(9, 7);
  EXPECT_TRUE(grid.CheckTopSide(2, glm::ivec2(2, 2), 5, 3.f, 0));
  EXPECT_FLOAT_EQ(left.damageMultiplier, 3.f);
  EXPECT_FLOAT_EQ(right.damageMultiplier, 3.f);
  EXPECT_FLOAT_EQ(far.damageMultiplier, 1.f);
  // With addIndex 1 the corners are counted too.
  EXPECT_FALSE(grid.CheckTopSide(2, glm::ivec2(2, 2), 5, 3.f, 1));
}

TEST_F(GridFixture, ColumnCheckRunsFromTheBottomExtentToTheTop) {
  // Right column at relative 3 (array column 8); height (top 1, bottom 3): rows 2..6 are counted.
  Place(8, 2);
  EXPECT_FALSE(grid.CheckSide(3, glm::ivec2(1, 3), 5, 3.f, 0));
  grid.SetValue(8, 2, -1);
  Place(8, 7);  // just above the top extent: raised but not counted
  EXPECT_TRUE(grid.CheckSide(3, glm::ivec2(1, 3), 5, 3.f, 0));
  EXPECT_FLOAT_EQ(At(8, 7).damageMultiplier, 3.f);
}

TEST_F(GridFixture, ZeroStartRaisesOnlyOnceTheSideIsClear) {
  Place(4, 7);
  Place(2, 7);  // a corner cell, outside the count
  EXPECT_FALSE(grid.CheckTopSide(2, glm::ivec2(2, 2), 0, 3.f, 0));
  EXPECT_FLOAT_EQ(At(2, 7).damageMultiplier, 1.f);  // one counted vein is above a start of 0
  grid.SetValue(4, 7, -1);
  EXPECT_TRUE(grid.CheckTopSide(2, glm::ivec2(2, 2), 0, 3.f, 0));
  EXPECT_FLOAT_EQ(At(2, 7).damageMultiplier, 3.f);
}

TEST_F(GridFixture, BorderLinesAreNeverSides) {
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) Place(x, y);
  // Relative -5 maps to index 0 and 4 to index 9: both borders, whatever the cells hold.
  EXPECT_FALSE(grid.CheckTopSide(-5, glm::ivec2(2, 2), 5, 3.f, 0));
  EXPECT_FALSE(grid.CheckTopSide(4, glm::ivec2(2, 2), 5, 3.f, 0));
  EXPECT_FALSE(grid.CheckSide(-5, glm::ivec2(2, 2), 5, 3.f, 0));
  EXPECT_FALSE(grid.CheckSide(4, glm::ivec2(2, 2), 5, 3.f, 0));
  grid.DestroyTopSide(4, glm::ivec2(2, 2));
  grid.DestroySide(-5, glm::ivec2(2, 2));
  for (const FakeVein& vein : veins) {
    EXPECT_EQ(vein.clearCalls, 0);
    EXPECT_FLOAT_EQ(vein.damageMultiplier, 1.f);
  }
}

TEST_F(GridFixture, RangesPastTheBorderReadNothingThere) {
  // A track as wide as the grid: the ranges reach beyond both ends of the row.
  Place(0, 7);
  EXPECT_FALSE(grid.CheckTopSide(2, glm::ivec2(6, 6), 5, 3.f, 1));
  EXPECT_FLOAT_EQ(At(0, 7).damageMultiplier, 3.f);
  grid.DestroyTopSide(2, glm::ivec2(6, 6));
  EXPECT_EQ(At(0, 7).clearCalls, 1);
}

TEST_F(GridFixture, WakingARowReachesTwoCellsPastTheTrack) {
  for (int x = 0; x < 10; ++x) Place(x, 8);
  grid.SetValue(5, 8, -1);  // a removed vein stays in the array but is not woken
  grid.SetInteractableTopSide(3, glm::ivec2(2, 1));  // columns 1..8
  for (int x = 0; x < 10; ++x) EXPECT_EQ(At(x, 8).interactableCalls, (x >= 1 && x <= 8 && x != 5) ? 1 : 0) << x;
}

TEST_F(GridFixture, WakingNextToTheBorderStaysInside) {
  for (int y = 0; y < 10; ++y) Place(9, y);
  grid.SetInteractableSide(4, glm::ivec2(4, 4));  // column 9, rows -1..11
  for (int y = 0; y < 10; ++y) EXPECT_EQ(At(9, y).interactableCalls, 1);
  grid.SetInteractableSide(5, glm::ivec2(4, 4));  // beyond the grid: nothing
  for (int y = 0; y < 10; ++y) EXPECT_EQ(At(9, y).interactableCalls, 1);
}

TEST_F(GridFixture, DestroyingASideClearsItsVeinsOnly) {
  for (int y = 0; y < 10; ++y) Place(3, y);
  grid.SetValue(3, 5, -1);
  grid.DestroySide(-2, glm::ivec2(1, 2));  // column 3, rows 3..6, no margin
  for (int y = 0; y < 10; ++y) EXPECT_EQ(At(3, y).clearCalls, (y >= 3 && y <= 6 && y != 5) ? 1 : 0) << y;
}

TEST_F(GridFixture, DebugLinesMarkVisitedCellsWhenSwitchedOn) {
  engine::Scene scene;
  game::DebugLines lines(scene);
  grid.SetDebugLines(&lines);
  Place(4, 7);
  grid.CheckTopSide(2, glm::ivec2(2, 2), 5, 3.f, 0);
  EXPECT_TRUE(lines.Live().empty());  // off by default
  lines.enabled = true;
  grid.CheckTopSide(2, glm::ivec2(2, 2), 5, 3.f, 0);
  ASSERT_EQ(lines.Live().size(), 1u);
  EXPECT_EQ(lines.Live()[0].to, glm::vec3(-0.5f, 3.f, 2.5f));
  EXPECT_EQ(lines.Live()[0].color, game::DebugLines::kRed);
  grid.SetInteractableTopSide(2, glm::ivec2(2, 2));
  EXPECT_EQ(lines.Live().size(), 1u + 9u);
  for (int frame = 0; frame < 150; ++frame) {  // 2.5 s: the red line is gone, the blue ones stay
    scene.Update(1.f / 60.f);
    scene.EndFrame();
  }
  EXPECT_EQ(lines.Live().size(), 9u);
}

// ---- GridSystem ------------------------------------------------------------------------------

TEST(GridSystem, CentresItsGridOnTheOrigin) {
  engine::Scene scene;
  auto* object = scene.CreateObject("grid");
  object->transform().SetPosition(glm::vec3(3.f, 0.25f, 3.f));
  auto* system = object->AddComponent<GridSystem>(40, 40, 1.f);
  EXPECT_EQ(GridSystem::instance, system);
  EXPECT_EQ(object->transform().position(), glm::vec3(-20.f, 0.25f, -20.f));
  ASSERT_NE(system->grid(), nullptr);
  EXPECT_EQ(system->grid()->centerIndexAdd, 20);
  EXPECT_EQ(system->grid()->GetWorldPositionFromCenter(0, 0), glm::vec3(0.5f, 0.25f, 0.5f));
}

TEST(GridSystem, CanCentreItsCentreCellOnTheOrigin) {
  engine::Scene scene;
  auto* object = scene.CreateObject("grid");
  object->transform().SetPosition(glm::vec3(3.f, 0.25f, 3.f));
  auto* system = object->AddComponent<GridSystem>(40, 40, 1.f, /*centreCellOnOrigin=*/true);
  // An even width: the grid reaches half a cell further toward -X and -Z.
  EXPECT_EQ(object->transform().position(), glm::vec3(-20.5f, 0.25f, -20.5f));
  EXPECT_EQ(system->grid()->GetWorldPositionFromCenter(0, 0), glm::vec3(0.f, 0.25f, 0.f));
  system->Init();  // a fresh grid keeps the placement
  EXPECT_EQ(system->grid()->GetWorldPositionFromCenter(0, 0), glm::vec3(0.f, 0.25f, 0.f));
}

// With the grid's own centre on the origin an even width put the right and top rings around the
// track half a cell further out than the left and bottom ones; centring the centre cell does not.
TEST(GridSystem, CentredOnItsCentreCellTheRingsSitAsFarOutOnEverySide) {
  struct Case {
    int width;
    float tile;
    bool centreCell;
    bool symmetric;
  };
  for (const Case c : {Case{40, 1.f, true, true}, Case{41, 1.f, true, true}, Case{10, 2.f, true, true},
                       Case{9, 0.5f, true, true}, Case{40, 1.f, false, false}, Case{41, 1.f, false, true}}) {
    engine::Scene scene;
    auto* system = scene.CreateObject("grid")->AddComponent<GridSystem>(c.width, c.width, c.tile, c.centreCell);
    const Grid& grid = *system->grid();
    for (int ring : {1, 4, 6}) {
      const glm::vec3 right = grid.GetWorldPositionFromCenter(ring, 0), left = grid.GetWorldPositionFromCenter(-ring, 0);
      const glm::vec3 top = grid.GetWorldPositionFromCenter(0, ring), bottom = grid.GetWorldPositionFromCenter(0, -ring);
      EXPECT_EQ(right.x == -left.x, c.symmetric) << c.width << " ring " << ring;
      EXPECT_EQ(top.z == -bottom.z, c.symmetric) << c.width << " ring " << ring;
      if (c.centreCell) {
        EXPECT_FLOAT_EQ(right.x, ring * c.tile) << c.width << " ring " << ring;
      }
    }
    // Every cell still maps back to itself.
    int x = 0, y = 0;
    grid.GetXY(grid.GetWorldPosition(c.width - 1, 0), x, y);
    EXPECT_EQ(glm::ivec2(x, y), glm::ivec2(c.width - 1, 0));
  }
}

TEST(GridSystem, InitLogsAndStartsAFreshGrid) {
  engine::LogCapture log;
  engine::Scene scene;
  auto* system = scene.CreateObject("grid")->AddComponent<GridSystem>(9, 9, 2.f);
  system->grid()->SetValue(4, 4, 2);
  system->Init();
  EXPECT_TRUE(log.Contains("grid"));
  EXPECT_EQ(system->grid()->GetValue(4, 4), -1);
  EXPECT_EQ(system->grid()->GetWorldPositionFromCenter(0, 0), glm::vec3(0.f));  // odd width: centre cell
}

TEST(GridSystem, InstanceGoesWithTheScene) {
  {
    engine::Scene scene;
    scene.CreateObject("grid")->AddComponent<GridSystem>(4, 4, 1.f);
    EXPECT_NE(GridSystem::instance, nullptr);
  }
  EXPECT_EQ(GridSystem::instance, nullptr);
}

TEST(GridSystem, DebugLabelsFollowTheCellValues) {
  engine::Scene scene;
  scene.RegisterTemplate("Text", [](engine::Scene& s) {
    auto* object = s.CreateObject("Text");
    object->transform().SetEulerAngles(glm::vec3(90.f, 0.f, 0.f));
    return object;
  });
  auto* system = scene.CreateObject("grid")->AddComponent<GridSystem>(4, 4, 1.f);
  Grid& grid = *system->grid();
  grid.CreateCells();
  engine::WorldText* label = grid.GetText(1, 2);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "-1");
  EXPECT_EQ(label->transform().position(), grid.GetWorldPosition(1, 2) + glm::vec3(0.f, 1.5f, 0.f));
  EXPECT_EQ(label->transform().parent(), &system->transform());
  EXPECT_NEAR(label->transform().eulerAngles().x, 90.f, 1e-3f);  // the template's own rotation
  grid.SetValue(1, 2, 4);
  EXPECT_EQ(label->text, "4");

  const std::size_t before = scene.ObjectCount();
  system->ClearCells();
  EXPECT_EQ(scene.ObjectCount(), before - 16);
  EXPECT_EQ(grid.GetText(1, 2), nullptr);
  grid.SetValue(1, 2, 5);  // no label left to write to
}

// Two scenes side by side (a test beside the game, a level editor beside a level): each grid's
// labels go under its own grid system, in its own scene.
TEST(GridSystem, LabelsStayInTheirOwnScene) {
  auto textTemplate = [](engine::Scene& s) { return s.CreateObject("Text"); };
  engine::Scene first, second;
  first.RegisterTemplate("Text", textTemplate);
  second.RegisterTemplate("Text", textTemplate);
  auto* a = first.CreateObject("grid")->AddComponent<GridSystem>(3, 3, 1.f);
  auto* b = second.CreateObject("grid")->AddComponent<GridSystem>(3, 3, 1.f);
  const std::size_t firstBefore = first.ObjectCount(), secondBefore = second.ObjectCount();
  a->grid()->CreateCells();
  EXPECT_EQ(first.ObjectCount(), firstBefore + 9);
  EXPECT_EQ(second.ObjectCount(), secondBefore);
  ASSERT_NE(a->grid()->GetText(0, 0), nullptr);
  EXPECT_EQ(a->grid()->GetText(0, 0)->transform().parent(), &a->transform());
  b->grid()->CreateCells();
  EXPECT_EQ(b->grid()->GetText(2, 2)->transform().parent(), &b->transform());
}

TEST(GridSystem, CentredLabelWithoutTemplateIsNone) {
  engine::LogCapture log;
  engine::Scene scene;
  auto* system = scene.CreateObject("grid")->AddComponent<GridSystem>(4, 4, 1.f);
  EXPECT_EQ(system->CreateTextPro(glm::vec3(0.f), engine::TextAlign::Center), nullptr);
  // A whole grid of labels without a template says so once, not once a cell.
  system->grid()->CreateCells();
  EXPECT_EQ(log.errors(), (std::vector<std::string>(2, "scene: no template named 'Text'")));
  EXPECT_EQ(system->grid()->GetText(0, 0), nullptr);
}

}  // namespace
