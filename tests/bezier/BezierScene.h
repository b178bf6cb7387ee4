#pragma once
// Small headless scenes for the bezier track builders and the part movers: a 21-cell grid of
// 1-unit tiles centred on its middle cell, so relative cell (x, z) has its centre at (x, 0, z), and
// a stepper with fixed frame times.

#include <string>

#include "game/playfield/GridSystem.h"
#include "game/playfield/TileTrack.h"
#include "game/playfield/Track.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/spline/BezierPathComponent.h"
#include "platform/spline/BezierRoadMesh.h"
#include "platform/spline/BezierSpline.h"

namespace bezier_test {

constexpr float kStep = 0.02f;  // one physics step per frame

struct TestScene {
  engine::Scene scene;

  void Frame(float dt = kStep) {
    scene.Update(dt);
    scene.EndFrame();
  }
  void Frames(int count, float dt = kStep) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
  engine::GameObject* Object(const std::string& name, glm::vec3 position = glm::vec3(0.f)) {
    engine::GameObject* object = scene.CreateObject(name);
    object->transform().SetPosition(position);
    return object;
  }
};

struct TileTrackScene : TestScene {
  game::GridSystem* grid = nullptr;
  game::TileTrack* track = nullptr;
  engine::BezierPathComponent* path = nullptr;
  engine::BezierRoadMesh* road = nullptr;

  // Extents all 3, edgeRound 1, offsetToResources (0.5, 0.5), settling over `sizeChangeTime`. The
  // track starts (and settles) on the first frame.
  explicit TileTrackScene(float sizeChangeTime = 1.f, float trackHeight = 0.f) {
    grid = scene.CreateObject("GridSystem")->AddComponent<game::GridSystem>(21, 21, 1.f, true);
    engine::GameObject* object = Object("TileTrack", glm::vec3(0.f, trackHeight, 0.f));
    path = object->AddComponent<engine::BezierPathComponent>();
    road = object->AddComponent<engine::BezierRoadMesh>(path);
    track = object->AddComponent<game::TileTrack>();
    track->gridSystem = grid;
    track->SetPathComponent(path);
    track->roadMeshCreator = road;
    track->sizeChangeTime = sizeChangeTime;
    for (int i = 0; i < game::TileTrack::kWaypointCount; ++i)
      track->waypoints.push_back(&scene.CreateObject("Waypoint" + std::to_string(i), &object->transform())->transform());
  }

  glm::vec3 Anchor(int k) const { return path->path().GetPoint(engine::BezierPath::AnchorIndex(k)); }
};

struct TrackScene : TestScene {
  game::Track* track = nullptr;
  engine::BezierSpline* bezier = nullptr;

  // The object is built inactive and switched on once set up, so the track's creation sees its settings.
  TrackScene(glm::vec2 width, glm::vec2 height, float edgeRound, glm::vec3 at = glm::vec3(0.f)) {
    engine::GameObject* object = Object("Track", at);
    object->SetActive(false);
    bezier = object->AddComponent<engine::BezierSpline>();
    track = object->AddComponent<game::Track>();
    track->width = width;
    track->height = height;
    track->edgeRound = edgeRound;
    track->SetBezier(bezier);
    for (int i = 0; i < game::Track::kWaypointCount; ++i)
      track->waypoints.push_back(&scene.CreateObject("Waypoint" + std::to_string(i), &object->transform())->transform());
    object->SetActive(true);
  }
};

}  // namespace bezier_test
