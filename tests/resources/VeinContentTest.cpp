// The vein templates and part looks as content: what ships, and each kind of fault with its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/AssetsCopy.h"
#include "game/collection/PartTemplates.h"
#include "game/resources/VeinModels.h"
#include "game/resources/VeinTemplates.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "support/MeshBox.h"
#include "support/OutputFolder.h"

namespace {

// A one-level file around `kinds` and `levels` (JSON text of the two members).
std::string Veins(const std::string& kinds, const std::string& levels) {
  // Both arguments are pasted in unchecked, so a case can carry one fault of its own while the
  // version, the kinds and the levels are all still present. A case that needs another member,
  // such as effects, or leaves one out writes its whole text by hand.
  return R"({"version": 1, "kinds": )" + kinds + R"(, "levels": )" + levels + "}";
}

// The smallest kind that loads without a fault: a type and a model, with defaults for the rest. A
// fault line in a case built on it therefore comes from what that case changed.
const std::string kTree = R"({"tree": {"type": "Wood", "model": "tree"}})";

TEST(VeinContent, TheShippedTemplatesLoadCleanAndCoverFourKindsAtEveryLevel) {
  std::vector<engine::ContentFault> faults;
  const game::VeinTemplates veins = game::VeinTemplates::Load(content_test::ShippedAssets() / game::VeinTemplates::kFile, &faults);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  // Without at least one level the loop below would check nothing and still pass.
  ASSERT_GE(veins.levelCount(), 1);
  // A template's place in its level is its id, so the order matters as much as the set: id 0 has
  // to be wood and id 3 gold on every level.
  const game::ResourceType byId[] = {game::ResourceType::Wood, game::ResourceType::Rock,
                                     game::ResourceType::Ore, game::ResourceType::Gold};
  for (int level = 0; level < veins.levelCount(); ++level) {
    // Stops the test here on a short level, because the loop dereferences what Find returns for
    // ids 0 to 3 and Find gives null for an id that does not exist.
    ASSERT_EQ(veins.templateCount(level), 4) << "level " << level;
    std::set<game::VeinTemplate::Model> models;
    for (int id = 0; id < 4; ++id) {
      const game::VeinTemplate& t = *veins.Find(level, id);
      EXPECT_EQ(t.type, byId[id]) << "level " << level << " id " << id;
      EXPECT_TRUE(t.stageCount == 3 || t.stageCount == 4);
      // The lists run in parallel, one entry per stage, and are indexed by the same stage number
      // further down, so a wrong length has to end the test before that.
      ASSERT_EQ(t.stageMeshes.size(), static_cast<std::size_t>(t.stageCount));
      ASSERT_EQ(t.partsPositions.size(), t.stageMeshes.size());
      for (const auto& mesh : t.stageMeshes) {
        // Three indices make a triangle, so the limits of 10 and 120 triangles mean 30 to 360
        // indices.
        const std::size_t triangles = mesh->indices.size() / 3;
        EXPECT_GE(triangles, 10u);
        EXPECT_LE(triangles, 120u) << "low-poly: tens of triangles";
      }
      // Each coarser detail keeps the stage's outline seen from above (the same top, and the same
      // footprint within a tenth of the model's size for low, a fifth for tiny; faces turned down
      // may go) with fewer triangles; a tiny one that would save nothing is not made.
      ASSERT_EQ(t.stageLowDetail.size(), t.stageMeshes.size());
      // A detail that was not made still holds its place as a null entry. That keeps the list as
      // long as the stages and lets a stage number find its own detail.
      ASSERT_EQ(t.stageTinyDetail.size(), t.stageMeshes.size());
      for (std::size_t stage = 0; stage < t.stageMeshes.size(); ++stage) {
        const engine::Mesh* details[] = {t.stageMeshes[stage].get(), t.stageLowDetail[stage].get(),
                                         t.stageTinyDetail[stage].get()};
        // Indexed by d like the details, with entry 0 standing for the full mesh. The size is the
        // diagonal of the full mesh's box: a box of 1 x 2 x 1 has a diagonal of about 2.45, so a
        // corner of its low detail may move about 0.245 over the ground and one of its tiny detail
        // about 0.49.
        const float share[] = {0.f, 0.1f, 0.2f};
        const auto [fullLo, fullHi] = test_support::MeshBox(*details[0]);
        const float size = glm::length(fullHi - fullLo);
        for (int d = 1; d < 3; ++d) {
          if (!details[d]) continue;
          const std::string where = fmt::format("level {} id {} stage {} detail {}", level, id, stage, d);
          EXPECT_LT(details[d]->indices.size(), details[d - 1]->indices.size()) << where;
          const auto [lo, hi] = test_support::MeshBox(*details[d]);
          // The x and z shifts are measured together as one distance on the ground. The height of
          // the lower corner is left out, since faces turned down may be missing from a coarser
          // mesh.
          EXPECT_LE(glm::length(glm::vec2(lo.x - fullLo.x, lo.z - fullLo.z)), share[d] * size) << where;
          EXPECT_LE(glm::length(glm::vec2(hi.x - fullHi.x, hi.z - fullHi.z)), share[d] * size) << where;
          EXPECT_NEAR(hi.y, fullHi.y, 0.1f * size) << where;
        }
      }
      EXPECT_NE(t.material, nullptr);
      EXPECT_TRUE(t.material->HasVector("_GlowColor"));
      models.insert(t.model);
    }
    EXPECT_EQ(models.size(), 4u) << "the four kinds differ by shape";
    // Trees and gold, the busiest shapes, have a tiny detail when intact.
    for (int id : {0, 3}) {
      // Stages count up from nearly gone at 0, so the last entry belongs to the intact vein.
      const game::VeinTemplate& t = *veins.Find(level, id);
      EXPECT_NE(t.stageTinyDetail.back(), nullptr) << "level " << level << " id " << id;
    }
  }
  // One past the last id, and below one past the last level, must give null and not read beyond
  // the lists.
  EXPECT_EQ(veins.Find(0, 4), nullptr);
  // These effect settings are pinned to exact values, so retuning them in the shipped file means
  // changing the expectations here too.
  EXPECT_EQ(veins.goldSpray.color, glm::vec3(1.f, 0.85f, 0.3f));
  EXPECT_EQ(veins.burst.count, 18);
  EXPECT_EQ(veins.Find(veins.levelCount(), 0), nullptr);
}

// The two files have to agree: the veins decide which types and levels are thrown, and the parts
// file must have a look for each of them. The list from PartsThrown carries that demand into the
// parts loader, which reports a gap as a fault.
TEST(VeinContent, TheShippedPartsCoverEveryTypeAndLevelTheVeinsThrow) {
  const game::VeinTemplates veins = game::VeinTemplates::Load(content_test::ShippedAssets() / game::VeinTemplates::kFile);
  const std::vector<game::ThrownPart> thrown = veins.PartsThrown();
  std::vector<engine::ContentFault> faults;
  const game::PartTemplates parts =
      game::PartTemplates::Load(content_test::ShippedAssets() / game::PartTemplates::kFile, &faults, &thrown);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  // Asks Covers for each template directly, so the result does not rest on the loader's own
  // comparison with the thrown list alone.
  for (int level = 0; level < veins.levelCount(); ++level)
    for (int id = 0; id < veins.templateCount(level); ++id)
      EXPECT_TRUE(parts.Covers(veins.Find(level, id)->type, veins.Find(level, id)->typeLevel));
  // The loops above cannot reach this type, because the shipped kinds are only wood, rock, ore and
  // gold.
  EXPECT_TRUE(parts.Covers(game::ResourceType::SpecialGold, 0));
}

// Checking the parts also means reading the veins, to learn what they throw. One broken vein
// template could therefore be reported by both loaders, and the test makes sure it comes out once
// in the returned faults and once in the log.
TEST(VeinContent, ABrokenTemplateIsNamedOnceByTheWholeCheck) {
  const std::filesystem::path root = test_support::ScratchFolder() / "vein_content_check";
  // Clears what a run that stopped at an assertion may have left, since the removal at the end is
  // not reached then.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "config");
  std::filesystem::copy_file(content_test::ShippedAssets() / game::PartTemplates::kFile, root / game::PartTemplates::kFile);
  {
    // The braces around the stream close it, so the text is on disk before the check opens the
    // file.
    std::ofstream veins(root / game::VeinTemplates::kFile);
    veins << Veins(kTree, R"([[{"typeLevel": 0}]])");
  }
  // The scratch folder holds just these two files. Running the other registered loaders on it
  // would add faults for their absent content.
  std::vector<engine::ContentRegistry::Loader> ours;
  for (const auto& loader : engine::ContentRegistry::Loaders())
    if (loader.file == game::VeinTemplates::kFile || loader.file == game::PartTemplates::kFile)
      ours.push_back(loader);
  ASSERT_EQ(ours.size(), 2u);
  // Has to exist before CheckAll runs, or the lines logged during the check would be missed.
  engine::LogCapture log;
  const auto faults = engine::ContentRegistry::CheckAll(ours, root);
  // The loaders get a path under the root here, so the line starts with that whole path and not
  // with the bare file name used in the parsing tests.
  const std::string line =
      (root / "config/veins.json").string() + ": /levels/0/0/kind: is missing; nothing can stand in for it";
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{line});
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), line), 1)
      << "the parts check reads the veins quietly";
  std::filesystem::remove_all(root);
}

TEST(VeinContent, BothFilesAreRegisteredAsRequiredContent) {
  std::set<std::string> required;
  // The names below are written out in place of kFile, so moving either file fails here even if
  // its constant moves with it.
  for (const auto& loader : engine::ContentRegistry::Loaders())
    if (loader.required) required.insert(loader.file);
  EXPECT_EQ(required.count("config/veins.json"), 1u);
  EXPECT_EQ(required.count("config/parts.json"), 1u);
}

TEST(VeinContent, EachFaultIsOneLineNamingTheEntry) {
  struct Case {
    const char* what;
    std::string text;
    // The complete list in order, so an extra line for the same mistake fails the case as well.
    std::vector<std::string> lines;
    bool fatal;
  };
  // The fatal cases lack something no default can supply, such as the kind of a template or the
  // levels themselves. The others name a default, or say that the entry is ignored. Numbers in a
  // path count from zero: /levels/0/0 is the first template of the first level.
  const Case cases[] = {
      {"a template without a kind",
       Veins(kTree, R"([[{"typeLevel": 0}]])"),
       {"veins.json: /levels/0/0/kind: is missing; nothing can stand in for it"},
       true},
      {"a kind nobody defined",
       Veins(kTree, R"([[{"kind": "palm"}]])"),
       {"veins.json: /levels/0/0/kind: must name a kind under /kinds; nothing can stand in for it"},
       true},
      {"a kind of no known type",
       Veins(R"({"tree": {"type": "Silver", "model": "tree"}})", R"([[{"kind": "tree"}]])"),
       {"veins.json: /kinds/tree/type: must be one of Gold, Wood, Rock, Ore, SpecialGold; nothing can stand "
        "in for it"},
       true},
      {"no levels",
       R"({"version": 1, "kinds": {}})",
       {"veins.json: /levels: is missing; nothing can stand in for it"},
       true},
      {"an empty level",
       Veins(kTree, R"([[]])"),
       {"veins.json: /levels/0: must be a list of templates (a kind and its colours); nothing can stand in "
        "for it"},
       true},
      {"no stages",
       Veins(R"({"tree": {"type": "Wood", "model": "tree", "stages": 0}})", R"([[{"kind": "tree"}]])"),
       {"veins.json: /kinds/tree/stages: must be a whole number from 1 to 6; using the default 4"},
       false},
      {"no parts to throw",
       Veins(R"({"tree": {"type": "Wood", "model": "tree", "totalPartsToDrop": 0}})",
             R"([[{"kind": "tree"}]])"),
       {"veins.json: /kinds/tree/totalPartsToDrop: must be a whole number from 1 to 200; using the default "
        "12"},
       false},
      {"a colour of two numbers",
       Veins(kTree, R"([[{"kind": "tree", "primary": [1, 0]}]])"),
       {"veins.json: /levels/0/0/primary: must be a list of 3 numbers from 0 to 1; using the default"},
       false},
      {"a burst of no particles",
       R"({"version": 1, "effects": {"burst": {"count": 0}}, "kinds": )" + kTree +
           R"(, "levels": [[{"kind": "tree"}]]})",
       {"veins.json: /effects/burst/count: must be a whole number from 1 to 100; using the default 18"},
       false},
      {"a misspelt setting",
       Veins(kTree, R"([[{"kind": "tree", "typeLevle": 1}]])"),
       {"veins.json: /levels/0/0/typeLevle: is not a known entry; it is ignored"},
       false},
  };
  for (const Case& c : cases) {
    std::vector<engine::ContentFault> faults;
    const game::VeinTemplates veins = game::VeinTemplates::Parse(c.text, "veins.json", &faults);
    EXPECT_EQ(content_test::FaultLines(faults), c.lines) << c.what;
    // One fatal fault is enough to make the whole file fatal, so the flags are joined with or.
    bool fatal = false;
    for (const auto& fault : faults) fatal = fatal || fault.fatal;
    EXPECT_EQ(fatal, c.fatal) << c.what;
    if (c.fatal) {
      EXPECT_EQ(veins.levelCount(), 0) << c.what << ": nothing half-read is handed out";
    }
  }
}

// The middle of the line depends on how the parser words the error, so only its start and its
// closing phrase are checked.
TEST(VeinContent, MalformedJsonIsOneFatalLine) {
  std::vector<engine::ContentFault> faults;
  game::VeinTemplates::Parse(R"({"version": 1, "kinds": {)", "veins.json", &faults);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(faults[0].fatal);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the line begins with the file name.
  EXPECT_EQ(faults[0].line.rfind("veins.json: ", 0), 0u) << faults[0].line;
  EXPECT_NE(faults[0].line.find("nothing can stand in for it"), std::string::npos) << faults[0].line;
}

TEST(VeinContent, PartsMissingALevelTheVeinsThrowAreFatal) {
  // Type level 1 asks for a second visual level of wood. No fault list is passed, so the level
  // count below is what shows that the text was accepted.
  const game::VeinTemplates veins =
      game::VeinTemplates::Parse(Veins(kTree, R"([[{"kind": "tree", "typeLevel": 1}]])"), "veins.json");
  ASSERT_EQ(veins.levelCount(), 1);
  const std::vector<game::ThrownPart> thrown = veins.PartsThrown();
  std::vector<engine::ContentFault> faults;
  // Each type holds a list of visual levels, each level a list of colours, and each colour three
  // numbers. Wood has one level here, so level 0 is covered and the thrown level 1 is not.
  game::PartTemplates::Parse(R"({"version": 1, "types": {"Gold": [[[1, 1, 0]]], "Wood": [[[1, 0, 0]]],
      "Rock": [[[1, 1, 1]]], "Ore": [[[1, 0, 1]]], "SpecialGold": [[[0, 1, 1]]]}})",
                             "parts.json", &faults, &thrown);
  EXPECT_EQ(content_test::FaultLines(faults),
            std::vector<std::string>{"parts.json: /types/Wood: has no colours for visual level 1, which "
                                     "template 0 of level 0 in config/veins.json throws; nothing can "
                                     "stand in for it"});
  faults.clear();
  // Wood now has levels 0 and 1, which settles the thrown list. What remains is SpecialGold, which
  // must be present although no vein here throws it.
  game::PartTemplates::Parse(
      R"({"version": 1, "types": {"Gold": [[[1, 1, 0]]], "Wood": [[[1, 0, 0]], [[1, 0, 0]]],
      "Rock": [[[1, 1, 1]]], "Ore": [[[1, 0, 1]]]}})",
      "parts.json", &faults, &thrown);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{
                               "parts.json: /types/SpecialGold: is missing; nothing can stand in for it"});
  faults.clear();
  // With no thrown list there is nothing to cover. The missing member is reported ahead of the
  // unknown one, and the comparison depends on that order.
  game::PartTemplates::Parse(R"({"version": 1, "sise": 0.3})", "parts.json", &faults);
  EXPECT_EQ(content_test::FaultLines(faults),
            (std::vector<std::string>{"parts.json: /types: is missing; nothing can stand in for it",
                                      "parts.json: /sise: is not a known entry; it is ignored"}));
  faults.clear();
  game::PartTemplates::Parse(
      R"({"version": 1, "types": {"Gold": [[[1, 1, 0]]], "Wood": [[[1, 0, 0]]], "Rock": [[[1, 1, 1]]],
      "Ore": [[[1, 0, 1]]], "SpecialGold": [[[0, 1, 1]]], "Silver": [[[1, 1, 1]]]}})",
      "parts.json", &faults);
  EXPECT_EQ(content_test::FaultLines(faults),
            std::vector<std::string>{"parts.json: /types/Silver: is not a known entry; it is ignored"});
}

TEST(VeinContent, EveryStageOfEveryModelStandsOnTheGround) {
  for (auto model : {game::VeinTemplate::Model::Tree, game::VeinTemplate::Model::Rock,
                     game::VeinTemplate::Model::Ore, game::VeinTemplate::Model::Gold}) {
    // Built straight from a template in code, without a content file. The size is not set and
    // keeps the template's own default, which the width limit below scales with.
    game::VeinTemplate t;
    t.model = model;
    t.stageCount = 4;
    // Higher than any model, so the intact stage, which has nothing before it, passes the height
    // check.
    float previousTop = 1e9f;
    // Goes from intact to nearly gone, so each top is compared with that of the stage one step
    // less damaged.
    for (int stage = 3; stage >= 0; --stage) {
      const engine::Mesh mesh = game::VeinModels::Build(t, stage);
      float bottom = 1e9f, top = -1e9f;
      for (const auto& v : mesh.vertices) {
        bottom = std::min(bottom, v.position.y);
        top = std::max(top, v.position.y);
        // Reach is measured from the model's centre line: a size of 1 allows 0.75 to either side.
        EXPECT_LE(std::abs(v.position.x), t.size * 0.75f)
            << "model " << static_cast<int>(model) << " stays in its cell";
        EXPECT_LE(std::abs(v.position.z), t.size * 0.75f)
            << "model " << static_cast<int>(model) << " stays in its cell";
      }
      // Stones and mounds sit a little into the ground; nothing floats or is buried.
      EXPECT_LE(bottom, 0.02f) << "model " << static_cast<int>(model) << " stage " << stage;
      EXPECT_GE(bottom, -0.12f) << "model " << static_cast<int>(model) << " stage " << stage;
      // The small allowance lets two stages share the same top without failing on rounding.
      EXPECT_LE(top, previousTop + 1e-4f)
          << "model " << static_cast<int>(model) << ": damage never makes it taller";
      previousTop = top;
    }
  }
}

}  // namespace
