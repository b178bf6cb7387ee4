// Heaps of parts on a crowded road side: a part landing near a lying part of its type and level
// joins it, keeping the count and the value, while other kinds and parts on a quiet side lie on
// their own; the train takes a heap part by part while the hold has room, the value intact; the
// save keeps a heap as one entry with its count and lays it back as a heap.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/PartsScene.h"
#include "game/collection/Ladle.h"
#include "game/collection/RoadSide.h"
#include "game/collection/RoadSidesController.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/SaveShape.h"
#include "platform/physics/Collider.h"

namespace {

using collection_test::PartsScene;
using game::ResourceCollectable;
using game::ResourceType;
using game::RoadSide;

struct HeapScene : PartsScene {
  RoadSide* side = nullptr;
  engine::Transform* sidePoint = nullptr;

  HeapScene() {
    sidePoint = track().sidePoints[0];
    side = sidePoint->gameObject().AddComponent<RoadSide>();
  }
  // A part lying still under the side at the local `at`.
  ResourceCollectable* Lay(ResourceType type, int level, float value, glm::vec3 at) {
    ResourceCollectable* part = pool->GetItem();
    part->SetType(type, level, value);
    part->transform().SetParent(sidePoint, false);
    part->transform().SetLocalPosition(at);
    return part;
  }
  // Enough far-apart parts of another kind to make the side crowded.
  void Crowd() {
    for (std::size_t i = 0; i <= RoadSide::kCrowd; ++i)
      Lay(ResourceType::Ore, 3, 1.f, {100.f + 3.f * static_cast<float>(i), 0.f, 50.f});
  }
  // A part of `type`/`level` thrown from above the side to land near the local `at`; stepped until it lands.
  ResourceCollectable* Throw(ResourceType type, int level, float value, glm::vec3 at) {
    ResourceCollectable* part = pool->GetItem();
    part->SetType(type, level, value);
    const glm::vec3 world = sidePoint->position() + at;
    part->transform().SetPosition(world + glm::vec3(0.f, 2.f, 0.f));
    part->offsetToTrack = glm::vec3(0.f, 0.3f, 0.f);  // no random spread, so the landing point is known
    part->Drop(world, sidePoint);
    for (int i = 0; i < 80 && part->isDropping(); ++i) Frames(1, 0.02f);
    return part;
  }
};

TEST(Heaps, ALandingPartJoinsANearbyPartOfItsKindOnlyOnACrowdedSide) {
  const struct {
    const char* what;
    bool crowded;
    ResourceType type;
    int level;
    glm::vec3 at;  // where the thrown part lands, from the lying one
    bool joins;
  } cases[] = {
      {"same kind, close, crowded side", true, ResourceType::Wood, 1, {0.5f, 0.f, 0.3f}, true},
      {"same kind, but the side is quiet", false, ResourceType::Wood, 1, {0.5f, 0.f, 0.3f}, false},
      {"another type", true, ResourceType::Rock, 1, {0.5f, 0.f, 0.3f}, false},
      {"another level", true, ResourceType::Wood, 2, {0.5f, 0.f, 0.3f}, false},
      {"too far away", true, ResourceType::Wood, 1, {1.5f, 0.f, 0.f}, false},
  };
  for (const auto& c : cases) {
    HeapScene s;
    if (c.crowded) s.Crowd();
    ResourceCollectable* lying = s.Lay(ResourceType::Wood, 1, 2.5f, {1.f, 0.f, 1.f});
    ResourceCollectable* thrown = s.Throw(c.type, c.level, 4.f, glm::vec3(1.f, 0.f, 1.f) + c.at);
    ASSERT_FALSE(thrown->isDropping()) << c.what;
    if (c.joins) {
      EXPECT_EQ(lying->count, 2) << c.what;
      EXPECT_FLOAT_EQ(lying->value, 6.5f) << c.what;
      EXPECT_FALSE(thrown->gameObject().activeSelf()) << c.what << ": back in its pool";
      EXPECT_GT(lying->transform().localScale().x, lying->tempScale().x) << c.what << ": a heap looks bigger";
    } else {
      EXPECT_EQ(lying->count, 1) << c.what;
      EXPECT_FLOAT_EQ(lying->value, 2.5f) << c.what;
      EXPECT_TRUE(thrown->gameObject().activeSelf()) << c.what;
    }
  }
}

TEST(Heaps, AHeapNeverGrowsOverTheRoad) {
  EXPECT_FLOAT_EQ(ResourceCollectable::HeapScale(1), 1.f);
  EXPECT_GT(ResourceCollectable::HeapScale(2), 1.f);
  EXPECT_LT(ResourceCollectable::HeapScale(2), ResourceCollectable::HeapScale(8));
  EXPECT_FLOAT_EQ(ResourceCollectable::HeapScale(100000), ResourceCollectable::kHeapMaxScale);
}

TEST(Heaps, TheTrainTakesAHeapPartByPartWhileTheHoldHasRoom) {
  HeapScene s;
  s.Crowd();
  ResourceCollectable* heap = s.Lay(ResourceType::Rock, 0, 3.f, {0.f, 0.f, 0.f});
  for (int i = 0; i < 6; ++i) heap->Absorb(*s.Lay(ResourceType::Rock, 0, 1.5f, {0.2f, 0.f, 0.f}));
  ASSERT_EQ(heap->count, 7);
  ASSERT_FLOAT_EQ(heap->value, 12.f);
  const int before = s.ladle->CurrentCount();
  heap->Take(nullptr, s.train);
  EXPECT_EQ(s.ladle->CurrentCount(), before + 7) << "every part of the heap is in the hold";
  float inHold = 0.f;
  for (const ResourceCollectable* part : s.ladle->resourcesInLadle()) {
    EXPECT_EQ(part->count, 1);
    EXPECT_EQ(part->type, ResourceType::Rock);
    inHold += part->value;
  }
  EXPECT_NEAR(inHold, 12.f, 1e-4f) << "nothing earned is lost";
  EXPECT_EQ(s.side->HeapNear({0.f, 0.f, 0.f}, ResourceType::Rock, 0, nullptr), nullptr) << "the heap is gone from the road";

  // With room for two more, two go in and the rest stays lying with the rest of the value.
  s.ladle->maxCount = s.ladle->CurrentCount() + 2;
  ResourceCollectable* big = s.Lay(ResourceType::Wood, 0, 2.f, {3.f, 0.f, 0.f});
  for (int i = 0; i < 4; ++i) big->Absorb(*s.Lay(ResourceType::Wood, 0, 2.f, {3.f, 0.f, 0.f}));
  ASSERT_EQ(big->count, 5);
  big->Take(nullptr, s.train);
  EXPECT_TRUE(s.ladle->IsMax());
  EXPECT_EQ(big->count, 3) << "what did not fit is still on the road";
  EXPECT_FLOAT_EQ(big->value, 6.f);
  EXPECT_TRUE(big->gameObject().activeSelf());
  EXPECT_EQ(s.side->HeapNear({3.f, 0.f, 0.f}, ResourceType::Wood, 0, nullptr), big) << "and can be taken later";
}

TEST(Heaps, TheSaveKeepsAHeapAsOneEntryWithItsCount) {
  game::GameData data;
  {
    HeapScene s;
    auto* controller = s.scene.CreateObject("Controller")->AddComponent<game::RoadSidesController>();
    controller->_pool = s.pool;
    controller->_sides = {s.side};
    ResourceCollectable* heap = s.Lay(ResourceType::Wood, 2, 5.f, {2.f, 0.f, 1.f});
    heap->Absorb(*s.Lay(ResourceType::Wood, 2, 5.f, {2.f, 0.f, 1.f}));
    heap->Absorb(*s.Lay(ResourceType::Wood, 2, 5.f, {2.f, 0.f, 1.f}));
    s.Lay(ResourceType::Gold, 0, 1.f, {-1.f, 0.f, 0.f});
    controller->SaveData(data);
    ASSERT_EQ(data.sides[0].parts.size(), 2u);
    EXPECT_EQ(data.sides[0].parts[0].count, 3);
    EXPECT_FLOAT_EQ(data.sides[0].parts[0].price, 15.f);
    EXPECT_EQ(data.sides[0].parts[1].count, 1);
  }
  // In the file the count is written for heaps only, and read back.
  game::SaveShape shape;
  shape.gridWidth = shape.gridHeight = 0;
  const std::optional<std::string> text = game::GameDataJson::Write(data);
  ASSERT_TRUE(text);
  const auto doc = nlohmann::json::parse(*text);
  EXPECT_EQ(doc["sides"][0]["parts"][0]["count"], 3);
  EXPECT_FALSE(doc["sides"][0]["parts"][1].contains("count"));
  game::GameDataJson::ReadResult read = game::GameDataJson::Read(*text, shape);
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_EQ(read.data->sides[0].parts[0].count, 3);
  EXPECT_EQ(read.data->sides[0].parts[1].count, 1);
  std::string broken = *text;
  broken.replace(broken.find("\"count\":3"), 9, "\"count\":0");
  EXPECT_NE(game::GameDataJson::Read(broken, shape).error.find("count"), std::string::npos);

  HeapScene restored;
  auto* controller = restored.scene.CreateObject("Controller")->AddComponent<game::RoadSidesController>();
  controller->_pool = restored.pool;
  controller->_sides = {restored.side};
  controller->LoadData(*read.data);
  ResourceCollectable* heap = restored.side->HeapNear({2.f, 0.f, 1.f}, ResourceType::Wood, 2, nullptr);
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(heap->count, 3);
  EXPECT_FLOAT_EQ(heap->value, 15.f);
  EXPECT_FLOAT_EQ(heap->transform().localScale().x, heap->tempScale().x * ResourceCollectable::HeapScale(3));
}

}  // namespace
