#pragma once
// One car of the train carrying one mining tool. It rides the track's spline at the offset the
// train sets each frame; while the player holds the screen it finds the vein beside it on its outer
// (left) side and strikes the veins of the current ring in ring order, catching up by at most a few
// veins per frame. Its level sets the tool's durability and strength and its look. Once it stops
// working (tool worn out, merged away, sacrificed) the train shrinks it to nothing and it goes back
// to the wagon factory's pool, where Reset makes it ready to be handed out again.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace engine {
class Collider;
class ParticleBurst;
class SplinePositioner;
class SplineWagon;
class Transform;
class WorldText;
}  // namespace engine

namespace game {

class ResourceVein;
class ResourcesSpawner;
class Train;
class WagonShake;
class WagonVisual;
class WagonsFactory;
class Weapon;
class WagonsConfig;

class Wagon : public engine::Component {
 public:
  static constexpr float kSecondsToRestartRing = 6.f;  // standing by one vein this long starts the ring walk over
  static constexpr float kReadyForCameraDelay = 0.2f;  // a new level counts for the camera after this long
  static constexpr float kToolSpinDegrees = 6.f;       // the tool turns this much every frame
  static constexpr float kAppearSeconds = 0.25f;
  static constexpr float kBounceScale = 1.2f;
  static constexpr float kBounceSeconds = 0.12f;
  static constexpr float kDebugLineSeconds = 1.f;

  // ---- Settings ----------------------------------------------------------------------------------
  Weapon* weapon = nullptr;
  engine::SplineWagon* splineWagon = nullptr;
  engine::SplinePositioner* positioner = nullptr;
  std::uint32_t _resourcesLayer = 0;  // layers of the veins
  float size = 2.f;                   // length along the spline; shrinks to 0 while the wagon leaves
  float _resourcesDefaultCheckDistance = 2.f;
  float _resourcesCheckDistance = 2.f;  // how far to the car's left the search sphere lies
  float _resourcesDefaulCheckRadius = 0.8f;
  float _resourcesCheckRadius = 0.8f;
  glm::vec3 _resourceCheckOffset{0.f, 0.5f, 0.f};
  int _maxResourcesGap = 3;  // the most ring steps walked in one frame
  engine::Transform* _visual = nullptr;
  WagonVisual* _wagonVisual = nullptr;
  WagonShake* _shake = nullptr;
  float _timeToDisappear = 0.6f;
  engine::ParticleBurst* _destroyEffect = nullptr;
  engine::WorldText* _lvlText = nullptr;
  ResourcesSpawner* _spawner = nullptr;  // looked up in the scene at creation when not set

  // ---- State -------------------------------------------------------------------------------------
  bool CanWork = true;
  bool ReadyForCamera = false;
  int level() const { return _currentLevel; }
  int currentLevel() const { return _currentLevel; }
  int MaxLevel() const;
  const WagonsConfig* config() const { return _config; }
  Train* train() const { return _train; }
  WagonsFactory* factory() const { return _factory; }
  ResourceVein* previousDamagedVein() const { return _previousDamagedVein; }
  void SetPreviousDamagedVein(ResourceVein* vein) { _previousDamagedVein = vein; }
  float timeSinceLastHit() const { return _timeSinceLastHit; }
  void SetTimeSinceLastHit(float seconds) { _timeSinceLastHit = seconds; }
  float startSize() const { return _startSize; }
  float resizeProgress() const { return _resizeProgress; }

  // ---- Interface ---------------------------------------------------------------------------------
  void CheckForResources();
  // The ring walk for a vein found beside the car; CheckForResources calls it after the search.
  void WalkRingTo(ResourceVein& found);
  void ChangePreviousVeinToNewOnLeft();
  // Whether the vein stands in the spawner's current ring at its indexInCircle.
  bool InCurrentRing(const ResourceVein& vein) const;
  void SetTrain(Train* train, engine::SplineWagon* leader);
  void SetFactory(WagonsFactory* factory) { _factory = factory; }
  void SetLevel(int level);
  void SetLevel(const WagonsConfig* config, int level);
  void SetValues();
  void GetWagonsValues(int& durability, float& damage) const;
  void SetDisplayLevel();
  void ChangeVisual();
  bool ResizeToZero(float deltaTime, float& progress);
  bool ResizeToZero(float deltaTime) {
    float progress = 0.f;
    return ResizeToZero(deltaTime, progress);
  }
  void SetTraveledDistance(float distanceTraveled);
  void WeaponAnimation();
  void SetUnWorkable();
  void MergeDisappear();
  void HideAllVisual();
  void EnableAllVisual();
  void AnimateAppear();
  void AnimateAppear(float delay);
  void AnimateBounce();
  void SetDefaultScale();
  void Destroy();
  void Reset();
  void SpawnDestroyEffect();
  void ModifyResourcesCheckDistance(float modifier) { _resourcesCheckDistance = _resourcesDefaultCheckDistance * modifier; }
  void ModifyResourcesCheckRadius(float modifier) { _resourcesCheckRadius = _resourcesDefaulCheckRadius * modifier; }
  void ChangePreviousVein(ResourceVein*) {}

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine CountDown();

  Train* _train = nullptr;
  WagonsFactory* _factory = nullptr;
  const WagonsConfig* _config = nullptr;
  int _currentLevel = 1;
  float _startSize = 2.f;
  float _resizeProgress = 0.f;
  ResourceVein* _previousDamagedVein = nullptr;
  float _timeSinceLastHit = 0.f;
  engine::RoutineHandle _countDown;
  engine::Subscription _durabilityEnd, _damage;
  std::vector<engine::Collider*> _found;  // the search's hits, kept so a search allocates nothing
};

}  // namespace game
