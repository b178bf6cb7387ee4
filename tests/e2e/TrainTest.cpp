// The train through the real binary: a new game on an empty data folder whose input script holds
// the pointer for a minute drives the train along the track and its wagons mine the first ring.
// The save is read when the run leaves one; the --debug report at the end of the run is read
// either way.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"

namespace {

using test_support::RunResult;

namespace fs = std::filesystem;

RunResult RunBinary(const std::string& arguments) {
  return test_support::RunCommand(std::string(LOOPLINE_BINARY) + " " + arguments);
}

// The first file in `folder` that holds a save record (a JSON object with the train's place).
bool FindSave(const fs::path& folder, nlohmann::json& save) {
  if (!fs::exists(folder)) return false;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object() && parsed.contains("playerPercentOnRoad") && parsed.contains("resourcesLines")) {
      save = std::move(parsed);
      return true;
    }
  }
  return false;
}

TEST(TrainE2E, HoldingTheScreenForAMinuteDrivesTheTrainAndMinesTheFirstRing) {
  const fs::path dir = fs::temp_directory_path() / ("loopline-e2e-train-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path data = dir / "data";  // empty: a new game
  const fs::path script = dir / "hold.txt";
  std::ofstream(script) << "# hold the pointer for a minute once the field is up\n2 hold\n62 release\n63 quit\n";
  const RunResult run = RunBinary("--headless --debug --fixed-dt 0.05 --seed 5 --data-dir " + data.string() +
                                  " --input " + script.string());
  ASSERT_EQ(run.status, 0) << run.output;

  const std::regex report(R"(train: at ([0-9.]+) of the road with ([0-9]+) wagons; ([0-9]+) veins damaged, ([0-9]+) of them destroyed)");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.output, match, report)) << run.output;
  EXPECT_GT(std::stod(match[1]), 0.0);
  // A minute of mining reaches well round the ring (the first wagon's tool may be spent by then,
  // and the wagon gone).
  EXPECT_GT(std::stoi(match[3]), 10);

  nlohmann::json save;
  if (FindSave(data, save)) {
    EXPECT_GT(save["playerPercentOnRoad"].get<double>(), 0.0);
    // The grid's centre column and row; the nearest vein touched lies on the first ring outside
    // the start track (extents 5).
    const auto& lines = save["resourcesLines"];
    const int centre = static_cast<int>(lines.size()) / 2;
    int touched = 0, nearest = 1 << 20;
    for (int x = 0; x < static_cast<int>(lines.size()); ++x) {
      const auto& cells = lines[static_cast<std::size_t>(x)]["resources"];
      for (int y = 0; y < static_cast<int>(cells.size()); ++y) {
        const auto& cell = cells[static_cast<std::size_t>(y)];
        if (cell.value("absorbedDamage", 0.0) <= 0.0) continue;
        ++touched;
        nearest = std::min(nearest, std::max(std::abs(x - centre), std::abs(y - centre)));
      }
    }
    EXPECT_GT(touched, 10);
    EXPECT_LE(nearest, 6);
  } else {
    std::fprintf(stderr, "no save in the data folder yet: checked through the run's report only\n");
  }
  fs::remove_all(dir);
}

}  // namespace
