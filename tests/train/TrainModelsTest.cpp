// The train's models in low detail: every car, body, chassis and tool keeps its outline and its
// colours with fewer triangles, and every renderer of the engine, the hold, the end marker and each
// wagon model (base and special, with every tool) carries it, through the level colours too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "game/train/EndPoint.h"
#include "game/train/Train.h"
#include "game/train/TrainBuilder.h"
#include "game/train/TrainEngine.h"
#include "game/train/TrainModels.h"
#include "game/train/TrainSettings.h"
#include "game/train/WagonInfo.h"
#include "game/train/WagonModels.h"
#include "game/train/WagonVisual.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/MeshBox.h"
#include "train/WeaponTestScene.h"

namespace {

using game::TrainModels;
using game::WagonModels;
using Detail = TrainModels::Detail;

std::set<std::tuple<float, float, float>> Colors(const engine::Mesh& mesh) {
  std::set<std::tuple<float, float, float>> colors;
  for (const engine::Vertex& v : mesh.vertices) colors.insert({v.color.r, v.color.g, v.color.b});
  return colors;
}

struct Model {
  std::string name;
  std::function<engine::Mesh(Detail)> build;
};

std::vector<Model> EveryModel() {
  std::vector<Model> models{{"engine", &TrainModels::Engine},
                            {"hold car", &TrainModels::HoldCar},
                            {"end marker", &TrainModels::EndMarker},
                            {"wagon body", &WagonModels::BodyPaint},
                            {"wagon chassis", &WagonModels::Chassis}};
  for (int t = 0; t < WagonModels::kToolCount; ++t) {
    const auto tool = static_cast<WagonModels::Tool>(t);
    models.push_back(
        {fmt::format("tool {} arm", t), [tool](Detail d) { return WagonModels::ToolPaint(tool, d); }});
    models.push_back(
        {fmt::format("tool {} head", t), [tool](Detail d) { return WagonModels::ToolFixed(tool, d); }});
  }
  for (int i = 0; i < WagonModels::kSpecialModelCount; ++i) {
    models.push_back(
        {fmt::format("special body {}", i), [i](Detail d) { return WagonModels::SpecialBody(i, d); }});
    for (int t = 0; t < WagonModels::kToolCount; ++t) {
      const auto tool = static_cast<WagonModels::Tool>(t);
      models.push_back({fmt::format("special {} tool {}", i, t),
                        [i, tool](Detail d) { return WagonModels::SpecialTool(i, tool, d); }});
    }
  }
  return models;
}

TEST(TrainLowDetail, KeepsEachModelsOutlineAndColoursWithFewerTriangles) {
  std::size_t fullTotal = 0, lowTotal = 0;
  for (const Model& model : EveryModel()) {
    SCOPED_TRACE(model.name);
    const engine::Mesh full = model.build(Detail::Full);
    const engine::Mesh low = model.build(Detail::Low);
    ASSERT_FALSE(low.indices.empty());
    fullTotal += full.indices.size() / 3;
    lowTotal += low.indices.size() / 3;
    EXPECT_LE(low.indices.size(), full.indices.size());
    if (full.indices.size() / 3 > 100) {
      EXPECT_LE(low.indices.size() * 4, full.indices.size() * 3) << "a quarter fewer at least";
    }
    // The same box seen from above (the footprint and the top, within a tenth of the model's
    // size; faces turned down may go) and no colour the full model does not have.
    const auto [fullLo, fullHi] = test_support::MeshBox(full);
    const auto [lowLo, lowHi] = test_support::MeshBox(low);
    const float tolerance = 0.1f * glm::length(fullHi - fullLo);
    EXPECT_LE(glm::length(glm::vec2(lowLo.x - fullLo.x, lowLo.z - fullLo.z)), tolerance);
    EXPECT_LE(glm::length(lowHi - fullHi), tolerance);
    const auto fullColors = Colors(full);
    for (const auto& color : Colors(low)) EXPECT_TRUE(fullColors.count(color)) << "a colour of its own";
  }
  EXPECT_LT(lowTotal * 3, fullTotal * 2) << "the train as a whole costs a third less at least";
}

// Every renderer under `root`, active or not.
void Renderers(engine::Transform& root, std::vector<engine::MeshRenderer*>& out) {
  if (auto* r = root.gameObject().GetComponent<engine::MeshRenderer>()) out.push_back(r);
  for (engine::Transform* child : root.children()) Renderers(*child, out);
}

// Drawn in full at the threshold and above, in low detail below it, and always cheaper in the shadow map.
void ExpectLowDetail(const engine::MeshRenderer& r, const std::string& where) {
  ASSERT_NE(r.mesh(), nullptr) << where;
  const float at = TrainModels::kLowDetailBelowPixels;
  EXPECT_EQ(r.MeshAt(at), r.mesh().get()) << where;
  const engine::Mesh* low = r.MeshAt(at - 1.f);
  ASSERT_NE(low, nullptr) << where;
  EXPECT_NE(low, r.mesh().get()) << where;
  EXPECT_LE(low->indices.size(), r.mesh()->indices.size()) << where;
  EXPECT_EQ(r.shadowMesh(), low) << where;
}

TEST(TrainLowDetail, EveryWagonModelAndToolDrawsItThroughTheLevelColours) {
  for (int t = 0; t < WagonModels::kToolCount; ++t) {
    weapon_test::WeaponScene s;
    const WagonModels::Looks looks = s.MakeWagon(static_cast<WagonModels::Tool>(t));
    std::vector<game::WagonInfo*> models{looks.wagonVisual->baseInfo()};
    for (game::WagonInfo* special : looks.wagonVisual->_gradientWagons) models.push_back(special);
    ASSERT_EQ(models.size(), 1u + WagonModels::kSpecialModelCount);
    // The base model in a later level's colour, then a special model: only materials change.
    for (int level : {0, 3, 7}) {
      looks.wagonVisual->SetLevelColor(level);
      for (std::size_t m = 0; m < models.size(); ++m) {
        std::vector<engine::MeshRenderer*> renderers;
        Renderers(models[m]->transform(), renderers);
        EXPECT_EQ(renderers.size(), m == 0 ? 4u : 3u) << "body, chassis, tool and the base model's head";
        for (const engine::MeshRenderer* r : renderers)
          ExpectLowDetail(*r,
                          fmt::format("tool {} level {} model {} {}", t, level, m, r->gameObject().name()));
      }
    }
  }
}

TEST(TrainLowDetail, TheEngineTheHoldAndTheEndMarkerDrawIt) {
  weapon_test::WeaponScene s;
  game::TrainSettings settings;
  game::Train* train = game::TrainBuilder::Build(s.scene, s.track(), settings);
  ASSERT_NE(train, nullptr);
  const std::pair<const char*, engine::Transform*> cars[] = {{"engine", &train->engine->transform()},
                                                             {"hold", train->collectPointTarget},
                                                             {"end", &train->endPoint->transform()}};
  for (const auto& [name, car] : cars) {
    std::vector<engine::MeshRenderer*> renderers;
    Renderers(*car, renderers);
    ASSERT_EQ(renderers.size(), 1u) << name;
    ExpectLowDetail(*renderers.front(), name);
  }
}

}  // namespace
