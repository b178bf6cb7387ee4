/*
 * Turns the balance targets, from a file or from text already in memory, into a BalanceTargets
 * value plus a list of faults. Load and Parse differ only in how they open the reader; both ask
 * for kVersion and pass it to Read, which does the checking. Read goes through the clear time
 * bands in list order and keeps those that pass, so one bad band does not cost the others.
 */
#include "app/BalanceTargets.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"

namespace app {

namespace {

constexpr double kMaxSeconds = 36000.0;    // ten hours: no level of a phone game waits longer
constexpr std::int64_t kMaxLevel = 1'000'000;  // the level number's own bound in the save
constexpr double kMaxMinutes = 600.0;

}  // namespace

BalanceTargets BalanceTargets::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

BalanceTargets BalanceTargets::Parse(std::string_view text, const std::string& fileName,
                                     std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

BalanceTargets BalanceTargets::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  // Starts from the header's defaults: 60, 45 and 600 seconds, and no bands.
  BalanceTargets t;
  reader.Read("/firstPurchaseSeconds", t.firstPurchaseSeconds, 1.0, kMaxSeconds);
  reader.Read("/purchaseGapSeconds", t.purchaseGapSeconds, 1.0, kMaxSeconds);
  reader.Read("/gapWindowSeconds", t.gapWindowSeconds, 1.0, kMaxSeconds);
  // An absent list is not refused here; clearTime just stays empty.
  if (const nlohmann::json* bands = reader.Find("/clearTime"); bands) {
    if (!bands->is_array()) {
      reader.Refuse("/clearTime", "must be a list of {\"levels\": [first, last], \"minutes\": [low, high]}",
                    "no level has a clear time band");
    } else {
      for (std::size_t i = 0; i < bands->size(); ++i) {
        const std::string at = fmt::format("/clearTime/{}", i);
        glm::ivec2 levels{0, 0};
        glm::vec2 minutes{0.f, 0.f};
        // Both pairs are read before either result is tested, so one pass can report faults in
        // both.
        const bool haveLevels = reader.Read(at + "/levels", levels, 1, kMaxLevel);
        const bool haveMinutes = reader.Read(at + "/minutes", minutes, 0.0, kMaxMinutes);
        // The list is the loader's own walk, so a member it does not know is named here.
        if ((*bands)[i].is_object())
          for (const auto& [key, value] : (*bands)[i].items())
            if (key != "levels" && key != "minutes") reader.Refuse(at + "/" + key, "is not a known entry", "it is ignored");
        if (!reader.Find(at + "/levels") || !reader.Find(at + "/minutes")) {
          reader.Refuse(at, "needs \"levels\" [first, last] and \"minutes\" [low, high]", "this band is left out");
          continue;
        }
        if (!haveLevels || !haveMinutes) continue;  // the bad pair has said so
        // Equal ends pass: [5, 5] is a band for level 5 alone.
        if (levels.x > levels.y) {
          reader.Refuse(at + "/levels", "the first level must not be past the last", "this band is left out");
          continue;
        }
        // Equal ends fail here, unlike for levels: [3, 3] minutes would leave no width.
        if (minutes.x >= minutes.y) {
          reader.Refuse(at + "/minutes", "the low end must be below the high end", "this band is left out");
          continue;
        }
        // Compares with the last band kept, not the last one listed, which keeps clearTime
        // ascending without overlap. After [1, 5], a band [5, 9] is refused because 5 <= 5, while
        // [6, 9] passes, and so does [8, 9] with a gap before it.
        if (!t.clearTime.empty() && levels.x <= t.clearTime.back().last) {
          reader.Refuse(at + "/levels", "must start past the levels of the band before", "this band is left out");
          continue;
        }
        t.clearTime.push_back({levels.x, levels.y, minutes.x, minutes.y});
      }
    }
  }
  std::vector<engine::ContentFault> found = reader.Finish();
  // Replaces whatever the caller's list held; with null the faults are not handed back.
  if (faults) *faults = std::move(found);
  return t;
}

}  // namespace app
