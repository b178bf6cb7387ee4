// Wagon looks: the level colours below ModelsChangeStart, the cycle of special models from it on,
// a pooled wagon's return to its base model, and the shaker's sway and kick-back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/train/WagonInfo.h"
#include "game/train/WagonShake.h"
#include "game/train/WagonVisual.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "train/WeaponTestScene.h"

namespace {

using weapon_test::WeaponScene;

// Index of the special model that wagonInfo points at, found by comparing pointers, or -1 when it
// points at none of them, as with the base model.
int ShownSpecial(const game::WagonVisual& visual) {
  for (std::size_t i = 0; i < visual._gradientWagons.size(); ++i)
    if (visual.wagonInfo == visual._gradientWagons[i]) return static_cast<int>(i);
  return -1;
}

// Exactly one model of the wagon is active, and it is the one wagonInfo names.
void ExpectOnlyShown(const game::WagonVisual& visual) {
  // The count alone would accept the wrong model. Together with the last check, that the model
  // named by wagonInfo is active, a count of one leaves no other model showing.
  int active = visual.baseInfo()->gameObject().activeSelf() ? 1 : 0;
  for (const game::WagonInfo* info : visual._gradientWagons) active += info->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(visual.wagonInfo->gameObject().activeSelf());
}

TEST(WagonVisual, LevelsBelowTheThresholdPaintTheBaseModelAndLaterOnesCycleTheSpecialModels) {
  const struct {
    int levelIndex;
    // From index 6 on the special model is (index - 6) modulo the six models: 11 gives 5, 12 wraps
    // to 0 and 13 gives 1.
    int special;  // −1: the base model in the level's colour
  } cases[] = {{0, -1}, {5, -1}, {6, 0}, {7, 1}, {11, 5}, {12, 0}, {13, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelIndex);
    WeaponScene s;
    game::WagonModels::Looks wagon = s.MakeWagon();
    game::WagonVisual& visual = *wagon.wagonVisual;
    visual.SetLevelColor(c.levelIndex);
    EXPECT_EQ(ShownSpecial(visual), c.special);
    ExpectOnlyShown(visual);
    if (c.special < 0) {
      // Below the threshold the body and the tool share one material, the one at the level's
      // index, so both renderers are compared with the same entry.
      const auto& material = s.config->levelColors.materials[static_cast<std::size_t>(c.levelIndex)];
      EXPECT_EQ(visual.wagonInfo->VisualRenderer->material(), material);
      EXPECT_EQ(visual.wagonInfo->weaponVisualRenderer->material(), material);
    } else {
      EXPECT_EQ(visual.wagonInfo->VisualRenderer, visual.wagonInfo->Visual->gameObject().GetComponent<engine::MeshRenderer>())
          << "the special model is initialised when shown";
    }
  }
}

TEST(WagonVisual, APooledWagonGivenALowLevelAfterASpecialModelShowsItsBaseModelAgain) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon();
  game::WagonVisual& visual = *wagon.wagonVisual;
  visual.SetLevelColor(8);
  ASSERT_EQ(ShownSpecial(visual), 2);
  // Going back has to switch the special model off as well as the base model on, or two models
  // would show at once.
  visual.SetLevelColor(1);
  EXPECT_EQ(visual.wagonInfo, visual.baseInfo());
  ExpectOnlyShown(visual);
  EXPECT_EQ(visual.wagonInfo->VisualRenderer->material(), s.config->levelColors.materials[1]);
}

TEST(WagonVisual, ALevelWithoutAColourKeepsTheLookItHad) {
  WeaponScene s;
  s.config->levelColors.colors.resize(3);
  // The materials are a list of their own built from the colours, so they have to be rebuilt after
  // the cut to three. Index 4 is then below the model threshold but has no colour, and the
  // material of index 2 stays.
  s.config->levelColors.BuildMaterials();
  game::WagonModels::Looks wagon = s.MakeWagon();
  game::WagonVisual& visual = *wagon.wagonVisual;
  visual.SetLevelColor(2);
  visual.SetLevelColor(4);
  EXPECT_EQ(visual.wagonInfo, visual.baseInfo());
  EXPECT_EQ(visual.wagonInfo->VisualRenderer->material(), s.config->levelColors.materials[2]);
}

TEST(WagonShake, TheModelRisesToItsTopAtThePeaksOfTheSine) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon();
  game::WagonShake& shake = *wagon.shake;
  shake._startYPos = 0.f;
  shake._maxYPos = 0.1f;
  const float pi = 3.14159265f;
  const struct {
    float time, y;
  } cases[] = {{0.f, 0.f}, {pi / 2.f, 0.1f}, {pi, 0.f}, {3.f * pi / 2.f, 0.1f}, {pi / 6.f, 0.05f}};
  for (const auto& c : cases) {
    shake.Shake(c.time);
    EXPECT_NEAR(wagon.visual->localPosition().y, c.y, 1e-5f) << c.time;
  }
}

TEST(WagonShake, TheRollRunsFromMinPlusTheSpanTimesProgressAndKeepsTheHeading) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon();
  game::WagonShake& shake = *wagon.shake;
  shake._minRotation = -5.f;
  shake._maxRotation = 5.f;
  wagon.visual->parent()->SetEulerAngles({0.f, 90.f, 0.f});
  const struct {
    float progress, roll;
  } cases[] = {{-1.f, -15.f}, {0.f, -5.f}, {0.5f, 0.f}, {1.f, 5.f}};
  for (const auto& c : cases) {
    shake.ApplyRotation(c.progress);
    glm::vec3 euler = wagon.visual->eulerAngles();
    // Euler angles can come back as 0 to 360, where a roll of -15 reads as 345, so the upper half
    // is moved to negative values before comparing.
    const float roll = euler.z > 180.f ? euler.z - 360.f : euler.z;
    EXPECT_NEAR(roll, c.roll, 1e-3f) << c.progress;
    EXPECT_NEAR(euler.y, 90.f, 1e-3f);
  }
}

// Returns the model's sideways position before each of 20 frames, followed by one last entry that
// is 1 if the kick-back is still running and 0 if it is over.
std::vector<float> RecoilTrace(bool strikeAgainMidway) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon();
  game::WagonShake& shake = *wagon.shake;
  shake._xRecoil = 0.2f;
  shake._recoilTime = 0.2f;
  std::vector<float> trace;
  shake.AnimateWagonRecoil();
  for (int frame = 0; frame < 20; ++frame) {
    trace.push_back(wagon.visual->localPosition().x);
    if (strikeAgainMidway && frame == 5) shake.AnimateWagonRecoil();
    s.Frame();
  }
  trace.push_back(shake.IsRecoiling() ? 1.f : 0.f);
  return trace;
}

TEST(WagonShake, AStrikeDuringAKickBackDoesNotRestartIt) {
  const std::vector<float> once = RecoilTrace(false);
  const std::vector<float> twice = RecoilTrace(true);
  // Exact equality is meant: the second strike must change neither the curve nor the moment it
  // ends. A restart would make the traces part after the sixth sample.
  EXPECT_EQ(once, twice);
  float peak = 0.f;
  // The loop also passes over the closing flag, which is harmless only while it is 0. The peak
  // gets a tolerance because the samples fall on frames and can miss the very top.
  for (float x : once) peak = std::max(peak, x);
  EXPECT_NEAR(peak, 0.2f, 0.03f);
  EXPECT_EQ(once.back(), 0.f) << "the kick-back is over after its 0.2 seconds";
}

TEST(WagonShake, ANewKickBackStartsOnceTheLastHasEnded) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon();
  game::WagonShake& shake = *wagon.shake;
  shake._recoilTime = 0.1f;
  shake.AnimateWagonRecoil();
  for (int frame = 0; frame < 12; ++frame) s.Frame();
  // This has to hold first, or the check at the end could be seeing the old kick-back still
  // running.
  ASSERT_FALSE(shake.IsRecoiling());
  shake.AnimateWagonRecoil();
  EXPECT_TRUE(shake.IsRecoiling());
}

TEST(WagonShake, EveryLandedStrikeCanDriveTheRecoil) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon();
  // The lambda keeps its own copy of the shaker's pointer. The strike is checked without a frame
  // in between, so TryDamage has to raise onDamage before it returns.
  wagon.weapon->onDamage.Subscribe([shake = wagon.shake] { shake->AnimateWagonRecoil(); });
  wagon.weapon->TryDamage(s.MakeVein(100));
  EXPECT_TRUE(wagon.shake->IsRecoiling());
}

}  // namespace
