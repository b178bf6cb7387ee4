/*
 * Turns a level layout into veins on the grid, then drives the track's growth as those veins are
 * removed. Spawn reads the layout and subscribes to the track's events before SpawnResources walks
 * the cells, because SpawnOne hands the track to each vein and hooks that vein's OnDestroy. From
 * then on a removal empties the grid cell, the grid's side checks decide which sides grow, and the
 * line two cells past a grown side is woken. The track's size event rebuilds the ring list in
 * turn. Saving and loading go through a GameData record indexed by x, then y, and the debug keys
 * clear whole lines.
 */
#include "game/resources/ResourcesSpawner.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/playfield/Grid.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/ResourceVein.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/WorldText.h"

namespace game {

namespace {
// The values double as loop counters, as indices into `allowed` in TryExpandTrack and as the side
// numbers ClearSide takes, so reordering them changes which side each flag governs.
enum Side { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };  // the order the side checks run in
constexpr int kSides = 4;
constexpr int kRightAngles = 4;   // a vein faces one of four right angles
constexpr float kRightAngle = 90.f;
}  // namespace

// With a grid 50 cells wide and 6 outer rings kept, this gives 50 / 2 - 6 = 19. Without a grid
// system it is minus the ring count.
int ResourcesSpawner::Limit() const {
  return (gridSystem ? gridSystem->width : 0) / 2 - _goldResourcesSidesCount;
}

// ---- Spawning ----------------------------------------------------------------------------------

engine::Routine ResourcesSpawner::Spawn() {
  if (_spawnStarted) {
    engine::Log::Error("spawner: the field is already spawned; a second spawn does nothing");
    co_return;
  }
  // Set before the checks below, so a spawn that fails on a missing grid or layout also counts as
  // the one allowed attempt.
  _spawnStarted = true;
  if (!gridSystem || !gridSystem->grid() || !track) {
    engine::Log::Error("spawner: needs a grid system and a track to fill; the field stays empty");
    finishedSpawning = true;  // nothing waits for a field that never comes
    co_return;
  }
  ReadSavedSO();
  if (!levelData.hasLayout()) {
    engine::Log::Errorf("spawner: no layout for '{}'; the field stays empty", LevelData::ResourcePath(levelData.assetName));
    finishedSpawning = true;
    co_return;
  }
  // The id is kept beside the pointer because the pointer alone can't tell OnDestroy whether the
  // track still exists.
  _trackId = track->gameObject().id();
  _circleSubscription = track->OnNextCircleStart.Subscribe([this](int circle) { IncreaseMultiplierStart(circle); });
  _circleTexts.clear();
  _sizeSubscription = track->OnSizeChange.Subscribe([this](const TrackSize& size) { UpdateCurrentCircleVeins(size); });

  // The filling runs as its own routine and is awaited, since the two calls after it need veins in
  // the grid to wake and to list.
  engine::RoutineHandle spawning = StartRoutine(SpawnResources());
  auto spawned = engine::WaitRoutine{spawning};
  co_await spawned;

  SetFirstLinesInteractable();
  UpdateCurrentCircleVeins();
}

engine::Routine ResourcesSpawner::SpawnResources() {
  const int c = gridSystem->grid()->centerIndexAdd;
  // The track and its inside get no vein: the extents as they are now (the saved ones after a load).
  const int x0 = c - _offsetToTrack.x - track->width.x, x1 = c + _offsetToTrack.x + track->width.y;
  // The two extents are stored in opposite senses: width.x reaches toward lower x and width.y
  // toward higher x, but height.x reaches toward higher y and height.y toward lower y. With c =
  // 25, no offset and a height of (3, 2), rows 23 to 28 are skipped within the track's columns.
  const int y0 = c - _offsetToTrack.y - track->height.y, y1 = c + _offsetToTrack.y + track->height.x;

  auto pause = engine::WaitSeconds{kSpawnPause};
  co_await pause;

  const int perFrame = std::max(loadingPerFrame, 1);  // 0 would never finish
  int created = 0;
  for (int x = 0; x < gridSystem->width; ++x) {
    for (int y = 0; y < gridSystem->height; ++y) {
      if (x >= x0 && x <= x1 && y >= y0 && y <= y1) continue;
      if (!SpawnOne(x, y)) continue;
      // Only cells that really got a vein count toward the frame's share, so skipped and rejected
      // cells cost no extra frames.
      if (++created < perFrame) continue;
      created = 0;
      auto frame = engine::NextFrame{};
      co_await frame;
      // SpawnOne dereferences the grid without a test, so it has to be checked again after this
      // wait.
      if (!gridSystem->grid()) co_return;  // the grid went away under the spawn
    }
  }
  finishedSpawning = true;
}

bool ResourcesSpawner::SpawnOne(int x, int y) {
  Grid& grid = *gridSystem->grid();
  // A layout smaller than the grid is tolerated. The gap is logged for the first such cell only,
  // since it would otherwise repeat for each cell beyond the layout.
  if (x >= levelData.layoutWidth() || y >= levelData.layoutHeight()) {
    if (!_reportedLayoutGap)
      engine::Log::Errorf("spawner: the layout of {} x {} cells does not reach cell ({}, {}) of the grid; such cells stay empty",
                          levelData.layoutWidth(), levelData.layoutHeight(), x, y);
    _reportedLayoutGap = true;
    return false;
  }
  const ResourceInfo info = levelData.At(x, y);
  const int level = info.level;
  // Negative values are ruled out before the casts to size_t, which would turn them into huge
  // indices. The second index is tested only once the level is known to exist.
  if (level < 0 || static_cast<std::size_t>(level) >= resourcesTemplates.size() || info.ResourceId < 0 ||
      static_cast<std::size_t>(info.ResourceId) >= resourcesTemplates[static_cast<std::size_t>(level)].resources.size()) {
    engine::Log::Errorf("spawner: cell ({}, {}) names template {} of level {}, which does not exist; it stays empty", x, y,
                        info.ResourceId, level);
    return false;
  }

  glm::vec3 position = grid.GetWorldPosition(x, y);
  // The grid supplies x and z, while the height comes from the spawner's own transform.
  position.y = transform().position().y;
  // One of four right angles with a little jitter, so neighbours never line up exactly.
  const int jitter = scene().random().Range(-kJitterDegrees, kJitterDegrees);
  const int quarter = scene().random().Range(0, kRightAngles);
  // A jitter of -7 with quarter 2 gives -7 + 90 * 2 = 173 degrees.
  const float yaw = static_cast<float>(jitter) + kRightAngle * static_cast<float>(quarter);
  const std::string& name = resourcesTemplates[static_cast<std::size_t>(level)].resources[static_cast<std::size_t>(info.ResourceId)];
  engine::GameObject* object = scene().Instantiate(name, position, &transform());
  if (!object) return false;  // the scene has named the unknown template
  object->transform().SetRotation(engine::Transform::QuatFromEuler(glm::vec3(0.f, yaw, 0.f)));
  ResourceVein* vein = object->GetComponent<ResourceVein>();
  if (!vein) {
    engine::Log::Errorf("spawner: template '{}' builds no vein; cell ({}, {}) stays empty", name, x, y);
    // The object is already in the scene under the spawner, so it is removed before the cell is
    // given up.
    scene().DestroyImmediate(object);
    return false;
  }

  const ResourceData* saved = _gameData ? SavedCell(x, y) : nullptr;
  // A cell saved as mined keeps -1: the side checks see it as empty.
  if (!saved || saved->active) grid.SetValue(x, y, level);

  const bool gold = vein->Type() == ResourceType::Gold;
  vein->Init(playerInventory, _lastResourceCountID, track, gold ? goldCollectablesPool : collectablesPool,
             gold ? veinGoldDestroyPool : veinDestroyPool, gold ? veinGoldImpactPool : veinImpactPool);
  // The id given to Init and the subscription's index both count from 0 and advance together,
  // which lets RemoveVeinFromGrid find the subscription by CountID. Any early return has to stay
  // above this pair, or later ids would point at another vein's subscription.
  _lastResourceCountID += 1;
  _veinSubscriptions.push_back(vein->OnDestroy.Subscribe([this](ResourceVein* v) { RemoveVeinFromGrid(v); }));

  if (saved)
    SetData(*vein, level, x, y);
  else
    SetDurabilityFromLevel(*vein, level);
  vein->SetHeight(level, _heightPerLevelModifier);
  vein->SetPartsValue(PartsValues.At(level));
  // The vein is registered even if the record says it was mined. SaveData finds veins through this
  // reference, and would otherwise pass the cell over instead of writing its inactive state.
  grid.SetResource(x, y, vein);
  return true;
}

// Returns the member itself, not a copy. A layout already in hand is kept even if its resource is
// missing, which is only logged.
LevelData& ResourcesSpawner::ReadSavedSO() {
  const std::string path = LevelData::ResourcePath(levelData.assetName);
  if (!textResources) {
    if (!levelData.hasLayout()) engine::Log::Errorf("spawner: no text resources to read '{}' from", path);
    return levelData;
  }
  if (levelData.hasLayout()) {
    // The layout in hand is used as it is, but the level's resource must still be there.
    std::error_code ec;
    const std::optional<std::filesystem::path> file =
        LevelData::SourceOf(savedResources, *textResources, levelData.assetName).Resolve(path);
    if (!file || !std::filesystem::is_regular_file(*file, ec))
      engine::Log::Errorf("spawner: text resource '{}' is missing; using the layout in hand", path);
    return levelData;
  }
  LevelData read = LevelData::Load(LevelData::SourceOf(savedResources, *textResources, levelData.assetName),
                                   levelData.assetName);  // logs every fault
  // A failed read leaves the current record untouched, asset name included. Spawn then sees that
  // there is still no layout and stops.
  if (read.hasLayout()) levelData = std::move(read);
  return levelData;
}

void ResourcesSpawner::SetDurabilityFromLevel(ResourceVein& vein, int levelIDs) {
  vein.SetDurability(ResourcesDurability.At(levelIDs));
}

// The table's base value is passed along with the saved one. The fallback of 0 only matters to
// direct callers, as SetData has already found the cell.
void ResourcesSpawner::SetDurabilityFromSave(ResourceVein& vein, int levelIDs, int x, int y) {
  const ResourceData* saved = SavedCell(x, y);
  vein.SetDurability(ResourcesDurability.At(levelIDs), saved ? saved->durability : 0.f);
}

void ResourcesSpawner::SetData(ResourceVein& vein, int level, int x, int y) {
  const ResourceData* s = SavedCell(x, y);
  if (!s) return SetDurabilityFromLevel(vein, level);
  vein.gameObject().SetActive(s->active);
  vein.partsToDrop = s->partsToDrop;
  vein.partsDropped = s->partsDropped;
  SetDurabilityFromSave(vein, level, x, y);
  // Written after SetDurability so that the saved damage is what stands, whatever that call does
  // to the field.
  vein.absorbedDamage = s->absorbedDamage;
}

// Null means there is nothing to restore: no record was loaded, or the record is smaller than the
// grid. The pointer leads into `_gameData`, so it must not be kept across another LoadData.
const ResourceData* ResourcesSpawner::SavedCell(int x, int y) const {
  if (!_gameData || x < 0 || y < 0 || static_cast<std::size_t>(x) >= _gameData->resourcesLines.size()) return nullptr;
  const std::vector<ResourceData>& line = _gameData->resourcesLines[static_cast<std::size_t>(x)].resources;
  return static_cast<std::size_t>(y) < line.size() ? &line[static_cast<std::size_t>(y)] : nullptr;
}

// ---- Saving ------------------------------------------------------------------------------------

void ResourcesSpawner::LoadData(GameData& data) { _gameData = data; }

void ResourcesSpawner::SaveData(GameData& data) {
  engine::Log::Info("Saving");
  // Without a grid the record is left exactly as it came, rather than being overwritten with empty
  // cells.
  if (!gridSystem || !gridSystem->grid()) return;
  const Grid& grid = *gridSystem->grid();
  // A record made for a smaller grid grows to hold every cell; the new entries are fresh.
  if (data.resourcesLines.size() < static_cast<std::size_t>(grid.width()))
    data.resourcesLines.resize(static_cast<std::size_t>(grid.width()));
  for (int i = 0; i < grid.width(); ++i) {
    std::vector<ResourceData>& line = data.resourcesLines[static_cast<std::size_t>(i)].resources;
    // Lines only grow, so entries beyond the present grid survive a save.
    if (line.size() < static_cast<std::size_t>(grid.height())) line.resize(static_cast<std::size_t>(grid.height()));
    for (int j = 0; j < grid.height(); ++j) {
      ResourceVein* vein = VeinAt(i, j);
      if (!vein) continue;  // the track's inside keeps what the record holds
      // Starts from defaults and replaces the whole entry below. A vein outside the layout
      // therefore saves the default type and level, not those of the old record.
      ResourceData cell;
      cell.active = vein->gameObject().activeSelf();
      if (i < levelData.layoutWidth() && j < levelData.layoutHeight()) {
        cell.type = levelData.At(i, j).ResourceId;
        cell.level = levelData.At(i, j).level;
      }
      cell.durability = vein->durability;
      cell.absorbedDamage = vein->absorbedDamage;
      cell.partsDropped = vein->partsDropped;
      cell.partsToDrop = vein->partsToDrop;
      cell.currentStage = 0;
      line[static_cast<std::size_t>(j)] = cell;
    }
  }
}

// ---- The ring beside the track -----------------------------------------------------------------

ResourceVein* ResourcesSpawner::VeinAt(int x, int y) const {
  if (!gridSystem || !gridSystem->grid()) return nullptr;
  // The cast yields null both for an empty cell and for an object that isn't a vein, so callers
  // need a single test.
  return dynamic_cast<ResourceVein*>(gridSystem->grid()->GetResource(x, y));
}

void ResourcesSpawner::UpdateCurrentCircleVeins() {
  if (!track) {
    _currentCircleVeins.clear();
    return;
  }
  UpdateCurrentCircleVeins(track->Size());
}

// Uses the size passed in, not the track's own, so the list matches the size the event announces.
void ResourcesSpawner::UpdateCurrentCircleVeins(const TrackSize& size) {
  _currentCircleVeins.clear();
  if (!gridSystem || !gridSystem->grid()) return;
  const int c = gridSystem->grid()->centerIndexAdd;
  const int x0 = c - size.width.x - 1, x1 = c + size.width.y + 1;
  const int y0 = c - size.height.y - 1, y1 = c + size.height.x + 1;
  auto add = [this](int x, int y) {
    ResourceVein* vein = VeinAt(x, y);
    if (!vein) return;  // a ring cell outside the grid or without a vein adds nothing
    // Taken before the push, so it equals the vein's position in the list. Skipped cells leave no
    // gap in the numbering.
    vein->indexInCircle = static_cast<int>(_currentCircleVeins.size());
    _currentCircleVeins.push_back(vein);
    if (debugTexts) SetDebugText(vein->indexInCircle, vein->transform().position());
  };
  // Each loop stops short of its last corner, which the next loop starts with, so no corner is
  // listed twice. With c = 25 and all four extents 2, the ring spans 22 to 28: four runs of 6
  // cells, 24 in all.
  for (int y = y0; y < y1; ++y) add(x0, y);        // up the left column
  for (int x = x0; x < x1; ++x) add(x, y1);        // right along the top row
  for (int y = y1; y > y0; --y) add(x1, y);        // down the right column
  for (int x = x1; x > x0; --x) add(x, y0);        // left along the bottom row
}

void ResourcesSpawner::SetDebugText(int index, glm::vec3 position) {
  if (index < 0 || !gridSystem) return;
  // Labels are created on demand and reused by index, so rebuilding the ring moves existing ones
  // instead of adding more.
  while (_circleTexts.size() <= static_cast<std::size_t>(index)) {
    engine::WorldText* label = gridSystem->CreateTextPro(position, engine::TextAlign::Center);
    if (!label) return;  // no label template: the grid system has said so
    _circleTexts.push_back(label);
  }
  engine::WorldText* label = _circleTexts[static_cast<std::size_t>(index)];
  label->transform().SetPosition(position + glm::vec3(0.f, kDebugTextRise, 0.f));
  label->text = std::to_string(index);
}

// ---- Growth ------------------------------------------------------------------------------------

void ResourcesSpawner::IncreaseMultiplierStart(int roadCircle) {
  // With the default start of 5, circle 1 gives 6, the value the member holds before the first
  // event, and circle 3 gives 8.
  _resourcesDamageMultiplierStart = roadCircle + startResourcesDamageMultiplierStart;
}

int ResourcesSpawner::RingLine(int side, int distance) const {
  switch (side) {
    case kTop: return _offsetToTrack.y + track->height.x + distance;
    case kBottom: return -_offsetToTrack.y - track->height.y - distance;
    case kLeft: return -_offsetToTrack.x - track->width.x - distance;
    default: return _offsetToTrack.x + track->width.y + distance;
  }
}

// Tests the line next to the track. Top and bottom are rows spanning the track's width, left and
// right are columns spanning its height. The grid is dereferenced unchecked, so callers test it
// first.
bool ResourcesSpawner::CheckSide(int side, int addIndex) {
  Grid& grid = *gridSystem->grid();
  const int line = RingLine(side, 1);
  if (side == kTop || side == kBottom)
    return grid.CheckTopSide(line, track->width, _resourcesDamageMultiplierStart, maxDamageMultiplier, addIndex);
  return grid.CheckSide(line, track->height, _resourcesDamageMultiplierStart, maxDamageMultiplier, addIndex);
}

// The sign picks the end that moves: positive for top and right, negative for bottom and left.
void ResourcesSpawner::Grow(int side) {
  switch (side) {
    case kTop: track->ExpandHeight(1); break;
    case kBottom: track->ExpandHeight(-1); break;
    case kLeft: track->ExpandWidth(-1); break;
    default: track->ExpandWidth(1); break;
  }
}

void ResourcesSpawner::WakeLine(int side, int distance) {
  Grid& grid = *gridSystem->grid();
  if (side == kTop || side == kBottom)
    grid.SetInteractableTopSide(RingLine(side, distance), track->width);
  else
    grid.SetInteractableSide(RingLine(side, distance), track->height);
}

void ResourcesSpawner::RemoveVeinFromGrid(ResourceVein* vein) {
  if (!vein) return;
  const int id = vein->CountID();
  if (id >= 0 && static_cast<std::size_t>(id) < _veinSubscriptions.size())
    vein->OnDestroy.Unsubscribe(_veinSubscriptions[static_cast<std::size_t>(id)]);
  if (!gridSystem || !gridSystem->grid() || !track) return;
  // The cell has to be emptied before the side checks below, or the vein just removed would still
  // count as blocking its side.
  gridSystem->grid()->SetValue(vein->transform().position(), Grid::kEmpty);

  const int m = Limit();
  const glm::ivec2 w = track->width, h = track->height;
  // While no extent sits at the limit, one side may grow per removal. Once any does, each side is
  // judged separately, with its flag holding back those already at the limit.
  if (w.x != m && w.y != m && h.x != m && h.y != m) {
    TryExpandTrack();
    return;
  }
  // The flags follow the order of Side: height.x is top, height.y bottom, width.x left and width.y
  // right.
  TryExpandTrack(h.x != m, h.y != m, w.x != m, w.y != m);
  if (IsCircleClear()) {
    ExpandTrackInAllDirections();
    OnAllResourcesDestroyed.Raise();
  }
}

bool ResourcesSpawner::TryExpandTrack() {
  if (!gridSystem || !gridSystem->grid() || !track) return false;
  for (int side = 0; side < kSides; ++side) {
    if (!CheckSide(side, 0)) continue;
    Grow(side);
    WakeLine(side, 2);
    return true;  // one side at a time; the rest wait for a later removal
  }
  return false;
}

bool ResourcesSpawner::TryExpandTrack(bool heightX, bool heightY, bool widthX, bool widthY) {
  if (!gridSystem || !gridSystem->grid() || !track) return false;
  const bool allowed[kSides] = {heightX, heightY, widthX, widthY};
  bool grew = false;
  for (int side = 0; side < kSides; ++side) {
    // The test runs for every side: it also raises the last veins' multipliers.
    if (!CheckSide(side, 0) || !allowed[side]) continue;
    Grow(side);
    WakeLine(side, 2);
    grew = true;
  }
  return grew;
}

// Not a plain query, since CheckSide can also raise multipliers. It stops at the first side that
// isn't clear.
bool ResourcesSpawner::IsCircleClear() {
  if (!gridSystem || !gridSystem->grid() || !track) return false;
  for (int side = 0; side < kSides; ++side)
    if (!CheckSide(side, 1)) return false;
  return true;
}

// Applies no limit and tests no pointers; RemoveVeinFromGrid does both kinds of check before
// calling it.
void ResourcesSpawner::ExpandTrackInAllDirections() {
  track->ExpandTrack(glm::ivec2(1, 1), glm::ivec2(1, 1));
  for (int side = 0; side < kSides; ++side) WakeLine(side, 2);
}

// Wakes both nearest rings at the start, which is why each later growth needs to wake only the
// line at distance 2.
void ResourcesSpawner::SetFirstLinesInteractable() {
  if (!gridSystem || !gridSystem->grid() || !track) return;
  for (int distance = 1; distance <= 2; ++distance)
    for (int side = 0; side < kSides; ++side) WakeLine(side, distance);
}

// ---- Debug keys --------------------------------------------------------------------------------

void ResourcesSpawner::ClearSide(int side) {
  if (!gridSystem || !gridSystem->grid() || !track) return;
  Grid& grid = *gridSystem->grid();
  if (side == kTop || side == kBottom)
    grid.DestroyTopSide(RingLine(side, 1), track->width);
  else
    grid.DestroySide(RingLine(side, 1), track->height);
}

engine::Routine ResourcesSpawner::RoadExtendToMax() {
  for (int i = 0;; ++i) {
    for (int side = 0; side < kSides; ++side) ClearSide(side);
    // The test follows the clearing, so the last round clears without waiting. A grid 50 high
    // gives 50 / 2 - 6 = 19, hence 20 clearings and 19 waits. The pointers are tested again each
    // round because the routine sleeps in between.
    if (!gridSystem || !track || i >= gridSystem->height / 2 - kExtendKeepRings) break;
    auto wait = engine::WaitSeconds{track->waitToStretch + track->sizeChangeTime + kExtendMargin};
    co_await wait;
  }
  // Forgets the finished routine, so the next press of R has no old handle to stop.
  _extending = {};
}

void ResourcesSpawner::Update() {
  if (!finishedSpawning) return;  // the keys act on a whole field
  const engine::Input& input = scene().input();
  if (input.KeyDown("w")) ClearSide(kTop);
  if (input.KeyDown("s")) ClearSide(kBottom);
  if (input.KeyDown("a")) ClearSide(kLeft);
  if (input.KeyDown("d")) ClearSide(kRight);
  if (input.KeyDown("e"))
    for (int side = 0; side < kSides; ++side) ClearSide(side);
  if (input.KeyDown("r")) {
    // A run still in progress is stopped first, so two of them can't clear lines at the same time.
    StopRoutine(_extending);
    _extending = StartRoutine(RoadExtendToMax());
  }
}

void ResourcesSpawner::OnDestroy() {
  // The track may have gone first when the scene is torn down.
  if (_trackId && track && scene().Find(_trackId)) {
    // Both handlers capture this spawner, so they must be detached before it goes. If Spawn ended
    // before subscribing, `_trackId` is still unset and the block is skipped.
    track->OnNextCircleStart.Unsubscribe(_circleSubscription);
    track->OnSizeChange.Unsubscribe(_sizeSubscription);
  }
}

}  // namespace game
