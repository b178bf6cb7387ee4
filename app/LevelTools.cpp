/*
 * Runs the designer's command-line jobs and the pre-run level check, each returning a process exit
 * status. A picture is first listed as colours, then imported with an edited colour list whose
 * order gives the template ids, so the output of the one job is the input format of the other.
 * Game components do the real work, so a job that needs one builds a bare scene just to hold it.
 * An import passes through a chain of checks, and only its last call writes the layout. Status 2
 * marks a bad level name, 1 any other failure.
 */
#include "app/LevelTools.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "app/EditorScene.h"
#include "game/playfield/PlayfieldSettings.h"
#include "game/resources/EditorSpawner.h"
#include "game/resources/ImageColorAnalizer.h"
#include "game/resources/LevelContent.h"
#include "game/resources/LevelData.h"
#include "game/resources/ResourceMapByImage.h"
#include "game/resources/ResourcesDurabilityOnLine.h"
#include "game/resources/StringNumbersToArray.h"
#include "game/resources/VeinTemplates.h"
#include "platform/app/AtomicFile.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Printable.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace app {
namespace {

constexpr const char* kPlayfieldFile = "config/playfield.json";
constexpr std::size_t kMaxColourFileBytes = 1u << 20;  // a list of colours; a megabyte is thousands of them
constexpr std::size_t kMaxColours = 1000;               // as many as a level could have templates
// In ASCII 41 is the closing parenthesis, so control characters, spaces, quotes and parentheses
// separate numbers, while comma (44), minus (45) and point (46) lie above the limit and do not.
constexpr int kLastSeparator = 41;                      // --numbers: what the number reader takes as a separator

// Looks at the entry itself without following a link, so a dangling symlink still counts as
// existing. The error code keeps a failed lookup from throwing.
bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string Path(const std::filesystem::path& path) { return engine::Printable::Of(path.string(), engine::Printable::kPathBytes); }

// A colour component as --colors prints it and COLOURS.json takes it: the shortest text that reads back the same.
std::string Component(float value) { return fmt::format("{}", value); }

// COLOURS.json: a list whose entry i is the colour of template id i, [r, g, b] from 0 to 1.
std::optional<std::vector<glm::vec4>> ReadColours(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = engine::AtomicFile::ReadAll(file, kMaxColourFileBytes, &error);
  if (!text) {
    engine::Log::Errorf("{}: cannot be read: {}", Path(file), error);
    return std::nullopt;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test handles together with a wrong shape or size.
  const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded() || !document.is_array() || document.empty() || document.size() > kMaxColours) {
    engine::Log::Errorf("{}: must be a JSON list of 1 to {} colours, each [r, g, b] with components from 0 to 1",
                        Path(file), kMaxColours);
    return std::nullopt;
  }
  std::vector<glm::vec4> colours;
  for (std::size_t i = 0; i < document.size(); ++i) {
    const nlohmann::json& entry = document[i];
    // A fourth component is accepted as alpha; with three, alpha keeps the 1 that the colour
    // starts with.
    bool good = entry.is_array() && (entry.size() == 3 || entry.size() == 4);
    glm::vec4 colour(1.f);
    for (std::size_t c = 0; good && c < entry.size(); ++c) {
      // The type test must come first, because get throws on a non-number. The range is tested as
      // double, before rounding: 1.00000001 is refused although it would become exactly 1 as a
      // float.
      good = entry[c].is_number() && entry[c].get<double>() >= 0.0 && entry[c].get<double>() <= 1.0;
      if (good) colour[static_cast<int>(c)] = entry[c].get<float>();
    }
    if (!good) {
      // One bad entry rejects the whole list: skipping it would shift every later colour to the
      // wrong template id.
      engine::Log::Errorf("{}: entry {} (the colour of id {}) must be [r, g, b] with components from 0 to 1",
                          Path(file), i, i);
      return std::nullopt;
    }
    colours.push_back(colour);
  }
  return colours;
}

// Builds the whole list in memory and prints it in one go, after the picture has loaded, so a
// failed load leaves stdout empty.
int ListColours(const engine::Options& options) {
  engine::Scene scene;
  auto* analizer = scene.CreateObject("ImageColorAnalizer")->AddComponent<game::ImageColorAnalizer>();
  std::string error;
  if (!analizer->LoadImage(options.importImage, &error)) {
    engine::Log::Error(error);
    return 1;
  }
  analizer->Analize();
  std::string out = "[\n";
  // Every entry but the last gets a comma, since JSON allows no trailing one: two colours print as
  // "[1, 0, 0]," and then "[0, 0, 1]".
  for (std::size_t i = 0; i < analizer->_colors.size(); ++i) {
    const glm::vec4& c = analizer->_colors[i];
    out += fmt::format("  [{}, {}, {}]{}", Component(c.r), Component(c.g), Component(c.b),
                       i + 1 < analizer->_colors.size() ? ",\n" : "\n");
  }
  out += "]\n";
  std::fputs(out.c_str(), stdout);
  // A truncated list is still valid JSON and still returns 0; the log line is the only sign that
  // colours are left out.
  if (analizer->truncated())
    engine::Log::Errorf("{}: has more than {} colours; listed the first {}", Path(options.importImage),
                        game::ImageColorAnalizer::kMaxColors, game::ImageColorAnalizer::kMaxColors);
  return 0;
}

int ImportLayout(const engine::Options& options) {
  if (const std::string problem = game::EditorSpawner::LevelNameProblem(options.levelName); !problem.empty()) {
    engine::Log::Errorf("loopline: --level-name '{}' {}; nothing was written", engine::Printable::Of(options.levelName),
                        problem);
    return 2;
  }
  const std::optional<std::vector<glm::vec4>> colours = ReadColours(options.colourMap);
  if (!colours) return 1;
  const std::filesystem::path root = engine::TextResources().assetsRoot();
  std::vector<engine::ContentFault> faults;
  const game::PlayfieldSettings playfield = game::PlayfieldSettings::Load(root / kPlayfieldFile, &faults);

  engine::Scene scene;
  auto* map = scene.CreateObject("ResourceMapByImage")->AddComponent<game::ResourceMapByImage>();
  map->resourcesColor = *colours;
  std::string error;
  if (!map->LoadMap(options.importImage, &error)) {
    engine::Log::Error(error);
    return 1;
  }
  // The copy loop below uses one pair of coordinates for both pixel and cell, so the sizes must
  // match exactly; a 20 x 11 picture for a 20 x 10 grid is refused, not cropped.
  if (map->mapWidth() != playfield.gridWidth || map->mapHeight() != playfield.gridHeight) {
    engine::Log::Errorf("{}: is {} x {} pixels, but the grid is {} x {} cells ({}); the picture needs one pixel a "
                        "cell; nothing was written",
                        Path(options.importImage), map->mapWidth(), map->mapHeight(), playfield.gridWidth,
                        playfield.gridHeight, kPlayfieldFile);
    return 1;
  }
  game::LevelData layout;
  layout.assetName = layout.levelName = options.levelName;
  // Sizes the cells before the loop writes to them through At.
  layout.Resize(playfield.gridWidth, playfield.gridHeight);
  for (int x = 0; x < playfield.gridWidth; ++x)
    for (int y = 0; y < playfield.gridHeight; ++y) layout.At(x, y) = game::ResourceInfo(map->GetID(x, y), 0);

  // Checked as the game will check it, so a colour list longer than the level's templates is caught here.
  const game::ResourcesDurabilityOnLine durability =
      game::ResourcesDurabilityOnLine::Load(root / game::ResourcesDurabilityOnLine::kDurabilityFile);
  const game::ResourcesDurabilityOnLine parts =
      game::ResourcesDurabilityOnLine::Load(root / game::ResourcesDurabilityOnLine::kPartsValuesFile);
  const game::VeinTemplates templates = game::VeinTemplates::Load(root / game::VeinTemplates::kFile);
  // The layout has no file of its own yet, so faults in it are reported under the picture's path.
  const game::LevelContent::Names names{.layout = Path(options.importImage),
                                        .durability = game::ResourcesDurabilityOnLine::kDurabilityFile,
                                        .partsValues = game::ResourcesDurabilityOnLine::kPartsValuesFile,
                                        .templates = game::VeinTemplates::kFile,
                                        .playfield = kPlayfieldFile};
  if (!game::LevelContent::Check(layout, playfield, &durability, &parts, &templates, names).empty()) {
    engine::Log::Errorf("{}: the layout made from it does not fit the content; nothing was written",
                        Path(options.importImage));
    return 1;
  }

  engine::OpenedDataFolder opened = engine::DataFolder::Open(options.dataDir);
  if (!opened.folder) {
    engine::Log::Error(opened.error);
    return 1;
  }
  return game::EditorSpawner::CreateTextAsset(layout, opened.folder->root()) ? 0 : 1;
}

}  // namespace

// Numbers come either from the given text or from a generated sequence; an empty --numbers value
// selects the sequence.
int RunNumbers(const engine::Options& options) {
  engine::Scene scene;
  auto* numbers = scene.CreateObject("StringNumbersToArray")->AddComponent<game::StringNumbersToArray>();
  // Set before the branch, so it is in place whichever of the two calls below runs.
  if (options.modifier) numbers->modifier = static_cast<float>(*options.modifier);
  if (options.numbers && !options.numbers->empty()) {
    // The text as written, with no separators before the first number or after the last one: one
    // number a run of separators, and one more for the last number.
    std::string text = *options.numbers;
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= kLastSeparator) text.pop_back();
    // Trailing separators are already gone, so " (3 4) " has become " (3 4"; this skips the two
    // leading ones and leaves "3 4".
    std::size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) <= kLastSeparator) ++first;
    numbers->stringWithNums = text.substr(first);
    // "3 4" has one run of separators but two numbers, hence the extra one. Text made only of
    // separators ends up empty and must not add a number.
    numbers->oneMoreSpace = !numbers->stringWithNums.empty();
    numbers->MakeArray();
  } else {
    // An option that was not given leaves the component's own default in place.
    if (options.start) numbers->startNumber = static_cast<float>(*options.start);
    if (options.count) numbers->count = static_cast<std::int32_t>(*options.count);
    numbers->GenerateArray();
  }
  const std::string out = fmt::format("doubles: [{}]\nfloats: [{}]\nints: [{}]\n",
                                      fmt::join(numbers->_numsDoubleArray, ", "), fmt::join(numbers->numsFloatArray, ", "),
                                      fmt::join(numbers->numsIntArray, ", "));
  std::fputs(out.c_str(), stdout);
  return 0;
}

int RunImageImport(const engine::Options& options) { return options.colors ? ListColours(options) : ImportLayout(options); }

// Settles the name, then the data folder, then tries the load. Without --editor or --level it
// returns early unless a first level is saved in the data folder.
int CheckLevelChoice(const engine::Options& options) {
  const std::string name = options.level.empty() ? game::LevelContent::kFirstLevel : options.level;
  if (options.editor || !options.level.empty())
    if (const std::string problem = game::EditorSpawner::LevelNameProblem(name); !problem.empty()) {
      engine::Log::Errorf("loopline: {} '{}' {}", options.editor ? "--editor" : "--level", engine::Printable::Of(name),
                          problem);
      return 2;
    }
  // --data-dir is taken as it is (the engine makes and checks it when it starts); only the
  // per-user folder has to be asked for.
  std::filesystem::path data = options.dataDir;
  if (data.empty()) {
    // The opened folder is released at the end of this block; only a copy of its path is kept.
    engine::OpenedDataFolder opened = engine::DataFolder::Open(options.dataDir);
    if (!opened.folder) return 0;  // the engine reports it as it starts
    data = opened.folder->root();
  }
  // The shipped first level is checked with the rest of the content; one saved over it here.
  if (!options.editor && options.level.empty() &&
      !Exists(game::EditorSpawner::LevelFile(data, name)))
    return 0;
  const std::filesystem::path root = engine::TextResources().assetsRoot();
  std::vector<std::string> errors;
  bool ok = false;
  {
    // Holds back log lines during the trial load. It lives in an inner block so that capturing has
    // ended before the errors are logged again below.
    engine::LogCapture quiet;  // the scene says the rest again when it opens the level
    if (options.editor) {
      const game::PlayfieldSettings playfield = game::PlayfieldSettings::Load(root / kPlayfieldFile);
      game::LevelData layout;
      // The layout is read only to learn whether it opens, and is then dropped.
      ok = OpenLayout(root.string(), data.string(), name, playfield.gridWidth, playfield.gridHeight, layout);
    } else {
      std::vector<engine::ContentFault> faults;
      ok = game::LevelContent::Load(root, name, &faults, false, data).usable;
    }
    // Copied out while the capture still exists, because the lines are needed after it is gone.
    errors = quiet.errors();
  }
  if (!ok)  // a level that opens says its own faults, once, when the scene loads it
    for (const std::string& line : errors) engine::Log::Error(line);
  return ok ? 0 : 1;
}

}  // namespace app
