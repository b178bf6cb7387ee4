// The shipped camera placement keeps the whole ring in view: for every circle from the start track
// to the largest one the grid allows, with the train anywhere on the track, every corner of the
// ring of veins around the track (ground and tree-top height) projects inside a portrait phone's
// screen and a landscape desktop window. The placement and its tuning come from camera.json.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/playfield/PlayfieldSettings.h"
#include "game/services/CameraFollow.h"
#include "game/services/CameraSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace {

constexpr int kGoldRings = 6;            // outer rings of the grid the track never reaches
constexpr float kVeinTop = 1.6f;         // the tallest vein's top, a tree on its first level
constexpr float kRingMargin = 1.f;       // the ring of veins lies a cell outside the track's extent
constexpr float kScreenMargin = 4.f;     // pixels: a vein touching the edge still counts as cut

std::string Assets() {
  const char* assets = std::getenv("LOOPLINE_ASSETS");
  return assets ? assets : "assets";
}

struct Screen {
  const char* name;
  glm::vec2 size;
};

TEST(CameraPlacement, TheWholeRingStaysInViewOnPhoneAndDesktopAtEveryCircle) {
  engine::LogCapture log;
  const game::CameraSettings settings = game::CameraSettings::Load(Assets() + "/config/camera.json");
  const game::PlayfieldSettings field = game::PlayfieldSettings::Load(Assets() + "/config/playfield.json");
  ASSERT_TRUE(log.errors().empty()) << log.errors()[0];

  engine::Scene scene;
  engine::GameObject* object = scene.CreateObject("Main Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = settings.fieldOfView;
  object->transform().SetEulerAngles(settings.EulerAngles());
  const glm::vec3 start = settings.Position();

  const int startExtent = field.startWidth.x;
  const int lastExtent = field.gridWidth / 2 - kGoldRings;
  ASSERT_LT(startExtent, lastExtent);
  const std::vector<Screen> screens = {{"phone 540x960", {540.f, 960.f}}, {"desktop 1000x800", {1000.f, 800.f}}};
  for (const Screen& screen : screens) {
    camera->SetScreenSize(screen.size);
    for (int circle = 0; circle <= lastExtent - startExtent; ++circle) {
      // A circle grows every side by a cell on the whole; the camera has zoomed out once a circle.
      const float extent = static_cast<float>(startExtent + circle) * field.tileSize;
      const int zoomOuts = std::max(0, circle - settings.zoomOutCircleStart + 1);
      const glm::vec3 offset = start + start * settings.zoomOutMultiplier * static_cast<float>(zoomOuts);
      const float track = extent - field.offsetToResources.x;
      const float ring = extent + kRingMargin;
      for (int tx = -1; tx <= 1; ++tx) {
        for (int tz = -1; tz <= 1; ++tz) {
          if (tx == 0 && tz == 0) continue;  // the train is on the track, not in the middle
          const glm::vec3 train(track * static_cast<float>(tx), 0.f, track * static_cast<float>(tz));
          object->transform().SetPosition(
              game::CameraFollow::AimedPoint(train, 0, train, settings.centerMultiplier) + offset);
          for (const float x : {-ring, ring})
            for (const float z : {-ring, ring})
              for (const float y : {0.f, kVeinTop}) {
                const glm::vec3 p = camera->WorldToScreen(glm::vec3(x, y, z));
                const std::string what = fmt::format("{}, circle {}, train at ({}, {}), ring corner ({}, {}, {}) at "
                                                     "pixel ({:.0f}, {:.0f})",
                                                     screen.name, circle, train.x, train.z, x, y, z, p.x, p.y);
                ASSERT_GT(p.z, camera->nearClip) << what;
                ASSERT_GE(p.x, kScreenMargin) << what;
                ASSERT_LE(p.x, screen.size.x - kScreenMargin) << what;
                ASSERT_GE(p.y, kScreenMargin) << what;
                ASSERT_LE(p.y, screen.size.y - kScreenMargin) << what;
              }
        }
      }
    }
  }
}

}  // namespace
