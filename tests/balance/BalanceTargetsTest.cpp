/*
 * Checks how the balance targets are read from JSON, first with the shipped file and then with a
 * table of small texts, most of them faulty. Both tests collect the faults in a vector and look at
 * the targets that come back, so they cover what is reported as well as what survives. The table
 * compares the fault lines, the level bands kept and the purchase gap with exact expected values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BalanceTargets.h"
#include "platform/core/Log.h"

namespace {

using app::BalanceTargets;

// Keeps only the text of the faults, in their order, so that a whole list can be compared in one
// expectation.
std::vector<std::string> Lines(const std::vector<engine::ContentFault>& faults) {
  std::vector<std::string> lines;
  for (const engine::ContentFault& fault : faults) lines.push_back(fault.line);
  return lines;
}

// The three times are pinned to the shipped values, so retuning the asset file means changing them
// here too.
TEST(BalanceTargets, TheShippedFileLoadsWithAscendingBands) {
  std::vector<engine::ContentFault> faults;
  engine::LogCapture log;
  const BalanceTargets t =
      BalanceTargets::Load(std::filesystem::path(LOOPLINE_ASSET_DIR) / BalanceTargets::kFile, &faults);
  EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front().line);
  EXPECT_EQ(t.firstPurchaseSeconds, 60.f);
  EXPECT_EQ(t.purchaseGapSeconds, 45.f);
  EXPECT_EQ(t.gapWindowSeconds, 600.f);
  ASSERT_FALSE(t.clearTime.empty());
  EXPECT_EQ(t.clearTime.front().first, 1);
  // Strictly greater, so bands may leave levels out between them but never share one: after a band
  // for levels 1 to 2 the next starts at 3 or later.
  for (std::size_t i = 1; i < t.clearTime.size(); ++i) EXPECT_GT(t.clearTime[i].first, t.clearTime[i - 1].last);
}

// A bad band is left out and named; the good bands around it stay, so the report still marks them.
TEST(BalanceTargets, EachFaultIsOneLineAndCostsOnlyItsEntry) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;  // after "t.json: "
    std::vector<std::pair<int, int>> bands;
    // 45 is what a text without a usable gap ends up with, so only the case that sets 30 has to
    // give this field.
    float gap = 45.f;
  };
  const std::string ok1 = R"({"levels": [1, 2], "minutes": [5, 10]})";
  const std::string ok2 = R"({"levels": [3, 9], "minutes": [8, 20]})";
  // The number in a fault's path is the entry's place in the list as written, so the broken middle
  // band is /clearTime/1 though its neighbours are kept. Swapping the two good bands makes the
  // second one the fault, since level 1 does not start past level 9. An unknown key such as
  // "seeds" is reported without costing the band.
  const Case cases[] = {
      {R"({"version": 1, "clearTime": [)" + ok1 + "," + ok2 + "]}", {}, {{1, 2}, {3, 9}}},
      {R"({"version": 1, "purchaseGapSeconds": 30})", {}, {}, 30.f},
      {R"({"version": 1, "purchaseGapSeconds": -3})",
       {"/purchaseGapSeconds: must be a number from 1 to 36000; using the default 45"}, {}},
      {R"({"version": 1, "clearTime": {"levels": [1, 1]}})",
       {R"(/clearTime: must be a list of {"levels": [first, last], "minutes": [low, high]}; no level has a clear time band)"},
       {}},
      {R"({"version": 1, "clearTime": [)" + ok1 + R"(, {"levels": [3, 4]}, )" + ok2 + "]}",
       {R"(/clearTime/1: needs "levels" [first, last] and "minutes" [low, high]; this band is left out)"},
       {{1, 2}, {3, 9}}},
      {R"({"version": 1, "clearTime": [{"levels": [4, 2], "minutes": [5, 10]}, )" + ok2 + "]}",
       {"/clearTime/0/levels: the first level must not be past the last; this band is left out"}, {{3, 9}}},
      {R"({"version": 1, "clearTime": [{"levels": [1, 2], "minutes": [10, 10]}]})",
       {"/clearTime/0/minutes: the low end must be below the high end; this band is left out"}, {}},
      {R"({"version": 1, "clearTime": [)" + ok2 + "," + ok1 + "]}",
       {"/clearTime/1/levels: must start past the levels of the band before; this band is left out"}, {{3, 9}}},
      {R"({"version": 1, "clearTime": [{"levels": [0, 2], "minutes": [5, 10]}]})",
       {"/clearTime/0/levels/0: must be a whole number from 1 to 1000000; using the default [0, 0]"}, {}},
      {R"({"version": 1, "clearTime": [{"levels": [1, 2], "minutes": [5, 10], "seeds": 3}]})",
       {"/clearTime/0/seeds: is not a known entry; it is ignored"}, {{1, 2}}},
      {R"({"version": 2})", {"/version: must be 1; using the defaults"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<engine::ContentFault> faults;
    engine::LogCapture log;
    const BalanceTargets t = BalanceTargets::Parse(c.text, "t.json", &faults);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back("t.json: " + line);
    EXPECT_EQ(Lines(faults), expected);
    std::vector<std::pair<int, int>> bands;
    // Only the level ranges are compared; the minutes of a kept band are not looked at.
    for (const BalanceTargets::ClearBand& band : t.clearTime) bands.emplace_back(band.first, band.last);
    EXPECT_EQ(bands, c.bands);
    EXPECT_EQ(t.purchaseGapSeconds, c.gap);
  }
}

}  // namespace
