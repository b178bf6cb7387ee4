// The stations' labels in the real game scene: each building carries its name and icon in the
// player's language, drawn at one size over its building at the start and with the camera backed
// fully away; a purchase station shows what is left to pay and a bar of what is paid while it
// takes coins, and its purchase pops the label, bursts and plays the medium haptic; the one-line
// hint shows the first time a station can be used, never during the tutorial, and once only.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/GameSceneRun.h"
#include "game/collection/Inventory.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/playfield/TeckTrack.h"
#include "game/stations/BuildingSellingStation.h"
#include "game/stations/StationLabel.h"
#include "game/stations/TrackBuilding.h"
#include "game/stations/WagonStation.h"
#include "game/train/Train.h"
#include "game/train/TrainEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/services/FakeHaptics.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using game::StationLabel;

// The texts a label draws, in drawing order.
std::vector<std::string> Texts(const StationLabel& label) {
  std::vector<std::string> out;
  std::vector<const engine::Transform*> open{&label.box()->transform()};
  while (!open.empty()) {
    const engine::Transform* t = open.back();
    open.pop_back();
    if (const auto* text = t->gameObject().GetComponent<engine::Text>(); text && t->gameObject().activeInHierarchy())
      out.push_back(text->text);
    for (const engine::Transform* child : t->children()) open.push_back(child);
  }
  return out;
}

bool Shows(const StationLabel& label, const std::string& text) {
  for (const std::string& shown : Texts(label))
    if (shown == text) return true;
  return false;
}

StationLabel* LabelOf(game::TrackBuilding& station) { return station.gameObject().GetComponent<StationLabel>(); }

template <class T>
T* Station(engine::Scene& scene) {
  return scene.FindFirst<T>();
}

game::TrackBuilding* OfKind(engine::Scene& scene, const std::string& kind) {
  for (game::TrackBuilding* station : scene.FindAll<game::TrackBuilding>())
    if (station->gameObject().name() == "Station " + kind) return station;
  return nullptr;
}

struct LabelRun : test_support::GameSceneRun {
  engine::FakeHaptics haptics;
  explicit LabelRun(const char* language = nullptr) {
    if (language) preferences.SetString("Language", language);
    scene.Provide<engine::IHaptics>(&haptics);
    Build();
    FramesWithInterface(120);  // the field spawned and the new game's record handed out
  }
  // The tutorial out of the way, as after a completed first level.
  void EndTutorial() {
    if (auto* tutorial = scene.FindFirst<game::TutorialManager>(true)) tutorial->gameObject().SetActive(false);
  }
  // The train standing (not held) at `station`'s place on the track.
  void StandAt(game::TrackBuilding& station) {
    auto* train = scene.FindFirst<game::Train>();
    const double fraction = station.gameObject().GetComponent<engine::SplinePositioner>()->fraction();
    train->engine->follower->SetFraction(fraction);
  }
};

TEST(StationLabel, EveryShippedStationIsNamedInThePlayersLanguage) {
  const struct {
    const char* language;
    std::map<std::string, std::string> names;
  } cases[] = {
      {"en", {{"selling", "Sell"}, {"upgrade", "Upgrades"}, {"speed", "Speed +"}, {"building", "Wagon depot"}}},
      {"zh", {{"selling", "出售"}, {"upgrade", "升级"}, {"speed", "加速 +"}, {"building", "车厢站"}}},
  };
  for (const auto& c : cases) {
    LabelRun g(c.language);
    for (const auto& [kind, name] : c.names) {
      game::TrackBuilding* station = OfKind(g.scene, kind);
      ASSERT_NE(station, nullptr) << kind;
      StationLabel* label = LabelOf(*station);
      ASSERT_NE(label, nullptr) << kind;
      EXPECT_TRUE(Shows(*label, name)) << c.language << " " << kind;
      EXPECT_TRUE(label->onScreen()) << kind << " is in view at the start";
    }
    // Purchase stations also show their price.
    EXPECT_EQ(LabelOf(*OfKind(g.scene, "speed"))->priceShown(), "100") << c.language;
    EXPECT_EQ(LabelOf(*OfKind(g.scene, "building"))->priceShown(), "150") << c.language;
  }
}

TEST(StationLabel, KeepsItsSizeAndItsBuildingAtEveryZoom) {
  LabelRun g;
  auto* track = g.scene.FindFirst<game::TeckTrack>();
  const engine::Camera* camera = engine::Camera::Main(g.scene);
  game::TrackBuilding* mill = OfKind(g.scene, "selling");
  StationLabel* label = LabelOf(*mill);
  const auto size = [&] { return label->box()->rect().max - label->box()->rect().min; };
  const glm::vec2 start = size();
  const float startDistance = glm::length(camera->transform().position());
  for (int i = 0; i < 16; ++i) {
    track->ExpandCircle();
    g.FramesWithInterface(150);
  }
  g.FramesWithInterface(120);  // the camera settles on its last zoom
  ASSERT_GT(glm::length(camera->transform().position()), startDistance * 2.f) << "the camera backed away";
  EXPECT_NEAR(size().x, start.x, 0.5f);
  EXPECT_NEAR(size().y, start.y, 0.5f);
  EXPECT_TRUE(label->onScreen());
  // The label's point stands over its building's point on screen.
  const glm::vec3 building = camera->WorldToScreen(mill->transform().position());
  const glm::vec2 pivot = label->box()->pivotPosition();
  EXPECT_NEAR(pivot.x, building.x, 40.f);
  EXPECT_LT(pivot.y, building.y + 2.f) << "the label is over the building, not under it";
}

TEST(StationLabel, APurchaseStationShowsWhatIsPaidAndItsPurchaseIsCelebrated) {
  LabelRun g;
  g.EndTutorial();
  auto* plot = Station<game::BuildingSellingStation>(g.scene);
  ASSERT_NE(plot, nullptr);
  StationLabel* label = LabelOf(*plot);
  EXPECT_LT(label->fillShown(), 0.f) << "no bar before the first coin";
  auto* inventory = g.scene.FindFirst<game::Train>()->inventory;
  inventory->AddResource(0, 100.f);  // less than the 150 the depot costs
  g.StandAt(*plot);
  g.FramesWithInterface(90);
  EXPECT_EQ(inventory->money(), 0.f);
  EXPECT_EQ(label->priceShown(), "50");
  EXPECT_NEAR(label->fillShown(), 100.f / 150.f, 1e-4f);
  EXPECT_TRUE(g.haptics.played.empty()) << "nothing bought yet";

  inventory->AddResource(0, 60.f);
  g.FramesWithInterface(60);
  EXPECT_EQ(inventory->money(), 10.f);
  EXPECT_EQ(Station<game::BuildingSellingStation>(g.scene), nullptr) << "the plot became the depot";
  EXPECT_EQ(g.haptics.Count(engine::HapticPreset::Medium), 1);
  auto* depot = Station<game::WagonStation>(g.scene);
  ASSERT_NE(depot, nullptr);
  ASSERT_NE(LabelOf(*depot), nullptr) << "the new building explains itself too";
  auto* bursts = g.scene.FindByName("Station Bursts");
  ASSERT_NE(bursts, nullptr);
  EXPECT_NE(bursts->GetComponent<engine::ParticleBurst>(), nullptr);
  // Only the live stations' labels are left on the canvas.
  EXPECT_EQ(StationLabel::Canvas(g.scene).transform().children().size(), g.scene.FindAll<StationLabel>().size());
  EXPECT_EQ(g.scene.FindAll<StationLabel>().size(), 4u);  // the mill, the workshop, the kiosk and the depot
}

TEST(StationLabel, TheHintShowsOnceWhenTheStationCanFirstBeUsedAndNeverDuringTheTutorial) {
  TempFolder folder;
  {
    test_support::GameSceneRun g(folder.path());
    g.Build();
    g.FramesWithInterface(60);
    StationLabel* upgrades = LabelOf(*OfKind(g.scene, "upgrade"));
    StationLabel* speed = LabelOf(*OfKind(g.scene, "speed"));
    EXPECT_FALSE(upgrades->hintShowing()) << "the tutorial is running";
    if (auto* tutorial = g.scene.FindFirst<game::TutorialManager>(true)) tutorial->gameObject().SetActive(false);
    g.FramesWithInterface(2);
    EXPECT_TRUE(upgrades->hintShowing()) << "the workshop can always be used";
    EXPECT_FALSE(speed->hintShowing()) << "the kiosk's 100 cannot be paid with no money";
    g.scene.FindFirst<game::Train>()->inventory->AddResource(0, 100.f);
    g.FramesWithInterface(2);
    EXPECT_TRUE(speed->hintShowing()) << "now it can";
    g.FramesWithInterface(static_cast<int>(StationLabel::kHintSeconds * 60.f) + 10);
    EXPECT_FALSE(upgrades->hintShowing()) << "a hint goes after a few seconds";
    EXPECT_EQ(g.preferences.GetInt(std::string(StationLabel::kHintPreference) + "upgrade"), 1);
    g.preferences.Save();
  }
  test_support::GameSceneRun again(folder.path());
  again.Build();
  if (auto* tutorial = again.scene.FindFirst<game::TutorialManager>(true)) tutorial->gameObject().SetActive(false);
  again.FramesWithInterface(60);
  EXPECT_FALSE(LabelOf(*OfKind(again.scene, "upgrade"))->hintShowing()) << "shown once, remembered";
}

TEST(StationLabel, ThePillAndTheHintStayInsideTheWindowAndOverTheirStationWhereThereIsRoom) {
  const struct {
    const char* name;
    glm::vec2 window;
  } shapes[] = {
      {"phone 540x960", {540.f, 960.f}},       {"phone 1080x1920", {1080.f, 1920.f}},
      {"tablet 768x1024", {768.f, 1024.f}},    {"desktop 1280x720", {1280.f, 720.f}},
      {"landscape phone 844x390", {844.f, 390.f}},
  };
  const float sides[] = {0.03f, 0.16f, 0.5f, 0.84f, 0.97f};  // where the pill stands, a share of the window's width
  for (const auto& shape : shapes) {
    LabelRun g;
    engine::UiSystem& ui = g.scene.System<engine::UiSystem>();
    ui.SetWindowSize(shape.window);
    engine::Camera* camera = engine::Camera::Main(g.scene);
    camera->SetScreenSize(shape.window);
    g.EndTutorial();
    g.FramesWithInterface(60);
    StationLabel* label = LabelOf(*OfKind(g.scene, "building"));
    const glm::vec3 seen = camera->WorldToScreen(label->anchor->position());
    engine::GameObject* spot = g.scene.CreateObject("Test spot");
    label->anchor = &spot->transform();
    for (const float side : sides) {
      SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(side));
      // The depot's plot, moved on screen to `side` of the window's width at its own height.
      spot->transform().SetPosition(camera->ScreenToWorld({side * shape.window.x, seen.y, seen.z}));
      label->ShowHint();
      g.FramesWithInterface(40);  // the hint has grown in
      ASSERT_TRUE(label->hintShowing());
      const engine::UiRect hint = label->hintBox()->rect();
      const engine::UiRect box = label->box()->rect();
      const float pill = label->box()->pivotPosition().x;
      // The whole pill in the window, over its building wherever there is room for it.
      EXPECT_GE(box.min.x, 4.f - 0.5f);
      EXPECT_LE(box.max.x, shape.window.x - 4.f + 0.5f);
      const float building = side * shape.window.x;
      if (building - box.size().x * 0.5f >= 4.f && building + box.size().x * 0.5f <= shape.window.x - 4.f) {
        EXPECT_NEAR(pill, building, 2.f) << "with room the pill stands over its building";
      }
      EXPECT_GE(hint.min.x, 4.f);
      EXPECT_LE(hint.max.x, shape.window.x - 4.f);
      const float half = hint.size().x * 0.5f;
      if (pill - half > 0.1f * shape.window.x && pill + half < 0.9f * shape.window.x) {
        EXPECT_NEAR(hint.center().x, pill, 0.5f) << "with room on both sides the hint stands over its pill";
      }
      EXPECT_LT(hint.max.y, label->box()->rect().min.y + 1.f) << "above the pill";
    }
  }
}

}  // namespace
