/*
 * Drives the interstitial ad controller frame by frame against recording fakes for advertising,
 * analytics and reachability, then compares the calls, payloads and log lines it leaves behind.
 * The fixture creates the controller inside a scene. Tests let its frequency timer run out, offer
 * it a chance with TryShowAd, step the scene through the delay and raise ad events by hand. A
 * chance counts as taken when its log line appears, so clearing the log also restarts that count.
 * The last test needs no scene and checks how the pacing values are parsed from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/playfield/TeckTrack.h"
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
// The creation test searches each captured log line for this text, so it has to be distinctive
// enough not to turn up in a message by chance.
constexpr const char* kKey =
    "k3y-0f_the-acc0unt-kept-out-0f-l0gs-0123456789-abcdefghijklmnopqrstuvwxyzABCDEFGHIJ_-";
// Passed with each raised event and expected at the end of each recorded load and show call.
constexpr const char* kUnit = "0123456789abcdef";

class AdsTest : public ::testing::Test {
 protected:
  // The services go into the scene before the controller is made, because creating it already
  // calls the advertising service: the first load is requested during creation.
  void SetUp() override {
    scene.Provide<engine::IAdvertising>(&advertising);
    scene.Provide<engine::IAnalytics>(&analytics);
    scene.Provide<engine::Reachability>(&reachability);
    ads = MakeAds();
  }

  // The reader captures the fixture and looks at its expands field at the moment it is called, so
  // a test can change the growth count without making a new controller.
  game::ADS* MakeAds() {
    game::AdsConfig config;
    config.sdkKey = kKey;
    config.adUnitId = kUnit;
    auto* created = scene.CreateObject("ADS")->AddComponent<game::ADS>(config);
    created->trackExpands = [this] { return expands; };
    return created;
  }

  // Seconds are rounded to whole frames of 1/16 s, so the time that passes can differ slightly
  // from the argument. Run(1.9) is 30.4 frames, rounded to 30, or 1.875 s; Run(0.1) is 1.6 frames,
  // rounded to 2, or 0.125 s.
  void Run(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) {
      scene.Update(kDt);
      scene.EndFrame();
    }
  }

  // Runs until the timer has expired, then forgets what happened so far.
  void ExpireTimer() {
    // One second more than the 60 s interval. The calls made while creating the controller are
    // wiped as well, so later comparisons of whole call lists start from nothing.
    Run(61);
    analytics.Clear();
    advertising.calls.clear();
    log.Clear();
  }

  // The level reloads: a new controller whose timer starts again.
  void Restart() {
    // The frame is ended between destroying and creating, so the old controller is gone before the
    // new one registers its handlers. Only the log is cleared here: recorded advertising and
    // analytics calls stay until a test or ExpireTimer clears them.
    scene.Destroy(&ads->gameObject());
    scene.EndFrame();
    ads = MakeAds();
    log.Clear();
  }

  // Steps frames until the controller asks for the next load; the seconds that took.
  double SecondsUntilLoad() {
    // Loads requested earlier are counted first, so only a new one ends the wait. Scene time
    // really advances while waiting, by up to 1600 frames or 100 s, which leaves room for the
    // longest expected back-off of 64 s. With no load in that time the result is -1.
    const int before = advertising.CountCalls("LoadInterstitial");
    for (int frame = 1; frame <= 100 * 16; ++frame) {
      scene.Update(kDt);
      scene.EndFrame();
      if (advertising.CountCalls("LoadInterstitial") > before) return frame * static_cast<double>(kDt);
    }
    return -1;
  }

  // Counts since the log was last cleared. The text must match the controller's message exactly,
  // or each test would see zero chances.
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
  engine::Scene scene;
  std::int32_t expands = 5;
  game::ADS* ads = nullptr;
};

// Builds the JSON text by hand because the tests compare whole strings: field order, spacing and
// the unquoted true or false all matter.
std::string Payload(const std::string& placement, const std::string& result, bool connection) {
  return R"({"AdType":"interstitial","Placement":")" + placement + R"(","Result":")" + result +
         R"(","Connection":)" + (connection ? "true" : "false") + "}";
}

TEST_F(AdsTest, CreationStartsTheServiceRegistersHandlersAndLoads) {
  EXPECT_EQ(game::ADS::instance, ads);
  // The whole list is compared, so an extra, missing or reordered call fails. The order carries
  // rules: the initialized handler is set before the service starts, and the interstitial handlers
  // are added before the first load, so its outcome cannot arrive unheard.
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
  // The log capture exists before SetUp runs, so messages written during creation are covered too.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(AdsTest, AChanceIsTakenOnlyOnceTheFrequencyTimerHasRunOut) {
  struct Case {
    double secondsAfterStart;
    bool taken;
  };
  // Each case starts with a fresh 60 s timer. 59.5 s is 952 frames and still too early; 60.5 s is
  // 968 frames and late enough.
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
  // The timer has run out in each case, so the growth count alone decides. Four is the last
  // refused value and five the first accepted.
  for (const Case& c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{12, true}}) {
    expands = c.expands;
    ExpireTimer();
    ads->TryShowAd("upgrade");
    EXPECT_EQ(ChancesTaken(), c.taken ? 1 : 0) << c.expands;
    Run(10);  // let a taken chance finish
  }
}

// Ten minutes go by with the timer long expired, so time cannot make up for missing growth,
// whichever placement asks.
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
  // Twenty growths are plenty, so the switch below is the only thing left that can refuse the
  // chance.
  ads->trackExpands = [] { return 20; };
  ads->showAds = false;
  ads->TryShowAd("upgrade");
  EXPECT_EQ(ChancesTaken(), 0);
  ads->showAds = true;
  // No time has passed since the refusals. That this call succeeds shows that a refused chance
  // does not use up the expired timer.
  ads->TryShowAd("upgrade");
  EXPECT_EQ(ChancesTaken(), 1);
}

TEST_F(AdsTest, TwoPurchasesOneSecondApartTakeOneChance) {
  ExpireTimer();
  ads->TryShowAd("upgrade");
  // One second lies inside the 2 s delay before showing, so the second request meets a chance
  // already in progress and must be ignored rather than queued.
  Run(1);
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
  // The interval counts from the end of the showing routine: 59.5 s after it is refused, and one
  // more second makes 60.5 s, which is enough. The refused attempt in between must not restart the
  // timer.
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
  // 30 frames, or 1.875 s, is just short of the 2 s delay; the 3 frames of the next run bring the
  // total to 2.0625 s, just past it.
  Run(1.9);
  EXPECT_TRUE(analytics.calls.empty());
  Run(0.2);
  // Both events are sent before a single flush, and only the first of them is also written to the
  // log.
  EXPECT_EQ(analytics.Trace(),
            (Lines{"json video_ads_available " + Payload("resources_throw", "success", true),
                   "json video_ads_started " + Payload("resources_throw", "start", true), "flush"}));
  EXPECT_EQ(advertising.calls, Lines{std::string("ShowInterstitial ") + kUnit});
  EXPECT_EQ(log.lines(), (Lines{"Showing Add in 2 sec", "ADS: video_ads_available - success"}));

  // Closing it reports the watch with the placement it was shown for, and loads the next one.
  analytics.Clear();
  advertising.calls.clear();
  // The event carries the ad unit but no placement, so the controller has to remember the
  // placement from TryShowAd until the ad is closed.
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
  // Without a ready ad there is no started event and no show call, yet the one report is still
  // flushed.
  EXPECT_EQ(analytics.Trace(),
            (Lines{"json video_ads_available " + Payload("upgrade", "load_faild", true), "flush"}));
  EXPECT_EQ(advertising.CountCalls("ShowInterstitial"), 0);
  EXPECT_EQ(log.lines(), (Lines{"Showing Add in 2 sec", "ADS: video_ads_available - load_faild"}));
  // Together with the 3 s above this makes 7 s: the 2 s delay and the 5 s afterwards run in full
  // even though nothing was shown.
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
    // Assigns into the object already provided to the scene, so the existing controller sees the
    // new state at its next read. Being offline changes only the reported flag: a ready ad is
    // still expected to be shown.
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
    // Lets the showing routine end and the interval pass before the next case starts.
    Run(70);
  }
}

TEST_F(AdsTest, LoadFailuresBackOffExponentiallyUpToAMinuteAndASuccessResets) {
  // The wait is 2 to the power of the attempt, with the exponent held at 6: attempt 3 waits 8 s,
  // while attempts 6, 7 and 8 all wait 64 s. The attempt counter itself keeps rising past the cap.
  // The waits are whole numbers of frames, so they can be compared exactly.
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
  // No frame is stepped before the check, so the load has to be requested inside the handler
  // itself, without the back-off used for load failures.
  advertising.Raise(InterstitialEvent::DisplayFailed, kUnit, engine::AdInfo{"test", -24, "not ready"});
  EXPECT_EQ(advertising.calls, Lines{std::string("LoadInterstitial ") + kUnit});
  advertising.Raise(InterstitialEvent::Displayed, kUnit);
  advertising.Raise(InterstitialEvent::Clicked, kUnit);
  EXPECT_EQ(advertising.calls.size(), 1u);
  EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(AdsTest, AReloadedLevelLeavesNoHandlerOfTheOldController) {
  scene.Destroy(&ads->gameObject());
  scene.EndFrame();
  EXPECT_EQ(game::ADS::instance, nullptr);
  // The fake outlives the controller, so a handler left behind would still be called for an object
  // that no longer exists.
  for (int i = 0; i < engine::kInterstitialEventCount; ++i)
    EXPECT_EQ(advertising.HandlerCount(static_cast<InterstitialEvent>(i)), 0u) << i;

  ads = MakeAds();  // the next level's controller
  advertising.calls.clear();
  advertising.Raise(InterstitialEvent::Hidden, kUnit);
  EXPECT_EQ(advertising.calls.size(), 1u);  // one reload, not one per level played
  // The watch event and its flush, each once; a second set would mean that two controllers had
  // answered.
  EXPECT_EQ(analytics.calls.size(), 2u);
}

TEST_F(AdsTest, DeactivatingDuringAChanceDoesNotBlockLaterOnes) {
  ExpireTimer();
  ads->TryShowAd("upgrade");
  // Stops the controller within the 2 s delay, which cuts the showing routine short. The showing
  // flag must be cleared all the same, or each later chance would be refused as already in
  // progress.
  ads->gameObject().SetActive(false);
  ads->gameObject().SetActive(true);
  EXPECT_FALSE(ads->isShowingAd());
  Run(61);
  ads->TryShowAd("upgrade");
  // The log was not cleared in between, so this counts the interrupted chance and the new one.
  EXPECT_EQ(ChancesTaken(), 2);
}

// Load failures never stop the loader: a failure that arrives while the controller cannot run
// routines (its object inactive or the component disabled), or a retry whose wait deactivation cut
// short, is retried with its full back-off once the controller runs again; nothing loads meanwhile.
TEST_F(AdsTest, ALoadFailureWhileInactiveIsRetriedOnceTheControllerRunsAgain) {
  using Toggle = std::function<void(game::ADS&, bool)>;
  const Toggle object = [](game::ADS& a, bool on) { a.gameObject().SetActive(on); };
  const Toggle component = [](game::ADS& a, bool on) { a.SetEnabled(on); };
  struct Case {
    const char* name;
    Toggle setRunning;
    int failuresBefore;  // while running, before it stops
    int failuresWhileStopped;
    // Two to the power of all failures so far, before and during the stop: three failures give 8
    // s, and one before plus one during give 4 s.
    double retryAfter;  // seconds from running again to the retried load
  };
  const Case cases[] = {
      {"object inactive, one failure", object, 0, 1, 2},
      {"component disabled, one failure", component, 0, 1, 2},
      {"object inactive, three failures", object, 0, 3, 8},
      {"retry wait cut short", object, 1, 0, 2},
      {"retry wait cut short, then a failure", component, 1, 1, 4},
  };
  for (const Case& c : cases) {
    Restart();
    for (int i = 0; i < c.failuresBefore; ++i) advertising.Raise(InterstitialEvent::LoadFailed, kUnit);
    // One second is inside the first 2 s back-off, so a failure raised before this leaves a retry
    // still waiting when the controller stops.
    Run(1);
    c.setRunning(*ads, false);
    for (int i = 0; i < c.failuresWhileStopped; ++i) advertising.Raise(InterstitialEvent::LoadFailed, kUnit);
    const int loadsBefore = advertising.CountCalls("LoadInterstitial");
    // Longer than any back-off, so a retry that kept counting while stopped would show up as an
    // extra load.
    Run(100);
    c.setRunning(*ads, true);
    EXPECT_EQ(advertising.CountCalls("LoadInterstitial"), loadsBefore) << c.name << ": loaded while stopped";
    // The wait starts over in full: a retry cut off after 1 s of its 2 s takes 2 s again, not the
    // 1 s that was left.
    EXPECT_DOUBLE_EQ(SecondsUntilLoad(), c.retryAfter) << c.name;
    // The loader goes on as before: the next failure backs off one step further.
    advertising.Raise(InterstitialEvent::LoadFailed, kUnit);
    EXPECT_DOUBLE_EQ(SecondsUntilLoad(), 2 * c.retryAfter) << c.name;
  }
}

// The success arrives while the failure's retry is still pending, so it has to cancel that retry
// as well as reset the attempt counter.
TEST_F(AdsTest, ALoadSucceedingWhileInactiveLeavesNoRetryBehind) {
  ads->gameObject().SetActive(false);
  advertising.Raise(InterstitialEvent::LoadFailed, kUnit);
  advertising.Raise(InterstitialEvent::Loaded, kUnit);
  ads->gameObject().SetActive(true);
  EXPECT_EQ(ads->retryAttempt, 0);
  EXPECT_EQ(SecondsUntilLoad(), -1);  // the interstitial is loaded: nothing to retry
}

// Without a handed-in reader the controller reads the track it finds in the scene, also one made
// after the controller; a handed-in reader is preferred over the track in the scene.
TEST_F(AdsTest, TheTrackIsLookedUpInTheSceneWhenNoneIsHandedIn) {
  struct Case {
    const char* name;
    bool handedIn;
    std::int32_t handedInExpands;
    bool trackInScene;
    bool trackActive;
    std::int32_t sceneExpands;
    bool taken;
  };
  // An inactive track is treated as absent, even with 9 growths. When both sources exist, the
  // handed-in number decides in either direction.
  const Case cases[] = {
      {"no track anywhere", false, 0, false, false, 0, false},
      {"scene track grown 5 times", false, 0, true, true, 5, true},
      {"scene track grown 4 times", false, 0, true, true, 4, false},
      {"scene track inactive", false, 0, true, false, 9, false},
      {"handed-in 5 beats scene 0", true, 5, true, true, 0, true},
      {"handed-in 4 beats scene 9", true, 4, true, true, 9, false},
  };
  for (const Case& c : cases) {
    Restart();
    // Restart goes through MakeAds, which installs the fixture's reader, so it has to be removed
    // before the scene lookup can come into play.
    ads->trackExpands = nullptr;
    if (c.handedIn) ads->trackExpands = [n = c.handedInExpands] { return n; };
    engine::GameObject* trackObject = nullptr;
    if (c.trackInScene) {
      trackObject = scene.CreateObject("Track");
      // The track is made after the controller, so a lookup done once at creation would miss it.
      trackObject->AddComponent<game::TeckTrack>()->expands = c.sceneExpands;
      trackObject->SetActive(c.trackActive);
    }
    ExpireTimer();
    ads->TryShowAd("upgrade");
    EXPECT_EQ(ChancesTaken(), c.taken ? 1 : 0) << c.name;
    // Removed so that the next case does not find this track.
    if (trackObject) scene.Destroy(trackObject);
    Run(10);  // let a taken chance finish
  }
}

}  // namespace

namespace {

// The pacing the game sets on top of the frequency: what the moment says and what happens.
TEST_F(AdsTest, NoChanceDuringTheTutorialTheFirstMinutesOrTheLevelsEnd) {
  struct Case {
    const char* name;
    bool tutorialDone;
    bool ending;
    float firstAdAfter;
    int taken;
  };
  // Each refused case differs from the first in a single condition. In the last, only about 61 s
  // have passed since the restart: enough for the 60 s frequency but not for the 120 s before a
  // first ad.
  for (const Case& c : {Case{"all clear", true, false, 0.f, 1}, Case{"tutorial running", false, false, 0.f, 0},
                        Case{"countdown or win panel", true, true, 0.f, 0},
                        Case{"first minutes", true, false, 120.f, 0}}) {
    Restart();
    bool tutorialDone = c.tutorialDone, ending = c.ending;
    ads->tutorialCompleted = [&tutorialDone] { return tutorialDone; };
    ads->levelEnding = [&ending] { return ending; };
    ads->firstAdAfter = c.firstAdAfter;
    ExpireTimer();
    ads->TryShowAd("upgrade");
    EXPECT_EQ(ChancesTaken(), c.taken) << c.name;
    // The readers refer to variables of this loop pass, while the controller lives on after it, so
    // they are detached before those variables go out of scope.
    ads->tutorialCompleted = nullptr;
    ads->levelEnding = nullptr;
  }
}

TEST_F(AdsTest, ATakenChanceWaitsForAQuietMomentAndTheLevelsEndDropsIt) {
  advertising.ready = true;
  bool busy = true, ending = false;
  ads->busy = [&busy] { return busy; };
  ads->levelEnding = [&ending] { return ending; };
  ExpireTimer();
  ads->TryShowAd("upgrade");  // bought in the open menu
  // Well past the 2 s delay, so only the busy state is holding the ad back.
  Run(10);
  EXPECT_EQ(advertising.CountCalls("ShowInterstitial"), 0) << "not over the menu";
  busy = false;  // the menu closed
  // Two frames are enough: once the moment is quiet the ad follows without a new delay.
  Run(0.1);
  EXPECT_EQ(advertising.CountCalls("ShowInterstitial"), 1);

  advertising.Raise(InterstitialEvent::Hidden, kUnit);
  Run(10);  // the showing routine ends, the frequency timer runs again
  ExpireTimer();
  busy = true;
  ads->TryShowAd("resources_throw");
  // The delay is over and the chance is waiting on the busy state when the level starts to end.
  Run(3);
  ending = true;  // the field is cleared while the player stands at the mill
  Run(0.1);
  // Becoming quiet again must not revive the dropped chance. Its log line still counts as taken,
  // but no show call follows.
  busy = false;
  Run(10);
  EXPECT_EQ(ChancesTaken(), 1);
  EXPECT_EQ(advertising.CountCalls("ShowInterstitial"), 0);
  EXPECT_TRUE(log.Contains("ADS: chance dropped, the level is ending"));
  EXPECT_FALSE(ads->isShowingAd());
}

TEST(AdsConfig, ThePacingIsReadAndKeptWhenTheAccountIsOff) {
  // Built from the required length, so the key is accepted however that constant is set.
  const std::string key(game::AdsConfig::kSdkKeyLength, 'k');
  const game::AdsConfig shipped = game::AdsConfig::Parse(
      R"({"version": 1, "sdkKey": ")" + key + R"(", "adUnitId": "0123456789abcdef", "adShowFrequency": 180, "firstAdAfter": 150})",
      "ads.json");
  EXPECT_TRUE(shipped.loaded);
  EXPECT_FLOAT_EQ(shipped.adShowFrequency, 180.f);
  EXPECT_FLOAT_EQ(shipped.firstAdAfter, 150.f);
  engine::LogCapture log;
  const game::AdsConfig off =
      game::AdsConfig::Parse(R"({"version": 1, "sdkKey": "short", "adUnitId": "x", "adShowFrequency": 200})", "ads.json");
  // The account is refused, yet the frequency of 200 from the same text is kept: pacing does not
  // depend on a usable account.
  EXPECT_FALSE(off.loaded);
  EXPECT_FLOAT_EQ(off.adShowFrequency, 200.f);
  const game::AdsConfig bad = game::AdsConfig::Parse(R"({"version": 1, "adShowFrequency": -5})", "ads.json");
  EXPECT_FLOAT_EQ(bad.adShowFrequency, 60.f) << "out of bounds: the default";
}

}  // namespace
