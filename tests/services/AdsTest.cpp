/*
 * Drives game::ADS frame by frame inside a real Scene, with recording fakes standing in for the
 * advertising and analytics services. A test usually expires the 60 s timer, calls TryShowAd, runs
 * more frames and compares whole lists of calls and log lines, so order and repetition count as
 * much as content. Advertising events are raised by hand, since the controller learns of loads,
 * failures and closes only through its handlers. Whatever a test leaves in the fakes stays there
 * until it is cleared, which is why the helpers clear them before the part under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/services/ADS.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/FakeAdvertising.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/services/Reachability.h"

namespace {

using engine::InterstitialEvent;
using Lines = std::vector<std::string>;

constexpr float kDt = 1.f / 16.f;  // exact in binary, so waits end on a predictable frame
constexpr const char* kKey =
    "k3y-0f_the-acc0unt-kept-out-0f-l0gs-0123456789-abcdefghijklmnopqrstuvwxyzABCDEFGHIJ_-";
constexpr const char* kUnit = "0123456789abcdef";

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Provide<engine::IAdvertising>(&advertising);
    scene.Provide<engine::IAnalytics>(&analytics);
    scene.Provide<engine::Reachability>(&reachability);
    ads = MakeAds();
  }

  // Gives every controller the same key and unit. The trackExpands lambda reads the fixture's
  // expands at each call, so a test can change the count after the controller exists.
  game::ADS* MakeAds() {
    game::AdsConfig config;
    config.sdkKey = kKey;
    config.adUnitId = kUnit;
    auto* created = scene.CreateObject("ADS")->AddComponent<game::ADS>(config);
    created->trackExpands = [this] { return expands; };
    return created;
  }

  // Rounds to whole frames of 1/16 s, so a wait may end slightly early or late: 1.9 s is 30.4
  // frames, which runs 30 and covers 1.875 s.
  void Run(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) {
      scene.Update(kDt);
      scene.EndFrame();
    }
  }

  // Runs until the timer has expired, then forgets what happened so far.
  void ExpireTimer() {
    Run(61);
    analytics.Clear();
    advertising.calls.clear();
    log.Clear();
  }

  // The level reloads: a new controller whose timer starts again.
  void Restart() {
    // Destroy and EndFrame come before MakeAds so that the old controller has already given up
    // ADS::instance and its handlers when the new one registers.
    scene.Destroy(&ads->gameObject());
    scene.EndFrame();
    ads = MakeAds();
    log.Clear();
  }

  // Steps frames until the controller asks for the next load; the seconds that took.
  double SecondsUntilLoad() {
    // Counts from the loads already recorded, so earlier ones need not be cleared. The limit of
    // 1600 frames is 100 s, well above the longest retry delay of 64 s, and a load that never
    // comes yields -1, which matches no expected delay. A load on frame 32 gives exactly 2.
    const int before = advertising.CountCalls("LoadInterstitial");
    for (int frame = 1; frame <= 100 * 16; ++frame) {
      scene.Update(kDt);
      scene.EndFrame();
      if (advertising.CountCalls("LoadInterstitial") > before) return frame * static_cast<double>(kDt);
    }
    return -1;
  }

  // Counts the log line written when a chance is accepted, so the result covers only the time
  // since the log was last cleared.
  int ChancesTaken() const {
    int count = 0;
    for (const std::string& line : log.lines()) count += line == "Showing Add in 2 sec";
    return count;
  }

  // The fakes outlive the scene, which removes the controller's handlers when it goes.
  engine::FakeAdvertising advertising;
  engine::FakeAnalytics analytics;
  engine::Reachability reachability;
  engine::LogCapture log;
  // Has to stay declared below the fakes and the log: members are destroyed in reverse order, so
  // the scene goes first.
  engine::Scene scene;
  // Five is the smallest count that lets a chance through, so tests about other conditions are not
  // held back by this one.
  std::int32_t expands = 5;
  game::ADS* ads = nullptr;
};

// Builds the expected JSON as text, so key order and spacing matter too. For "upgrade", "start"
// and true it gives
// {"AdType":"interstitial","Placement":"upgrade","Result":"start","Connection":true}, with the
// last value an unquoted boolean.
std::string Payload(const std::string& placement, const std::string& result, bool connection) {
  return R"({"AdType":"interstitial","Placement":")" + placement + R"(","Result":")" + result +
         R"(","Connection":)" + (connection ? "true" : "false") + "}";
}

// The whole list is compared in order: the initialized handler is set before InitializeSdk, and
// all six interstitial handlers are in place before the first load, so no outcome of that load can
// be missed.
TEST_F(AdsTest, CreationStartsTheServiceRegistersHandlersAndLoads) {
  EXPECT_EQ(game::ADS::instance, ads);
  EXPECT_EQ(advertising.calls, (Lines{
                                   "SetSdkInitializedHandler",
                                   std::string("SetSdkKey ") + kKey,
                                   "SetAgeRestrictedUser false",
                                   "SetUserId USER_ID",
                                   "InitializeSdk",
                                   "SetTestDeviceAdvertisingIds YOUR_IDFA_HERE YOUR_GAID_HERE",
                                   "AddInterstitialHandler loaded",
                                   "AddInterstitialHandler load failed",
                                   "AddInterstitialHandler displayed",
                                   "AddInterstitialHandler clicked",
                                   "AddInterstitialHandler hidden",
                                   "AddInterstitialHandler display failed",
                                   std::string("LoadInterstitial ") + kUnit,
                               }));
  EXPECT_FLOAT_EQ(ads->timeToShowAd(), 60.f);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(AdsTest, AChanceIsTakenOnlyOnceTheFrequencyTimerHasRunOut) {
  struct Case {
    double secondsAfterStart;
    bool taken;
  };
  // The cases sit half a second either side of the 60 s limit (952 and 968 frames), so the result
  // does not hang on the exact frame at which the timer expires.
  for (const Case& c : {Case{30, false}, Case{59.5, false}, Case{60.5, true}}) {
    Restart();
    Run(c.secondsAfterStart);
    ads->TryShowAd("upgrade");
    EXPECT_EQ(ChancesTaken(), c.taken ? 1 : 0) << c.secondsAfterStart;
    EXPECT_EQ(ads->isShowingAd(), c.taken) << c.secondsAfterStart;
  }
}

TEST_F(AdsTest, TheTrackMustHaveGrownFiveTimes) {
  struct Case {
    std::int32_t expands;
    bool taken;
  };
  for (const Case& c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{12, true}}) {
    expands = c.expands;
    ExpireTimer();
    ads->TryShowAd("upgrade");
    EXPECT_EQ(ChancesTaken(), c.taken ? 1 : 0) << c.expands;
    Run(10);  // let a taken chance finish
  }
}

// Waiting does not make up for missing growth: ten minutes of tries, with either placement, are
// refused without a log line or a report.
TEST_F(AdsTest, WithFourGrowthsNoChanceIsEverTaken) {
  expands = 4;
  for (int minute = 0; minute < 10; ++minute) {
    Run(60);
    ads->TryShowAd("upgrade");
    ads->TryShowAd("resources_throw");
  }
  EXPECT_EQ(ChancesTaken(), 0);
  EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(AdsTest, NoTrackOrAdsSwitchedOffDropsTheChance) {
  ExpireTimer();
  ads->trackExpands = nullptr;  // the scene has no track to find
  ads->TryShowAd("upgrade");
  // No frame runs between the three tries, so the last one succeeding also shows that the two
  // refusals did not use up the expired timer.
  ads->trackExpands = [] { return 20; };
  ads->showAds = false;
  ads->TryShowAd("upgrade");
  EXPECT_EQ(ChancesTaken(), 0);
  ads->showAds = true;
  ads->TryShowAd("upgrade");
  EXPECT_EQ(ChancesTaken(), 1);
}

TEST_F(AdsTest, TwoPurchasesOneSecondApartTakeOneChance) {
  ExpireTimer();
  ads->TryShowAd("upgrade");
  Run(1);
  // This call falls inside the 2 s delay of the first chance. It is dropped, not queued, as the
  // count is still one after the routine has ended.
  ads->TryShowAd("upgrade");
  Run(10);
  EXPECT_EQ(ChancesTaken(), 1);
  EXPECT_EQ(log.lines().front(), "Showing Add in 2 sec");
}

TEST_F(AdsTest, TheNextChanceComesAfterTheShowingRoutineAndAFullInterval) {
  ExpireTimer();
  ads->TryShowAd("upgrade");
  Run(7);  // 2 s delay + 5 s after showing; the timer stood still meanwhile
  EXPECT_FALSE(ads->isShowingAd());
  EXPECT_FLOAT_EQ(ads->timeToShowAd(), 60.f);
  // Leaves half a second on the timer, so the next try is refused; one more second brings the
  // total to 60.5 s and the try after it is taken.
  Run(59.5);
  ads->TryShowAd("upgrade");
  EXPECT_EQ(ChancesTaken(), 1);
  Run(1);
  ads->TryShowAd("upgrade");
  EXPECT_EQ(ChancesTaken(), 2);
}

TEST_F(AdsTest, AReadyInterstitialIsReportedAndShownAfterTheDelay) {
  advertising.ready = true;
  ExpireTimer();
  ads->TryShowAd("resources_throw");
  // Stops at 1.875 s, just short of the 2 s delay; the 3 frames of the next Run bring it to 2.0625
  // s, just past it.
  Run(1.9);
  EXPECT_TRUE(analytics.calls.empty());
  Run(0.2);
  EXPECT_EQ(analytics.Trace(),
            (Lines{"json video_ads_available " + Payload("resources_throw", "success", true),
                   "json video_ads_started " + Payload("resources_throw", "start", true), "flush"}));
  EXPECT_EQ(advertising.calls, Lines{std::string("ShowInterstitial ") + kUnit});
  EXPECT_EQ(log.lines(), (Lines{"Showing Add in 2 sec", "ADS: video_ads_available - success"}));

  // Closing it reports the watch with the placement it was shown for, and loads the next one.
  analytics.Clear();
  advertising.calls.clear();
  // The raised event carries only the unit id, so the placement in the watch report has to be the
  // one the controller kept from TryShowAd.
  advertising.Raise(InterstitialEvent::Hidden, kUnit);
  EXPECT_EQ(analytics.Trace(),
            (Lines{"json video_ads_watch " + Payload("resources_throw", "watched", true), "flush"}));
  EXPECT_EQ(advertising.calls, Lines{std::string("LoadInterstitial ") + kUnit});
  EXPECT_EQ(log.lines().back(), "ADS: video_ads_watch - watched");
}

TEST_F(AdsTest, NoReadyInterstitialReportsOnlyTheLoadFailure) {
  advertising.ready = false;
  ExpireTimer();
  ads->TryShowAd("upgrade");
  Run(3);
  EXPECT_EQ(analytics.Trace(),
            (Lines{"json video_ads_available " + Payload("upgrade", "load_faild", true), "flush"}));
  EXPECT_EQ(advertising.CountCalls("ShowInterstitial"), 0);
  EXPECT_EQ(log.lines(), (Lines{"Showing Add in 2 sec", "ADS: video_ads_available - load_faild"}));
  Run(4);
  EXPECT_FALSE(ads->isShowingAd());  // the chance was consumed all the same
  EXPECT_FLOAT_EQ(ads->timeToShowAd(), 60.f);
}

TEST_F(AdsTest, ConnectionFollowsTheReachability) {
  struct Case {
    engine::Reachability reachability;
    bool connection;
  };
  const std::vector<Case> cases = {
      {engine::Reachability::FromCommandLine(true), false},
      {engine::Reachability(engine::NetworkReachability::MobileData), true},
      {engine::Reachability(engine::NetworkReachability::LocalNetwork), true},
  };
  for (const Case& c : cases) {
    // Assigned in place because the scene was given a pointer to this member; the running
    // controller sees the new state without being recreated.
    reachability = c.reachability;
    advertising.ready = true;
    ExpireTimer();
    ads->TryShowAd("upgrade");
    Run(2.1);
    advertising.Raise(InterstitialEvent::Hidden, kUnit);
    const Lines expected = {"json video_ads_available " + Payload("upgrade", "success", c.connection),
                            "json video_ads_started " + Payload("upgrade", "start", c.connection), "flush",
                            "json video_ads_watch " + Payload("upgrade", "watched", c.connection), "flush"};
    EXPECT_EQ(analytics.Trace(), expected);
    // At this point 4.875 s of the showing routine remain, followed by a full 60 s interval. That
    // is more than the 61 s ExpireTimer runs, so without this wait the next case's chance would be
    // refused.
    Run(70);
  }
}

TEST_F(AdsTest, LoadFailuresBackOffExponentiallyUpToAMinuteAndASuccessResets) {
  // The delay is 2 to the power of the attempt, with the exponent held at 6: the sixth failure
  // waits 64 s, and so do the seventh and eighth, although retryAttempt keeps counting.
  const std::vector<double> delays = {2, 4, 8, 16, 32, 64, 64, 64};
  for (std::size_t i = 0; i < delays.size(); ++i) {
    advertising.Raise(InterstitialEvent::LoadFailed, kUnit, engine::AdInfo{"test", 204, "no fill"});
    EXPECT_EQ(ads->retryAttempt, static_cast<int>(i + 1));
    EXPECT_DOUBLE_EQ(SecondsUntilLoad(), delays[i]) << "failure " << i + 1;
  }
  advertising.Raise(InterstitialEvent::Loaded, kUnit);
  EXPECT_EQ(ads->retryAttempt, 0);
  advertising.Raise(InterstitialEvent::LoadFailed, kUnit);
  EXPECT_DOUBLE_EQ(SecondsUntilLoad(), 2);
}

TEST_F(AdsTest, ADisplayFailureLoadsAgainAtOnce) {
  advertising.calls.clear();
  // No frame runs in this test, so the load must be requested from within the event itself,
  // without the backoff that follows a failed load. Displayed and Clicked then add neither a
  // service call nor a report.
  advertising.Raise(InterstitialEvent::DisplayFailed, kUnit, engine::AdInfo{"test", -24, "not ready"});
  EXPECT_EQ(advertising.calls, Lines{std::string("LoadInterstitial ") + kUnit});
  advertising.Raise(InterstitialEvent::Displayed, kUnit);
  advertising.Raise(InterstitialEvent::Clicked, kUnit);
  EXPECT_EQ(advertising.calls.size(), 1u);
  EXPECT_TRUE(analytics.calls.empty());
}

// The advertising service outlives a level, so a handler left behind would be called for a
// controller that no longer exists.
TEST_F(AdsTest, AReloadedLevelLeavesNoHandlerOfTheOldController) {
  scene.Destroy(&ads->gameObject());
  scene.EndFrame();
  EXPECT_EQ(game::ADS::instance, nullptr);
  for (int i = 0; i < engine::kInterstitialEventCount; ++i)
    EXPECT_EQ(advertising.HandlerCount(static_cast<InterstitialEvent>(i)), 0u) << i;

  ads = MakeAds();  // the next level's controller
  advertising.calls.clear();
  advertising.Raise(InterstitialEvent::Hidden, kUnit);
  EXPECT_EQ(advertising.calls.size(), 1u);  // one reload, not one per level played
  // One watch report and its flush; a second listening controller would double both.
  EXPECT_EQ(analytics.calls.size(), 2u);
}

TEST_F(AdsTest, DeactivatingDuringAChanceDoesNotBlockLaterOnes) {
  ExpireTimer();
  ads->TryShowAd("upgrade");
  // Both switches happen before any frame runs, so the 2 s delay cannot have finished. The showing
  // state has to be cleared by the switching itself, or it would still be set when the next chance
  // comes.
  ads->gameObject().SetActive(false);
  ads->gameObject().SetActive(true);
  EXPECT_FALSE(ads->isShowingAd());
  Run(61);
  ads->TryShowAd("upgrade");
  EXPECT_EQ(ChancesTaken(), 2);
}

}  // namespace
