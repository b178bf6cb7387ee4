// The parts through the real binary: a minute of driving on an empty data folder leaves parts in
// the save, on the road sides (every one with y = 0) or in the hold; the next run lays the road's
// parts back where they were and saves them again, none lost.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("loopline-parts-e2e-" + std::to_string(::getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  test_support::RunResult Run(const std::string& more) {
    return test_support::RunCommand(std::string(LOOPLINE_BINARY) + " --headless --fixed-dt 0.05 --seed 3 --data-dir " +
                                    (_dir / "data").string() + " " + more);
  }
  std::string Script(const std::string& text) {
    const fs::path path = _dir / "input.txt";
    std::ofstream(path) << text;
    return path.string();
  }
  json Save() {
    std::ifstream in(_dir / "data" / "data");
    return json::parse(in, nullptr, /*allow_exceptions=*/false);
  }

  fs::path _dir;
};

using RoadPart = std::tuple<double, double, int, int, double>;  // x, z, type, level, price

std::vector<std::vector<RoadPart>> RoadParts(const json& save) {
  std::vector<std::vector<RoadPart>> sides;
  for (const json& side : save.at("sides")) {
    auto& parts = sides.emplace_back();
    for (const json& p : side.at("parts"))
      parts.emplace_back(p.at("position").at("x").get<double>(), p.at("position").at("z").get<double>(),
                         p.at("type").get<int>(), p.at("levelType").get<int>(), p.at("price").get<double>());
  }
  return sides;
}

TEST_F(PartsTest, AMinuteOfDrivingLeavesPartsInTheSaveAndTheNextRunLaysThemBack) {
  const auto first = Run("--seconds 61 --input " + Script("0 hold\n60 release\n"));
  ASSERT_EQ(first.status, 0) << first.output;
  const json saved = Save();
  ASSERT_TRUE(saved.is_object()) << "no readable save:\n" << first.output;
  std::size_t onRoad = 0;
  for (const json& side : saved.at("sides"))
    for (const json& part : side.at("parts")) {
      ++onRoad;
      EXPECT_EQ(part.at("position").at("y").get<double>(), 0.0) << part.dump();
      EXPECT_GE(part.at("type").get<int>(), 0);
      EXPECT_LT(part.at("type").get<int>(), 5);
    }
  const std::size_t inHold = saved.at("inventoryParts").size();
  EXPECT_GT(onRoad + inHold, 0u) << "struck veins threw parts onto the road or into the hold";

  // Standing still for a second: the road's parts are laid back from the save and saved again.
  const auto second = Run("--seconds 1");
  ASSERT_EQ(second.status, 0) << second.output;
  const json again = Save();
  ASSERT_TRUE(again.is_object());
  const auto before = RoadParts(saved), after = RoadParts(again);
  ASSERT_EQ(after.size(), before.size());
  std::size_t afterOnRoad = 0;
  for (std::size_t side = 0; side < after.size(); ++side)
    for (const RoadPart& part : after[side]) {
      ++afterOnRoad;
      bool found = false;
      for (const RoadPart& old : before[side])
        found = found || (std::abs(std::get<0>(old) - std::get<0>(part)) < 1e-4 &&
                          std::abs(std::get<1>(old) - std::get<1>(part)) < 1e-4 && std::get<2>(old) == std::get<2>(part) &&
                          std::get<3>(old) == std::get<3>(part) && std::get<4>(old) == std::get<4>(part));
      EXPECT_TRUE(found) << "side " << side << ": a part the first run did not leave there";
    }
  // A part the standing train picked up is in the hold now; none is lost.
  EXPECT_EQ(afterOnRoad + again.at("inventoryParts").size(), onRoad + inHold);
}

}  // namespace
