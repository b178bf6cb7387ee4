/*
 * Tests a seeded random generator for repeatable sequences and for the bounds of its draws. Float
 * ranges may return both ends, while integer ranges leave out the upper one. The range tests take
 * their cases as parameters and draw kDraws values from a fixed seed, so a failure repeats on each
 * run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace {

using engine::Random;

constexpr int kDraws = 100000;

TEST(Random, SameSeedSameSequenceAndReseeding) {
  Random a(1234), b(1234), c(99);
  std::vector<float> first, again, other;
  for (int i = 0; i < 100; ++i) {
    first.push_back(a.Range(0.f, 10.f));
    again.push_back(b.Range(0.f, 10.f));
    other.push_back(c.Range(0.f, 10.f));
  }
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  a.Seed(1234);
  std::vector<int> ints, intsAgain;
  for (int i = 0; i < 100; ++i) ints.push_back(a.Range(0, 1000));
  b.Seed(1234);
  for (int i = 0; i < 100; ++i) intsAgain.push_back(b.Range(0, 1000));
  EXPECT_EQ(ints, intsAgain);
}

struct FloatRange {
  float min, max;
};

class RandomFloatRange : public ::testing::TestWithParam<FloatRange> {};

TEST_P(RandomFloatRange, StaysWithinBothEndsAndSpreadsOverThem) {
  const auto [min, max] = GetParam();
  Random random(7);
  // Start crossed over, so the first draw replaces both and lo and hi end as the extremes seen.
  float lo = max, hi = min;
  for (int i = 0; i < kDraws; ++i) {
    const float v = random.Range(min, max);
    ASSERT_GE(v, min);
    ASSERT_LE(v, max);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  const float width = max - min;
  // The extremes must come within a thousandth of the width: for -3.5 to 2.25 that is 0.00575, a
  // strip an even spread hits about 100 times in 100000 draws.
  EXPECT_LT(lo - min, width * 1e-3f);
  EXPECT_LT(max - hi, width * 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Random, RandomFloatRange,
                         ::testing::Values(FloatRange{0.f, 1.f}, FloatRange{-3.5f, 2.25f}, FloatRange{100.f, 100.5f}));

TEST(Random, FloatRangeOfOnePointGivesThatPoint) {
  Random random(3);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ValueIsWithinZeroAndOne) {
  Random random(11);
  for (int i = 0; i < kDraws; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
}

struct IntRange {
  int min, max;
};

class RandomIntRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRange, IncludesTheLowerEndAndExcludesTheUpper) {
  const auto [min, max] = GetParam();
  Random random(5);
  std::set<int> seen;
  for (int i = 0; i < kDraws; ++i) {
    const int v = random.Range(min, max);
    ASSERT_GE(v, min);
    ASSERT_LT(v, max);
    seen.insert(v);
  }
  // The set drops repeats, so its size counts distinct values: -5 to 5 must give 10, from -5 up to
  // 4.
  EXPECT_EQ(seen.size(), std::size_t(max - min)) << "every value in the range comes up";
  EXPECT_EQ(*seen.begin(), min);
  EXPECT_EQ(*seen.rbegin(), max - 1);
}

INSTANTIATE_TEST_SUITE_P(Random, RandomIntRange,
                         ::testing::Values(IntRange{0, 2}, IntRange{0, 10}, IntRange{-5, 5}, IntRange{7, 8},
                                           IntRange{-100, -90}));

TEST(Random, EmptyIntRangeGivesItsLowerEnd) {
  Random random(5);
  EXPECT_EQ(random.Range(4, 4), 4);
  // Reversed bounds count as empty too: the first argument comes back, not the smaller one.
  EXPECT_EQ(random.Range(4, 2), 4);
}

}  // namespace
