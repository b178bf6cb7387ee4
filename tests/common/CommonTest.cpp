/*
 * Checks small numeric helpers against worked values: easing curves, short counter texts,
 * rounding, and the lookup in an upgrade table. Results depend on the arguments alone, except for
 * the counter texts, which also follow the language strings in use. That test therefore selects a
 * language before each call and goes back to the default at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/common/Ease.h"
#include "game/common/NumberFormat.h"
#include "game/common/Rounding.h"
#include "game/common/UpgradeValues.h"
#include "support/ShippedStrings.h"

namespace {

using game::Ease;

struct EaseCase {
  const char* name;
  float (*curve)(float);
  float at0, atHalf, at1;
};

// The table holds pointers to functions of one argument, so these wrappers fix the second argument
// at 2.
float JumpSine2(float t) { return Ease::JumpSine(t, 2.f); }
float JumpSineTest2(float t) { return Ease::JumpSineTest(t, 2.f); }

TEST(Ease, CurvesAtTheEndsTheMiddleAndOutsideTheRange) {
  const EaseCase cases[] = {
      {"InCubic", Ease::InCubic, 0.f, 0.125f, 1.f},
      {"OutCubic", Ease::OutCubic, 0.f, 0.875f, 1.f},
      {"InOutCubic", Ease::InOutCubic, 0.f, 0.5f, 1.f},
      {"JumpLinear", Ease::JumpLinear, 0.f, 1.f, 0.f},
      {"JumpSine(a=2)", JumpSine2, 0.f, 1.f, 0.f},
      {"JumpSineTest(a=2)", JumpSineTest2, -0.5f, 0.5f, -0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve(0.f), c.at0, 1e-6f);
    EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-6f);
    EXPECT_NEAR(c.curve(1.f), c.at1, 1e-6f);
    // Progress outside [0, 1] is clamped, never extrapolated.
    EXPECT_NEAR(c.curve(-3.f), c.at0, 1e-6f);
    EXPECT_NEAR(c.curve(4.f), c.at1, 1e-6f);
  }
}

// The two halves mirror each other: 0.25 gives 0.0625 and 0.75 gives 0.9375, which add up to 1.
TEST(Ease, InOutCubicIsSymmetricAroundTheMiddle) {
  for (float t : {0.1f, 0.25f, 0.4f}) EXPECT_NEAR(Ease::InOutCubic(t) + Ease::InOutCubic(1.f - t), 1.f, 1e-6f);
  EXPECT_NEAR(Ease::InOutCubic(0.25f), 0.0625f, 1e-6f);  // 0.5 · 0.5³
}

// The unit is chosen from the value before rounding, which is why 999999 shows as 1000.0K and not
// as 1.0M.
TEST(NumberFormat, CounterThresholdsInEachLanguage) {
  const game::Language en = game::Language::English;
  const game::Language zh = game::Language::Chinese;
  const struct {
    game::Language language;
    float value;
    const char* text;
  } cases[] = {
      {en, 0.f, "0"},
      {en, 999.f, "999"},
      {en, 999.6f, "1000"},  // below a thousand no decimals, so rounding can show 1000
      {en, 1000.f, "1.0K"},
      {en, 1500.f, "1.5K"},
      {en, 999999.f, "1000.0K"},  // still below a million: thousands with one decimal
      {en, 1000000.f, "1.0M"},
      {en, 1500000.f, "1.5M"},
      {en, 2.5e9f, "2.5B"},
      {zh, 999.f, "999"},
      {zh, 1500.f, "1500"},  // Chinese counts in ten thousands: four digits are written out
      {zh, 9999.f, "9999"},
      {zh, 10000.f, "1.0万"},
      {zh, 15000.f, "1.5万"},
      {zh, 1500000.f, "150.0万"},
      {zh, 1e8f, "1.0亿"},
      {zh, 2.5e12f, "2.5万亿"},
  };
  for (const auto& c : cases) {
    // Counter takes no language argument, so the strings must be switched before the call.
    test_support::UseShippedStrings(c.language);
    EXPECT_EQ(game::NumberFormat::Counter(c.value), c.text) << c.value;
  }
  test_support::UseShippedStrings();
}

// Rounding half away from zero would give 3 for 2.5, and rounding down would give -3 for -2.9;
// these inputs tell the rules apart.
TEST(Rounding, HalvesGoToTheEvenNeighbourAndTruncationGoesTowardZero) {
  EXPECT_EQ(game::Rounding::RoundToEven(0.5f), 0);
  EXPECT_EQ(game::Rounding::RoundToEven(1.5f), 2);
  EXPECT_EQ(game::Rounding::RoundToEven(2.5f), 2);
  EXPECT_EQ(game::Rounding::RoundToEven(-2.5f), -2);
  EXPECT_EQ(game::Rounding::RoundToEven(2.6f), 3);
  EXPECT_EQ(game::Rounding::Truncate(2.9f), 2);
  EXPECT_EQ(game::Rounding::Truncate(-2.9f), -2);
}

// Levels count from 1, so 1 gives the first entry. Level 0 also gives the first and 9 the last,
// without reading outside the table.
TEST(UpgradeValues, ValueAtClampsToTheTable) {
  const game::UpgradeValues values{3, {10.f, 20.f, 30.f}};
  EXPECT_EQ(values.ValueAt(1), 10.f);
  EXPECT_EQ(values.ValueAt(3), 30.f);
  EXPECT_EQ(values.ValueAt(0), 10.f);
  EXPECT_EQ(values.ValueAt(9), 30.f);
}

}  // namespace
