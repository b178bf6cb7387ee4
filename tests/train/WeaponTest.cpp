// The tools' strike rule: the per-vein cool-down by CountID, durability and its bar, the events,
// and what each kind of tool adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/train/Hammer.h"
#include "game/train/Pickaxe.h"
#include "game/train/Saw.h"
#include "game/train/UniversalWeapon.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "train/WeaponTestScene.h"

namespace {

using game::WagonModels;
using weapon_test::WeaponScene;

// The figures are chosen so each part of the result can be told apart: strength 3 times multiplier
// 2 takes 6 from the vein, 100 to 94, while the tool pays a single point whatever the damage, 5 to
// 4. The bar then holds the share left, 4 / 5 = 0.8.
TEST(Weapon, AStrikeDealsStrengthTimesTheVeinsMultiplierAndCostsOnePoint) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon(WagonModels::Tool::Hammer, 5, 3.f);
  game::ResourceVein* vein = s.MakeVein(100);
  vein->damageMultiplier = 2.f;
  int damages = 0;
  wagon.weapon->onDamage.Subscribe([&] { ++damages; });
  EXPECT_FALSE(wagon.durabilityBar->shown()) << "a fresh tool's bar stays out of sight";

  wagon.weapon->TryDamage(vein);
  EXPECT_TRUE(wagon.durabilityBar->shown());

  EXPECT_FLOAT_EQ(vein->durability, 94.f);
  EXPECT_EQ(wagon.weapon->Durability(), 4);
  EXPECT_EQ(damages, 1);
  EXPECT_EQ(wagon.weapon->LastResourceCountID(), vein->CountID());
  EXPECT_FLOAT_EQ(wagon.durabilityBar->progress(), 0.8f);
}

// With durability 1 the first strike is also the last: it still deals its full 3 damage, then
// empties the tool. The counters prove that the end event is raised by that strike alone and not
// again by the refused ones.
TEST(Weapon, TheLastPointHidesTheBarRaisesTheEndOnceAndLaterStrikesDoNothing) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon(WagonModels::Tool::Saw, 1, 3.f);
  game::ResourceVein* a = s.MakeVein(100);
  game::ResourceVein* b = s.MakeVein(100, nullptr, {4.5f, 0.f, 1.5f});
  int ends = 0, damages = 0;
  wagon.weapon->onDurabilityEnd.Subscribe([&] { ++ends; });
  wagon.weapon->onDamage.Subscribe([&] { ++damages; });

  wagon.weapon->TryDamage(a);
  EXPECT_EQ(wagon.weapon->Durability(), 0);
  EXPECT_FALSE(wagon.durabilityBar->gameObject().activeSelf());
  EXPECT_EQ(ends, 1);

  // Five seconds outlast the one-second cool-down, and b has not been struck at all, so only the
  // spent durability can be what refuses the next two strikes.
  wagon.weapon->CoolDown(5.f);
  wagon.weapon->TryDamage(a);
  wagon.weapon->TryDamage(b);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(damages, 1);
  EXPECT_FLOAT_EQ(a->durability, 97.f);
  EXPECT_FLOAT_EQ(b->durability, 100.f);
  EXPECT_EQ(wagon.weapon->Durability(), 0);
}

// One strike per row, `drive` seconds of driving before it; `lands` whether it took durability.
struct Strike {
  // 'A' picks the first vein; any other letter picks the second.
  char vein;
  float drive;
  bool lands;
};

// One timer runs for the vein struck last. In the first row B takes A's place, so A lands again
// after only 0.5 s. In the second row the refused strike at 0.5 s does not restart the timer, so
// the next one lands at 1.0 s. The third row brackets the limit, refused at 0.99 s and landing at
// 1.01 s. In the last row B's own strike starts a new second, so B is refused 0.1 s later.
TEST(Weapon, TheCoolDownHoldsBackOnlyTheSameVein) {
  const struct {
    const char* name;
    std::vector<Strike> strikes;
  } cases[] = {
      {"A, B in one frame, A half a second later", {{'A', 0.f, true}, {'B', 0.f, true}, {'A', 0.5f, true}}},
      {"A twice half a second apart, then after a second", {{'A', 0.f, true}, {'A', 0.5f, false}, {'A', 0.5f, true}}},
      {"A again just before the second is up", {{'A', 0.f, true}, {'A', 0.99f, false}, {'A', 0.02f, true}}},
      {"A, B, B", {{'A', 0.f, true}, {'B', 0.1f, true}, {'B', 0.1f, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WeaponScene s;
    // Durability 20 is far more than three strikes can use, so a refusal here comes from the
    // cool-down and not from a spent tool.
    game::WagonModels::Looks wagon = s.MakeWagon(WagonModels::Tool::Pickaxe, 20, 1.f);
    game::ResourceVein* a = s.MakeVein(100);
    game::ResourceVein* b = s.MakeVein(100, nullptr, {4.5f, 0.f, 1.5f});
    for (const Strike& strike : c.strikes) {
      wagon.weapon->CoolDown(strike.drive);
      const int before = wagon.weapon->Durability();
      wagon.weapon->TryDamage(strike.vein == 'A' ? a : b);
      // A landed strike is recognised by its cost of exactly one point; a held-back one leaves the
      // durability as it was.
      EXPECT_EQ(wagon.weapon->Durability() == before - 1, strike.lands) << "strike on " << strike.vein;
    }
  }
}

TEST(Weapon, AStrikeOnAMinedVeinCostsNothing) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon(WagonModels::Tool::Hammer, 5, 3.f);
  game::ResourceVein* live = s.MakeVein(100);
  game::ResourceVein* mined = s.MakeVein(100, nullptr, {4.5f, 0.f, 1.5f});
  // The damage goes straight to the vein, not through the tool, so the tool's durability, last
  // vein and timer are still untouched when the strikes begin.
  mined->Damage(1000.f, {4.5f, 0.5f, -1.f});
  ASSERT_TRUE(mined->IsDestroyed());
  int damages = 0;
  wagon.weapon->onDamage.Subscribe([&] { ++damages; });
  wagon.weapon->TryDamage(live);
  // Half of the live vein's second is used up here. Had the strike on the mined vein restarted the
  // timer, the check below would read 1 instead of 0.5.
  wagon.weapon->CoolDown(0.5f);
  wagon.weapon->TryDamage(mined);
  EXPECT_EQ(wagon.weapon->Durability(), 4) << "only the live vein took a point";
  EXPECT_EQ(damages, 1) << "no recoil for the mined one";
  EXPECT_EQ(wagon.weapon->LastResourceCountID(), live->CountID());
  EXPECT_FLOAT_EQ(wagon.weapon->TimeToAttack(), 0.5f) << "the cool-down of the live vein runs on";
}

TEST(Weapon, TheCoolDownRunsOnlyWhileDriving) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon(WagonModels::Tool::Hammer, 20, 1.f);
  game::ResourceVein* a = s.MakeVein(100);
  wagon.weapon->TryDamage(a);
  for (int frame = 0; frame < 120; ++frame) s.Frame();  // two seconds with the screen released
  // Scene updates alone do not advance the timer, only CoolDown does. After 120 frames the same
  // vein is therefore still refused, the durability stays at 19 and the full second remains.
  wagon.weapon->TryDamage(a);
  EXPECT_EQ(wagon.weapon->Durability(), 19);
  EXPECT_FLOAT_EQ(wagon.weapon->TimeToAttack(), 1.f);
}

// Five strikes of strength 1 all land, 100 to 95, though the tool has only 2 points and would
// otherwise be spent after the second.
TEST(Weapon, AnUnbreakableToolNeverWearsOrTouchesItsBar) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon(WagonModels::Tool::Universal, 2, 1.f);
  wagon.weapon->infiniteDurability = true;
  // A hand-set value serves as a marker: a strike that wrote to the bar would replace the 0.5.
  wagon.durabilityBar->SetProgress(0.5f);
  game::ResourceVein* a = s.MakeVein(100);
  int ends = 0;
  wagon.weapon->onDurabilityEnd.Subscribe([&] { ++ends; });
  for (int i = 0; i < 5; ++i) {
    wagon.weapon->CoolDown(1.f);
    wagon.weapon->TryDamage(a);
  }
  EXPECT_FLOAT_EQ(a->durability, 95.f);
  EXPECT_EQ(wagon.weapon->Durability(), 2);
  EXPECT_EQ(ends, 0);
  EXPECT_FLOAT_EQ(wagon.durabilityBar->progress(), 0.5f);
  EXPECT_TRUE(wagon.durabilityBar->gameObject().activeSelf());
}

// SetValues changes the maximum, strength and level but leaves the points alone: 9 of 10 becomes 9
// of 20. The next strike uses the new strength, so the vein goes 100 - 1 - 4 = 95, and the bar
// divides by the new maximum, 8 / 20 = 0.4.
TEST(Weapon, ALevelChangeKeepsTheDurabilityLeftAndTheBarShowsTheNewShare) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon(WagonModels::Tool::Hammer, 10, 1.f);
  game::ResourceVein* a = s.MakeVein(100);
  wagon.weapon->TryDamage(a);  // 9 of 10
  wagon.weapon->SetValues(20, 4.f, 2);
  EXPECT_EQ(wagon.weapon->Durability(), 9);
  EXPECT_EQ(wagon.weapon->MaxDurability(), 20);
  EXPECT_EQ(wagon.weapon->Level(), 2);
  wagon.weapon->CoolDown(1.f);
  wagon.weapon->TryDamage(a);
  EXPECT_FLOAT_EQ(a->durability, 95.f);
  EXPECT_FLOAT_EQ(wagon.durabilityBar->progress(), 8.f / 20.f);
}

TEST(Weapon, RefillGivesASpentToolFullDurabilityAndItsBarBack) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon(WagonModels::Tool::Hammer, 1, 1.f);
  game::ResourceVein* a = s.MakeVein(100);
  wagon.weapon->TryDamage(a);
  ASSERT_EQ(wagon.weapon->Durability(), 0);
  // New values alone do not mend a spent tool; Refill then fills it up to the maximum set here, so
  // the order of the two calls matters.
  wagon.weapon->SetValues(30, 6.f, 3);
  wagon.weapon->Refill();
  EXPECT_EQ(wagon.weapon->Durability(), 30);
  EXPECT_TRUE(wagon.durabilityBar->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(wagon.durabilityBar->progress(), 1.f);
  wagon.weapon->TryDamage(a);  // the same vein at once: a fresh tool has no cool-down running
  EXPECT_EQ(wagon.weapon->Durability(), 29);
}

TEST(Weapon, AStrikePulsesTheModelAndItSettlesBackToItsStartScale) {
  WeaponScene s;
  game::WagonModels::Looks wagon = s.MakeWagon(WagonModels::Tool::Saw, 5, 1.f);
  game::ResourceVein* a = s.MakeVein(100);
  game::ResourceVein* b = s.MakeVein(100, nullptr, {4.5f, 0.f, 1.5f});
  wagon.weapon->TryDamage(a);
  // The peak is gathered over both pulses. Its upper bound of 1.2 shows that the second pulse does
  // not stack on the scale the first had reached.
  float peak = 0.f;
  for (int frame = 0; frame < 4; ++frame) {
    s.Frame();
    peak = std::max(peak, wagon.weapon->visual->localScale().x);
  }
  // Vein b is used because a is still cooling down and would refuse the strike.
  wagon.weapon->TryDamage(b);  // a second strike within the pulse starts it again
  for (int frame = 0; frame < 30; ++frame) {
    s.Frame();
    peak = std::max(peak, wagon.weapon->visual->localScale().x);
  }
  EXPECT_GT(peak, 1.1f);
  EXPECT_LE(peak, 1.2f + 1e-4f);
  // The comparison is exact, so the pulse has to end by restoring the start scale itself; a value
  // merely close to it fails.
  EXPECT_EQ(wagon.weapon->visual->localScale(), glm::vec3(1.f));
}

TEST(Weapon, EachKindLogsItsOwnWorkAndAnswersForItsVeinType) {
  const struct {
    WagonModels::Tool tool;
    const char* line;
    game::ResourceType meantFor;
  } cases[] = {
      {WagonModels::Tool::Hammer, "Hammer Worked", game::ResourceType::Rock},
      {WagonModels::Tool::Pickaxe, "Pickaxe Worked", game::ResourceType::Ore},
      {WagonModels::Tool::Saw, "Saw Worked", game::ResourceType::Wood},
      {WagonModels::Tool::Universal, "Locomotive Weapon Worked", game::ResourceType::Gold},
  };
  const game::ResourceType all[] = {game::ResourceType::Gold, game::ResourceType::Wood, game::ResourceType::Rock,
                                    game::ResourceType::Ore, game::ResourceType::SpecialGold};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WeaponScene s;
    game::WagonModels::Looks wagon = s.MakeWagon(c.tool);
    engine::LogCapture log;
    // Damage is called directly, with no vein, to reach the work of the kind itself without the
    // strike rule of TryDamage. The capture opens after the wagon is built, so exactly one line is
    // expected.
    wagon.weapon->Damage(nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(wagon.weapon->ResourceType(), c.meantFor);
    const bool universal = c.tool == WagonModels::Tool::Universal;
    // The universal tool names Gold as its type yet accepts all five, while the others accept only
    // their own; SpecialGold is therefore left to the universal one.
    for (game::ResourceType type : all)
      EXPECT_EQ(wagon.weapon->CheckVeinType(type), universal || type == c.meantFor) << static_cast<int>(type);
  }
  // The case of the behaviour: a rock tool refuses wood, the universal one takes it.
  WeaponScene s;
  game::WagonModels::Looks hammer = s.MakeWagon(WagonModels::Tool::Hammer);
  EXPECT_FALSE(hammer.weapon->CheckVeinType(game::ResourceType::Wood));
}

// TryDamage does not ask CheckVeinType: a saw of strength 2 takes a rock vein from 100 to 98.
// Callers that want the type respected must check it themselves.
TEST(Weapon, StrikesGoThroughTheSharedRuleWhateverTheVeinType) {
  WeaponScene s;
  game::WagonModels::Looks saw = s.MakeWagon(WagonModels::Tool::Saw, 5, 2.f);
  game::VeinTemplate rock = vein_test::TestTemplate();
  rock.type = game::ResourceType::Rock;
  game::ResourceVein* vein = s.MakeVein(100, &rock);
  engine::LogCapture log;
  saw.weapon->TryDamage(vein);
  EXPECT_FLOAT_EQ(vein->durability, 98.f);
  // The line that a direct Damage call logs must be absent, which shows that TryDamage does not go
  // through the kind's own Damage.
  for (const std::string& line : log.lines()) EXPECT_NE(line, "Saw Worked");
}

}  // namespace
