// Save and load of the full record, as the game does them: a save builds the text and writes it
// atomically with both flushes to the disk; a load reads, checks and keeps the backup copy (one more
// atomic write). Text alone measures the JSON without the disk. SaveInBackground is the game's
// save as it runs in the binary: the caller's share only (build the text, hand it to the
// background writer); the disk work is waited for outside the timing. Grids of 40 x 40 (the game's) and
// 60 x 60. Run in a folder on the disk the game would use: TMPDIR picks it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameDataJson.h"
#include "platform/app/BackgroundWriter.h"
#include "persistence/SampleRecords.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeFolder() {
  std::string pattern = (fs::temp_directory_path() / "loopline-bench-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  return ::mkdtemp(name.data()) ? fs::path(name.data()) : fs::path();
}

game::FileDataHandler Handler(const fs::path& folder, int grid) {
  game::SaveShape shape;
  shape.gridWidth = grid;
  shape.gridHeight = grid;
  return game::FileDataHandler(folder.string(), "data", false, shape);
}

void Save(benchmark::State& state) {
  int grid = static_cast<int>(state.range(0));
  fs::path folder = MakeFolder();
  auto handler = Handler(folder, grid);
  game::GameData record = FullRecord(grid, grid);
  for (auto _ : state) {
    if (!handler.Save(record)) state.SkipWithError("save failed");
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(folder / "data"));
  fs::remove_all(folder);
}

void SaveInBackground(benchmark::State& state) {
  int grid = static_cast<int>(state.range(0));
  fs::path folder = MakeFolder();
  auto handler = Handler(folder, grid);
  engine::BackgroundWriter writer;
  handler.SetWriter(&writer);
  game::GameData record = FullRecord(grid, grid);
  for (auto _ : state) {
    if (!handler.Save(record)) state.SkipWithError("save failed");
    state.PauseTiming();
    writer.WaitIdle();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(folder / "data"));
  fs::remove_all(folder);
}

void Load(benchmark::State& state) {
  int grid = static_cast<int>(state.range(0));
  fs::path folder = MakeFolder();
  auto handler = Handler(folder, grid);
  handler.Save(FullRecord(grid, grid));
  for (auto _ : state) {
    auto loaded = handler.Load();
    if (!loaded) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded);
  }
  fs::remove_all(folder);
}

void WriteText(benchmark::State& state) {
  int grid = static_cast<int>(state.range(0));
  game::GameData record = FullRecord(grid, grid);
  for (auto _ : state) benchmark::DoNotOptimize(game::GameDataJson::Write(record));
}

void ReadText(benchmark::State& state) {
  int grid = static_cast<int>(state.range(0));
  game::SaveShape shape;
  shape.gridWidth = grid;
  shape.gridHeight = grid;
  std::string text = *game::GameDataJson::Write(FullRecord(grid, grid));
  for (auto _ : state) benchmark::DoNotOptimize(game::GameDataJson::Read(text, shape));
}

}  // namespace

BENCHMARK(Save)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveInBackground)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Load)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteText)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadText)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
