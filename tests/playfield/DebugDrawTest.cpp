#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlayfieldScene.h"
#include "game/playfield/DebugLines.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/PlayfieldDebugDraw.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldText.h"

namespace {

using playfield_test::PlayfieldScene;

// A small grid keeps the labels few.
game::PlayfieldSettings SmallField(bool debugLines) {
  game::PlayfieldSettings settings = playfield_test::TestSettings();
  settings.gridWidth = 10;
  settings.gridHeight = 10;
  settings.debugLines = debugLines;
  return settings;
}

struct SwitchCase {
  const char* name;
  bool commandLine;  // --debug
  bool settings;     // debugLines in the playfield settings
  bool on;
};

class DebugSwitch : public ::testing::TestWithParam<SwitchCase> {};

// The command line's --debug used to be overwritten by the settings' value; either now turns it on.
TEST_P(DebugSwitch, EitherTheFlagOrTheSettingTurnsItOn) {
  const SwitchCase& c = GetParam();
  PlayfieldScene s(SmallField(c.settings), c.commandLine);
  EXPECT_EQ(s.scene.System<game::DebugLines>().enabled, c.on);
  EXPECT_EQ(s.playfield.debugDraw != nullptr, c.on);
  EXPECT_EQ(s.scene.FindFirst<game::PlayfieldDebugDraw>() != nullptr, c.on);
  s.Frame();
  EXPECT_EQ(s.playfield.gridSystem->grid()->GetText(3, 4) != nullptr, c.on);
}

INSTANTIATE_TEST_SUITE_P(Playfield, DebugSwitch,
                         ::testing::Values(SwitchCase{"Neither", false, false, false},
                                           SwitchCase{"CommandLine", true, false, true},
                                           SwitchCase{"Settings", false, true, true},
                                           SwitchCase{"Both", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DebugDraw, LabelsShowTheCellValuesOfTheCurrentGrid) {
  PlayfieldScene s(SmallField(false), true);
  game::GridSystem& system = *s.playfield.gridSystem;
  system.grid()->SetValue(2, 3, 4);  // filled before the first frame, as the spawner does at start
  const std::size_t before = s.scene.ObjectCount();
  s.Frame();
  EXPECT_EQ(s.scene.ObjectCount(), before + 100);
  ASSERT_NE(system.grid()->GetText(2, 3), nullptr);
  EXPECT_EQ(system.grid()->GetText(2, 3)->text, "4");
  EXPECT_EQ(system.grid()->GetText(0, 0)->text, "-1");
  system.grid()->SetValue(0, 0, 2);
  EXPECT_EQ(system.grid()->GetText(0, 0)->text, "2");
  s.Frames(3);
  EXPECT_EQ(s.scene.ObjectCount(), before + 100);  // labelled once

  engine::LogCapture log;  // Init says "grid"
  system.Init();  // a fresh grid: the old labels go, the new grid gets its own the next frame
  EXPECT_EQ(s.scene.ObjectCount(), before);
  s.Frame();
  EXPECT_EQ(s.scene.ObjectCount(), before + 100);
  EXPECT_EQ(system.grid()->GetText(0, 0)->text, "-1");
}

TEST(DebugDraw, RecordedLinesBecomeBoxesWhileTheyLast) {
  PlayfieldScene s(SmallField(false), true);
  const auto* renderer = s.playfield.debugDraw->gameObject().GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh(), s.playfield.debugDraw->mesh());
  EXPECT_EQ(renderer->material()->shader(), "unlit");
  EXPECT_FALSE(renderer->castShadows);
  s.Frame();
  const engine::Mesh& mesh = *s.playfield.debugDraw->mesh();
  EXPECT_TRUE(mesh.indices.empty());

  // Waking the top row at relative 1 over a track of extents (1, 1) visits columns 2..8 of the
  // 10-cell grid (world x -2.5 .. 3.5): seven blue lines, 6 units up, for 5 seconds.
  game::Grid& grid = *s.playfield.gridSystem->grid();
  grid.SetInteractableTopSide(1, glm::ivec2(1, 1));
  s.Frame();
  EXPECT_EQ(mesh.indices.size(), 7u * 5 * 6);  // five faces of two triangles a line
  float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
  for (const engine::Vertex& v : mesh.vertices) {
    EXPECT_EQ(v.color, game::DebugLines::kBlue);
    lowest = std::min(lowest, v.position.y);
    highest = std::max(highest, v.position.y);
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    EXPECT_NEAR(v.position.z, 1.5f, game::PlayfieldDebugDraw::kLineWidth);  // row 6's centre
  }
  EXPECT_FLOAT_EQ(lowest, 0.f);
  EXPECT_FLOAT_EQ(highest, 6.f);
  EXPECT_NEAR(left, -2.5f - game::PlayfieldDebugDraw::kLineWidth / 2, 1e-5f);
  EXPECT_NEAR(right, 3.5f + game::PlayfieldDebugDraw::kLineWidth / 2, 1e-5f);

  const unsigned version = mesh.version();
  s.Frames(10);
  EXPECT_EQ(mesh.version(), version);  // nothing new, nothing rebuilt
  s.Frames(5 * 60);
  EXPECT_TRUE(mesh.indices.empty());  // expired
}

// A level after a debugging one (or the next test) starts from its own settings alone.
TEST(DebugDraw, AFreshSceneKeepsNothingOfTheLastOne) {
  {
    PlayfieldScene debugging(SmallField(false), true);
    debugging.Frame();
    debugging.playfield.gridSystem->grid()->SetInteractableTopSide(1, glm::ivec2(1, 1));
  }
  EXPECT_EQ(game::GridSystem::instance, nullptr);
  PlayfieldScene s(SmallField(false));
  s.Frame();
  EXPECT_EQ(game::GridSystem::instance, s.playfield.gridSystem);
  EXPECT_FALSE(s.scene.System<game::DebugLines>().enabled);
  EXPECT_TRUE(s.scene.System<game::DebugLines>().Live().empty());
  EXPECT_EQ(s.playfield.gridSystem->grid()->GetText(0, 0), nullptr);
  EXPECT_EQ(s.scene.FindFirst<game::PlayfieldDebugDraw>(), nullptr);
}

}  // namespace
