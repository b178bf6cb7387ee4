/*
 * Counts game time in Update and, once an interval is full, has Report gather the train's state
 * into one progress record and hand it to analytics. A missing inventory or hold leaves its fields
 * at their defaults.
 */
#include "game/train/ProgressReporter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/collection/Inventory.h"
#include "game/collection/Ladle.h"
#include "game/common/ResourceType.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/Train.h"
#include "game/train/Wagon.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/IAnalytics.h"

namespace game {

namespace {

// Whole units, rounded down and kept inside an int32 (a payload value is one).
std::int32_t Whole(float amount) {
  // Written as a negated test so that NaN gives 0 as well as zero and negative amounts.
  if (!(amount > 0.f)) return 0;
  // The int32 maximum rounds up to 2147483648 as a float, which no longer fits; half of it rounds
  // to 1073741824, which does.
  constexpr float kMax = static_cast<float>(std::numeric_limits<std::int32_t>::max() / 2);
  return static_cast<std::int32_t>(std::floor(std::min(amount, kMax)));
}

}  // namespace

void ProgressReporter::Update() {
  _sinceReport += scene().time().deltaTime();
  if (_sinceReport < kIntervalSeconds) return;
  // Keeps the overshoot so the interval does not drift: 10.02 seconds leaves 0.02 for the next
  // round.
  _sinceReport -= kIntervalSeconds;
  Report();
}

void ProgressReporter::Report() {
  engine::IAnalytics* analytics = scene().Get<engine::IAnalytics>();
  if (!train || !analytics) return;  // nobody to tell: the snapshot is not even put together
  AnalyticsEvents::Progress progress;
  if (train->inventory) {
    progress.money = Whole(train->inventory->GetAmount(ResourceType::Gold));
    progress.gold = Whole(train->inventory->GetAmount(ResourceType::SpecialGold));
  }
  if (train->ladle) {
    progress.hold = train->ladle->CurrentCount();
    progress.holdCapacity = train->ladle->maxCount;
  }
  for (const Wagon* wagon : train->wagons) {
    if (!wagon) continue;
    if (!progress.wagonLevels.empty()) progress.wagonLevels += ',';
    progress.wagonLevels += std::to_string(wagon->level());
  }
  AnalyticsEvents::ReportProgress(analytics, progress);
}

}  // namespace game
