#pragma once
// A headless scene with the playfield built from test settings (a 40-cell grid of 1-unit tiles and
// a track of extents 3) and a recording analytics service, stepped with fixed frame times.

#include <vector>

#include "game/persistence/GameData.h"
#include "game/playfield/PlayfieldBuilder.h"
#include "game/playfield/TeckTrack.h"
#include "platform/core/Scene.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/spline/Spline.h"

namespace playfield_test {

inline game::PlayfieldSettings TestSettings() {
  game::PlayfieldSettings settings;
  settings.startWidth = glm::ivec2(3, 3);
  settings.startHeight = glm::ivec2(3, 3);
  settings.sizeChangeTime = 1.f;
  settings.floorChangeTime = 1.f;
  return settings;
}

struct PlayfieldScene {
  engine::Scene scene;
  engine::FakeAnalytics analytics;
  game::Playfield playfield;

  explicit PlayfieldScene(const game::PlayfieldSettings& settings = TestSettings(), bool debugDrawing = false) {
    scene.Provide<engine::IAnalytics>(&analytics);
    playfield = game::BuildPlayfield(scene, settings, debugDrawing);
  }

  game::TeckTrack& track() { return *playfield.track; }
  engine::Spline& spline() { return *playfield.spline; }

  void Load(glm::ivec2 width, glm::ivec2 height, int expands = 0) {
    game::GameData data;
    data.road = game::RoadSize(width, height);
    data.expands = expands;
    track().LoadData(data);
  }

  // One frame of `dt` seconds.
  void Frame(float dt = 1.f / 60.f) {
    scene.Update(dt);
    scene.EndFrame();
  }
  void Frames(int count, float dt = 1.f / 60.f) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
};

}  // namespace playfield_test
