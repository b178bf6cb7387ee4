/*
 * Reads a layout text into a grid of template and level pairs and writes such a grid back as JSON.
 * Load finds the text through the resources and hands it to Parse, where LayoutReader walks the
 * document, sizing the data from column 0 and filling it cell by cell. Problems go to the shared
 * ContentReader, and Finish then collects them and marks them fatal, apart from a bad level name.
 * SourceOf is a separate step before Load that chooses between a saved layout and the shipped one.
 */
#include "game/resources/LevelData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/app/TextResources.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Log.h"

namespace game {
namespace {

using nlohmann::json;

constexpr const char* kNothingStandsIn = "nothing can stand in for it";
constexpr const char* kCellForm = "must be an object {\"ResourceId\": <id>, \"level\": <level>}";

// A key as one token of a JSON pointer.
std::string Token(std::string_view key) {
  // Escapes in one pass, so the ~ of an added ~1 is not escaped again: a/b~c becomes a~1b~0c. Left
  // as it is, a slash in a key would read as two steps of the pointer.
  std::string token;
  for (char c : key) {
    if (c == '~')
      token.append("~0");
    else if (c == '/')
      token.append("~1");
    else
      token.push_back(c);
  }
  return token;
}

// The elements of a list, also when a serializer wrote it annotated as {"$type": ..., "$values": [...]};
// `pointer` then moves on to the "$values" member.
const json* ListOf(const json& node, std::string& pointer) {
  if (node.is_array()) return &node;
  if (node.is_object()) {
    const auto values = node.find(LevelData::kValuesMember);
    if (values != node.end() && values->is_array()) {
      pointer += std::string("/") + LevelData::kValuesMember;
      return &*values;
    }
  }
  return nullptr;
}

// Fills a LevelData from the reader's document, which it only borrows. A bad shape ends the read
// at once, while bad cells are counted and reading goes on, so one run can report several of them.
class LayoutReader {
 public:
  explicit LayoutReader(engine::ContentReader& reader) : _reader(reader) {}

  void Read(LevelData& data) {
    if (!_reader.usable()) return;
    // Only "levelLayout" and "levelName" are ours; whatever else a serializer wrote is ignored.
    if (const json* root = _reader.Find(""); root && root->is_object())
      for (const auto& member : root->items()) {
        std::string pointer(1, '/');
        pointer.append(Token(member.key()));
        _reader.Find(pointer);
      }
    ReadName(data);
    const json* layout = _reader.Find("/levelLayout");
    if (!layout) return;  // the reader has said it is missing
    std::string pointer = "/levelLayout";
    const json* columns = ListOf(*layout, pointer);
    if (!columns) return Fatal("/levelLayout", "must be a list of columns, each a list of cells");
    if (columns->empty()) return Fatal(pointer, "must hold at least one column");
    if (columns->size() > LevelData::kMaxSide)
      return Fatal(pointer, fmt::format("must hold at most {} columns, not {}", LevelData::kMaxSide, columns->size()));
    int height = -1;
    for (std::size_t x = 0; x < columns->size(); ++x) {
      std::string columnPointer = fmt::format("{}/{}", pointer, x);
      const json* column = ListOf((*columns)[x], columnPointer);
      if (!column) return Fatal(columnPointer, "must be a list of cells");
      if (height < 0) {
        if (column->empty()) return Fatal(columnPointer, "must hold at least one cell");
        if (column->size() > LevelData::kMaxSide)
          return Fatal(columnPointer,
                       fmt::format("must hold at most {} cells, not {}", LevelData::kMaxSide, column->size()));
        height = static_cast<int>(column->size());
        // Sized before the first cell is read, because ReadCell writes through references into
        // these cells and another Resize would wipe what was filled in.
        data.Resize(static_cast<int>(columns->size()), height);
      } else if (static_cast<int>(column->size()) != height) {
        data.Resize(0, 0);
        return Fatal(columnPointer, fmt::format("must hold {} cells, as column 0 does, not {}", height, column->size()));
      }
      for (int y = 0; y < height; ++y) ReadCell((*column)[static_cast<std::size_t>(y)], fmt::format("{}/{}", columnPointer, y),
                                                data.At(static_cast<int>(x), y));
    }
    // With 13 faults, ten have their own line and this one counts the other 3.
    if (_cellFaults > LevelData::kMaxCellFaults)
      Fatal(pointer, fmt::format("{} more cells are malformed", _cellFaults - LevelData::kMaxCellFaults));
    // One bad cell drops the whole layout, since its place would otherwise hold the default
    // template 0 of level 0 as if it had been authored.
    if (_cellFaults > 0) data.Resize(0, 0);
  }

 private:
  void ReadName(LevelData& data) {
    const json* name = _reader.Find("/levelName");
    if (!name) return;
    if (name->is_string())
      data.levelName = name->get<std::string>();
    else
      _reader.Refuse("/levelName", "must be a text", "the editor saves the layout under no name");
  }

  void ReadCell(const json& cell, const std::string& pointer, ResourceInfo& info) {
    if (!cell.is_object()) return CellFault(pointer, kCellForm);
    ReadWhole(cell, pointer, "ResourceId", LevelData::kMaxResourceId, info.ResourceId);
    ReadWhole(cell, pointer, "level", LevelData::kMaxLevel, info.level);
  }

  void ReadWhole(const json& cell, const std::string& pointer, const char* member, int max, std::int32_t& value) {
    const auto found = cell.find(member);
    const std::string entry = pointer + "/" + member;
    if (found == cell.end()) return CellFault(entry, "is missing");
    // The JSON library stores non-negative integers as unsigned; fetched as int64, one past that
    // type's range could turn negative, so these are compared unsigned. A fraction is refused even
    // when its value is whole, such as 3.0, and a refused entry leaves `value` as it was.
    const bool inRange = found->is_number_unsigned() ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                         : found->is_number_integer() && found->get<std::int64_t>() >= 0 && found->get<std::int64_t>() <= max;
    if (!inRange)
      return CellFault(entry, fmt::format("must be a whole number from 0 to {}", max));
    value = static_cast<std::int32_t>(found->get<std::int64_t>());
  }

  void CellFault(const std::string& pointer, std::string_view problem) {
    // Counting goes on past the limit so that Read can tell how many were held back.
    if (++_cellFaults <= LevelData::kMaxCellFaults) Fatal(pointer, problem);
  }

  // Only hands the problem to the reader; Finish below sets the fatal flag, going by the pointer.
  void Fatal(const std::string& pointer, std::string_view problem) { _reader.Refuse(pointer, problem, kNothingStandsIn); }

  engine::ContentReader& _reader;
  int _cellFaults = 0;
};

std::vector<engine::ContentFault> Finish(engine::ContentReader& reader) {
  std::vector<engine::ContentFault> faults = reader.Finish();
  // Without a whole layout there is no field to play; only the editor's name can be done without.
  for (engine::ContentFault& fault : faults)
    if (fault.pointer != "/levelName") fault.fatal = true;
  return faults;
}

}  // namespace

// Discards what was there: all cells are overwritten, so a caller that wants to keep them must
// copy them first. Negative sizes count as 0, and a zero side leaves no layout.
void LevelData::Resize(int width, int height) {
  _width = std::max(width, 0);
  _height = std::max(height, 0);
  _cells.assign(static_cast<std::size_t>(_width) * _height, ResourceInfo{});
}

// The outer list runs over x and the inner over y, the order Read expects. A layout without cells
// gives an empty list, which Parse refuses. assetName is not written.
std::string LevelData::ToJson() const {
  json columns = json::array();
  for (int x = 0; x < _width; ++x) {
    json column = json::array();
    for (int y = 0; y < _height; ++y) column.push_back({{"ResourceId", At(x, y).ResourceId}, {"level", At(x, y).level}});
    columns.push_back(std::move(column));
  }
  const json document = {{"version", kVersion}, {"levelName", levelName}, {"levelLayout", std::move(columns)}};
  return document.dump();
}

std::string LevelData::ResourcePath(std::string_view assetName) { return std::string(kFolder) + std::string(assetName); }

// Hands back a reference to one of its arguments, so they must outlive its use. symlink_status
// does not follow links, so even a dangling one selects the saved layout.
const engine::TextResources& LevelData::SourceOf(const engine::TextResources* saved,
                                                 const engine::TextResources& shipped, std::string_view assetName) {
  if (!saved) return shipped;
  std::error_code ec;
  const std::optional<std::filesystem::path> file = saved->Resolve(ResourcePath(assetName));
  // Any entry of that name counts, so a broken saved layout is reported, never played past.
  return file && std::filesystem::exists(std::filesystem::symlink_status(*file, ec)) ? *saved : shipped;
}

LevelData LevelData::Parse(std::string_view text, const std::string& fileName, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader =
      engine::ContentReader::Parse(text, fileName, {.version = kVersion, .versionOptional = true, .required = {"/levelLayout"}});
  LevelData data;
  LayoutReader(reader).Read(data);
  std::vector<engine::ContentFault> found = Finish(reader);
  if (faults) *faults = std::move(found);
  return data;
}

LevelData LevelData::Load(const engine::TextResources& resources, const std::string& assetName,
                          std::vector<engine::ContentFault>* faults) {
  const std::string path = ResourcePath(assetName);
  std::string error;
  const std::optional<std::filesystem::path> file = resources.Resolve(path, &error);
  std::optional<std::string> text;
  std::vector<std::string> lines;
  if (file) {
    engine::LogCapture capture;  // the resource loader's own line becomes the start of the fault's
    text = resources.Load(path);
    // The lines are copied out before the capture ends with this block; the combined line is
    // logged afterwards, so it is not captured itself.
    lines = capture.errors();
  }
  if (!text) {
    engine::ContentFault fault;
    fault.file = file ? file->string() : path;
    fault.fatal = true;
    // Prefers the loader's own words, then the reason Resolve gave, then a general phrase.
    const std::string problem =
        !lines.empty() ? lines.front() : fmt::format("text resource '{}': {}", path, error.empty() ? "cannot be read" : error);
    fault.line = fmt::format("{}; {}", problem, kNothingStandsIn);
    engine::Log::Error(fault.line);
    if (faults) *faults = {fault};
    LevelData none;
    // Set on failure too, so the caller can still tell which layout was asked for.
    none.assetName = assetName;
    return none;
  }
  LevelData data = Parse(*text, file->string(), faults);
  data.assetName = assetName;
  return data;
}

}  // namespace game
