#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderWorld.h"

namespace engine {
namespace {

struct Pose {
  glm::vec3 position;
  glm::vec3 euler;
};

Camera* MakeCamera(Scene& scene, Pose pose) {
  GameObject* object = scene.CreateObject("Camera");
  auto* camera = object->AddComponent<Camera>();
  object->transform().SetPosition(pose.position);
  object->transform().SetEulerAngles(pose.euler);
  camera->SetScreenSize(glm::vec2(540.f, 960.f));
  return camera;
}

TEST(Camera, ScreenToWorldUndoesWorldToScreen) {
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{0, 14, -10}, {55, 0, 0}}, {{3, 5, 2}, {30, 120, 10}}};
  const glm::vec3 screens[] = {{270, 480, 5}, {0, 0, 12}, {540, 960, 40}, {100, 800, 0.5f}};
  for (const Pose& pose : poses) {
    Scene scene;
    Camera* camera = MakeCamera(scene, pose);
    for (glm::vec3 screen : screens) {
      const glm::vec3 world = camera->ScreenToWorld(screen);
      const glm::vec3 back = camera->WorldToScreen(world);
      EXPECT_NEAR(back.x, screen.x, 1e-2f);
      EXPECT_NEAR(back.y, screen.y, 1e-2f);
      EXPECT_NEAR(back.z, screen.z, 1e-3f);
      const Camera::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
      const glm::vec3 alongRay = camera->WorldToScreen(ray.GetPoint(7.f));
      EXPECT_NEAR(alongRay.x, screen.x, 1e-2f);
      EXPECT_NEAR(alongRay.y, screen.y, 1e-2f);
    }
  }
}

// The world is left-handed: +X is drawn to the right and +Z up the screen seen from above, so a
// mirrored projection is caught here rather than in a screenshot.
TEST(Camera, ProjectsTheWorldUnmirrored) {
  Scene scene;
  Camera* camera = MakeCamera(scene, {{0, 14, -10}, {55, 0, 0}});
  const glm::vec3 center = camera->WorldToScreen(glm::vec3(0, 0, 0));
  const glm::vec3 right = camera->WorldToScreen(glm::vec3(2, 0, 0));
  const glm::vec3 further = camera->WorldToScreen(glm::vec3(0, 0, 2));
  EXPECT_GT(right.x, center.x + 10.f);
  EXPECT_NEAR(right.y, center.y, 1.f);
  EXPECT_LT(further.y, center.y - 10.f);  // up the map is up the screen
  EXPECT_GT(center.z, 0.f);

  // Looking straight ahead: the centre pixel's ray is the forward axis.
  Camera* level = MakeCamera(scene, {{1, 2, 3}, {0, 90, 0}});
  const Camera::Ray ray = level->ScreenPointToRay(glm::vec2(270, 480));
  EXPECT_NEAR(ray.direction.x, 1.f, 1e-5f);  // yaw 90 turns forward onto +X
  EXPECT_NEAR(ray.direction.z, 0.f, 1e-5f);
  EXPECT_LT(level->WorldToScreen(glm::vec3(1, 2, 3) + glm::vec3(-5, 0, 0)).z, 0.f);  // behind
}

TEST(Camera, MainIsTheFirstEnabledCamera) {
  Scene scene;
  EXPECT_EQ(Camera::Main(scene), nullptr);
  Camera* first = MakeCamera(scene, {{0, 0, 0}, {0, 0, 0}});
  Camera* second = MakeCamera(scene, {{0, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(Camera::Main(scene), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(scene), second);
  scene.Destroy(&second->gameObject());
  scene.EndFrame();
  EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST(Frustum, CullsSpheresOutsideEachPlane) {
  Scene scene;
  Camera* camera = MakeCamera(scene, {{0, 0, 0}, {0, 0, 0}});
  camera->farClip = 100.f;
  const Frustum frustum(camera->ViewProjectionMatrix());
  struct Case {
    glm::vec3 center;
    float radius;
    bool visible;
  };
  const Case cases[] = {
      {{0, 0, 10}, 0.5f, true},     // straight ahead
      {{0, 0, -10}, 0.5f, false},   // behind
      {{0, 0, 0.1f}, 0.5f, true},   // straddles the near plane
      {{0, 0, 150}, 1.f, false},    // beyond far
      {{0, 0, 100.5f}, 1.f, true},  // straddles far
      {{40, 0, 10}, 1.f, false},    // far right
      {{-40, 0, 10}, 1.f, false},   // far left
      {{0, 30, 10}, 1.f, false},    // above
      {{0, -30, 10}, 1.f, false},   // below
      {{0, -30, 10}, 30.f, true},   // a big one reaching in
  };
  for (const Case& c : cases)
    EXPECT_EQ(frustum.Intersects(c.center, c.radius), c.visible)
        << "sphere at " << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;
}

}  // namespace
}  // namespace engine
