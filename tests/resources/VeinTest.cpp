// The vein's hits, part counts, stages, set-up, squash and the ways it leaves the field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "VeinTestScene.h"
#include "game/playfield/DebugLines.h"
#include "game/resources/ResourcesBlink.h"
#include "game/resources/ResourcesRandomizeHeight.h"
#include "game/resources/ResourcesRandomizePosition.h"
#include "game/resources/ResourcesRandomizeRotation.h"
#include "game/services/HapticsController.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/FakeHaptics.h"

namespace {

using vein_test::VeinScene;

constexpr glm::vec3 kTool{4.5f, 0.5f, -1.f};  // a tool on the road below the vein

// Parts out of the pool: those ever made less those lying idle. With 12 made and none returned it
// gives 12. The pool's size is unsigned, hence the cast before subtracting.
int ActiveParts(VeinScene& s) { return s.parts->createdCount - static_cast<int>(s.parts->pool.size()); }

TEST(Vein, PartsPerHitFollowTheAbsorbedShare) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(100);
  int destroyed = 0;
  vein->OnDestroy.Subscribe([&](game::ResourceVein* v) {
    EXPECT_EQ(v, vein);
    ++destroyed;
  });
  struct Hit {
    float amount;
    // The running total after this hit, not the number this hit throws.
    int partsDropped;
    bool active;
  };
  // 12 parts over 100 durability: 25 is three parts, 25 more three more, the killing blow the rest.
  const Hit hits[] = {{25.f, 3, true}, {25.f, 6, true}, {60.f, 12, false}};
  // One part stands for 100 / 12 = 8.33 damage. The hits add up to 110, but the absorbed damage
  // stops at the 100 the vein had, so the total ends at 12 and not at 13.
  for (const Hit& hit : hits) {
    vein->Damage(hit.amount, kTool);
    EXPECT_EQ(vein->partsDropped, hit.partsDropped) << "after a hit of " << hit.amount;
    EXPECT_EQ(vein->gameObject().activeSelf(), hit.active);
  }
  EXPECT_EQ(ActiveParts(s), 12);
  EXPECT_FLOAT_EQ(vein->absorbedDamage, 100.f);
  EXPECT_FLOAT_EQ(vein->durability, 0.f);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(s.bursts->createdCount, 1) << "the killing blow bursts";
  // No frame runs between the hits, so the first spray has no time to return to the pool and be
  // used again. The number created is therefore the number shown.
  EXPECT_EQ(s.sprays->createdCount, 2) << "the two hits before it spray";
}

TEST(Vein, OneHugeHitThrowsEveryPartAndBursts) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(100);
  // Ten times what the vein can take. Counted without the limit, this would be 120 parts.
  vein->Damage(1000.f, kTool);
  EXPECT_EQ(vein->partsDropped, 12);
  EXPECT_EQ(ActiveParts(s), 12);
  EXPECT_FALSE(vein->gameObject().activeSelf());
  ASSERT_EQ(s.bursts->createdCount, 1);
  EXPECT_EQ(s.sprays->createdCount, 0) << "a lethal hit shows the burst, not the spray";
}

TEST(Vein, AnExactHalfOfAPartRoundsToEven) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(120);  // a step of exactly 10 per part
  struct Hit {
    float amount;
    // The first is what this hit alone throws, the second the total so far.
    int partsToDrop, partsDropped;
  };
  // The absorbed total is rounded, not the single hit, and the parts already thrown are taken off
  // it. That is why equal hits of 10 throw 2, then 0, then 2. Together the hits absorb 55 of 120,
  // so none of them is lethal and brings out the remaining parts early.
  const Hit hits[] = {
      {25.f, 2, 2},  // 2.5 parts: two now
      {10.f, 2, 4},  // 3.5: rounds up to 4, so two more make up the difference
      {10.f, 0, 4},  // 4.5: rounds to 4 again, nothing owed
      {10.f, 2, 6},  // 5.5: 6
  };
  for (const Hit& hit : hits) {
    vein->Damage(hit.amount, kTool);
    EXPECT_EQ(vein->partsToDrop, hit.partsToDrop) << "absorbed " << vein->absorbedDamage;
    EXPECT_EQ(vein->partsDropped, hit.partsDropped) << "absorbed " << vein->absorbedDamage;
  }
}

TEST(Vein, TheDamageMultiplierScalesEveryHitAndItsParts) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(100);
  vein->damageMultiplier = 2.f;
  // 25 doubled absorbs 50, and 50 / 8.33 makes 6 parts. The multiplier therefore has to be applied
  // before both the durability and the parts are worked out.
  vein->Damage(25.f, kTool);
  EXPECT_FLOAT_EQ(vein->durability, 50.f);
  EXPECT_FLOAT_EQ(vein->absorbedDamage, 50.f);
  EXPECT_EQ(vein->partsDropped, 6);
  vein->Damage(30.f, kTool);  // 60 of the 50 left: the total stays 12
  EXPECT_EQ(vein->partsDropped, 12);
  EXPECT_FALSE(vein->gameObject().activeSelf());
}

TEST(Vein, FreshAndSavedSetUpUseTheMultiplierDifferently) {
  VeinScene s;
  game::VeinTemplate doubled = vein_test::TestTemplate();
  doubled.durabilityMultiplier = 2.f;
  // MakeVein called without a template of its own uses this entry, so the change and the Build
  // after it come before the first vein is made.
  s.templates.levels[0][0] = doubled;
  s.templates.Build();

  // A fresh vein multiplies the table value, 50 x 2 = 100, and takes its step per part from the
  // result: 100 / 12 = 8.33.
  game::ResourceVein* fresh = s.MakeVein(50);
  EXPECT_FLOAT_EQ(fresh->maxDurability, 100.f);
  EXPECT_FLOAT_EQ(fresh->durability, 100.f);
  EXPECT_FLOAT_EQ(fresh->damageStepToDrop(), 100.f / 12.f);
  EXPECT_EQ(fresh->currentStage(), 3);

  game::ResourceVein* saved = s.MakeVein(50);
  // The first argument is the table value and is multiplied, the second is the durability left and
  // is taken as it is: 60 of 100. The step comes from the plain 50, so 50 / 12 = 4.17, and the
  // same damage counts for twice as many parts as on the fresh vein.
  saved->SetDurability(50, 60.f);
  EXPECT_FLOAT_EQ(saved->maxDurability, 100.f);
  EXPECT_FLOAT_EQ(saved->durability, 60.f);
  EXPECT_FLOAT_EQ(saved->damageStepToDrop(), 50.f / 12.f) << "a restored vein keeps the table value's step";
  // 0.6 x 4 = 2.4, which rounds to 2, less one gives stage 1.
  EXPECT_EQ(saved->currentStage(), 1) << "nearest(0.6 x 4) - 1";
  EXPECT_TRUE(saved->stages[1]->gameObject().activeSelf());
  EXPECT_FALSE(saved->stages[3]->gameObject().activeSelf());
}

TEST(Vein, TheDurabilityIsTruncatedToAWholeNumber) {
  VeinScene s;
  game::VeinTemplate settings = vein_test::TestTemplate();
  settings.durabilityMultiplier = 1.5f;
  s.templates.levels[0][0] = settings;
  s.templates.Build();
  game::ResourceVein* vein = s.MakeVein(7);  // 10.5
  EXPECT_FLOAT_EQ(vein->maxDurability, 10.f);
  EXPECT_EQ(settings.MaxDurabilityFor(7), 10) << "the table check sees what the vein will get";
  // Changes only this local copy; the vein above was made from the one stored in the scene. One
  // times 0.5 is cut to 0 and returned as 0, not raised to 1, so a check of the table can see a
  // vein that would have no durability.
  settings.durabilityMultiplier = 0.5f;
  EXPECT_EQ(settings.MaxDurabilityFor(1), 0);
}

TEST(Vein, TheStageFollowsTheDurabilityLeft) {
  struct Case {
    float durability;  // of 80, four stages
    int stage;
  };
  // The stage is nearest(left / 80 x 4) - 1, never below 0, with exact halves going to the even
  // number. 50 gives 2.5, so 2 and stage 1; 70 gives 3.5, so 4 and stage 3; 30 gives 1.5, so 2 and
  // stage 1. 10 gives 0.5, so 0, and the result is held at stage 0.
  const Case cases[] = {{80.f, 3}, {40.f, 1}, {50.f, 1}, {70.f, 3}, {0.f, 0}, {30.f, 1}, {10.f, 0}};
  for (const Case& c : cases) {
    VeinScene s;
    game::ResourceVein* vein = s.MakeVein(80);
    std::vector<int> raised;
    // Subscribed once the vein is made, so only the change caused by SetDurability is recorded.
    vein->onStageChange.Subscribe([&](int stage) { raised.push_back(stage); });
    vein->SetDurability(80, c.durability);
    EXPECT_EQ(vein->currentStage(), c.stage) << "durability " << c.durability;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(vein->stages[i]->gameObject().activeSelf(), i == c.stage) << "durability " << c.durability;
    // A new vein stands at stage 3, so durabilities that keep it there raise nothing. A drop of
    // several stages raises one event with the final stage and none for the stages passed over.
    EXPECT_EQ(raised, c.stage == 3 ? std::vector<int>{} : std::vector<int>{c.stage});
  }
}

TEST(Vein, SetHeightAddsToTheModelsHeightOnly) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein();
  // Level 3 times 0.2 per level adds 0.6 to the model's height of 1.
  vein->SetHeight(3, 0.2f);
  const glm::vec3 scale = vein->visual()->localScale();
  EXPECT_FLOAT_EQ(scale.x, 1.f);
  EXPECT_NEAR(scale.y, 1.6f, 1e-6f);
  EXPECT_FLOAT_EQ(scale.z, 1.f);
}

TEST(Vein, TheSquashPeaksHalfWayAndEndsAtTheStartScale) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(1000);
  vein->SetHeight(0, 0.2f);
  s.Frame(0.05f);  // the vein starts: its start scale is taken
  // One point of 1000 is far from a whole part and leaves the stage alone, so the squash is the
  // only thing that moves the model.
  vein->Damage(1.f, kTool);
  EXPECT_TRUE(vein->isShaking());
  // The hit only starts the squash; the scale first changes in a later frame.
  EXPECT_EQ(vein->visual()->localScale(), glm::vec3(1.f));
  s.Frames(3, 0.05f);  // 0.15 s of 0.3: the middle
  const glm::vec3 middle = vein->visual()->localScale();
  EXPECT_NEAR(middle.x, 0.9f, 1e-4f);
  EXPECT_NEAR(middle.y, 1.2f, 1e-4f);
  EXPECT_NEAR(middle.z, 0.9f, 1e-4f);
  vein->Damage(1.f, kTool);  // a hit during the squash does not restart it
  // Seven frames after the first hit make 0.35 s, just past the squash's 0.3 s. Had the second hit
  // restarted it at 0.15 s, it would run until 0.45 s and still be shaking here.
  s.Frames(4, 0.05f);
  EXPECT_FALSE(vein->isShaking());
  // Compared exactly, because the end has to put back the stored start scale. A small remainder
  // left by each squash would add up over many hits.
  EXPECT_EQ(vein->visual()->localScale(), glm::vec3(1.f));
}

TEST(Vein, EachCopyVariesWithinItsTemplatesRangesAndTheRandomizersLeave) {
  VeinScene s;
  game::VeinTemplate varied = vein_test::TestTemplate();
  varied.randomHeight = 0.3f;
  varied.randomPosition = 0.1f;
  varied.randomRotation = 90.f;
  s.templates.levels[0][0] = varied;
  s.templates.Build();
  std::vector<game::ResourceVein*> veins;
  // The copies already vary when MakeVein returns, so the checks below run before the first frame.
  for (int i = 0; i < 20; ++i) veins.push_back(s.MakeVein(100));
  float lowest = 10.f, highest = 0.f;
  for (game::ResourceVein* vein : veins) {
    const engine::Transform& visual = *vein->visual();
    EXPECT_GE(visual.localScale().y, 1.f);
    EXPECT_LE(visual.localScale().y, 1.3f + 1e-5f);
    EXPECT_EQ(visual.localScale().x, 1.f);
    EXPECT_LE(std::abs(visual.localPosition().x), 0.1f + 1e-5f);
    EXPECT_LE(std::abs(visual.localPosition().z), 0.1f + 1e-5f);
    EXPECT_EQ(visual.localPosition().y, 0.f);
    // Yaw comes back in [0, 360), so this one limit also rules out a negative turn: -10 degrees
    // would read as 350.
    EXPECT_LE(visual.eulerAngles().y, 90.f + 1e-3f);
    // The variation goes to the visual below the vein and not to the vein itself, so its own
    // rotation stays exact.
    EXPECT_EQ(vein->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f))
        << "the vein keeps its spawn rotation";
    lowest = std::min(lowest, visual.localScale().y);
    highest = std::max(highest, visual.localScale().y);
  }
  EXPECT_GT(highest - lowest, 0.05f) << "copies differ";
  // The randomizers are needed only once. After this frame their components are gone while the
  // veins they varied live on.
  s.Frame();
  for (game::ResourceVein* vein : veins) {
    EXPECT_EQ(vein->gameObject().GetComponent<game::ResourcesRandomizeHeight>(), nullptr);
    EXPECT_EQ(vein->gameObject().GetComponent<game::ResourcesRandomizePosition>(), nullptr);
    EXPECT_EQ(vein->gameObject().GetComponent<game::ResourcesRandomizeRotation>(), nullptr);
  }
}

TEST(Vein, ClearDestroyTellsTheOwnerWithoutPartsOrBurst) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(100);
  // Three parts are out before the vein is cleared, so an unchanged 3 afterwards shows that the
  // other nine are given up and that those already thrown stay.
  vein->Damage(25.f, kTool);
  int destroyed = 0;
  vein->OnDestroy.Subscribe([&](game::ResourceVein*) { ++destroyed; });
  vein->ClearDestroy();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(vein->gameObject().activeSelf());
  EXPECT_EQ(vein->partsDropped, 3);
  EXPECT_EQ(ActiveParts(s), 3);
  EXPECT_EQ(s.bursts->createdCount, 0);
}

TEST(Vein, DestroyWithResourcesSendsTheRestToTheCollectPoint) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(100);
  engine::GameObject* train = s.scene.CreateObject("Collect Point");
  // The forward direction is (0, 0, 1), so parts sent here aim at z = -3 + 1 = -2.
  train->transform().SetPosition({4.5f, 0.f, -3.f});
  vein->collectTarget = &train->transform();
  vein->Damage(25.f, kTool);
  int destroyed = 0;
  vein->OnDestroy.Subscribe([&](game::ResourceVein*) { ++destroyed; });
  vein->DestroyWithResources();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(vein->partsDropped, 12);
  EXPECT_EQ(s.bursts->createdCount, 0);
  // Every part of the second batch lands around the collect point plus its forward (0, 0, 1).
  int nearTrain = 0;
  // Each part adds an offset of its own to the goal. Taking it off leaves the shared point, which
  // can then be compared with z = -2.
  for (auto* part : s.scene.FindAll<game::ResourceCollectable>())
    if (std::abs(part->dropGoal().z - part->offsetToTrack.z - (-2.f)) < 1e-4f) ++nearTrain;
  // Twelve less the three thrown by the hit, which went to the side of the track and not to the
  // collect point.
  EXPECT_EQ(nearTrain, 9);
}

TEST(Vein, EditorDestroyRemovesTheObjectSilently) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(100);
  // Taken while the vein still exists, so the check afterwards looks the object up by id and does
  // not touch the removed vein.
  const engine::ObjectId id = vein->gameObject().id();
  int destroyed = 0;
  vein->OnDestroy.Subscribe([&](game::ResourceVein*) { ++destroyed; });
  vein->EditorDestroy();
  // The lookup fails at once, without a frame in between.
  EXPECT_EQ(s.scene.Find(id), nullptr);
  EXPECT_EQ(destroyed, 0);
}

TEST(Vein, SetInteractableWakesTheVeinAndRepeatsOnlyItsSideAndStage) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(100);
  // A vein starts without a registered collider and without shadows; SetInteractable turns both
  // on.
  EXPECT_FALSE(vein->collider->registered());
  for (engine::Transform* stage : vein->stages)
    EXPECT_FALSE(stage->gameObject().GetComponent<engine::MeshRenderer>()->castShadows);
  std::vector<int> raised;
  vein->onStageChange.Subscribe([&](int stage) { raised.push_back(stage); });
  vein->SetInteractable();
  vein->SetInteractable();
  EXPECT_TRUE(vein->collider->registered());
  EXPECT_EQ(vein->collider->layer(), game::ResourceVein::kLayer);
  for (engine::Transform* stage : vein->stages)
    EXPECT_TRUE(stage->gameObject().GetComponent<engine::MeshRenderer>()->castShadows);
  // Each call raises the current stage even though it has not changed, unlike SetDurability, which
  // stays silent when the stage is the same. A listener that missed the set-up learns the shown
  // stage this way.
  EXPECT_EQ(raised, (std::vector<int>{3, 3}));
  EXPECT_EQ(vein->GetSideIndex(), 1) << "the cell right of the track";
  EXPECT_EQ(vein->currentStage(), 3);
  EXPECT_EQ(vein->partsDropped, 0);
}

TEST(Vein, TheSideIndexFollowsTheTrackAndPartsGoToThatSide) {
  VeinScene s;
  // The cell above the track's top side at extents 3.
  game::ResourceVein* vein = s.MakeVein(100, nullptr, {0.5f, 0.f, 4.5f});
  // The vein starts in this frame and begins to follow the track's size.
  s.Frame();
  vein->SetInteractable();
  EXPECT_EQ(vein->GetSideIndex(), 0);
  vein->Damage(25.f, kTool);
  // The side index is also the index into the track's side points, so parts of a vein on side 0
  // hang under point 0.
  for (auto* part : s.scene.FindAll<game::ResourceCollectable>())
    EXPECT_EQ(part->transform().parent(), s.track().sidePoints[0]);
  // The track grows right past the vein's column: the cell now lies beside the top side still,
  // and a vein further right moves from the right side to the top one.
  game::ResourceVein* corner = s.MakeVein(100, nullptr, {4.5f, 0.f, 4.5f});
  // This vein too must have started before the track grows, or it would not hear of the new size
  // and would keep side 1.
  s.Frame();
  corner->SetInteractable();
  EXPECT_EQ(corner->GetSideIndex(), 1);
  s.track().ExpandWidth(2);
  EXPECT_EQ(corner->GetSideIndex(), 0) << "OnSizeChange updates the side";
}

TEST(Vein, AVeinRemovedInAnyWayTakesNoMoreHits) {
  // Whichever way the vein left the field, a later hit changes nothing: no buzz, no parts, no
  // second OnDestroy and no second burst.
  struct Row {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; kTool is a constant
    // at namespace level and needs no capture.
    void (*remove)(game::ResourceVein&);
  };
  // The last row only switches the object off and leaves its durability alone, so IsDestroyed
  // cannot go by durability alone.
  const Row rows[] = {
      {"a killing blow", [](game::ResourceVein& v) { v.Damage(1000.f, kTool); }},
      {"two blows", [](game::ResourceVein& v) { v.Damage(60.f, kTool), v.Damage(60.f, kTool); }},
      {"ClearDestroy", [](game::ResourceVein& v) { v.ClearDestroy(); }},
      {"DestroyWithResources", [](game::ResourceVein& v) { v.DestroyWithResources(); }},
      {"restored from the save as mined", [](game::ResourceVein& v) { v.gameObject().SetActive(false); }},
  };
  for (const Row& row : rows) {
    VeinScene s;
    engine::FakeHaptics haptics;
    s.scene.Provide<engine::IHaptics>(&haptics);
    s.scene.CreateObject("Haptics")->AddComponent<game::HapticsController>();
    game::ResourceVein* vein = s.MakeVein(100);
    int destroyed = 0;
    vein->OnDestroy.Subscribe([&](game::ResourceVein*) { ++destroyed; });
    row.remove(*vein);
    ASSERT_TRUE(vein->IsDestroyed()) << row.what;
    // 200 frames of 0.02 s make 4 s.
    s.Frames(200, 0.02f);  // bursts back in their pool, the haptics' delay long over
    // Taken after the removal, because the ways differ in what they leave: a killing blow has
    // thrown 12 parts, ClearDestroy none. Only a change from here on counts.
    const int destroyedBefore = destroyed, partsBefore = vein->partsDropped, activeBefore = ActiveParts(s);
    const float durabilityBefore = vein->durability, absorbedBefore = vein->absorbedDamage;
    // A second burst could reuse one lying idle, and the number created would not move. The number
    // idle would drop, so that is what is watched.
    const std::size_t buzzesBefore = haptics.played.size(), idleBursts = s.bursts->pool.size();
    vein->Damage(10.f, kTool);
    EXPECT_EQ(destroyed, destroyedBefore) << row.what << ": no second OnDestroy";
    EXPECT_EQ(haptics.played.size(), buzzesBefore) << row.what << ": no buzz";
    EXPECT_EQ(s.bursts->pool.size(), idleBursts) << row.what << ": no second burst";
    EXPECT_EQ(vein->partsDropped, partsBefore) << row.what;
    EXPECT_EQ(ActiveParts(s), activeBefore) << row.what;
    EXPECT_FLOAT_EQ(vein->durability, durabilityBefore) << row.what;
    EXPECT_FLOAT_EQ(vein->absorbedDamage, absorbedBefore) << row.what;
    EXPECT_FALSE(vein->gameObject().activeSelf()) << row.what;
  }
}

TEST(Vein, PartsCarryTheVeinsTypeLevelAndValue) {
  VeinScene s;
  game::VeinTemplate ore = vein_test::TestTemplate();
  ore.type = game::ResourceType::Ore;
  ore.typeLevel = 0;
  ore.valueMultiplier = 1.5f;
  game::ResourceVein* vein = s.MakeVein(100, &ore);
  // A base value of 4 times the template's 1.5 makes 6 for each part. It is set before the hit, so
  // the parts thrown below carry it.
  vein->SetPartsValue(4);
  EXPECT_FLOAT_EQ(vein->valuePerPart(), 6.f);
  vein->Damage(25.f, kTool);
  const auto parts = s.scene.FindAll<game::ResourceCollectable>();
  ASSERT_EQ(parts.size(), 3u);
  for (auto* part : parts) {
    EXPECT_EQ(part->type, game::ResourceType::Ore);
    EXPECT_FLOAT_EQ(part->value, 6.f);
    EXPECT_EQ(part->_renderer->mesh(), s.parts->GetMesh(game::ResourceType::Ore));
    float yaw = part->transform().eulerAngles().y;
    if (yaw > 180.f) yaw -= 360.f;  // Euler angles come back in [0, 360)
    // Half a degree of slack is allowed at the lower end. The upper limit lets 89 through but not
    // 90, so the range leaves out its top end.
    EXPECT_TRUE(yaw >= -90.5f && yaw < 89.5f) << yaw;
  }
}

TEST(Vein, EveryHitPlaysTheImpactHapticThroughTheController) {
  VeinScene s;
  engine::FakeHaptics haptics;
  s.scene.Provide<engine::IHaptics>(&haptics);
  // The controller's strikes setting is switched on before the first hit, so the impacts below are
  // played.
  s.scene.CreateObject("Haptics")->AddComponent<game::HapticsController>()->strikes = true;
  game::ResourceVein* vein = s.MakeVein(100);
  vein->Damage(10.f, kTool);
  vein->Damage(10.f, kTool);  // within the controller's delay: silent
  EXPECT_EQ(haptics.played.size(), 1u);
  // 15 frames of 0.02 s make 0.3 s, long enough for the controller's delay to pass.
  s.Frames(15, 0.02f);
  vein->Damage(100.f, kTool);  // the killing blow buzzes too
  EXPECT_EQ(haptics.played.size(), 2u);
}

TEST(Vein, EachNonLethalHitDrawsABlueDebugLineToTheTool) {
  VeinScene s;
  game::DebugLines& lines = s.scene.System<game::DebugLines>();
  lines.enabled = true;
  game::ResourceVein* vein = s.MakeVein(100);
  vein->Damage(10.f, kTool);
  // Ends the test if there is no line, since the checks below read the first entry.
  ASSERT_EQ(lines.Live().size(), 1u);
  EXPECT_EQ(lines.Live()[0].from, vein->transform().position());
  EXPECT_EQ(lines.Live()[0].to, kTool);
  EXPECT_EQ(lines.Live()[0].color, game::DebugLines::kBlue);
  vein->Damage(1000.f, kTool);
  EXPECT_EQ(lines.Live().size(), 1u) << "the killing blow draws none";
  // 101 frames of 0.02 s make 2.02 s, just past the line's life.
  s.Frames(101, 0.02f);
  EXPECT_TRUE(lines.Live().empty()) << "a line lasts two seconds";
}

TEST(Vein, ARemovedVeinIsNotCalledWhenTheTrackGrowsLater) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(100);
  game::ResourceVein* restoredInactive = s.MakeVein(100);
  restoredInactive->gameObject().SetActive(false);  // as the spawner restores a mined cell
  s.Frame();                                        // the active vein starts and follows the track
  // Counted once the active vein follows, and compared by difference, so other followers of the
  // track do not matter.
  const std::size_t following = s.track().OnSizeChange.Count();
  vein->EditorDestroy();
  // The vein has to stop following as soon as it is removed, not when it is freed at the end of
  // the frame; the track could grow in between.
  EXPECT_EQ(s.track().OnSizeChange.Count(), following - 1);
  s.Frame();                 // the object is freed at the end of the frame
  s.track().ExpandWidth(1);  // would call into the freed vein (AddressSanitizer) if it still followed
  // Once set, a vein in this cell has side 1, as the SetInteractable test shows. The 0 here is the
  // value it had before any side was worked out.
  EXPECT_EQ(restoredInactive->GetSideIndex(), 0) << "an inactive vein never started following";
}

TEST(Vein, EveryShippedTemplateThrowsItsWholeYieldOverItsLife) {
  const char* root = std::getenv("LOOPLINE_ASSETS");
  // A variable that is set but empty counts as unset and falls back to the built-in folder.
  const std::filesystem::path assets =
      root && *root ? std::filesystem::path(root) : std::filesystem::path(LOOPLINE_ASSET_DIR);
  const game::VeinTemplates shipped = game::VeinTemplates::Load(assets / game::VeinTemplates::kFile);
  ASSERT_GT(shipped.levelCount(), 0);
  const std::vector<game::ThrownPart> thrown = shipped.PartsThrown();
  // The null stands in the place of the fault list; the thrown list is still passed, so the parts
  // are loaded against what these veins need.
  const game::PartTemplates parts =
      game::PartTemplates::Load(assets / game::PartTemplates::kFile, nullptr, &thrown);
  for (int level = 0; level < shipped.levelCount(); ++level)
    for (int id = 0; id < shipped.templateCount(level); ++id) {
      VeinScene s;
      // The pool gets the shipped looks before any vein throws, so a template of a higher type
      // level finds its colours there.
      parts.Fill(*s.parts);
      const game::VeinTemplate& t = *shipped.Find(level, id);
      game::ResourceVein* vein = s.MakeVein(100, &t);
      vein->SetHeight(level, 0.2f);
      s.Frame();
      int stage = vein->currentStage();
      EXPECT_EQ(stage, t.stageCount - 1);
      // The limit ends the loop if a vein cannot be worn down: 100 hits of 7 make 700 damage. With
      // a multiplier of 1 the fifteenth hit is the last, since 14 x 7 = 98 leaves 2.
      for (int hit = 0; hit < 100 && vein->gameObject().activeSelf(); ++hit) {
        vein->Damage(7.f, kTool);
        // Damage may keep the stage or lower it, but must not bring back a fuller one. The frame
        // after each hit lets squash, blink and parts run between the blows.
        EXPECT_LE(vein->currentStage(), stage) << "level " << level << " id " << id;
        stage = vein->currentStage();
        s.Frame();
      }
      EXPECT_FALSE(vein->gameObject().activeSelf()) << "level " << level << " id " << id;
      // Rounding may shift parts from one hit to another, but the killing blow settles the rest,
      // so the total matches the template exactly.
      EXPECT_EQ(vein->partsDropped, t.totalPartsToDrop) << "level " << level << " id " << id;
      EXPECT_EQ(stage, 0) << "level " << level << " id " << id;
      EXPECT_EQ(vein->GetType(), t.type);
    }
}

}  // namespace
