#pragma once
// Fills the grid with the level's veins and then runs the field. It reads the layout, creates a vein
// from its template in every cell outside the track (a few per frame, so the start never stalls),
// restores each vein from the save record when there is one, wakes the two rings nearest the track,
// and keeps the list of the ring beside the track that the wagons walk. After every removed vein it
// decides through the grid's side checks whether a side of the track grows, and it reports when the
// field is cleared. The composition root hands it the grid system, the track, the pools and the
// tables; the persistence manager starts the spawn and waits for it.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/common/IDataPersistence.h"
#include "game/common/TrackSize.h"
#include "game/persistence/GameData.h"
#include "game/persistence/IFieldSpawner.h"
#include "game/resources/LevelData.h"
#include "game/resources/ResourceLevels.h"
#include "game/resources/ResourcesDurabilityOnLine.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace engine {
class TextResources;
class WorldText;
}  // namespace engine

namespace game {

class GridSystem;
class Inventory;
class ResourceCollectablesPool;
class ResourceVein;
class TeckTrack;
class VeinDestroyEffectsPool;
class VeinImpactParticlesPool;

class ResourcesSpawner : public engine::Component, public IDataPersistence, public IFieldSpawner {
 public:
  static constexpr float kSpawnPause = 0.1f;        // seconds before the first vein: the scene's first frames draw first
  static constexpr int kJitterDegrees = 10;         // each vein turns by a right angle plus up to this much either way
  static constexpr float kDebugTextRise = 4.f;      // ring index labels float this far above their vein
  static constexpr int kExtendKeepRings = 6;        // key R stops clearing this many rings short of the grid's half height
  static constexpr float kExtendMargin = 0.01f;     // key R waits this much past a growth's stretch

  // ---- Settings ----------------------------------------------------------------------------------
  GridSystem* gridSystem = nullptr;
  TeckTrack* track = nullptr;
  ResourceCollectablesPool* collectablesPool = nullptr;      // parts of every vein but gold
  ResourceCollectablesPool* goldCollectablesPool = nullptr;  // parts of gold veins
  VeinDestroyEffectsPool* veinDestroyPool = nullptr;
  VeinDestroyEffectsPool* veinGoldDestroyPool = nullptr;
  VeinImpactParticlesPool* veinImpactPool = nullptr;
  VeinImpactParticlesPool* veinGoldImpactPool = nullptr;
  Inventory* playerInventory = nullptr;  // handed to every vein; none until the inventory exists
  const engine::TextResources* textResources = nullptr;  // where ReadSavedSO finds the layout
  const engine::TextResources* savedResources = nullptr;  // the data folder's, looked in first (the editor saves there)

  glm::ivec2 _offsetToTrack{0, 0};       // cells between the track's rectangle and the first ring
  int _goldResourcesSidesCount = 6;      // outermost rings the track never reaches
  ResourcesDurabilityOnLine ResourcesDurability;  // base durability by vein level
  ResourcesDurabilityOnLine PartsValues;          // money per part by vein level
  float _heightPerLevelModifier = 0.2f;  // extra model height per vein level
  int startResourcesDamageMultiplierStart = 5;  // threshold = circle + this from the first circle on
  float maxDamageMultiplier = 3.f;       // what the last vein of a side takes
  std::vector<ResourceLevels> resourcesTemplates;  // index: vein level
  LevelData levelData;                   // the level record; its assetName names the layout
  int loadingPerFrame = 30;              // veins created per frame while spawning
  bool debugTexts = false;               // show each ring vein's list index above it

  // ---- State -------------------------------------------------------------------------------------
  bool finishedSpawning = false;         // every vein of the layout exists
  engine::Event<> OnAllResourcesDestroyed;  // the level's field is cleared

  int resourcesDamageMultiplierStart() const { return _resourcesDamageMultiplierStart; }
  int lastResourceCountID() const { return _lastResourceCountID; }
  const std::vector<ResourceVein*>& currentCircleVeins() const { return _currentCircleVeins; }
  const std::vector<engine::WorldText*>& circleTexts() const { return _circleTexts; }
  bool hasGameData() const { return _gameData.has_value(); }
  // The extent no side grows past through the side checks: grid width / 2 - _goldResourcesSidesCount.
  int Limit() const;

  // ---- Interface ---------------------------------------------------------------------------------
  // Fills the grid (a routine; run it with StartRoutine and wait for it). A second call does nothing.
  engine::Routine Spawn();
  engine::RoutineHandle StartSpawn() override { return StartRoutine(Spawn()); }  // Spawn, run on the spawner
  void LoadData(GameData& data) override;  // keeps the record for the spawn to restore from
  void SaveData(GameData& data) override;  // every vein's state into data.resourcesLines
  // The level record with its layout: the one in hand, or the one read from "Levels/<assetName>".
  LevelData& ReadSavedSO();

  void SetDurabilityFromLevel(ResourceVein& vein, int levelIDs);
  void SetDurabilityFromSave(ResourceVein& vein, int levelIDs, int x, int y);
  void SetData(ResourceVein& vein, int level, int x, int y);

  void UpdateCurrentCircleVeins();
  void UpdateCurrentCircleVeins(const TrackSize& size);  // the track's OnSizeChange
  void IncreaseMultiplierStart(int roadCircle);
  void RemoveVeinFromGrid(ResourceVein* vein);
  // Grows the first clear side (top, bottom, left, right); true when one grew.
  bool TryExpandTrack();
  // Tests every side and grows each clear one whose flag is set; true when any grew.
  bool TryExpandTrack(bool heightX, bool heightY, bool widthX, bool widthY);
  bool IsCircleClear();
  void ExpandTrackInAllDirections();
  void SetFirstLinesInteractable();
  void SetDebugText(int index, glm::vec3 position);

  // The debug keys' actions: clear the row or column at distance 1 on one side (0 top, 1 bottom,
  // 2 left, 3 right), and key R's routine that clears every side until the track is at its limit.
  void ClearSide(int side);
  engine::Routine RoadExtendToMax();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine SpawnResources();
  bool SpawnOne(int x, int y);  // false when the cell has nothing to place
  // Relative row or column of the ring at `distance` on a side (0 top, 1 bottom, 2 left, 3 right).
  int RingLine(int side, int distance) const;
  bool CheckSide(int side, int addIndex);
  void Grow(int side);
  void WakeLine(int side, int distance);
  ResourceVein* VeinAt(int x, int y) const;
  const ResourceData* SavedCell(int x, int y) const;

  int _resourcesDamageMultiplierStart = 6;
  int _lastResourceCountID = 0;
  std::vector<ResourceVein*> _currentCircleVeins;
  std::vector<engine::WorldText*> _circleTexts;
  std::optional<GameData> _gameData;
  std::vector<engine::Subscription> _veinSubscriptions;  // index: CountID
  engine::Subscription _circleSubscription, _sizeSubscription;
  engine::ObjectId _trackId{};  // to tell whether the track still exists when this goes
  bool _spawnStarted = false;
  bool _reportedLayoutGap = false;
  engine::RoutineHandle _extending;
};

}  // namespace game
