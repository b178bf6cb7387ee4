#pragma once
// The game's sounds and music: it listens to the scene's events (the hold's fill, the train's
// wagons, the track's growth, the menu's purchases, every plain button) and watches the level's
// end, and plays the matching catalogue sound through the scene's audio service. The few places
// with no event of their own (a tool's strike on a vein, a sale, a station's purchase, a refused
// purchase) reach it as the scene's GameSounds. Built last in the scene, one per scene; without an
// audio service it stays silent.

#include <cstdint>
#include <string_view>

#include "game/common/GameSounds.h"
#include "game/common/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace game {

class LoadingController;

class GameAudio : public engine::Component, public GameSounds {
 public:

  // The catalogue's names (assets/audio/sounds.json); docs/audio.md lists them with their events.
  static constexpr const char* kPlayMusic = "play";
  static constexpr const char* kMenuMusic = "menu";  // the win panel and after
  static constexpr std::int32_t kMediumSale = 10;    // parts in one sweep from which the sale pours longer
  static constexpr std::int32_t kLargeSale = 40;
  static constexpr std::int32_t kLastTicks = 3;      // the countdown's last seconds tick higher
  static constexpr float kSaleGap = 1.f;  // seconds: sweeps closer together are one sale (parts still landing)

  float quietStart = 0.5f;  // seconds: the saved game's wagons and track are laid in without a sound
  LoadingController* levelFlow = nullptr;  // the countdown and the win, watched each frame

  void VeinStruck(ResourceType type, bool destroyed) override;
  // The first sweep of a stop plays the sale, as long as the hold's whole load (parts still flying
  // in count too); the rest of that stop's sweeps are part of it.
  void Sold(std::int32_t parts) override;
  void Purchased() override;
  void Refused() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Play(std::string_view sound, float volume = 1.f);
  void ListenToScene();
  void WatchLevelEnd();

  float _age = 0.f;               // seconds since the scene started
  float _lastSweep = -1e9f;       // _age at the selling station's last sweep
  std::int32_t _holdCount = -1;   // the hold's fill as last heard
  std::int32_t _wagons = -1;      // the train's wagons as last heard
  std::int32_t _lastTick = -1;    // the countdown's whole seconds last ticked
  bool _won = false;
  engine::ObjectId _levelFlowId{};
  engine::ObjectId _holdId{};
};

}  // namespace game
