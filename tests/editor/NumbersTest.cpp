// The designer's number lists: reading the numbers of a text (with the reader's own idea of
// separators), the modifier, and the generated geometric rows.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/resources/StringNumbersToArray.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

using game::StringNumbersToArray;

// Runs the number tool on a real scene object and checks the three arrays it fills in parallel:
// doubles, floats and whole numbers. A test sets the tool's public fields first, then calls
// MakeArray for text input or GenerateArray for a geometric row, and reads the arrays afterwards.
// The whole numbers come from the doubles through a cut and clamped conversion, which the last
// test also calls directly.
struct Numbers {
  engine::Scene scene;
  // Built from scene, so scene must stay declared above it: members are initialised in declaration
  // order.
  StringNumbersToArray* tool = scene.CreateObject("numbers")->AddComponent<StringNumbersToArray>();
};

// The array's size is settled by counting separator runs, plus one when oneMoreSpace is set. "12 7
// 300" has two runs, so without the extra slot the 300 is dropped.
TEST(Numbers, MakeArrayReadsTheNumbersOfAText) {
  struct Case {
    std::string text;
    bool oneMoreSpace;
    float modifier;
    // When set, the floats are taken from the whole numbers: 5 x 1.5 = 7.5 is stored as 7. When
    // clear, the float keeps 7.5.
    bool floatFromInt;
    std::vector<double> doubles;
    std::vector<float> floats;
    std::vector<std::int32_t> ints;
  };
  for (const Case& c : {
           Case{"12 7 300", true, 1.f, true, {12, 7, 300}, {12, 7, 300}, {12, 7, 300}},
           Case{"12 7 300 ", false, 1.f, true, {12, 7, 300}, {12, 7, 300}, {12, 7, 300}},
           Case{"12 7 300", false, 1.f, true, {12, 7}, {12, 7}, {12, 7}},  // the last number has no room
           Case{"12  \t7\n300", true, 1.f, true, {12, 7, 300}, {12, 7, 300}, {12, 7, 300}},  // a run counts once
           // ',' (44) is no separator but a digit worth -4: 12 * 10 - 4 = 116, then 1167.
           Case{"12,7", true, 1.f, true, {1167}, {1167}, {1167}},
           Case{"5 3", true, 1.5f, true, {7.5, 4.5}, {7, 4}, {7, 4}},
           Case{"5 3", true, 1.5f, false, {7.5, 4.5}, {7.5f, 4.5f}, {7, 4}},
           Case{" 12", true, 1.f, true, {0, 12}, {0, 12}, {0, 12}},  // a leading run counts too
           Case{" 12", false, 1.f, true, {0}, {0}, {0}},              // and pushes the 12 past the end
           Case{"1(2", true, 1.f, true, {1}, {1}, {1}},               // '(' ends a number but was not counted
       }) {
    SCOPED_TRACE("'" + c.text + "'");
    Numbers n;
    n.tool->stringWithNums = c.text;
    n.tool->oneMoreSpace = c.oneMoreSpace;
    n.tool->modifier = c.modifier;
    n.tool->floatFromInt = c.floatFromInt;
    n.tool->MakeArray();
    // Exact comparison holds here because 1.5, 4.5 and 7.5 have exact binary forms.
    EXPECT_EQ(n.tool->_numsDoubleArray, c.doubles);
    EXPECT_EQ(n.tool->numsFloatArray, c.floats);
    EXPECT_EQ(n.tool->numsIntArray, c.ints);
  }
}

TEST(Numbers, GenerateArrayMultipliesStepByStepToTwoDecimals) {
  struct Case {
    float start, modifier;
    int count;
    std::vector<double> doubles;
    std::vector<std::int32_t> ints;
  };
  for (const Case& c : {Case{10.f, 1.5f, 3, {10, 15, 22.5}, {10, 15, 22}},
                        Case{1.f, 1.1f, 4, {1, 1.1, 1.21, 1.33}, {1, 1, 1, 1}},  // 1.331 rounds to 1.33
                        Case{2.5f, 2.f, 1, {2.5}, {2}},
                        Case{7.f, 3.f, 0, {}, {}},
                        Case{7.f, 3.f, -4, {}, {}}}) {
    SCOPED_TRACE(::testing::Message() << c.start << " x " << c.modifier << ", " << c.count);
    Numbers n;
    n.tool->startNumber = c.start;
    n.tool->modifier = c.modifier;
    n.tool->count = c.count;
    n.tool->GenerateArray();
    // Stops the case on a wrong size, so the loop below can't index past the end.
    ASSERT_EQ(n.tool->_numsDoubleArray.size(), c.doubles.size());
    // The tolerance is tight enough to prove the rounding: 1.1f is off from 1.1 by about 2e-8, so
    // an unrounded product would fail.
    for (std::size_t i = 0; i < c.doubles.size(); ++i) EXPECT_NEAR(n.tool->_numsDoubleArray[i], c.doubles[i], 1e-9) << i;
    EXPECT_EQ(n.tool->numsIntArray, c.ints);
    ASSERT_EQ(n.tool->numsFloatArray.size(), c.ints.size());
    for (std::size_t i = 0; i < c.ints.size(); ++i) EXPECT_EQ(n.tool->numsFloatArray[i], static_cast<float>(c.ints[i]));
  }
}

TEST(Numbers, WholeNumbersStayInsideTheirRange) {
  Numbers n;
  n.tool->stringWithNums = "99999999999 1";
  n.tool->oneMoreSpace = true;
  n.tool->modifier = -1.f;
  n.tool->MakeArray();
  // The modifier turns the first number into -99999999999, below the 32-bit range, so it is held
  // at the minimum, while 1 simply becomes -1.
  EXPECT_EQ(n.tool->numsIntArray, (std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::min(), -1}));
  EXPECT_EQ(StringNumbersToArray::ToInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(StringNumbersToArray::ToInt(1e300), std::numeric_limits<std::int32_t>::max());
  // The fraction is cut towards zero; rounding down would give -3.
  EXPECT_EQ(StringNumbersToArray::ToInt(-2.9), -2);
}

}  // namespace
