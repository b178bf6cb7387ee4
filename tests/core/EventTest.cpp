/*
 * Checks how an event calls its subscribers when the list changes under it. Callbacks write to a
 * local log or counter while they subscribe, unsubscribe or raise again, and the log then shows
 * who ran and in what order. A removal takes effect within the running raise, whereas an addition
 * waits for the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace {

using engine::Event;
using engine::Subscription;

TEST(Event, RaisesEverySubscriberInOrderWithTheArgument) {
  Event<int> event;
  std::vector<std::string> log;
  event.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
  event.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
  event.Raise(7);
  EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7"}));
  EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, UnsubscribingFromInsideACallback) {
  Event<> event;
  std::vector<std::string> log;
  // Declared ahead of the callbacks, which capture them by reference and read them only during
  // Raise, when all three have been assigned.
  Subscription first, second, third;
  first = event.Subscribe([&] {
    log.push_back("first");
    event.Unsubscribe(first);  // itself
  });
  second = event.Subscribe([&] {
    log.push_back("second");
    event.Unsubscribe(third);  // a later one: skipped already in this raise
  });
  third = event.Subscribe([&] { log.push_back("third"); });
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(first);
  EXPECT_FALSE(third);
  EXPECT_EQ(event.Count(), 1u);
  log.clear();
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

TEST(Event, SubscribingDuringARaiseRunsFromTheNextOne) {
  Event<float> event;
  std::vector<float> late;
  int raises = 0;
  // Fifty additions make the list likely to move in memory while its own callback runs. They
  // happen in the first raise only, so the second one yields exactly fifty values.
  event.Subscribe([&](float) {
    if (++raises == 1)
      for (int i = 0; i < 50; ++i) event.Subscribe([&late](float v) { late.push_back(v); });  // grows the list
  });
  event.Raise(1.f);
  EXPECT_TRUE(late.empty());
  event.Raise(2.f);
  EXPECT_EQ(late, std::vector<float>(50, 2.f));
}

TEST(Event, RaisingAgainFromInsideACallback) {
  Event<int> event;
  std::vector<int> log;
  Subscription once;
  // Raise(1) logs 1, removes this callback and raises 2, which reaches only the other subscriber
  // and logs 20. The outer raise then goes on and logs 10.
  once = event.Subscribe([&](int v) {
    log.push_back(v);
    event.Unsubscribe(once);
    if (v == 1) event.Raise(2);
  });
  event.Subscribe([&](int v) { log.push_back(10 * v); });
  event.Raise(1);
  EXPECT_EQ(log, (std::vector<int>{1, 20, 10}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, UnsubscribingTwiceOrAnEmptyHandleIsHarmless) {
  Event<> event;
  int calls = 0;
  Subscription handle = event.Subscribe([&] { ++calls; });
  Subscription copy = handle;
  event.Subscribe([&] { calls += 10; });
  event.Unsubscribe(handle);
  // The copy still refers to the subscription already removed. It must not take away the other
  // subscriber, whose 10 is expected below.
  event.Unsubscribe(copy);
  Subscription empty;
  event.Unsubscribe(empty);
  event.Raise();
  EXPECT_EQ(calls, 10);
  event.Clear();
  event.Raise();
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(event.Count(), 0u);
}

struct Sender {
  int id;
};

TEST(Event, CarriesASender) {
  Event<Sender*> event;
  Sender sender{42};
  int seen = 0;
  event.Subscribe([&](Sender* s) { seen = s->id; });
  event.Raise(&sender);
  EXPECT_EQ(seen, 42);
}

}  // namespace
