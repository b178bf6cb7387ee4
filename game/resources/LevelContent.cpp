/*
 * Loads a level's layout together with the tables, templates and grid settings it depends on, and
 * decides whether the result can be played. Load picks the saved or shipped layout, reads the
 * other files with their logging optionally held back, and passes whatever is intact to Check.
 * Check walks the cells outside the start track and feeds each mismatch to a Problems collector,
 * which folds repeats of one kind into a single logged fault. A registration at namespace scope
 * also runs Load on the first level, keeping its faults and dropping the content.
 */
#include "game/resources/LevelContent.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "platform/app/TextResources.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

namespace game {
namespace {

constexpr const char* kNothingStandsIn = "nothing can stand in for it";
constexpr const char* kPlayfieldFile = "config/playfield.json";

// The registry hands over <assets>/Resources/Levels/Level1.txt; the other files sit beside it.
std::vector<engine::ContentFault> CheckFirstLevel(const std::filesystem::path& file) {
  // Three steps up: Level1.txt to Levels, to Resources, to the assets root that Load expects.
  const std::filesystem::path root = file.parent_path().parent_path().parent_path();
  std::vector<engine::ContentFault> faults;
  LevelContent::Load(root, LevelContent::kFirstLevel, &faults, /*quietOthers=*/true);
  return faults;
}

const bool kRegistered = engine::ContentRegistry::Add({LevelContent::kFirstLevelFile, &CheckFirstLevel, /*required=*/true});

bool HasFatal(const std::vector<engine::ContentFault>& faults) {
  return std::any_of(faults.begin(), faults.end(), [](const engine::ContentFault& f) { return f.fatal; });
}

// One kind of problem, found first in one cell and maybe in others.
struct Problem {
  std::string file;
  std::string pointer;
  std::string text;
  int more = 0;  // other cells with the same problem
};

// Collects faults by key, and the key decides what counts as the same problem: the first Add under
// it supplies the file, pointer and text, and later ones only raise the count. A level missing
// from a table so yields one line, not one for each cell using it.
class Problems {
 public:
  void Add(const std::string& key, std::string file, std::string pointer, std::string text) {
    const auto found = _index.find(key);
    if (found != _index.end()) {
      ++_list[found->second].more;
      return;
    }
    // The size before the push is the position the new entry will get, so this must come first.
    // Positions stay valid when the vector reallocates, where pointers to its elements would not.
    _index.emplace(key, _list.size());
    _list.push_back(Problem{std::move(file), std::move(pointer), std::move(text)});
  }

  // Turns the entries into fatal faults in the order they were first found, logging each on the
  // way, so a second call would log them again. A problem seen in three cells names the first and
  // adds "(and 2 more cells)".
  std::vector<engine::ContentFault> Report() const {
    std::vector<engine::ContentFault> faults;
    for (const Problem& p : _list) {
      engine::ContentFault fault;
      fault.file = p.file;
      fault.pointer = p.pointer;
      fault.fatal = true;
      const std::string others =
          p.more == 0 ? "" : fmt::format(" (and {} more {})", p.more, p.more == 1 ? "cell" : "cells");
      fault.line = fmt::format("{}: {}: {}{}; {}", p.file, p.pointer, p.text, others, kNothingStandsIn);
      engine::Log::Error(fault.line);
      faults.push_back(std::move(fault));
    }
    return faults;
  }

 private:
  std::map<std::string, std::size_t> _index;
  std::vector<Problem> _list;
};

std::string Levels(int count) {
  return count <= 0 ? std::string("none") : fmt::format("0 to {}", count - 1);
}

}  // namespace

LevelContent LevelContent::Load(const std::filesystem::path& assetsRoot, const std::string& assetName,
                                std::vector<engine::ContentFault>* faults, bool quietOthers,
                                const std::filesystem::path& savedRoot, const PlayfieldSettings* playfield,
                                const std::string& playfieldName) {
  (void)kRegistered;
  LevelContent content;
  const engine::TextResources shipped(assetsRoot);
  std::optional<engine::TextResources> saved;
  if (!savedRoot.empty()) saved.emplace(savedRoot);
  const engine::TextResources& resources = LevelData::SourceOf(saved ? &*saved : nullptr, shipped, assetName);
  std::vector<engine::ContentFault> layoutFaults, playfieldFaults, durabilityFaults, partsFaults, templateFaults;
  if (saved && &resources == &*saved)
    engine::Log::Infof("level: {} is the layout the level editor saved in the data folder",
                       resources.Resolve(LevelData::ResourcePath(assetName)).value_or(assetName).string());
  content.layout = LevelData::Load(resources, assetName, &layoutFaults);
  const Names names{
      .layout = resources.Resolve(LevelData::ResourcePath(assetName)).value_or(assetName).string(),
      .durability = ResourcesDurabilityOnLine::kDurabilityFile,
      .partsValues = ResourcesDurabilityOnLine::kPartsValuesFile,
      .templates = VeinTemplates::kFile,
      .playfield = playfieldName.empty() ? std::string(kPlayfieldFile) : playfieldName,
      .durabilityFile = (assetsRoot / ResourcesDurabilityOnLine::kDurabilityFile).string(),
  };
  {
    // The capture lives only to the end of this block; if it lasted longer it would also take in
    // the lines Check logs about the layout.
    std::optional<engine::LogCapture> quiet;
    if (quietOthers) quiet.emplace();  // their own loaders report these files
    // Settings handed in by the caller leave playfieldFaults empty, so they cannot make the level
    // unusable through faults of their own.
    content.playfield = playfield ? *playfield : PlayfieldSettings::Load(assetsRoot / kPlayfieldFile, &playfieldFaults);
    content.durability = ResourcesDurabilityOnLine::Load(assetsRoot / names.durability, &durabilityFaults);
    content.partsValues = ResourcesDurabilityOnLine::Load(assetsRoot / names.partsValues, &partsFaults);
    content.templates = VeinTemplates::Load(assetsRoot / names.templates, &templateFaults);
  }
  // A file broken in itself has said so; checking the layout against it would only repeat that.
  std::vector<engine::ContentFault> found = layoutFaults;
  // A null table makes Check skip the tests that need it, while the other tables are still
  // checked. The playfield has no such switch: its grid size is used even if its file had faults.
  const std::vector<engine::ContentFault> across =
      Check(content.layout, content.playfield, HasFatal(durabilityFaults) ? nullptr : &content.durability,
            HasFatal(partsFaults) ? nullptr : &content.partsValues, HasFatal(templateFaults) ? nullptr : &content.templates,
            names);
  found.insert(found.end(), across.begin(), across.end());
  bool fatal = HasFatal(found);
  // With quietOthers these faults stay out of the returned list, but a fatal one still counts, so
  // usable can be false while the list is empty.
  for (const auto* others : {&playfieldFaults, &durabilityFaults, &partsFaults, &templateFaults}) {
    fatal = fatal || HasFatal(*others);
    if (!quietOthers) found.insert(found.end(), others->begin(), others->end());
  }
  content.usable = !fatal && content.layout.hasLayout();
  if (faults) *faults = std::move(found);
  return content;
}

std::vector<engine::ContentFault> LevelContent::Check(const LevelData& layout, const PlayfieldSettings& playfield,
                                                      const ResourcesDurabilityOnLine* durability,
                                                      const ResourcesDurabilityOnLine* partsValues,
                                                      const VeinTemplates* templates, const Names& names) {
  Problems problems;
  if (!layout.hasLayout()) return {};  // the layout's own reader has said why
  const int width = playfield.gridWidth, height = playfield.gridHeight;
  // A layout larger than the grid passes, and its extra cells are not examined. A smaller one is a
  // fault, yet the cells it has are still checked, with the loop bounds below clamped so that At
  // stays inside the layout.
  if (layout.layoutWidth() < width || layout.layoutHeight() < height)
    problems.Add("size", names.layout, "/levelLayout",
                 fmt::format("has {} x {} cells, fewer than the {} x {} grid of {}", layout.layoutWidth(),
                             layout.layoutHeight(), width, height, names.playfield));

  // The cells the spawner reads: the grid outside the start track (the track only grows).
  const int c = width / 2;
  // Both ends belong to the track. With width 21, c is 10, and a startWidth of (2, 3) covers
  // columns 8 to 13.
  const int x0 = c - playfield.startWidth.x, x1 = c + playfield.startWidth.y;
  // The components are taken the other way round from startWidth: y extends towards lower rows, x
  // towards higher ones.
  const int y0 = c - playfield.startHeight.y, y1 = c + playfield.startHeight.x;
  for (int x = 0; x < std::min(width, layout.layoutWidth()); ++x) {
    for (int y = 0; y < std::min(height, layout.layoutHeight()); ++y) {
      if (x >= x0 && x <= x1 && y >= y0 && y <= y1) continue;
      const ResourceInfo info = layout.At(x, y);
      const std::string cell = fmt::format("/levelLayout/{}/{}", x, y);
      const VeinTemplate* vein = nullptr;
      if (templates) {
        if (info.level >= templates->levelCount())
          problems.Add(fmt::format("template level {}", info.level), names.layout, cell + "/level",
                       fmt::format("level {} has no vein templates in {} (it has levels {})", info.level, names.templates,
                                   Levels(templates->levelCount())));
        else if (!(vein = templates->Find(info.level, info.ResourceId)))
          problems.Add(fmt::format("template {} {}", info.level, info.ResourceId), names.layout, cell + "/ResourceId",
                       fmt::format("template {} of level {} is not in {} (level {} has templates {})", info.ResourceId,
                                   info.level, names.templates, info.level,
                                   Levels(templates->templateCount(info.level))));
      }
      if (durability && !durability->Has(info.level))
        problems.Add(fmt::format("durability {}", info.level), names.layout, cell + "/level",
                     fmt::format("level {} has no entry in {} (its /linesValues has levels {})", info.level,
                                 names.durability, Levels(static_cast<int>(durability->linesValues.size()))));
      if (partsValues && !partsValues->Has(info.level))
        problems.Add(fmt::format("parts {}", info.level), names.layout, cell + "/level",
                     fmt::format("level {} has no entry in {} (its /linesValues has levels {})", info.level,
                                 names.partsValues, Levels(static_cast<int>(partsValues->linesValues.size()))));
      // Needs both a template and a durability entry; where either is absent, the cause is already
      // reported or the file was left out.
      if (vein && durability && durability->Has(info.level)) {
        // The fault is filed under the durability table's entry, and the first cell using it is
        // named only in the text. The key is the level and template pair, so two failing templates
        // of one level give two faults.
        if (vein->MaxDurabilityFor(durability->At(info.level)) < 1)
          problems.Add(fmt::format("maximum {} {}", info.level, info.ResourceId),
                       names.durabilityFile.empty() ? names.durability : names.durabilityFile,
                       fmt::format("/linesValues/{}", info.level),
                       fmt::format("gives template {} of level {} (durabilityMultiplier {} in {}) a maximum durability "
                                   "below 1, which must be at least 1; {} of {} uses it",
                                   info.ResourceId, info.level, vein->durabilityMultiplier, names.templates, cell,
                                   names.layout));
      }
    }
  }
  return problems.Report();
}

}  // namespace game
