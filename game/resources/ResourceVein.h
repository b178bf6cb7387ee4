#pragma once
// One block of the resource field (a tree, a rock, an ore or a gold deposit) standing in a grid
// cell. It takes hits, shows one of its damage stages, throws its fixed total of parts onto the road
// of its side of the track as its durability goes, and bursts and deactivates when it is used up,
// telling its owner, the resource spawner, through OnDestroy. The spawner builds it from a vein
// template (VeinTemplates) and hands it the pools and the track in Init; it owns none of them.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/common/ResourceType.h"
#include "game/playfield/GridVein.h"
#include "game/resources/IResourceVein.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class Inventory;
class ResourceCollectablesPool;
class ResourcesBlink;
class TeckTrack;
class VeinDestroyEffectsPool;
class VeinImpactParticlesPool;

class ResourceVein : public engine::Component, public GridVein, public IResourceVein {
 public:
  static constexpr float kBurstHeight = 0.5f;          // the destroy burst plays this far above the cell
  static constexpr float kDebugLineSeconds = 2.f;      // life of the debug line drawn for each hit
  static constexpr float kMinImpactDirection = 1e-5f;  // shorter impact directions play unturned
  static constexpr int kLayer = 6;  // physics layer of vein colliders, which the tools search

  // ---- Settings, from the vein template -----------------------------------------------------------
  int typeLevel = 0;                  // visual level handed to every part thrown
  float _durabilityMultiplier = 1.f;  // scales the durability the spawner hands in
  // damageMultiplier (every hit is multiplied by it) comes from GridVein; the grid raises it.
  float _valueMultiplier = 1.f;                    // scales the money value per part the spawner hands in
  int _totalPartsToDrop = 12;                      // parts thrown over the life of a vein that starts full
  glm::vec4 destroyParticlesColor{1.f};            // start colour of the destroy burst
  std::vector<engine::Transform*> stages;          // models, most damaged (0) to intact (last)
  std::vector<engine::Transform*> partsPositions;  // one per stage: where parts and sprays appear
  ResourcesBlink* _blinker = nullptr;              // the hit blink; may be null
  glm::vec3 _scaleFactor{-0.1f, 0.2f, -0.1f};      // added to the model's scale at the squash's deepest point
  float timeToShake = 0.25f;                       // seconds of one squash
  engine::Collider* collider = nullptr;            // off until the vein becomes interactable

  ResourceType Type() const { return _type; }
  void SetTemplateType(ResourceType type) { _type = type; }  // for the template factory
  engine::Transform* visual() const { return _visual; }
  void SetVisual(engine::Transform* visual) { _visual = visual; }  // for the template factory

  // ---- Run-time state -----------------------------------------------------------------------------
  float maxDurability = 0.f;
  float durability = 0.f;
  float absorbedDamage = 0.f;  // multipliers included; maxDurability once destroyed
  int partsDropped = 0;
  int partsToDrop = 0;    // parts owed at the last count
  int indexInCircle = 0;  // place in the spawner's list of the ring beside the track
  int currentStage() const { return _currentStage; }
  int CountID() const { return _countID; }
  int GetSideIndex() const { return _sideIndex; }
  float damageStepToDrop() const { return _damageStepToDrop; }
  float valuePerPart() const { return _valuePerPart; }
  bool isShaking() const { return _isShaking; }
  glm::vec3 startScale() const { return _startScale; }

  // Where DestroyWithResources sends every remaining part: the train's collect point. The
  // composition root sets it; without it the parts go to the road of the vein's side.
  engine::Transform* collectTarget = nullptr;

  // ---- Events -------------------------------------------------------------------------------------
  engine::Event<int> onStageChange;        // the stage shown; also raised on SetInteractable
  engine::Event<ResourceVein*> OnDestroy;  // raised by Destroy, ClearDestroy and DestroyWithResources

  // ---- Interface ----------------------------------------------------------------------------------
  void Init(Inventory* inventory, int countID, TeckTrack* track, ResourceCollectablesPool* pool,
            VeinDestroyEffectsPool* destroyEffectPool, VeinImpactParticlesPool* impactParticlesPool);
  // Fresh set-up from the durability table.
  void SetDurability(std::int32_t durability);
  // Set-up from a save: the table maximum and the saved current durability.
  void SetDurability(std::int32_t maxDurability, float durability);
  void SetPartsValue(std::int32_t value);
  // Adds level × modifierPerLevel to the model's height (its Y scale).
  void SetHeight(std::int32_t level, float modifierPerLevel);

  ResourceType GetType() const override { return _type; }
  void Damage(float amount, glm::vec3 damageSourcePoint) override;

  void SetInteractable() override;
  // True once a removal has run (or the save restored the vein as mined): its object stays
  // inactive for the rest of the scene, and it takes no more hits.
  bool IsDestroyed() const;
  void Destroy();
  void ClearDestroy() override;
  void DestroyWithResources();
  // Destroys the scene object at once and tells nobody (the level editor).
  void EditorDestroy();

  void UpdateSideIndex();

  // The steps, public so that tests and tools can drive them.
  void UpdatePartsCount();
  void TryChangeState();
  void ChangeState(int stage);
  void DropResources(glm::vec3 targetPosition);
  void VisualizeImpact(int partIndex, glm::vec3 lookDirection);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine Squash();
  void ApplySquash(glm::vec3 target);
  void TakeStartScale();
  engine::Transform* PartsPosition(int stage) const;
  void Deactivate();

  ResourceType _type = ResourceType::Wood;
  engine::Transform* _visual = nullptr;

  Inventory* _playerInventory = nullptr;
  TeckTrack* _track = nullptr;
  ResourceCollectablesPool* collectablesPool = nullptr;
  VeinDestroyEffectsPool* _destroyEffectPool = nullptr;
  VeinImpactParticlesPool* _impactParticlesPool = nullptr;

  float _damageStepToDrop = 1.f;
  float _valuePerPart = 0.f;
  int _currentStage = 0;
  int _countID = 0;
  int _sideIndex = 0;
  bool _isShaking = false;
  float _squashProgress = 0.f;
  glm::vec3 _startScale{1.f};
  bool _startScaleTaken = false;
  engine::Subscription _sizeChange;
  engine::RoutineHandle _squashing;
};

}  // namespace game
