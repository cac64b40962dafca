/*
 * Pins down what a ListenerList promises when its listeners change the list, deliver again or
 * throw while a delivery is running. The tests record the calls in order and compare the whole
 * record, so a call too many fails as surely as one missing. A delivery reaches the listeners
 * present at its start, minus those removed before their turn.
 */
#include "engine/platform/listener_list.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"

namespace engine {
namespace {

TEST(ListenerList, DeliversInOrderAddedToListenersPresentAtTheStart) {
  ListenerList<int> listeners;
  std::vector<std::string> heard;
  listeners.Add([&](int value) { heard.push_back("a" + std::to_string(value)); });
  listeners.Add([&](int value) {
    heard.push_back("b" + std::to_string(value));
    // Added during delivery 1, so it first hears 2; the test on the value keeps delivery 2 from
    // adding another.
    if (value == 1) listeners.Add([&](int later) { heard.push_back("late" + std::to_string(later)); });
  });

  listeners.Deliver(1);
  listeners.Deliver(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2", "late2"}));
}

TEST(ListenerList, ListenerRemovedDuringDeliveryIsNotCalledAfterwards) {
  ListenerList<> listeners;
  std::vector<std::string> heard;
  // Declared ahead of the first listener, which captures it by reference; the real id is assigned
  // before anything is delivered.
  ListenerId second{};
  const ListenerId first = listeners.Add([&] {
    heard.push_back("first");
    listeners.Remove(second);
  });
  second = listeners.Add([&] { heard.push_back("second"); });
  listeners.Add([&] {
    heard.push_back("third");
    listeners.Remove(first);  // removing the listener that is being delivered to is safe too
  });

  // The first delivery runs "first", which removes "second", then "third", which removes "first".
  // Only "third" is left for the second delivery.
  listeners.Deliver();
  listeners.Deliver();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"}));
  EXPECT_FALSE(listeners.Remove(second));
}

TEST(ListenerList, RemovingItselfKeepsTheRunningCallbackAlive) {
  ListenerList<> listeners;
  std::vector<std::string> heard;
  ListenerId self{};
  // The string lives inside the callback itself, so destroying the callback at once on removal
  // would leave the next line reading a dead capture.
  self = listeners.Add([&, captured = std::string("still here")] {
    listeners.Remove(self);
    heard.push_back(captured);  // the captures outlive the removal
  });
  listeners.Deliver();
  listeners.Deliver();
  EXPECT_EQ(heard, std::vector<std::string>{"still here"});
}

TEST(ListenerList, AListenerAddingManyOthersKeepsItsOwnCapturesWhileItRuns) {
  ListenerList<> listeners;
  std::vector<std::string> heard;
  listeners.Add([&, captured = std::string("still here")] {
    for (int i = 0; i < 100; ++i) listeners.Add([] {});  // the list grows and moves
    heard.push_back(captured);
  });
  listeners.Deliver();
  EXPECT_EQ(heard, std::vector<std::string>{"still here"});
}

TEST(ListenerList, ADeliveryFromInsideAListenerIsANextDelivery) {
  ListenerList<int> listeners;
  std::vector<std::string> heard;
  ListenerId last{};
  listeners.Add([&](int round) {
    heard.push_back("outer" + std::to_string(round));
    // Without this return the nested delivery would start another, without end.
    if (round > 0) return;
    listeners.Add([&](int later) { heard.push_back("added" + std::to_string(later)); });
    listeners.Deliver(1);  // hears the one just added; then `last` goes for both deliveries
  });
  last = listeners.Add([&](int round) {
    heard.push_back("last" + std::to_string(round));
    listeners.Remove(last);
  });
  listeners.Deliver(0);
  listeners.Deliver(2);
  // Round 1 runs nested inside round 0 and reaches all three listeners. Back in round 0, "last"
  // has been removed and "added" was not there at its start, so neither hears 0.
  EXPECT_EQ(heard, (std::vector<std::string>{"outer0", "outer1", "last1", "added1", "outer2", "added2"}));
  EXPECT_FALSE(listeners.Remove(last));
}

TEST(ListenerList, ThrowingListenerIsLoggedAndTheOthersStillHear) {
  ScopedLogCapture capture;
  ListenerList<> listeners;
  int heard = 0;
  listeners.Add([] { throw std::runtime_error("listener broke"); });
  listeners.Add([&] { ++heard; });
  listeners.Deliver();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"listener broke"});
}

TEST(ListenerList, RejectsAnEmptyCallback) {
  ListenerList<> listeners;
  EXPECT_THROW(listeners.Add({}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
