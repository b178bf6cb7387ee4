// The hit blink's glow over time, its restart from where it stands, and the stage it writes to.
#include <gtest/gtest.h>

#include "VeinTestScene.h"
#include "game/resources/ResourcesBlink.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace {

using vein_test::VeinScene;

constexpr float kFrame = 0.05f;  // an eighth of the default 0.4 s blink, exact in binary

engine::MeshRenderer* Shown(game::ResourceVein* vein) {
  return vein->stages[vein->currentStage()]->gameObject().GetComponent<engine::MeshRenderer>();
}

void ExpectGlow(glm::vec4 actual, glm::vec4 expected, const char* when) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << when << ", component " << i;
}

TEST(VeinBlink, RisesToThePeakDropsToHalfAndFadesToBlack) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(1000);
  vein->SetInteractable();  // the blinker takes up the shown stage
  s.Frame(kFrame);
  vein->Damage(1.f, {0.f, 0.f, 0.f});
  struct Moment {
    int frames;  // after the hit
    glm::vec4 glow;
    const char* when;
  };
  const Moment moments[] = {
      {0, {0.f, 0.f, 0.f, 0.f}, "at the hit"},
      {2, {70.f, 70.f, 70.f, 0.5f}, "a quarter in"},
      {4, {140.f, 140.f, 140.f, 1.f}, "at the peak, 0.2 s"},
      {5, {52.5f, 52.5f, 52.5f, 1.f}, "just after the peak (p = 0.625)"},
      {8, {0.f, 0.f, 0.f, 1.f}, "at the end, 0.4 s"},
  };
  int at = 0;
  for (const Moment& moment : moments) {
    s.Frames(moment.frames - at, kFrame);
    at = moment.frames;
    ExpectGlow(Shown(vein)->glow, moment.glow, moment.when);
  }
  EXPECT_FALSE(vein->_blinker->blinking());
}

TEST(VeinBlink, ASecondHitRestartsFromTheGlowReached) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(1000);
  vein->SetInteractable();
  s.Frame(kFrame);
  vein->Damage(1.f, {0.f, 0.f, 0.f});
  s.Frames(2, kFrame);  // 0.1 s: (70, 70, 70, 0.5)
  vein->Damage(1.f, {0.f, 0.f, 0.f});
  ExpectGlow(Shown(vein)->glow, {70.f, 70.f, 70.f, 0.5f}, "the new blink starts where the old one stood");
  s.Frames(2, kFrame);  // a quarter of the new blink: half way from there to the peak
  ExpectGlow(Shown(vein)->glow, {105.f, 105.f, 105.f, 0.75f}, "a quarter into the second blink");
}

TEST(VeinBlink, FollowsTheVeinToItsNextStage) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(100);
  vein->SetInteractable();
  s.Frame(kFrame);
  engine::MeshRenderer* intact = Shown(vein);
  vein->Damage(30.f, {0.f, 0.f, 0.f});  // 70 of 100 left: stage nearest(2.8) - 1 = 2
  ASSERT_EQ(vein->currentStage(), 2);
  EXPECT_EQ(vein->_blinker->meshRenderer(), Shown(vein));
  EXPECT_NE(intact, Shown(vein));
  s.Frames(4, kFrame);
  ExpectGlow(Shown(vein)->glow, {140.f, 140.f, 140.f, 1.f}, "the blink goes on on the new stage");
  EXPECT_EQ(intact->material(), Shown(vein)->material()) << "a blink needs no material of its own";
}

}  // namespace
