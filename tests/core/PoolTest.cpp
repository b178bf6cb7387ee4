/*
 * Checks that an object pool hands out active objects, takes them back switched off and builds new
 * ones only when it has none waiting. MakeCoin is the factory given to the pool, and Coin counts
 * its OnEnable calls so a test can tell how often an object was switched on. Each test has a scene
 * of its own, declared before the pool that is built on it, so the pool is destroyed first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/core/Pool.h"

namespace {

using coretest::kFrame;
using coretest::Step;
using engine::Component;
using engine::Pool;
using engine::Scene;

class Coin : public Component {
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

// The child gives each coin a small hierarchy, so tests can see that switching the coin off and on
// reaches below it. Its offset of 1 in y shows whether the child's place survives the trip through
// the pool.
Coin* MakeCoin(Scene& scene) {
  auto* object = scene.CreateObject("coin");
  auto* child = scene.CreateObject("sparkle", &object->transform());
  child->transform().SetLocalPosition({0.f, 1.f, 0.f});
  return object->AddComponent<Coin>();
}

TEST(Pool, GrowsOnDemandAndReusesReturnedObjects) {
  Scene scene;
  Pool<Coin> pool(scene, "coins", MakeCoin);
  auto* holder = scene.CreateObject("holder");
  holder->transform().SetLocalPosition({5.f, 0.f, 0.f});

  std::vector<Coin*> out;
  for (int i = 0; i < 3; ++i) out.push_back(pool.Get(&holder->transform()));
  EXPECT_EQ(pool.createdCount(), 3);
  EXPECT_EQ(std::set<Coin*>(out.begin(), out.end()).size(), 3u);
  for (Coin* coin : out) {
    EXPECT_TRUE(coin->gameObject().activeInHierarchy());
    EXPECT_EQ(coin->transform().parent(), &holder->transform());
  }

  pool.Return(out[1]);
  EXPECT_FALSE(out[1]->gameObject().activeSelf());
  EXPECT_EQ(out[1]->transform().parent(), &pool.root().transform());
  EXPECT_EQ(pool.freeCount(), 1);
  Step(scene, kFrame);

  Coin* again = pool.Get();
  EXPECT_EQ(again, out[1]) << "a returned object is handed out again";
  EXPECT_EQ(pool.createdCount(), 3);
  EXPECT_TRUE(again->gameObject().activeInHierarchy());
  EXPECT_EQ(again->transform().parent(), &pool.root().transform()) << "no parent given: under the pool";
  // Two Gets yield three enables: one from AddComponent on the active object, one from the first
  // Get and one from this Get. So a new coin is switched off and on again before it is first
  // handed out.
  EXPECT_EQ(again->enables, 3) << "enabled when made, then each time it is handed out";

  pool.Get();
  EXPECT_EQ(pool.createdCount(), 4) << "empty: the pool grows";
}

TEST(Pool, PrewarmedObjectsWaitInactiveUnderThePool) {
  Scene scene;
  Pool<Coin> pool(scene, "coins", MakeCoin);
  pool.Prewarm(4);
  EXPECT_EQ(pool.createdCount(), 4);
  EXPECT_EQ(pool.freeCount(), 4);
  ASSERT_EQ(pool.root().transform().children().size(), 4u);
  for (auto* child : pool.root().transform().children()) EXPECT_FALSE(child->gameObject().activeInHierarchy());
  EXPECT_EQ(scene.FindAll<Coin>().size(), 0u) << "inactive coins are not found";
  EXPECT_EQ(scene.FindAll<Coin>(true).size(), 4u);
  for (int i = 0; i < 4; ++i) pool.Get();
  EXPECT_EQ(pool.createdCount(), 4);
  EXPECT_EQ(scene.FindAll<Coin>().size(), 4u);
}

TEST(Pool, AReturnedObjectKeepsItsChildrenInactiveWithIt) {
  Scene scene;
  Pool<Coin> pool(scene, "coins", MakeCoin);
  Coin* coin = pool.Get();
  auto* sparkle = coin->transform().children().front();
  pool.Return(coin);
  EXPECT_FALSE(sparkle->gameObject().activeInHierarchy());
  pool.Get();
  EXPECT_TRUE(sparkle->gameObject().activeInHierarchy());
  EXPECT_NEAR(sparkle->position().y, 1.f, 1e-6f);
}

// A pooled object that some code destroyed is not handed out again, even frames later when its
// memory is gone (the sanitizer checks that).
TEST(Pool, AnObjectDestroyedWhileWaitingIsReplaced) {
  Scene scene;
  Pool<Coin> pool(scene, "coins", MakeCoin);
  Coin* coin = pool.Get();
  pool.Return(coin);
  scene.Destroy(&coin->gameObject());
  Step(scene, 2, kFrame);
  Coin* fresh = pool.Get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->gameObject().activeInHierarchy());
  // The count covers objects ever made, so the destroyed coin still counts: 1 made by the first
  // Get, 1 by the second.
  EXPECT_EQ(pool.createdCount(), 2);
}

}  // namespace
