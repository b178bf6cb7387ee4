// Every window shape the game ships for (portrait phones at pixel ratios 2 and 3, 540 x 960,
// 1080 x 1920, a tablet, landscape desktops and a landscape phone): with the train standing at the
// workshop and the upgrade menu open, the four counters lie inside the window and clear of the
// menu, the menu docks at the bottom of a portrait window and at the right edge of a landscape
// one, the camera keeps the train inside the room the interface leaves free, and gold parts aim
// at the money counter's icon.

#include <gtest/gtest.h>

#include <string>

#include "support/GameSceneRun.h"
#include "game/collection/CapacityCounter.h"
#include "game/collection/FlyingPartsUI.h"
#include "game/collection/InventoryPanel.h"
#include "game/collection/InventoryResourceIndicator.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/menu/UpgradeMenu.h"
#include "game/services/CameraFraming.h"
#include "game/stations/UpgradeStation.h"
#include "game/train/Train.h"
#include "game/train/TrainEngine.h"
#include "game/train/WagonsCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

struct Shape {
  const char* name;
  glm::vec2 size;  // window pixels
};

// Phones at pixel ratio 2 and 3 are drawn at their device pixels.
const Shape kShapes[] = {
    {"phone 390x844 at 2x", {780.f, 1688.f}}, {"phone 390x844 at 3x", {1170.f, 2532.f}},
    {"phone 540x960", {540.f, 960.f}},        {"phone 1080x1920", {1080.f, 1920.f}},
    {"tablet 768x1024", {768.f, 1024.f}},     {"desktop 1280x720", {1280.f, 720.f}},
    {"desktop 1920x1080", {1920.f, 1080.f}},  {"landscape phone 844x390", {844.f, 390.f}},
};

bool Inside(const engine::UiRect& r, glm::vec2 window) {
  return r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= window.x + 0.5f && r.max.y <= window.y + 0.5f;
}
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(WindowShapes, TheCountersAndTheTrainStayClearOfTheOpenMenu) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    test_support::GameSceneRun g;
    g.Build();
    engine::UiSystem& ui = g.scene.System<engine::UiSystem>();
    ui.SetWindowSize(shape.size);
    engine::Camera* camera = engine::Camera::Main(g.scene);
    ASSERT_NE(camera, nullptr);
    camera->SetScreenSize(shape.size);
    g.FramesWithInterface(120);  // the field spawned and the new game's record handed out
    if (auto* tutorial = g.scene.FindFirst<game::TutorialManager>(true)) tutorial->gameObject().SetActive(false);

    // The train stands at the workshop, which opens the menu.
    auto* train = g.scene.FindFirst<game::Train>();
    auto* workshop = g.scene.FindFirst<game::UpgradeStation>();
    ASSERT_NE(workshop, nullptr);
    train->engine->follower->SetFraction(workshop->gameObject().GetComponent<engine::SplinePositioner>()->fraction());
    g.FramesWithInterface(300);
    ASSERT_TRUE(workshop->menu && workshop->menu->activeInHierarchy()) << "the menu opened";
    const engine::UiRect menu = workshop->menu->GetComponent<engine::RectTransform>()->rect();
    ASSERT_TRUE(Inside(menu, shape.size));
    if (shape.size.x > shape.size.y) {
      EXPECT_GT(menu.min.x, shape.size.x * 0.5f) << "docked at the right edge";
      EXPECT_GT(menu.max.y - menu.min.y, shape.size.y * 0.5f);
    } else {
      EXPECT_GT(menu.min.y, shape.size.y * 0.5f) << "a band along the bottom";
      EXPECT_LT(menu.min.x, shape.size.x * 0.05f);
    }

    // The four counters.
    auto* panel = g.scene.FindFirst<game::InventoryPanel>();
    const engine::RectTransform* counters[] = {
        panel->gameObject().GetComponent<engine::RectTransform>(),
        panel->_goldIndicator->transform().parent()->gameObject().GetComponent<engine::RectTransform>(),
        g.scene.FindFirst<game::WagonsCounter>()->gameObject().GetComponent<engine::RectTransform>(),
        g.scene.FindFirst<game::CapacityCounter>()->gameObject().GetComponent<engine::RectTransform>(),
    };
    const char* names[] = {"money", "gold", "wagons", "hold"};
    for (int i = 0; i < 4; ++i) {
      ASSERT_NE(counters[i], nullptr) << names[i];
      EXPECT_TRUE(Inside(counters[i]->rect(), shape.size)) << names[i];
      EXPECT_FALSE(Overlap(counters[i]->rect(), menu)) << names[i] << " under the menu";
    }

    // Gold parts fly to the money counter's icon: its point in the world is seen on the icon.
    auto* flying = g.scene.FindFirst<game::FlyingPartsUI>();
    ASSERT_NE(flying, nullptr);
    const glm::vec3 icon = flying->TargetScreenPoint();
    const glm::vec3 landing = camera->WorldToScreen(flying->uiPointInWorld);
    EXPECT_NEAR(landing.x, icon.x, 1.f);
    EXPECT_NEAR(landing.y, icon.y, 1.f);
    EXPECT_TRUE(counters[0]->rect().min.x <= icon.x && icon.x <= counters[0]->rect().max.x) << "on the money counter";

    // The train, seen inside the free room.
    auto* framing = g.scene.FindFirst<game::CameraFraming>();
    ASSERT_NE(framing, nullptr);
    const game::CameraFraming::Area free = framing->freeArea();
    EXPECT_GT(free.max.x - free.min.x, shape.size.x * 0.4f);
    EXPECT_GT(free.max.y - free.min.y, shape.size.y * 0.3f);
    const glm::vec3 seen = camera->WorldToScreen(train->engine->transform().position());
    EXPECT_GT(seen.z, 0.f);
    EXPECT_TRUE(free.Contains({seen.x, seen.y})) << "the train at " << seen.x << "," << seen.y << " outside "
                                                 << free.min.x << "," << free.min.y << " .. " << free.max.x << ","
                                                 << free.max.y;
    EXPECT_FALSE(menu.min.x <= seen.x && seen.x <= menu.max.x && menu.min.y <= seen.y && seen.y <= menu.max.y)
        << "the menu covers the train";
  }
}

}  // namespace
