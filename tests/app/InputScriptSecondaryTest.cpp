// The script actions beside the primary pointer: a right click holds the secondary button for one
// frame where it points, and a move takes the pointer somewhere without pressing (so a held
// pointer drags).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/InputScriptPlayer.h"

namespace {

using engine::Input;
using engine::InputScript;
using engine::InputScriptPlayer;

TEST(InputScriptSecondary, RightClickAndMove) {
  const auto parsed = InputScript::Parse("0 right-click 10 20\n0.1 move 30 40\n0.1 hold\n0.2 move 50 60\n0.3 release\n",
                                         "drag.txt");
  ASSERT_TRUE(parsed.script) << parsed.error;
  Input input;
  InputScriptPlayer player(*parsed.script, input, nullptr);
  struct Frame {
    double time;
    bool secondaryHeld, secondaryDown, held;
    glm::vec2 position;
  };
  for (const Frame& f : {Frame{0.0, true, true, false, {10, 20}},   // down for this frame only
                         Frame{0.1, false, false, true, {30, 40}},  // released; the pointer moved, then held
                         Frame{0.2, false, false, true, {50, 60}},  // a drag
                         Frame{0.3, false, false, false, {50, 60}}}) {
    player.Advance(f.time);
    EXPECT_EQ(input.secondaryHeld(), f.secondaryHeld) << f.time;
    EXPECT_EQ(input.secondaryDown(), f.secondaryDown) << f.time;
    EXPECT_EQ(input.pointerHeld(), f.held) << f.time;
    EXPECT_EQ(input.pointerPosition(), f.position) << f.time;
    input.EndFrame();
  }
  EXPECT_TRUE(player.finished());
}

TEST(InputScriptSecondary, BadLinesNameTheAction) {
  struct Case {
    const char* line;
    std::string error;
  };
  for (const Case& c : {Case{"1 right-click 10", "s.txt:1: 'right-click' needs x and y in window pixels"},
                        Case{"1 move 5", "s.txt:1: 'move' needs x and y in window pixels"},
                        Case{"1 move -3 5", "s.txt:1: 'move' coordinate '-3' is not a pixel position"},
                        Case{"1 right-click 5 9000", "s.txt:1: 'right-click' coordinate '9000' is not a pixel position"}}) {
    EXPECT_EQ(InputScript::Parse(c.line, "s.txt").error, c.error) << c.line;
  }
}

}  // namespace
