// The list of content loaders: the shipped loaders add themselves, --check-content's walk reports
// every fault of a broken copy of the assets, and the start-up walk runs only required content.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetsCopy.h"
#include "game/playfield/PlayfieldSettings.h"
#include "game/services/AdsConfig.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

namespace {

using content_test::AssetsCopy;
using engine::ContentFault;
using engine::ContentRegistry;

std::vector<std::string> Lines(const std::vector<ContentFault>& faults) {
  std::vector<std::string> lines;
  for (const ContentFault& fault : faults) lines.push_back(fault.line);
  return lines;
}

// The expected list starts with ads.json although the playfield is loaded first, so the order of
// the registry does not follow these calls. One log spans the direct loads and the walk, and both
// must stay silent.
TEST(ContentRegistry, TheShippedLoadersAddThemselvesAndPassOnTheShippedAssets) {
  // This program links the two loaders because it calls them here, as the game's scene does.
  engine::LogCapture log;
  game::PlayfieldSettings::Load(content_test::ShippedAssets() / "config/playfield.json");
  game::AdsConfig::Load(content_test::ShippedAssets() / "config/ads.json");

  std::vector<std::string> files;
  for (const ContentRegistry::Loader& loader : ContentRegistry::Loaders()) files.push_back(loader.file);
  EXPECT_EQ(files, (std::vector<std::string>{"config/ads.json", "config/playfield.json"}));
  EXPECT_TRUE(ContentRegistry::CheckAll(ContentRegistry::Loaders(), content_test::ShippedAssets()).empty());
  // front() is evaluated only when the check fails, and then the list has at least one line.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// Breaks one file per case and leaves the other as shipped, so every line the walk returns must
// come from the broken file.
TEST(ContentRegistry, ABrokenCopyOfTheAssetsGetsOneLinePerFault) {
  struct Case {
    std::string file;
    std::string contents;
    std::vector<std::string> errors;  // after "<copy>/<file>: "
  };
  const std::string playfield = "config/playfield.json";
  const std::string ads = "config/ads.json";
  // The common end of both /startWidth lines. With gridWidth 40 the limit is 40 / 2 = 20, and as
  // both elements of [100, 100] exceed it, one entry yields two faults.
  const std::string grid = ", half of /gridWidth, so that the start track fits inside the grid; the grid and the "
                           "start track use their defaults";
  // Two cases guard easy slips: 4294967299 is 2^32 + 3 and would pass as 3, the smallest grid, if
  // cut to 32 bits before the check, and "gridwidth" shows that names are matched by case.
  const std::vector<Case> cases = {
      {playfield, R"({ "version": 1,, })", {"is not valid JSON (line 1, column 16); using the defaults"}},
      {playfield, R"({"version": 1, "gridWidth": "40"})",
       {"/gridWidth: must be a whole number from 3 to 200; using the default 40"}},
      {playfield, R"({"version": 1, "roadWidth": 0})", {"/roadWidth: must be a number from 0.1 to 4; using the default 1.2"}},
      {playfield, R"({"version": 1, "gridwidth": 40})", {"/gridwidth: is not a known entry; it is ignored"}},
      {ads, AssetsCopy::kMissing, {"cannot be read: No such file or directory; advertising is off"}},
      {ads, R"({"version": 2})", {"/version: must be 1; advertising is off"}},
      {playfield, R"({"gridWidth": 40})", {"/version: is missing (it must be 1); using the defaults"}},
      {playfield, AssetsCopy::kFolder, {"cannot be read: it is a folder, not a file; using the defaults"}},
      {playfield, R"({"version": 1, "gridWidth": 4294967299})",
       {"/gridWidth: must be a whole number from 3 to 200; using the default 40"}},
      {playfield, R"({"version": 1, "gridWidth": 40, "startWidth": [100, 100]})",
       {"/startWidth/0: must be at most 20" + grid, "/startWidth/1: must be at most 20" + grid}},
  };
  for (const Case& c : cases) {
    // A fresh copy per case, since Replace changes the folder for good and an earlier fault would
    // show up again in later cases.
    AssetsCopy copy;
    copy.Replace(c.file, c.contents);
    engine::LogCapture log;
    const std::vector<ContentFault> faults = ContentRegistry::CheckAll(ContentRegistry::Loaders(), copy.root());
    std::vector<std::string> expected;
    for (const std::string& error : c.errors) expected.push_back(copy.File(c.file) + ": " + error);
    EXPECT_EQ(Lines(faults), expected) << c.contents;
    EXPECT_EQ(log.errors(), expected) << "each fault is logged once, as it is found";
    for (const ContentFault& fault : faults) EXPECT_FALSE(fault.fatal) << fault.line;  // each has a default
  }
}

// A loader of a file nothing can stand in for, as the level layouts will be.
std::vector<ContentFault> CheckLayout(const std::filesystem::path& file) {
  // Naming a required entry is what turns a missing file into a fatal fault here.
  engine::ContentReader reader = engine::ContentReader::Open(file, {.version = 1, .required = {"/cells"}});
  reader.Find("/cells");
  return reader.Finish();
}

// The counterpart without required entries: the same missing file gives a fault that is not fatal,
// and the defaults are used.
std::vector<ContentFault> CheckTuning(const std::filesystem::path& file) {
  engine::ContentReader reader = engine::ContentReader::Open(file, {.version = 1});
  return reader.Finish();
}

// Neither file exists in the copied assets, so each loader that runs returns exactly one fault and
// the number of faults tells which loaders ran: one for the required-only walk, two for the full
// one.
TEST(ContentRegistry, TheStartUpWalkRunsOnlyTheLoadersOfRequiredContent) {
  AssetsCopy copy;
  // The last field decides whether the start-up walk runs the loader, while the fatal mark follows
  // from the rules inside its function. The two need to agree, or a fatal fault would go unseen at
  // start-up.
  const std::vector<ContentRegistry::Loader> loaders = {{"layout.json", &CheckLayout, true},
                                                        {"tuning.json", &CheckTuning, false}};
  engine::LogCapture log;
  const std::vector<ContentFault> required = ContentRegistry::CheckAll(loaders, copy.root(), true);
  ASSERT_EQ(required.size(), 1u);
  EXPECT_TRUE(required[0].fatal);
  EXPECT_EQ(required[0].line,
            copy.File("layout.json") + ": cannot be read: No such file or directory; nothing can stand in for it");
  const std::vector<ContentFault> all = ContentRegistry::CheckAll(loaders, copy.root());
  // Checked before all[1] is used. Faults come in the order of the list, so the second one belongs
  // to tuning.json.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_FALSE(all[1].fatal);
  EXPECT_EQ(all[1].line, copy.File("tuning.json") + ": cannot be read: No such file or directory; using the defaults");
}

}  // namespace
