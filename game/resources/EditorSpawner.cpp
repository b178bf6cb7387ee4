/*
 * Saves layouts as JSON text, fits them to the grid, and builds, replaces and removes their veins
 * in the scene. GenerateLevel fits the data first and then fills the cells outside the track,
 * while SpawnOn replaces one cell. Both go through Place, which keeps three things in step: the
 * object under this transform, the grid's value and the grid's resource pointer. ClearCell and
 * Clear undo all three. Saving goes through CreateTextAsset, also after a resize, and it checks
 * the name and the folder before it writes.
 */
#include "game/resources/EditorSpawner.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "game/playfield/Grid.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/ResourcesSpawner.h"
#include "platform/app/AtomicFile.h"
#include "platform/app/Printable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
constexpr int kJitterDegrees = 10;  // each vein turns by a right angle plus up to this much, as in play
constexpr int kRightAngles = 4;
constexpr float kRightAngle = 90.f;

constexpr std::size_t kMaxUtf8Bytes = 4;  // the longest UTF-8 character

// Compares ranges instead of asking the locale, so each byte of a non-ASCII character fails.
bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Whether `inner` lies in `outer` once both are real paths (links followed).
bool Inside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  std::error_code ec;
  // canonical needs an existing path, so CreateTextAsset makes the folder before it asks. A path
  // that cannot be resolved counts as outside.
  const std::filesystem::path a = std::filesystem::canonical(inner, ec);
  if (ec) return false;
  const std::filesystem::path b = std::filesystem::canonical(outer, ec);
  if (ec) return false;
  // Compares whole path components, not text: /data2/x is not inside /data although the string
  // begins alike. Equal paths count as inside.
  auto ai = a.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai)
    if (ai == a.end() || *ai != *bi) return false;
  return true;
}
}  // namespace

// ---- Names and files ---------------------------------------------------------------------------

std::string EditorSpawner::LevelNameProblem(std::string_view name) {
  // Returns the rest of a sentence that begins with the name, or an empty string for a good name.
  // The specific tests come before the character test, which would also refuse a slash or a dot
  // but with a less helpful message.
  if (name.empty()) return "is empty";
  if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
    return "is an absolute path; give a plain name such as MyLevel";
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return "contains a path separator; give a plain name such as MyLevel";
  if (name.find("..") != std::string_view::npos) return "contains \"..\"; give a plain name such as MyLevel";
  if (name.size() > kMaxLevelNameLength) return fmt::format("is longer than {} characters", kMaxLevelNameLength);
  const auto bad = std::find_if_not(name.begin(), name.end(), IsNameCharacter);
  if (bad != name.end()) {
    // The whole character, so "é" is shown as itself and not as the first of its two bytes.
    const std::size_t at = static_cast<std::size_t>(bad - name.begin());
    // Continuation bytes have the form 10xxxxxx, which the mask 0xC0 tests. "é" is C3 A9: A9
    // masked gives 80, so the end moves on by one and both bytes are shown. The length limit stops
    // a long run of stray continuation bytes.
    std::size_t end = at + 1;
    while (end < name.size() && end - at < kMaxUtf8Bytes && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
    return fmt::format("may hold only ASCII letters, digits, '-' and '_', not '{}'",
                       engine::Printable::Of(name.substr(at, end - at)));
  }
  return {};
}

// Joins the name as given; CreateTextAsset runs LevelNameProblem on it before it calls this.
std::filesystem::path EditorSpawner::LevelFile(const std::filesystem::path& dataFolder, std::string_view levelName) {
  return dataFolder / kLevelsFolder / (std::string(levelName) + ".txt");
}

bool EditorSpawner::CreateTextAsset(const LevelData& level, const std::filesystem::path& dataFolder, std::string* error) {
  // Each failure goes to the log and to the optional error text alike, and returns false, so the
  // caller can write return fail(...).
  auto fail = [&](std::string line) {
    engine::Log::Error(line);
    if (error) *error = std::move(line);
    return false;
  };
  // The name is tested before any folder is made, so a refused name leaves the disk as it was.
  if (const std::string problem = LevelNameProblem(level.levelName); !problem.empty())
    return fail(fmt::format("editor: level name '{}' {}; nothing was written", engine::Printable::Of(level.levelName),
                            problem));
  // Joined to an empty path, the levels folder would be relative to the working directory.
  if (dataFolder.empty()) return fail("editor: no data folder to save the level in; nothing was written");
  const std::filesystem::path folder = dataFolder / kLevelsFolder;
  std::error_code ec;
  // A folder that already exists is no error here, so repeated saves pass.
  std::filesystem::create_directories(folder, ec);
  if (ec)
    return fail(fmt::format("editor: cannot make the folder {}: {}; nothing was written",
                            engine::Printable::Of(folder.string(), engine::Printable::kPathBytes), ec.message()));
  // A link in the data folder must not carry the layout somewhere else.
  if (!Inside(folder, dataFolder))
    return fail(fmt::format("editor: {} leads outside the data folder; nothing was written",
                            engine::Printable::Of(folder.string(), engine::Printable::kPathBytes)));
  const std::filesystem::path file = LevelFile(dataFolder, level.levelName);
  std::string writeError;
  if (!engine::AtomicFile::WriteAtomically(file, level.ToJson(), &writeError))
    return fail(fmt::format("editor: {}: {}", engine::Printable::Of(file.string(), engine::Printable::kPathBytes),
                            writeError));
  engine::Log::Infof("editor: saved {}", engine::Printable::Of(file.string(), engine::Printable::kPathBytes));
  if (error) error->clear();
  return true;
}

bool EditorSpawner::SaveLevel(LevelData& level) { return CreateTextAsset(level, dataFolder); }

// ---- Fitting -----------------------------------------------------------------------------------

void EditorSpawner::CheckIfMapFitts(LevelData& data) {
  if (!gridSystem) return;
  // A layout at least as large as the grid on both axes is left alone. If it falls short on one
  // axis, ResizeLevel sets both: 30 x 50 on a 40 x 40 grid becomes 40 x 40.
  if (data.layoutWidth() >= gridSystem->width && data.layoutHeight() >= gridSystem->height) return;
  engine::Log::Info("Resize");
  ResizeLevel(data);
}

void EditorSpawner::ResizeLevel(LevelData& level) {
  if (!gridSystem) return;
  // The copy is needed because Resize changes the level in place, while the loop below still reads
  // the old cells.
  const LevelData old = level;
  const int width = gridSystem->width, height = gridSystem->height;
  level.Resize(width, height);
  // Centred along each axis on its own, so a layout that is not square copies what it has and
  // never reads past its edge. Along an axis where it is larger it keeps the cells the game reads,
  // from 0, so fitting never changes what is played.
  const int dx = std::max(0, (width - old.layoutWidth()) / 2), dy = std::max(0, (height - old.layoutHeight()) / 2);
  int copied = 0;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      // Maps a new cell back to the old layout. With a grid 40 wide and a layout 30 wide, dx is 5:
      // x = 5 reads old column 0, x = 34 reads column 29, and columns outside that keep what
      // Resize gave them.
      const int ox = x - dx, oy = y - dy;
      if (ox < 0 || oy < 0 || ox >= old.layoutWidth() || oy >= old.layoutHeight()) continue;
      level.At(x, y) = old.At(ox, oy);
      ++copied;
    }
  engine::Log::Infof("editor: fitted the {} x {} layout to the {} x {} grid at offset ({}, {}), {} cells kept",
                     old.layoutWidth(), old.layoutHeight(), width, height, dx, dy, copied);
  GridSystem* grids = _spawner && _spawner->gridSystem ? _spawner->gridSystem : gridSystem;
  grids->Init();
  // The fitted layout is written at once under its level name; if that fails, the log says so and
  // the level stays resized in memory.
  CreateTextAsset(level, dataFolder);
}

// ---- Veins -------------------------------------------------------------------------------------

bool EditorSpawner::InsideTrack(int x, int y) const {
  // Without a track no cell counts as inside, so GenerateLevel then fills the whole grid.
  if (!gridSystem || !gridSystem->grid() || !track) return false;
  // The rectangle the spawner leaves empty: the cells the game never reads.
  const int c = gridSystem->grid()->centerIndexAdd;
  // Both edges belong to the rectangle: with centre 20 and extents of 5, cells 15 to 25 are
  // inside. The bottom extent, height.y, reaches toward lower y and the top one, height.x, toward
  // higher y.
  return x >= c - track->width.x && x <= c + track->width.y && y >= c - track->height.y && y <= c + track->height.x;
}

ResourceVein* EditorSpawner::VeinAt(int x, int y) const {
  if (!gridSystem || !gridSystem->grid()) return nullptr;
  // Gives null for an empty cell and also for a resource that is not a vein.
  return dynamic_cast<ResourceVein*>(gridSystem->grid()->GetResource(x, y));
}

void EditorSpawner::GenerateLevel(LevelData& data) {
  // Fitting comes first because it may change the size of the data and initialise the grid again.
  // Cells are not emptied here, so veins from an earlier layout have to be cleared beforehand.
  CheckIfMapFitts(data);
  if (!gridSystem || gridSystem->width <= 0 || !gridSystem->grid()) return;
  for (int x = 0; x < gridSystem->width; ++x)
    for (int y = 0; y < gridSystem->height; ++y)
      if (!InsideTrack(x, y) && x < data.layoutWidth() && y < data.layoutHeight()) Place(x, y, data.At(x, y));
}

ResourceVein* EditorSpawner::Place(int x, int y, ResourceInfo info) {
  Grid* grid = gridSystem ? gridSystem->grid() : nullptr;
  if (!grid || x < 0 || y < 0 || x >= grid->width() || y >= grid->height()) return nullptr;
  const std::vector<ResourceLevels>* templates = spawner ? &spawner->resourcesTemplates : nullptr;
  // The level picks the template group and ResourceId the name within it: level 1 with id 2 is
  // resourcesTemplates[1].resources[2]. Negative values are tested before the casts, which would
  // turn them into huge indices.
  if (!templates || info.level < 0 || static_cast<std::size_t>(info.level) >= templates->size() || info.ResourceId < 0 ||
      static_cast<std::size_t>(info.ResourceId) >= (*templates)[static_cast<std::size_t>(info.level)].resources.size()) {
    engine::Log::Errorf("editor: cell ({}, {}) names template {} of level {}, which does not exist; it stays empty", x, y,
                        info.ResourceId, info.level);
    return nullptr;
  }
  glm::vec3 position = grid->GetWorldPosition(x, y);
  // The grid gives the place on the plane; the height is that of the editor's own object.
  position.y = transform().position().y;
  // Each placed vein takes two draws from the scene's random source, so changing their number or
  // order changes later results for the same seed. A jitter of -7 with quarter 2 gives a yaw of
  // 173 degrees.
  const int jitter = scene().random().Range(-kJitterDegrees, kJitterDegrees);
  const int quarter = scene().random().Range(0, kRightAngles);
  const float yaw = static_cast<float>(jitter) + kRightAngle * static_cast<float>(quarter);
  const std::string& name =
      (*templates)[static_cast<std::size_t>(info.level)].resources[static_cast<std::size_t>(info.ResourceId)];
  // The parent matters: Clear finds veins that the grid has lost by walking the children of this
  // transform.
  engine::GameObject* object = scene().Instantiate(name, position, &transform());
  if (!object) return nullptr;  // the scene has named the unknown template
  object->transform().SetRotation(engine::Transform::QuatFromEuler(glm::vec3(0.f, yaw, 0.f)));
  auto* vein = object->GetComponent<ResourceVein>();
  if (!vein) {
    engine::Log::Errorf("editor: template '{}' builds no vein; cell ({}, {}) stays empty", name, x, y);
    scene().DestroyImmediate(object);
    return nullptr;
  }
  // The grid is written only after the last point of failure, so a failed Place leaves the cell's
  // entries untouched.
  grid->SetValue(x, y, info.ResourceId);  // the editor's grid shows ids
  vein->SetHeight(info.level, heightPerLevelModifier);
  grid->SetResource(x, y, vein);
  return vein;
}

bool EditorSpawner::SpawnOn(int x, int y, ResourceInfo info) {
  Grid* grid = gridSystem ? gridSystem->grid() : nullptr;
  if (!grid || x < 0 || y < 0 || x >= grid->width() || y >= grid->height()) return false;
  // Place would overwrite the pointer and leave the old vein standing, so the cell is emptied
  // first. If Place then fails, the cell stays empty and the result is false.
  ClearCell(x, y);
  return Place(x, y, info) != nullptr;
}

void EditorSpawner::ClearCell(int x, int y) {
  Grid* grid = gridSystem ? gridSystem->grid() : nullptr;
  if (!grid || x < 0 || y < 0 || x >= grid->width() || y >= grid->height()) return;
  // The vein is destroyed while the grid still holds its pointer, since that is the only way it is
  // found here.
  if (ResourceVein* vein = VeinAt(x, y)) vein->EditorDestroy();
  grid->SetResource(x, y, nullptr);  // never keep a pointer to a vein that is gone
  grid->SetValue(x, y, Grid::kEmpty);
}

void EditorSpawner::Clear() {
  if (Grid* grid = gridSystem ? gridSystem->grid() : nullptr) {
    for (int x = 0; x < grid->width(); ++x)
      for (int y = 0; y < grid->height(); ++y) {
        if (ResourceVein* vein = VeinAt(x, y)) vein->EditorDestroy();
        grid->SetResource(x, y, nullptr);
        grid->SetValue(x, y, Grid::kEmpty);
      }
  }
  // Veins no grid knows of any more (a grid re-created under them).
  std::vector<ResourceVein*> left;
  // Collects first and destroys afterwards, so that the list of children cannot change under the
  // loop. Inactive children are passed over.
  for (engine::Transform* child : transform().children())
    if (auto* vein = child->gameObject().GetComponent<ResourceVein>(); vein && child->gameObject().activeSelf())
      left.push_back(vein);
  for (ResourceVein* vein : left) vein->EditorDestroy();
}

}  // namespace game
