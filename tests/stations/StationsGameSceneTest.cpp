// The stations as the game scene builds them from the shipped assets: each on the track's spline
// at its fraction, inside the track, wired to the train, the hold's pools, the upgrade menu's panel
// and the wagon factory; the engine carries the box their rays look for; and a station rides
// the track as it grows.

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "support/GameSceneRun.h"
#include "game/playfield/TeckTrack.h"
#include "game/stations/BuildingSellingStation.h"
#include "game/stations/ResourcesSellingStation.h"
#include "game/stations/StationLabel.h"
#include "game/stations/StationsSettings.h"
#include "game/stations/TrainSpeedUpgradeStation.h"
#include "game/stations/UpgradeStation.h"
#include "game/train/Train.h"
#include "game/train/TrainEngine.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/WorldText.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplinePositioner.h"

namespace {

struct GameScene : test_support::GameSceneRun {
  GameScene() { Build(); }
};

// The station's model, the child that stands beside the road.
engine::Transform* Model(game::TrackBuilding& station) {
  for (engine::Transform* child : station.transform().children())
    if (child->gameObject().name() == "Visual") return child;
  return nullptr;
}

float Flat(glm::vec3 p) { return glm::length(glm::vec2(p.x, p.z)); }  // distance from the field's centre

TEST(StationsGameScene, TheShippedStationsStandOnTheTrackInsideItAndAreWired) {
  GameScene g;
  g.Frames(40);  // past the stations' re-attach to the loaded track
  const game::StationsSettings shipped =
      game::StationsSettings::Load(g.resources.assetsRoot() / game::StationsSettings::kFile);
  const std::vector<game::TrackBuilding*> stations = g.scene.FindAll<game::TrackBuilding>();
  ASSERT_EQ(stations.size(), shipped.stations.size());
  auto* track = g.scene.FindFirst<game::TeckTrack>();
  auto* train = g.scene.FindFirst<game::Train>();
  ASSERT_NE(track, nullptr);
  ASSERT_NE(train, nullptr);
  for (std::size_t i = 0; i < stations.size(); ++i) {
    game::TrackBuilding& station = *stations[i];
    auto* positioner = station.gameObject().GetComponent<engine::SplinePositioner>();
    ASSERT_NE(positioner, nullptr);
    EXPECT_EQ(positioner->spline(), track->spline()) << i;
    EXPECT_NEAR(positioner->fraction(), shipped.stations[i].fraction, 1e-6) << i;
    EXPECT_EQ(station.train, train) << i;
    EXPECT_EQ(station.track, track) << i;
    EXPECT_FLOAT_EQ(station.delayToInteract, shipped.delayToInteract) << i;
    engine::Transform* model = Model(station);
    ASSERT_NE(model, nullptr) << i;
    EXPECT_LT(Flat(model->position()), Flat(station.transform().position()) - 1.f) << "station " << i << " inside the track";
  }
  // The engine carries the box the rays look for.
  auto* box = train->engine->gameObject().GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->layer(), game::TrackBuilding::kTrainLayer);

  auto* selling = g.scene.FindFirst<game::ResourcesSellingStation>();
  ASSERT_NE(selling, nullptr);
  EXPECT_NE(selling->_destroyEffectsPool, nullptr);
  EXPECT_NE(selling->_collectPoint, nullptr);
  auto* upgrade = g.scene.FindFirst<game::UpgradeStation>();
  ASSERT_NE(upgrade, nullptr);
  ASSERT_NE(upgrade->menu, nullptr);
  EXPECT_FALSE(upgrade->menu->activeSelf());  // closed until the train stops there
  auto* speed = g.scene.FindFirst<game::TrainSpeedUpgradeStation>();
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(speed->gameObject().GetComponent<game::StationLabel>(), nullptr);  // which shows the price
  EXPECT_EQ(speed->gameObject().GetComponent<game::StationLabel>()->purchase, speed);
  auto* plot = g.scene.FindFirst<game::BuildingSellingStation>();
  ASSERT_NE(plot, nullptr);
  EXPECT_TRUE(g.scene.HasTemplate(plot->SellingBuilding)) << plot->SellingBuilding;
}

TEST(StationsGameScene, AStationRidesTheTrackAsItGrows) {
  GameScene g;
  g.Frames(120);  // the field spawned and the new game's record handed out, which sets the track's size
  auto* selling = g.scene.FindFirst<game::ResourcesSellingStation>();
  ASSERT_NE(selling, nullptr);
  auto* track = g.scene.FindFirst<game::TeckTrack>();
  const glm::vec3 before = selling->transform().position();
  track->ExpandCircle();
  g.Frames(180);  // the wait and the stretch
  const glm::vec3 after = selling->transform().position();
  const double fraction = selling->gameObject().GetComponent<engine::SplinePositioner>()->fraction();
  EXPECT_GT(glm::distance(before, after), 0.5f);
  EXPECT_LT(glm::distance(after, track->spline()->PositionAtFraction(fraction)), 1e-3f);
  // Its model stays inside the grown track.
  EXPECT_LT(Flat(Model(*selling)->position()), Flat(after) - 1.f);
}

}  // namespace
