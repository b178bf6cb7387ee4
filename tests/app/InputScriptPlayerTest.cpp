#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/InputScriptPlayer.h"

namespace {

using engine::Input;
using engine::InputScript;
using engine::InputScriptPlayer;
using engine::ScriptAction;
using engine::ScriptStep;

InputScript ScriptOf(const char* text) {
  auto parsed = InputScript::Parse(text, "test.txt");
  EXPECT_TRUE(parsed.script) << parsed.error;
  return parsed.script ? *parsed.script : InputScript();
}

// What the game would see in one frame.
struct FrameView {
  bool held, down, up, spaceDown, spaceHeld;
  std::vector<std::string> handed;  // actions given to the handler this frame
};

// Steps the player like the frame loop does: advance with the run time so far, let the game read
// the input, end the frame, then add the frame time.
class Runner {
 public:
  Runner(const char* script, double frameTime)
      : _frameTime(frameTime), _player(ScriptOf(script), _input, [this](const ScriptStep& step) {
          std::string text(InputScript::ActionName(step.action));
          if (!step.argument.empty()) text += " " + step.argument;
          _handed.push_back(text);
        }) {}

  FrameView Frame() {
    _handed.clear();
    _player.Advance(_elapsed);
    FrameView view{_input.pointerHeld(),    _input.pointerDown(),    _input.pointerUp(),
                   _input.KeyDown("space"), _input.KeyHeld("space"), _handed};
    _input.EndFrame();
    _elapsed += _frameTime;
    return view;
  }
  std::vector<FrameView> Frames(int count) {
    std::vector<FrameView> views;
    for (int i = 0; i < count; ++i) views.push_back(Frame());
    return views;
  }
  const Input& input() const { return _input; }
  const InputScriptPlayer& player() const { return _player; }

 private:
  double _frameTime;
  double _elapsed = 0.0;
  Input _input;
  std::vector<std::string> _handed;
  InputScriptPlayer _player;
};

using Handed = std::vector<std::string>;

TEST(InputScriptPlayer, DrivesPointerAndKeysFrameByFrame) {
  Runner run(
      "0 hold\n"
      "0.5 release\n"
      "0.5 key space\n"
      "1 click 100 200\n"
      "1.5 pause\n"
      "1.5 screenshot shot.png\n"
      "2 quit\n",
      1.0 / 60.0);
  auto frames = run.Frames(122);

  // Held from the first frame until the release at 0.5 s (frame 30).
  EXPECT_TRUE(frames[0].held && frames[0].down);
  for (int i = 1; i < 30; ++i)
    EXPECT_TRUE(frames[i].held && !frames[i].down && !frames[i].up) << "frame " << i;
  EXPECT_TRUE(!frames[30].held && frames[30].up);
  // The key is a tap: down and held in frame 30 only.
  EXPECT_TRUE(frames[30].spaceDown && frames[30].spaceHeld);
  EXPECT_FALSE(frames[31].spaceDown || frames[31].spaceHeld);
  for (int i = 31; i < 60; ++i) EXPECT_FALSE(frames[i].held) << "frame " << i;

  // The click holds the pointer at its position for frame 60 and releases it in frame 61.
  EXPECT_TRUE(frames[60].held && frames[60].down);
  EXPECT_FLOAT_EQ(run.input().pointerPosition().x, 100.f);
  EXPECT_FLOAT_EQ(run.input().pointerPosition().y, 200.f);
  EXPECT_TRUE(!frames[61].held && frames[61].up);

  // Everything else goes to the handler, in script order, in the frame it came due.
  for (int i = 0; i < 122; ++i) {
    Handed expected;
    if (i == 90) expected = {"pause", "screenshot shot.png"};
    if (i == 120) expected = {"quit"};
    EXPECT_EQ(frames[i].handed, expected) << "frame " << i;
  }
  EXPECT_TRUE(run.player().finished());
}

TEST(InputScriptPlayer, StepIsNotLateWhenFrameTimesAddUpShort) {
  // Ten frames of 0.1 s add up to 0.9999999999999999 in doubles; the step at 1 s is still due then.
  Runner run("1 hold\n", 0.1);
  auto frames = run.Frames(11);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(frames[i].held) << "frame " << i;
  EXPECT_TRUE(frames[10].held);
}

TEST(InputScriptPlayer, LongFramePlaysEveryDueStepInOrder) {
  Runner run(
      "0.1 pause\n"
      "0.2 hold\n"
      "0.3 resume\n"
      "0.4 release\n"
      "0.5 focus-lost\n"
      "0.6 focus-gained\n"
      "5 quit\n",
      1.0);
  auto frames = run.Frames(2);
  EXPECT_EQ(frames[0].handed, Handed{});
  EXPECT_EQ(frames[1].handed, (Handed{"pause", "resume", "focus-lost", "focus-gained"}));
  // Held and released inside one frame: the game sees both edges and ends released.
  EXPECT_TRUE(frames[1].down && frames[1].up && !frames[1].held);
  EXPECT_FALSE(run.player().finished());
  frames = run.Frames(4);
  EXPECT_EQ(frames[3].handed, Handed{"quit"});
  EXPECT_TRUE(run.player().finished());
}

TEST(InputScriptPlayer, HoldInTheFrameOfAClickKeepsThePointerDown) {
  Runner run(
      "0 click 5 5\n"
      "0 hold\n"
      "1 release\n",
      0.5);
  auto frames = run.Frames(3);
  EXPECT_TRUE(frames[0].held);
  EXPECT_TRUE(frames[1].held && !frames[1].up);
  EXPECT_FALSE(frames[2].held);
}

TEST(InputScriptPlayer, FinishesOnlyAfterTheLastClickIsReleased) {
  Runner run("0 click 1 1\n", 1.0);
  run.Frame();
  EXPECT_FALSE(run.player().finished());
  auto next = run.Frame();
  EXPECT_FALSE(next.held);
  EXPECT_TRUE(run.player().finished());
}

}  // namespace
