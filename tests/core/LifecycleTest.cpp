#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

using coretest::Log;
using coretest::Recorder;
using coretest::Step;
using engine::Component;
using engine::GameObject;
using engine::Scene;

constexpr float kOneStep = 0.02f;  // a frame time that takes exactly one physics step

TEST(Lifecycle, FirstFrameOrder) {
  Log log;  // outlives the scene, which reports OnDestroy when it goes
  Scene scene;
  auto* object = scene.CreateObject("a");
  object->AddComponent<Recorder>(log);
  EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
  log.clear();
  scene.Update(kOneStep);
  scene.EndFrame();
  EXPECT_EQ(log, (Log{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

// Each phase visits every component before the next phase begins, in creation order.
TEST(Lifecycle, PhasesRunAcrossAllComponentsInCreationOrder) {
  Log log;
  Scene scene;
  scene.CreateObject("a")->AddComponent<Recorder>(log, "a.");
  auto* b = scene.CreateObject("b");
  b->AddComponent<Recorder>(log, "b1.");
  b->AddComponent<Recorder>(log, "b2.");
  log.clear();

  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"a.Start", "b1.Start", "b2.Start",                    //
                      "a.FixedUpdate", "b1.FixedUpdate", "b2.FixedUpdate",  //
                      "a.Update", "b1.Update", "b2.Update",                 //
                      "a.LateUpdate", "b1.LateUpdate", "b2.LateUpdate"}));
  log.clear();

  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"a.FixedUpdate", "b1.FixedUpdate", "b2.FixedUpdate", "a.Update", "b1.Update", "b2.Update",
                      "a.LateUpdate", "b1.LateUpdate", "b2.LateUpdate"}))
      << "Start runs only once";
}

// A frame that takes no physics step still starts the component before its first Update, and a
// later frame with a step sends no second Start before the first FixedUpdate.
TEST(Lifecycle, StartPrecedesFirstUpdateWhenNoPhysicsStepIsDue) {
  Log log;
  Scene scene;
  scene.CreateObject("a")->AddComponent<Recorder>(log);
  log.clear();
  Step(scene, 0.01f);  // half a physics step: none is due
  EXPECT_EQ(log, (Log{"Start", "Update", "LateUpdate"}));
  log.clear();
  Step(scene, 0.01f);  // the accumulated half steps now make one
  EXPECT_EQ(log, (Log{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectAndDisabledComponentGetNoCallbacks) {
  Log log;
  Scene scene;
  auto* object = scene.CreateObject("a");
  auto* first = object->AddComponent<Recorder>(log, "1.");
  object->AddComponent<Recorder>(log, "2.");
  Step(scene, kOneStep);
  log.clear();

  first->SetEnabled(false);
  EXPECT_EQ(log, (Log{"1.OnDisable"}));
  log.clear();
  Step(scene, 3, kOneStep);
  for (const auto& line : log) EXPECT_EQ(line.rfind("2.", 0), 0u) << "the disabled component got " << line;
  EXPECT_EQ(log.size(), 9u) << "the enabled one keeps running";
  log.clear();

  object->SetActive(false);
  EXPECT_EQ(log, (Log{"2.OnDisable"})) << "the disabled component is not disabled twice";
  log.clear();
  Step(scene, 3, kOneStep);
  EXPECT_TRUE(log.empty());

  first->SetEnabled(true);  // enabling a component of an inactive object does nothing yet
  EXPECT_TRUE(log.empty());
  object->SetActive(true);
  EXPECT_EQ(log, (Log{"1.OnEnable", "2.OnEnable"}));
  log.clear();
  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"1.FixedUpdate", "2.FixedUpdate", "1.Update", "2.Update", "1.LateUpdate", "2.LateUpdate"}))
      << "no second Start after re-activation";
}

// Deactivating an object from an earlier component's Update stops the later one in that frame.
class Deactivator : public Component {
 public:
  GameObject* target = nullptr;

 protected:
  void Update() override {
    if (target) target->SetActive(false);
  }
};

TEST(Lifecycle, DeactivationDuringUpdateTakesEffectAtOnce) {
  Log log;
  Scene scene;
  auto* deactivator = scene.CreateObject("first")->AddComponent<Deactivator>();
  auto* victim = scene.CreateObject("second");
  victim->AddComponent<Recorder>(log);
  Step(scene, kOneStep);
  log.clear();

  deactivator->target = victim;
  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"FixedUpdate", "OnDisable"}));
}

TEST(Lifecycle, AwakeWaitsUntilTheObjectIsActiveInTheHierarchy) {
  Log log;
  Scene scene;
  auto* parent = scene.CreateObject("parent");
  parent->SetActive(false);
  auto* child = scene.CreateObject("child", &parent->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  auto* own = scene.CreateObject("own");
  own->SetActive(false);

  child->AddComponent<Recorder>(log, "child.");
  own->AddComponent<Recorder>(log, "own.");
  Step(scene, 3, kOneStep);
  EXPECT_TRUE(log.empty()) << "nothing before the object is active";

  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"child.Awake", "child.OnEnable"}));
  log.clear();
  own->SetActive(true);
  EXPECT_EQ(log, (Log{"own.Awake", "own.OnEnable"}));
  log.clear();

  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"child.Start", "own.Start", "child.FixedUpdate", "own.FixedUpdate", "child.Update",
                      "own.Update", "child.LateUpdate", "own.LateUpdate"}));

  log.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"child.OnDisable", "child.OnEnable"})) << "Awake runs once";
}

// Awake of every component on an object comes before OnEnable of any, when the object activates.
TEST(Lifecycle, ActivationAwakesAllComponentsBeforeEnablingThem) {
  Log log;
  Scene scene;
  auto* object = scene.CreateObject("a");
  object->SetActive(false);
  object->AddComponent<Recorder>(log, "1.");
  object->AddComponent<Recorder>(log, "2.");
  object->SetActive(true);
  EXPECT_EQ(log, (Log{"1.Awake", "2.Awake", "1.OnEnable", "2.OnEnable"}));
}

TEST(Lifecycle, ParentDeactivationReachesChildrenAndKeepsTheirOwnFlag) {
  Log log;
  Scene scene;
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", &parent->transform());
  auto* hidden = scene.CreateObject("hidden", &parent->transform());
  child->AddComponent<Recorder>(log, "child.");
  hidden->AddComponent<Recorder>(log, "hidden.");
  hidden->SetActive(false);
  Step(scene, kOneStep);
  log.clear();

  parent->SetActive(false);
  EXPECT_EQ(log, (Log{"child.OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  log.clear();
  Step(scene, 2, kOneStep);
  EXPECT_TRUE(log.empty());

  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"child.OnEnable"})) << "a child inactive by itself stays inactive";
  EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  Log log;
  Scene scene;
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", &parent->transform());
  parent->AddComponent<Recorder>(log, "parent.");
  child->AddComponent<Recorder>(log, "child.");
  const auto parentId = parent->id();
  const auto childId = child->id();
  Step(scene, kOneStep);
  log.clear();

  scene.Destroy(parent);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scene.Find(parentId), parent) << "still there until the frame ends";
  scene.Update(kOneStep);
  EXPECT_EQ(log, (Log{"parent.FixedUpdate", "child.FixedUpdate", "parent.Update", "child.Update",
                      "parent.LateUpdate", "child.LateUpdate"}));
  log.clear();
  scene.EndFrame();
  EXPECT_EQ(log, (Log{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}))
      << "children go first";
  EXPECT_EQ(scene.Find(parentId), nullptr);
  EXPECT_EQ(scene.Find(childId), nullptr);
  EXPECT_EQ(scene.FindByName("child"), nullptr);
  EXPECT_EQ(scene.ObjectCount(), 0u);
  log.clear();
  Step(scene, kOneStep);
  EXPECT_TRUE(log.empty());
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheOthers) {
  Log log;
  Scene scene;
  auto* object = scene.CreateObject("a");
  auto* doomed = object->AddComponent<Recorder>(log, "doomed.");
  object->AddComponent<Recorder>(log, "kept.");
  Step(scene, kOneStep);
  log.clear();

  scene.Destroy(doomed);
  scene.Update(kOneStep);
  log.clear();
  scene.EndFrame();
  EXPECT_EQ(log, (Log{"doomed.OnDisable", "doomed.OnDestroy"}));
  EXPECT_EQ(object->GetComponent<Recorder>(), object->components().front().get());
  EXPECT_EQ(object->components().size(), 1u);
  log.clear();
  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"kept.FixedUpdate", "kept.Update", "kept.LateUpdate"}));
}

TEST(Lifecycle, DestroyingAnInactiveObjectSendsNoSecondOnDisable) {
  Log log;
  Scene scene;
  auto* object = scene.CreateObject("a");
  object->AddComponent<Recorder>(log);
  object->SetActive(false);
  log.clear();
  scene.Destroy(object);
  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"OnDestroy"}));
}

// Adds a recorded component to a new object during its Update, once.
class Spawner : public Component {
 public:
  explicit Spawner(Log& log) : _log(log) {}
  bool spawned = false;

 protected:
  void Update() override {
    if (spawned) return;
    spawned = true;
    _log.push_back("spawn");
    scene().CreateObject("spawned")->AddComponent<Recorder>(_log, "new.");
  }

 private:
  Log& _log;
};

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  Log log;
  Scene scene;
  scene.CreateObject("spawner")->AddComponent<Spawner>(log);
  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"spawn", "new.Awake", "new.OnEnable"})) << "no Update or LateUpdate in the frame it was made";
  log.clear();
  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"new.Start", "new.FixedUpdate", "new.Update", "new.LateUpdate"}));
}

// A component that disables itself before it ever started starts when it is enabled again.
TEST(Lifecycle, StartWaitsForAComponentDisabledBeforeItsFirstFrame) {
  Log log;
  Scene scene;
  auto* recorder = scene.CreateObject("a")->AddComponent<Recorder>(log);
  recorder->SetEnabled(false);
  Step(scene, 2, kOneStep);
  EXPECT_EQ(log, (Log{"Awake", "OnEnable", "OnDisable"}));
  log.clear();
  recorder->SetEnabled(true);
  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

// ---- Only the callbacks a class overrides are called ------------------------------------------

// Each class records the per-frame callbacks it overrides, declared in different ways: the scene
// must find every override, whether public, protected, private or inherited from a base between.
class OnlyFixed : public Component {
 public:
  explicit OnlyFixed(Log& log) : log(log) {}
  Log& log;

 protected:
  void FixedUpdate() override { log.push_back("fixed.FixedUpdate"); }
};

class OnlyUpdatePrivate : public Component {
 public:
  explicit OnlyUpdatePrivate(Log& log) : log(log) {}
  Log& log;

 private:
  void Update() override { log.push_back("private.Update"); }
};

class LatePublic : public Component {
 public:
  explicit LatePublic(Log& log) : log(log) {}
  Log& log;
  void LateUpdate() override { log.push_back("public.LateUpdate"); }
};

class InheritsFixed : public OnlyFixed {  // overrides nothing itself
 public:
  using OnlyFixed::OnlyFixed;
};

class Quiet : public Component {};

TEST(Lifecycle, EachCallbackReachesTheClassesThatOverrideItInCreationOrder) {
  Log log;
  Scene scene;
  auto* object = scene.CreateObject("mixed");
  object->AddComponent<Quiet>();
  object->AddComponent<LatePublic>(log);
  object->AddComponent<OnlyFixed>(log);
  object->AddComponent<OnlyUpdatePrivate>(log);
  object->AddComponent<InheritsFixed>(log);
  object->AddComponent<Recorder>(log, "all.");
  Step(scene, kOneStep);
  log.clear();

  Step(scene, kOneStep);
  EXPECT_EQ(log, (Log{"fixed.FixedUpdate", "fixed.FixedUpdate", "all.FixedUpdate",  //
                      "private.Update", "all.Update",                              //
                      "public.LateUpdate", "all.LateUpdate"}));
}

// Every Update destroys the next recorder at once and adds enough components to move the lists in
// memory; the destroyed one gets nothing more, the new ones wait for the next frame.
class Churner : public Component {
 public:
  explicit Churner(Log& log) : _log(log) {}
  std::vector<GameObject*> victims;

 protected:
  void Update() override {
    if (_next < victims.size()) scene().DestroyImmediate(victims[_next++]);
    for (int i = 0; i < kAdded; ++i) _added.push_back(scene().CreateObject("added")->AddComponent<Recorder>(_log, "new."));
  }

 private:
  static constexpr int kAdded = 300;  // past the lists' first reserve, so they reallocate mid-loop
  Log& _log;
  std::vector<Recorder*> _added;
  std::size_t _next = 0;
};

TEST(Lifecycle, DestroyAndAddDuringTheUpdatesAreSafe) {
  Log log;
  Scene scene;
  auto* churner = scene.CreateObject("churner")->AddComponent<Churner>(log);  // updates first
  for (const char* tag : {"v1.", "v2."}) {
    churner->victims.push_back(scene.CreateObject(tag));
    churner->victims.back()->AddComponent<Recorder>(log, tag);
  }
  log.clear();
  Step(scene, kOneStep);  // v1 is destroyed in this frame's Update, before its own
  std::erase_if(log, [](const std::string& line) { return line.rfind("new.", 0) == 0; });
  EXPECT_EQ(log, (Log{"v1.Start", "v2.Start", "v1.FixedUpdate", "v2.FixedUpdate", "v1.OnDisable", "v1.OnDestroy",
                      "v2.Update", "v2.LateUpdate"}));
  log.clear();

  Step(scene, kOneStep);
  const auto count = [&](const std::string& line) { return std::count(log.begin(), log.end(), line); };
  EXPECT_EQ(count("new.Start"), 300) << "the components added last frame start now";
  EXPECT_EQ(count("new.Update"), 300) << "those added in this frame's Update wait";
  EXPECT_EQ(count("v2.Update"), 0);
  EXPECT_EQ(count("v2.OnDestroy"), 1);
  EXPECT_EQ(count("v1.Update"), 0);
}

}  // namespace

// A component that switches its own object off when it is enabled (a panel that hides itself until
// it is wanted) leaves the object and its children inactive, and the children never see OnEnable.
class HidesItself : public Component {
 protected:
  void OnEnable() override { gameObject().SetActive(false); }
};

TEST(Lifecycle, AnObjectSwitchedOffInItsOwnOnEnableKeepsItsChildrenInactive) {
  Log log;
  Scene scene;
  auto* parent = scene.CreateObject("parent");
  parent->SetActive(false);
  auto* child = scene.CreateObject("child", &parent->transform());
  child->AddComponent<Recorder>(log, "child.");
  parent->AddComponent<HidesItself>();

  parent->SetActive(true);
  EXPECT_FALSE(parent->activeSelf());
  EXPECT_FALSE(parent->activeInHierarchy());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(log.empty()) << log.front();
}
