/*
 * Exercises scene loading, object and component lookup, and template instantiation with small
 * components defined here. The loading tests create objects, request a load or a destroy, finish a
 * frame, and then compare callback logs, object counts and static instance pointers with what they
 * expect. Those pointers are process-wide and outlive a test's scene, so the scene has to null
 * them again when their owner goes. Destroy and LoadScene are requests applied at the end of the
 * frame, so a test must call Step or EndFrame before it checks their effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

using coretest::kFrame;
using coretest::Log;
using coretest::Recorder;
using coretest::Step;
using engine::Component;
using engine::GameObject;
using engine::LogCapture;
using engine::Scene;

// Nothing in this class resets the pointer. Awake hands it to the scene, and the tests check that
// the scene nulls it once the component is gone.
class Manager : public Component {
 public:
  static Manager* instance;

 protected:
  void Awake() override { scene().RegisterInstance(instance, this); }
};
Manager* Manager::instance = nullptr;

// An interface listed before Component, as UI pieces implementing an alpha target may do.
class IPriced {
 public:
  virtual ~IPriced() = default;
  virtual int Price() const = 0;
};

// With IPriced as the first base, the Component part normally sits at a different address from the
// Shop itself. Clearing the instance must therefore cope with a Shop pointer and a Component
// pointer that differ for the same object.
class Shop : public IPriced, public Component {
 public:
  static Shop* instance;
  int Price() const override { return 5; }

 protected:
  void Awake() override { scene().RegisterInstance(instance, this); }
};
Shop* Shop::instance = nullptr;

// Builds a small level: a manager and a shop, and one named object per scene index.
struct LevelBuilder {
  // Both pointers are borrowed. The test declares their targets before the Scene, so they are
  // destroyed after it and stay valid for late callbacks.
  Log* log;
  std::vector<int>* built;
  void operator()(Scene& scene, int index) const {
    built->push_back(index);
    scene.CreateObject("manager")->AddComponent<Manager>();
    scene.CreateObject("shop")->AddComponent<Shop>();
    scene.CreateObject("level" + std::to_string(index))->AddComponent<Recorder>(*log, "level.");
  }
};

TEST(SceneLoad, DestroysAtTheEndOfTheFrameBuildsAndKeepsSurvivors) {
  Log log;
  std::vector<int> built;
  Scene scene;
  scene.SetBuilder(LevelBuilder{&log, &built});
  // Build runs the builder at once, unlike LoadScene, so level0 exists before the keeper is
  // created.
  scene.Build(0);
  EXPECT_EQ(scene.sceneIndex(), 0);
  auto* keeper = scene.CreateObject("keeper");
  // Only the root is marked; the child is expected to survive through its parent.
  keeper->SurviveSceneLoad();
  auto* keptChild = scene.CreateObject("keeper child", &keeper->transform());
  keptChild->AddComponent<Recorder>(log, "kept.");
  Step(scene, kFrame);
  ASSERT_NE(Manager::instance, nullptr);
  log.clear();

  scene.LoadScene(2);
  scene.Update(kFrame);
  EXPECT_NE(scene.FindByName("level0"), nullptr) << "the old scene lives until the frame ends";
  EXPECT_EQ(built, (std::vector<int>{0}));
  // Drops the entries from Update, so the next comparison sees only what EndFrame caused.
  log.clear();
  scene.EndFrame();

  EXPECT_EQ(built, (std::vector<int>{0, 2}));
  EXPECT_EQ(scene.sceneIndex(), 2);
  // The old level is torn down completely before the builder wakes the new one. No "kept." entry
  // appears, because a survivor is neither disabled nor woken again.
  EXPECT_EQ(log, (Log{"level.OnDisable", "level.OnDestroy", "level.Awake", "level.OnEnable"}));
  EXPECT_EQ(scene.FindByName("level0"), nullptr);
  EXPECT_NE(scene.FindByName("level2"), nullptr);
  EXPECT_EQ(scene.FindByName("keeper"), keeper);
  EXPECT_EQ(scene.FindByName("keeper child"), keptChild);
  // The five are keeper, its child, and the new manager, shop and level2.
  EXPECT_EQ(scene.ObjectCount(), 5u);
  EXPECT_NE(Manager::instance, nullptr);
  // The new Manager registers in the same static pointer the old one used, so the pointer must end
  // up on the new one, neither null nor stale.
  EXPECT_EQ(Manager::instance, scene.FindFirst<Manager>());
  log.clear();
  Step(scene, kFrame);
  // Start waits for the frame after the load and comes before the first FixedUpdate. Within each
  // phase the survivor runs first, as it was created earlier.
  EXPECT_EQ(log, (Log{"level.Start", "kept.FixedUpdate", "level.FixedUpdate", "kept.Update", "level.Update",
                      "kept.LateUpdate", "level.LateUpdate"}));
}

TEST(SceneLoad, SingleInstancesAreClearedWithTheirOwner) {
  Scene scene;
  auto* manager = scene.CreateObject("manager");
  manager->AddComponent<Manager>();
  auto* shop = scene.CreateObject("shop");
  shop->AddComponent<Shop>();
  ASSERT_NE(Manager::instance, nullptr);
  ASSERT_NE(Shop::instance, nullptr);
  EXPECT_EQ(Shop::instance->Price(), 5);
  scene.Destroy(manager);
  scene.Destroy(shop);
  Step(scene, kFrame);
  EXPECT_EQ(Manager::instance, nullptr);
  EXPECT_EQ(Shop::instance, nullptr) << "a component with another base first is cleared too";
}

// Without a builder the unload still happens and simply leaves an empty scene.
TEST(SceneLoad, SingleInstancesAreClearedByAnUnloadWithNoBuilder) {
  Scene scene;
  scene.CreateObject("manager")->AddComponent<Manager>();
  scene.CreateObject("shop")->AddComponent<Shop>();
  scene.LoadScene(1);
  Step(scene, kFrame);
  EXPECT_EQ(Manager::instance, nullptr);
  EXPECT_EQ(Shop::instance, nullptr);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

// The inner block ends the scene's life without a frame being stepped, so the clearing has to come
// from the scene's destruction alone.
TEST(SceneLoad, SingleInstancesAreClearedWhenTheSceneGoesAway) {
  {
    Scene scene;
    scene.CreateObject("manager")->AddComponent<Manager>();
    scene.CreateObject("shop")->AddComponent<Shop>();
  }
  EXPECT_EQ(Manager::instance, nullptr);
  EXPECT_EQ(Shop::instance, nullptr);
}

// Destroys another object from its OnDestroy, as an owner tidying up a helper it made.
class Tidy : public Component {
 public:
  GameObject* helper = nullptr;

 protected:
  void OnDestroy() override { scene().Destroy(helper); }
};

// The unload destroys both objects, and the owner's OnDestroy asks for the helper to be destroyed
// while that is under way. The request must not outlive the helper.
TEST(SceneLoad, DestroyRequestedDuringTheUnloadIsSafe) {
  Scene scene;
  auto* owner = scene.CreateObject("owner");
  auto* helper = scene.CreateObject("helper");
  owner->AddComponent<Tidy>()->helper = helper;
  scene.LoadScene(1);
  Step(scene, kFrame);
  EXPECT_EQ(scene.ObjectCount(), 0u);
  Step(scene, 2, kFrame);  // the sanitizer catches a destroy request left pointing at freed memory
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

// The helper's destruction is requested only while the owner's is being applied, so the scene has
// to go on until no requests remain. The helper still gets its Start, Update and LateUpdate first,
// since the request comes at the end of the frame.
TEST(SceneLoad, DestroyRequestsMadeWhileDestroyingAreAppliedInTheSameFrame) {
  Log log;
  Scene scene;
  auto* owner = scene.CreateObject("owner");
  auto* helper = scene.CreateObject("helper");
  helper->AddComponent<Recorder>(log, "helper.");
  owner->AddComponent<Tidy>()->helper = helper;
  log.clear();
  scene.Destroy(owner);
  Step(scene, kFrame);
  EXPECT_EQ(scene.ObjectCount(), 0u);
  EXPECT_EQ(log, (Log{"helper.Start", "helper.Update", "helper.LateUpdate", "helper.OnDisable", "helper.OnDestroy"}));
}

// Special derives from Marker, so a search for Marker has to return both kinds, while a search for
// Special returns only the derived one.
class Marker : public Component {};
class Special : public Marker {};

TEST(SceneFind, FindFirstAndFindAllFollowCreationOrder) {
  Scene scene;
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b");
  auto* c = scene.CreateObject("c", &b->transform());
  // Components are added in the order b, a, c, a, unlike the objects' order a, b, c. A search that
  // walked the objects instead would return onA first and fail.
  Marker* onB = b->AddComponent<Special>();
  Marker* onA = a->AddComponent<Marker>();
  Marker* onC = c->AddComponent<Marker>();
  Marker* onA2 = a->AddComponent<Special>();

  EXPECT_EQ(scene.FindFirst<Marker>(), onB) << "components in the order they were created";
  EXPECT_EQ(scene.FindAll<Marker>(), (std::vector<Marker*>{onB, onA, onC, onA2}));
  EXPECT_EQ(scene.FindAll<Special>(), (std::vector<Special*>{static_cast<Special*>(onB), static_cast<Special*>(onA2)}));

  b->SetActive(false);  // hides b and its child c
  onA->SetEnabled(false);
  // onB and onC are hidden by the inactive b and onA is disabled itself. onA2 sits on the same
  // object as onA, so disabling affects one component and not its object.
  EXPECT_EQ(scene.FindFirst<Marker>(), onA2);
  EXPECT_EQ(scene.FindAll<Marker>(), (std::vector<Marker*>{onA2}));
  EXPECT_EQ(scene.FindFirst<Marker>(true), onB);
  EXPECT_EQ(scene.FindAll<Marker>(true), (std::vector<Marker*>{onB, onA, onC, onA2}));

  // Destroying b takes its child c along, so onB and onC both disappear, while the disabled onA
  // can still be found.
  scene.Destroy(b);
  Step(scene, kFrame);
  EXPECT_EQ(scene.FindAll<Marker>(true), (std::vector<Marker*>{onA, onA2}));
  EXPECT_EQ(scene.FindFirst<Recorder>(true), nullptr);
}

TEST(SceneFind, FindByNameAndIdSkipDestroyedObjects) {
  Scene scene;
  auto* first = scene.CreateObject("twin");
  auto* second = scene.CreateObject("twin");
  EXPECT_EQ(scene.FindByName("twin"), first);
  // The id is copied now because first must not be dereferenced after it is destroyed.
  const auto id = first->id();
  EXPECT_EQ(scene.Find(id), first);
  scene.DestroyImmediate(first);
  EXPECT_EQ(scene.FindByName("twin"), second);
  EXPECT_EQ(scene.Find(id), nullptr);
  Step(scene, kFrame);
  EXPECT_EQ(scene.Find(id), nullptr);
  EXPECT_NE(second->id(), id);
}

TEST(SceneFind, GetComponentFamily) {
  Scene scene;
  auto* root = scene.CreateObject("root");
  auto* mid = scene.CreateObject("mid", &root->transform());
  auto* leaf = scene.CreateObject("leaf", &mid->transform());
  Marker* onMid = mid->AddComponent<Marker>();
  Special* onLeaf = leaf->AddComponent<Special>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), onMid);
  EXPECT_EQ(root->GetComponentInChildren<Special>(), onLeaf);
  // The upward search starts at the leaf itself, so its own Special is found before mid's Marker.
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onLeaf);
  EXPECT_EQ(leaf->GetComponentInParent<Manager>(), nullptr);
  mid->SetActive(false);
  // Deactivating mid also hides the leaf below it, so the leaf's Special does not count as a
  // Marker here.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), onMid);
}

class Sealed final : public Component {};
class OtherSealed final : public Component {};

// A final class is looked up by its exact type, other classes through their family: each lookup
// finds the first live component of its kind on the object, whatever stands before it.
TEST(SceneFind, GetComponentOfAFinalClassFindsTheFirstLiveOneOfExactlyThatClass) {
  Scene scene;
  auto* object = scene.CreateObject("object");
  Special* special = object->AddComponent<Special>();
  Sealed* first = object->AddComponent<Sealed>();
  Marker* marker = object->AddComponent<Marker>();
  Sealed* second = object->AddComponent<Sealed>();
  EXPECT_EQ(object->GetComponent<Sealed>(), first);
  EXPECT_EQ(object->GetComponent<OtherSealed>(), nullptr);
  EXPECT_EQ(object->GetComponent<Marker>(), special) << "a Special is a Marker";
  EXPECT_EQ(object->GetComponent<Special>(), special);
  scene.Destroy(first);
  scene.Destroy(special);
  // EndFrame alone applies the two destroy requests; no Update is needed.
  scene.EndFrame();
  EXPECT_EQ(object->GetComponent<Sealed>(), second);
  EXPECT_EQ(object->GetComponent<Marker>(), marker);
  EXPECT_EQ(object->GetComponent<Special>(), nullptr);
}

TEST(SceneTemplates, InstantiateBuildsUnderAParentAtAPosition) {
  LogCapture capture;
  Scene scene;
  scene.RegisterTemplate("crate", [](Scene& s) {
    auto* crate = s.CreateObject("crate");
    s.CreateObject("lid", &crate->transform())->transform().SetLocalPosition({0.f, 1.f, 0.f});
    crate->AddComponent<Marker>();
    return crate;
  });
  auto* parent = scene.CreateObject("shelf");
  // The shelf stands at x = 10, so a crate at world x = 1 needs local x = -9. Treating the
  // position as local would give world x = 11.
  parent->transform().SetLocalPosition({10.f, 0.f, 0.f});
  EXPECT_TRUE(scene.HasTemplate("crate"));
  GameObject* crate = scene.Instantiate("crate", {1.f, 2.f, 3.f}, &parent->transform());
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->transform().parent(), &parent->transform());
  EXPECT_NEAR(crate->transform().position().x, 1.f, 1e-5f) << "the position is a world position";
  // The lid sits 1 above the crate, which is at y = 2, so its world y is 3.
  EXPECT_NEAR(crate->transform().children().front()->position().y, 3.f, 1e-5f);
  EXPECT_EQ(scene.Instantiate("barrel"), nullptr);
  // The single error belongs to the unknown "barrel"; instantiating the crate must log none.
  EXPECT_EQ(capture.errors().size(), 1u);
}

}  // namespace
