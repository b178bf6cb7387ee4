/*
 * Takes the desktop advertising service through the life of an interstitial: set the key,
 * initialise, load, tick until the load ends, show, then close by hand or by timer. The tests pass
 * time by calling Tick, so they choose the moment at which a load or a timer ends. Where an
 * EventLog is attached, it turns the raised events into text lines that are compared as a whole
 * list, order included. The last test puts the game's ADS controller on top, inside a scene, and
 * checks the two together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/ADS.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/DesktopAdvertising.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/services/Reachability.h"

namespace {

using engine::DesktopAdvertising;
using engine::InterstitialEvent;
using Lines = std::vector<std::string>;

constexpr const char* kKey =
    "desktop-key_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789";
constexpr const char* kUnit = "00ff00ff00ff00ff";

// Records every interstitial event the service raises, as "<event>" or "<event> <error code>".
struct EventLog {
  // The handlers capture this object's address and stay registered, so an EventLog must not be
  // copied or moved, and must outlive the last call that can raise an event.
  explicit EventLog(engine::IAdvertising& advertising) {
    // Walks the enum by number, which relies on its values running from 0 to
    // kInterstitialEventCount - 1 without gaps.
    for (int i = 0; i < engine::kInterstitialEventCount; ++i) {
      const auto event = static_cast<InterstitialEvent>(i);
      advertising.AddInterstitialHandler(event,
                                         [this, event](const std::string& id, const engine::AdInfo& info) {
                                           EXPECT_EQ(id, kUnit);
                                           std::string line = engine::InterstitialEventName(event);
                                           if (info.errorCode != 0)
                                             line += " " + std::to_string(info.errorCode);
                                           lines.push_back(line);
                                         });
    }
  }
  Lines lines;
};

// The stand-in as --simulate-ads runs it, with no skip timer unless a test sets one.
DesktopAdvertising::Settings WithLoad(float delay, float failureRate, std::uint64_t seed = 1) {
  DesktopAdvertising::Settings settings;
  settings.simulate = true;
  settings.autoCloseDelay = 0.f;
  settings.loadDelay = delay;
  settings.failureRate = failureRate;
  settings.seed = seed;
  return settings;
}

// The key has to be set before InitializeSdk; without one, initialising logs an error and a later
// load fails with -1.
void Start(DesktopAdvertising& advertising) {
  advertising.SetSdkKey(kKey);
  advertising.InitializeSdk();
}

TEST(DesktopAdvertising, ALoadCompletesAfterItsDelayOfTickedTime) {
  DesktopAdvertising advertising(WithLoad(1.f, 0.f));
  EventLog events(advertising);
  Start(advertising);
  advertising.LoadInterstitial(kUnit);
  advertising.LoadInterstitial(kUnit);  // one load at a time
  // Two halves add up to the 1 s delay exactly in binary floating point, so the first tick must
  // leave the load pending and the second must finish it. The single "loaded" line then shows that
  // the repeated request neither queued a second load nor restarted the delay.
  advertising.Tick(0.5f);
  EXPECT_TRUE(events.lines.empty());
  EXPECT_FALSE(advertising.IsInterstitialReady(kUnit));
  advertising.Tick(0.5f);
  EXPECT_EQ(events.lines, Lines{"loaded"});
  EXPECT_TRUE(advertising.IsInterstitialReady(kUnit));
  advertising.LoadInterstitial(kUnit);  // already loaded: nothing to do
  // Five seconds is well past the load delay, so a request wrongly accepted above would show up as
  // a second "loaded" line.
  advertising.Tick(5.f);
  EXPECT_EQ(events.lines, Lines{"loaded"});
}

TEST(DesktopAdvertising, WithoutSimulationNoLoadEverFills) {
  DesktopAdvertising::Settings settings;  // the desktop and web builds' default: no ad network
  settings.loadDelay = 1.f;
  DesktopAdvertising advertising(settings);
  EventLog events(advertising);
  Start(advertising);
  // Each failed load leaves the service free to take the next request, so three passes give three
  // failures instead of one load that stays pending.
  for (int i = 0; i < 3; ++i) {
    advertising.LoadInterstitial(kUnit);
    advertising.Tick(1.f);
  }
  EXPECT_EQ(events.lines, (Lines{"load failed 204", "load failed 204", "load failed 204"}));
  EXPECT_FALSE(advertising.IsInterstitialReady(kUnit));
  advertising.ShowInterstitial(kUnit);
  EXPECT_FALSE(advertising.isShowing());
}

TEST(DesktopAdvertising, TheSkipTimerCountsDownWholeSecondsAndClosesTheInterstitial) {
  DesktopAdvertising::Settings settings = WithLoad(0.f, 0.f);
  settings.autoCloseDelay = 5.f;
  DesktopAdvertising advertising(settings);
  EventLog events(advertising);
  std::vector<int> countdown;
  advertising.onCountdown.Subscribe([&countdown](int seconds) { countdown.push_back(seconds); });
  Start(advertising);
  advertising.LoadInterstitial(kUnit);
  advertising.Tick(0.f);
  advertising.ShowInterstitial(kUnit);
  // Runs 299 of the 300 frames in 5 s, about 4.983 s. The countdown shows the remaining time
  // rounded up, so the last 0.017 s still reads 1, and 0 comes only with the close. Each second is
  // reported once, not once per frame. Steps of 1/60 are rounded and need not add up to exactly 5,
  // yet the close is expected on the 300th tick.
  for (int frame = 0; frame < 60 * 5 - 1; ++frame) advertising.Tick(1.f / 60.f);
  EXPECT_TRUE(advertising.isShowing()) << "a frame before the end";
  EXPECT_EQ(countdown, (std::vector<int>{5, 4, 3, 2, 1}));
  advertising.Tick(1.f / 60.f);
  EXPECT_FALSE(advertising.isShowing());
  EXPECT_EQ(countdown.back(), 0);
  EXPECT_EQ(events.lines, (Lines{"loaded", "displayed", "hidden"}));
}

TEST(DesktopAdvertising, FailureRateDecidesLoadsReproduciblyFromTheSeed) {
  struct Case {
    float rate;
    int expectedFailures;  // of 200 loads; -1: somewhere strictly between none and all
  };
  for (const Case& c : {Case{0.f, 0}, Case{1.f, 200}, Case{0.5f, -1}}) {
    std::vector<Lines> runs;
    // Both runs build a new service with the same seed, so their event lists match only if the
    // failures depend on nothing but the seed and the calls made.
    for (int run = 0; run < 2; ++run) {
      DesktopAdvertising advertising(WithLoad(0.1f, c.rate, 42));
      EventLog events(advertising);
      Start(advertising);
      for (int i = 0; i < 200; ++i) {
        advertising.LoadInterstitial(kUnit);
        advertising.Tick(0.1f);
        // A filled interstitial is shown and closed to empty the slot. Left loaded, it would turn
        // the following LoadInterstitial calls into no-ops, and fewer than 200 loads would be
        // decided.
        if (advertising.IsInterstitialReady(kUnit)) {
          advertising.ShowInterstitial(kUnit);
          advertising.CloseInterstitial();
        }
      }
      runs.push_back(events.lines);
    }
    EXPECT_EQ(runs[0], runs[1]) << c.rate;
    const auto failures = std::count(runs[0].begin(), runs[0].end(), "load failed 204");
    if (c.expectedFailures >= 0) {
      EXPECT_EQ(failures, c.expectedFailures) << c.rate;
    } else {
      // At rate 0.5 the expected count is 100 with a standard deviation of about 7, so limits 50
      // away on each side leave ample room for whatever sequence the seed gives.
      EXPECT_GT(failures, 50) << c.rate;
      EXPECT_LT(failures, 150) << c.rate;
    }
  }
}

TEST(DesktopAdvertising, ShowingAsksForThePanelAndItsCloseRaisesHidden) {
  DesktopAdvertising advertising(WithLoad(0.f, 0.f));
  EventLog events(advertising);
  int panelsOpened = 0;
  advertising.onShowRequested.Subscribe([&] { ++panelsOpened; });
  Start(advertising);

  // This show raises an error event and must not ask for the panel: panelsOpened is still only 1
  // after the successful show below.
  advertising.ShowInterstitial(kUnit);  // nothing loaded yet
  EXPECT_EQ(events.lines, Lines{"display failed -24"});
  advertising.LoadInterstitial(kUnit);
  advertising.Tick(0.f);
  advertising.ShowInterstitial(kUnit);
  EXPECT_EQ(panelsOpened, 1);
  EXPECT_TRUE(advertising.isShowing());
  EXPECT_FALSE(advertising.IsInterstitialReady(kUnit));  // an interstitial is shown once
  advertising.ClickInterstitial();
  advertising.CloseInterstitial();
  advertising.CloseInterstitial();  // a second close has nothing to close
  EXPECT_EQ(events.lines, (Lines{"display failed -24", "loaded", "displayed", "clicked", "hidden"}));
  EXPECT_FALSE(advertising.isShowing());
}

TEST(DesktopAdvertising, AutoCloseEndsAShownInterstitialInHeadlessRuns) {
  DesktopAdvertising::Settings settings = WithLoad(0.f, 0.f);
  settings.autoCloseDelay = 3.f;
  DesktopAdvertising advertising(settings);
  EventLog events(advertising);
  Start(advertising);
  advertising.LoadInterstitial(kUnit);
  advertising.Tick(0.f);
  advertising.ShowInterstitial(kUnit);
  // The shown interstitial stays up at 2.9 s and the next 0.1 s completes the 3 s delay. Nothing
  // here calls CloseInterstitial, so "hidden" comes from the timer alone.
  advertising.Tick(2.9f);
  EXPECT_TRUE(advertising.isShowing());
  advertising.Tick(0.1f);
  EXPECT_EQ(events.lines, (Lines{"loaded", "displayed", "hidden"}));
}

TEST(DesktopAdvertising, WithoutAKeyNothingLoads) {
  DesktopAdvertising advertising(WithLoad(0.f, 0.f));
  EventLog events(advertising);
  engine::LogCapture log;
  // No key was set, so initialising logs one error and leaves the service uninitialised. The load
  // below is still answered with a failure event, so a caller waiting for a result is not left
  // hanging.
  advertising.InitializeSdk();
  EXPECT_EQ(log.errors().size(), 1u);
  advertising.LoadInterstitial(kUnit);
  advertising.Tick(0.f);
  EXPECT_EQ(events.lines, Lines{"load failed -1"});
  EXPECT_FALSE(advertising.initialized());
}

TEST(DesktopAdvertising, RemovedHandlersAreNotCalled) {
  DesktopAdvertising advertising(WithLoad(0.f, 0.f));
  Start(advertising);
  int calls = 0;
  auto handle = advertising.AddInterstitialHandler(InterstitialEvent::Loaded, [&](auto&, auto&) { ++calls; });
  // Removal takes the same event the handler was added for, together with the handle that adding
  // it returned.
  advertising.RemoveInterstitialHandler(InterstitialEvent::Loaded, handle);
  advertising.LoadInterstitial(kUnit);
  advertising.Tick(0.f);
  EXPECT_EQ(calls, 0);
}

// The controller against the desktop service, ticked like the frame loop does, with the panel
// closed by hand: the whole life of one advertisement, and neither secret in the log.
TEST(DesktopAdvertising, DrivesTheAdvertisementControllerEndToEnd) {
  DesktopAdvertising advertising(WithLoad(1.f, 0.f));
  engine::FakeAnalytics analytics;
  engine::Reachability reachability;
  engine::LogCapture log;
  engine::Scene scene;
  scene.Provide<engine::IAdvertising>(&advertising);
  scene.Provide<engine::IAnalytics>(&analytics);
  scene.Provide<engine::Reachability>(&reachability);
  int panelsOpened = 0;
  advertising.onShowRequested.Subscribe([&] { ++panelsOpened; });

  game::AdsConfig config;
  config.sdkKey = kKey;
  config.adUnitId = kUnit;
  auto* ads = scene.CreateObject("ADS")->AddComponent<game::ADS>(config);
  ads->trackExpands = [] { return 5; };
  auto run = [&](float seconds) {
    // The step is 1/16 s, which a float holds exactly, so t gathers no rounding error and
    // run(61.f) makes exactly 976 steps.
    for (float t = 0.f; t < seconds; t += 0.0625f) {
      scene.Update(0.0625f);
      // Ticking after Update, with the scene's own delta, keeps both on one clock and lets the
      // service see in the same frame what the controller asked for.
      advertising.Tick(scene.time().deltaTime());
      scene.EndFrame();
    }
  };

  run(61.f);
  EXPECT_TRUE(advertising.IsInterstitialReady(kUnit));
  ads->TryShowAd("upgrade");
  run(2.5f);
  EXPECT_EQ(panelsOpened, 1);
  advertising.CloseInterstitial();
  // The test never calls LoadInterstitial itself, so the controller has to request the next one
  // after the close; 1.5 s leaves room for the 1 s load delay.
  run(1.5f);
  EXPECT_TRUE(advertising.IsInterstitialReady(kUnit));  // the next one loaded after the close

  // Starting an advertisement accounts for three calls, two events and a flush, and the watch
  // event with its flush makes five, which puts the watch at index 3.
  ASSERT_EQ(analytics.calls.size(), 5u);
  EXPECT_EQ(analytics.calls[3].name, "video_ads_watch");
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    EXPECT_EQ(line.find(kUnit), std::string::npos) << line;
  }
}

}  // namespace
