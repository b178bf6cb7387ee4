/*
 * Checks the reader of the timed input script, from text to steps and from bad text to one exact
 * error line. Parse takes the text and a name used only to label errors, while Load gets the text
 * from a file and labels errors with its path. A result holds a script or an error, so the tests
 * look at the script first and print the error when it is absent. One bad line refuses the whole
 * script, good lines around it included.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/app/InputScript.h"

namespace {

using engine::InputScript;
using engine::ScriptAction;

TEST(InputScript, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
  const char* text =
      "# warm up\n"
      "\n"
      "0 hold\n"
      "  0.5\trelease  \r\n"
      "0.5 key space\n"
      "   # indented comment\n"
      "1 click 100 200.5\n"
      "1.25 pause\n"
      "1.25 resume\n"
      "2 focus-lost\n"
      "2 focus-gained\n"
      "3 screenshot out/shot.png\n"
      "4 quit";  // no newline at the end
  auto parsed = InputScript::Parse(text, "run.txt");
  ASSERT_TRUE(parsed.script) << parsed.error;
  const auto& steps = parsed.script->steps();
  // This has to stop the test on failure, because the loop below runs to steps.size() and an
  // eleventh step would index past the ten expected rows.
  ASSERT_EQ(steps.size(), 10u);

  struct Expected {
    double time;
    ScriptAction action;
    std::string argument;
    int line;
  };
  const Expected expected[] = {
      {0, ScriptAction::Hold, "", 3},
      {0.5, ScriptAction::Release, "", 4},
      {0.5, ScriptAction::Key, "space", 5},
      {1, ScriptAction::Click, "", 7},
      {1.25, ScriptAction::Pause, "", 8},
      {1.25, ScriptAction::Resume, "", 9},
      {2, ScriptAction::FocusLost, "", 10},
      {2, ScriptAction::FocusGained, "", 11},
      {3, ScriptAction::Screenshot, "out/shot.png", 12},
      {4, ScriptAction::Quit, "", 13},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(steps[i].time, expected[i].time);
    EXPECT_EQ(steps[i].action, expected[i].action);
    EXPECT_EQ(steps[i].argument, expected[i].argument);
    EXPECT_EQ(steps[i].line, expected[i].line);
  }
  // Step 3 is the click, the one action in this text with a position; 200.5 shows that a fraction
  // of a pixel is kept.
  EXPECT_FLOAT_EQ(steps[3].position.x, 100.f);
  EXPECT_FLOAT_EQ(steps[3].position.y, 200.5f);
}

TEST(InputScript, EmptyOrCommentOnlyScriptHasNoSteps) {
  // A script without steps is valid: the result holds an empty script, not an error. The line of
  // blanks and a tab counts as blank.
  for (const char* text : {"", "\n\n", "# nothing\n  \t\n"}) {
    auto parsed = InputScript::Parse(text, "empty.txt");
    ASSERT_TRUE(parsed.script) << parsed.error;
    EXPECT_TRUE(parsed.script->steps().empty());
  }
}

// The text expected after the "file:line: " prefix, which the loops add themselves.
struct BadLine {
  std::string line;
  std::string what;
};

TEST(InputScript, BadLineIsReportedWithFileAndLineNumber) {
  // Most rows start at 2 to pass the order check against the release at 1, so that the fault under
  // test is the one reported; 0.5 is there to fail it. The nan row matters because NaN compares
  // false with every number, so checks for negative or earlier times made with < would let it
  // through.
  const BadLine cases[] = {
      {"soon hold", "'soon' is not a time in seconds"},
      {"1s hold", "'1s' is not a time in seconds"},
      {"nan hold", "'nan' is not a time in seconds"},
      {"-1 hold", "time -1 is negative"},
      {"0.5 hold", "time 0.5 comes before the previous action's 1"},
      {"2", "missing action after the time"},
      {"2 jump",
       "unknown action 'jump' (hold, release, key, click, pause, resume, focus-lost, focus-gained, quit, "
       "screenshot, right-click, move)"},
      {"2 Hold",
       "unknown action 'Hold' (hold, release, key, click, pause, resume, focus-lost, focus-gained, quit, "
       "screenshot, right-click, move)"},
      {"2 hold now", "'hold' takes no arguments; 'now' is extra"},
      {"2 quit 0", "'quit' takes no arguments; '0' is extra"},
      {"2 key", "'key' needs one key name"},
      {"2 key a b", "'key' needs one key name; 'b' is extra"},
      {"2 key Space", "unknown key 'Space'"},
      {"2 key f13", "unknown key 'f13'"},
      {"2 key f01", "unknown key 'f01'"},
      {"2 key shift", "unknown key 'shift'"},
      {"2 click 10", "'click' needs x and y in window pixels"},
      {"2 click 10 20 30", "'click' needs x and y in window pixels; '30' is extra"},
      {"2 click 1 1 x", "'click' needs x and y in window pixels; 'x' is extra"},
      {"2 move 1 1 2 3", "'move' needs x and y in window pixels; '2 3' are extra"},
      {"2 release now\x1b[2J", "'release' takes no arguments; 'now\\x1b[2J' is extra"},
      {"2 click ten 20", "'click' coordinate 'ten' is not a pixel position"},
      {"2 click 10 -1", "'click' coordinate '-1' is not a pixel position"},
      {"2 click 1e300 5", "'click' coordinate '1e300' is not a pixel position"},  // past any window
      {"2 click 5 8193", "'click' coordinate '8193' is not a pixel position"},
      {"2 screenshot", "'screenshot' needs one file name"},
      {"2 screenshot my shot.png", "'screenshot' needs one file name; 'shot.png' is extra"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Two good lines and a comment first, so the bad one is line 4.
    std::string text = "0 hold\n# then\n1 release\n" + c.line + "\n9 quit\n";
    auto parsed = InputScript::Parse(text, "scripts/run.txt");
    EXPECT_FALSE(parsed.script);
    EXPECT_EQ(parsed.error, "scripts/run.txt:4: " + c.what);
  }
}

// Words of the script come back in the error line escaped and cut, so a stray escape sequence or CR
// cannot rewrite the terminal and a huge word cannot flood it.
TEST(InputScript, EchoedWordsAreEscapedAndCut) {
  // The loop appends "\n", so "hold\r\r" loses one CR as part of the line ending and keeps the
  // other in the word. A CR inside a line separates nothing, which makes "2\rhold" a single word
  // read as the time. Some literals are split in two because a hex escape would otherwise swallow
  // the digits after it, as in \x9b followed by 2. The last row is 50 * 1048576 = 52428800 bytes,
  // of which 80 are echoed.
  const BadLine cases[] = {
      {"2 jump\x1b[2J",
       "unknown action 'jump\\x1b[2J' (hold, release, key, click, pause, resume, focus-lost, focus-gained, "
       "quit, screenshot, right-click, move)"},
      {"2 hold\r\r", "unknown action 'hold\\r' (hold, release, key, click, pause, resume, focus-lost, "
                     "focus-gained, quit, screenshot, right-click, move)"},
      {"2\rhold", "'2\\rhold' is not a time in seconds"},
      {"2 key \x7f", "unknown key '\\x7f'"},
      {"2 key \xff\xfe", "unknown key '\\xff\\xfe'"},
      {"2 key \xe7\xad\x89", "unknown key '\xe7\xad\x89'"},  // whole UTF-8 stays as it is
      {"2 key \xc2\x9b" "2J", "unknown key '\\xc2\\x9b2J'"},          // but not a C1 control
      {"2 key a\xe2\x80\xae" "b", "unknown key 'a\\xe2\\x80\\xaeb'"},  // nor a right-to-left override
      {"2 key " + std::string(50u << 20, 'k'), "unknown key '" + std::string(80, 'k') + "... (52428800 bytes)'"},
  };
  for (const auto& c : cases) {
    // Traces the expected message, not the line, since the line may hold raw control bytes or 50
    // MiB of text.
    SCOPED_TRACE(c.what.substr(0, 100));
    std::string text = "0 hold\n# then\n1 release\n" + c.line + "\n9 quit\n";
    auto parsed = InputScript::Parse(text, "scripts/run.txt");
    EXPECT_FALSE(parsed.script);
    EXPECT_EQ(parsed.error, "scripts/run.txt:4: " + c.what);
  }
}

// Editors write a byte-order mark at the start of a file and comments at the end of lines.
TEST(InputScript, ByteOrderMarkAndTrailingCommentsAreAccepted) {
  // Unless the mark is dropped, the first word would be the mark joined to 0.5, which is no time.
  // A # opens a comment only where a word begins, so "#jump" is one and "a#1.png" is a file name.
  auto parsed = InputScript::Parse(
      "\xEF\xBB\xBF" "0.5 click 90 45 # the Expand button\n"
      "1 key space\t#jump\n"
      "1.5 hold #\n"
      "2 screenshot out/a#1.png # a file name may hold a # inside\n",
      "run.txt");
  ASSERT_TRUE(parsed.script) << parsed.error;
  const auto& steps = parsed.script->steps();
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].action, ScriptAction::Click);
  EXPECT_FLOAT_EQ(steps[0].position.x, 90.f);
  EXPECT_FLOAT_EQ(steps[0].position.y, 45.f);
  EXPECT_EQ(steps[1].argument, "space");
  EXPECT_EQ(steps[2].action, ScriptAction::Hold);
  EXPECT_EQ(steps[3].argument, "out/a#1.png");

  // A mark anywhere else is no mark; it is named as the bad word it is.
  auto late = InputScript::Parse("0 hold\n\xEF\xBB\xBF" "1 release\n", "run.txt");
  EXPECT_FALSE(late.script);
  EXPECT_EQ(late.error, "run.txt:2: '\\xef\\xbb\\xbf1' is not a time in seconds");
  // The comment starts at a word, so a click still needs both numbers before it.
  auto short_ = InputScript::Parse("0.5 click 90 # 45\n", "run.txt");
  // Were # an ordinary word, the click would have three arguments and the error would also call
  // '45' extra.
  EXPECT_EQ(short_.error, "run.txt:1: 'click' needs x and y in window pixels");
}

TEST(InputScript, EveryKeyNameOfInputIsAccepted) {
  // Written out by hand, so a new key name has to be added here as well.
  std::vector<std::string> keys = {"space", "capslock", "escape", "return", "tab",
                                   "left",  "right",    "up",     "down"};
  for (char c = 'a'; c <= 'z'; ++c) keys.emplace_back(1, c);
  for (char c = '0'; c <= '9'; ++c) keys.emplace_back(1, c);
  for (int f = 1; f <= 12; ++f) keys.push_back("f" + std::to_string(f));
  for (const auto& key : keys) EXPECT_TRUE(InputScript::IsKnownKey(key)) << key;
  // Near misses: names match whole and in lower case, and function keys start at f1.
  for (auto key : {"", "A", "F", "f0", "ff", "spacebar", "aa"})
    EXPECT_FALSE(InputScript::IsKnownKey(key)) << key;
}

TEST(InputScript, LoadReadsTheFileAndNamesItInErrors) {
  TempFolder folder;
  auto path = (folder / "run.txt").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(path) << "0 hold\n0.5 rellease\n";
  auto parsed = InputScript::Load(path);
  EXPECT_FALSE(parsed.script);
  // rfind with position 0 can match only at the start, so this compares the prefix and leaves out
  // the list of actions that follows.
  EXPECT_EQ(parsed.error.rfind(path + ":2: unknown action 'rellease'", 0), 0u) << parsed.error;

  // Only a regular file within the size limit is read; anything else fails at once, never blocks.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a lost
  // check would show up here as a hang.
  for (const std::string& special : {(folder / "fifo").string(), std::string("/dev/zero")}) {
    auto refused = InputScript::Load(special);
    EXPECT_FALSE(refused.script);
    EXPECT_EQ(refused.error, special + ": cannot read the input script: it is not a regular file");
  }
  // The file does not exist; what counts is that the newline and escape byte in its name come back
  // escaped, keeping the error on one line.
  auto tricky = InputScript::Load((folder / "new\nline\x1b.txt").string());
  EXPECT_EQ(tricky.error, (folder / "new\\nline\\x1b.txt").string() +
                              ": cannot read the input script: No such file or directory");

  auto missing = InputScript::Load((folder / "nope.txt").string());
  EXPECT_FALSE(missing.script);
  EXPECT_EQ(missing.error,
            (folder / "nope.txt").string() + ": cannot read the input script: No such file or directory");
}

}  // namespace
