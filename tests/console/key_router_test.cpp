/*
 * Checks how each key is sorted on its way in: put in the queue, turned into a request flag, both,
 * or swallowed. Route does the sorting and tells by its result whether the key was queued or
 * consumed; the tests then drain the queue and read the flags as the poll between statements
 * would. The paused flag is the state that carries over from key to key: while it is set, an
 * ordinary key or a break ends the pause instead of having its usual effect. The order of the keys
 * therefore matters as much as the keys themselves.
 */
#include "console/key_router.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/key_event_print.hpp"

namespace console {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KeyRouterTest : public ::testing::Test {
 protected:
  // This empties the queue as it reads, so a second call in the same test would return only keys
  // routed since the first.
  std::vector<KeyEvent> Queued() {
    std::vector<KeyEvent> keys;
    while (auto key = queue_.Take()) keys.push_back(*key);
    return keys;
  }

  // What the poll between statements does with a request: take it once.
  static bool Take(std::atomic<bool>& flag) { return flag.exchange(false); }

  KeyRequests requests_;
  KeyQueue queue_;
  Wakeup wakeup_;
  // The router works on the three objects above, which is how a test sees its effects and can set
  // paused by hand. It stays last so that they exist before it and outlive it.
  KeyRouter router_{requests_, queue_, wakeup_};
};

constexpr KeyEvent kCtrlC{3};
// F12 alone pauses, while F12 with Ctrl switches the echo: the modifier alone decides between the
// two.
constexpr KeyEvent kPause{kKeyF12};
constexpr KeyEvent kCtrlPrtSc{kKeyF12, kModCtrl};

TEST_F(KeyRouterTest, OrdinaryKeysAreQueuedInOrder) {
  EXPECT_EQ(router_.Route(KeyEvent{'a'}), KeyRoute::kQueued);
  EXPECT_EQ(router_.Route(KeyEvent{kKeyLeft, kModCtrl}), KeyRoute::kQueued);
  EXPECT_EQ(router_.Route(KeyEvent{kKeyF1}), KeyRoute::kQueued);
  EXPECT_THAT(Queued(), ElementsAre(KeyEvent{'a'}, KeyEvent{kKeyLeft, kModCtrl}, KeyEvent{kKeyF1}));
  EXPECT_FALSE(requests_.AnyPending());
}

// The flag lets the poll notice the break early, and the queued copy marks where among the typed
// keys it came. No pause was on, so pause_end stays clear.
TEST_F(KeyRouterTest, BreakIsARequestAndKeepsItsPlaceAmongTheKeys) {
  EXPECT_EQ(router_.Route(KeyEvent{'a'}), KeyRoute::kQueued);
  EXPECT_EQ(router_.Route(kCtrlC), KeyRoute::kQueued);
  EXPECT_EQ(router_.Route(KeyEvent{'b'}), KeyRoute::kQueued);
  EXPECT_TRUE(requests_.break_request.load());
  EXPECT_FALSE(requests_.pause_end.load());
  EXPECT_THAT(Queued(), ElementsAre(KeyEvent{'a'}, kCtrlC, KeyEvent{'b'}));
}

TEST_F(KeyRouterTest, WhichKeysBreakPauseOrSwitchEcho) {
  struct Case {
    KeyEvent key;
    bool is_break, is_pause, is_echo_switch;
  };
  // Modifiers must match exactly: code 3 breaks but not with Alt, and Ctrl+Pause breaks but not
  // with Alt added. Num Lock pauses only with Ctrl, and Print Screen switches the echo only with
  // Ctrl.
  const Case cases[] = {
      {{3}, true, false, false},
      {{kKeyPause, kModCtrl}, true, false, false},
      {{kKeyScrollLock, kModCtrl}, true, false, false},
      {{3, kModAlt}, false, false, false},
      {{kKeyPause, kModCtrl | kModAlt}, false, false, false},
      {{kKeyF12}, false, true, false},
      {{kKeyPause}, false, true, false},
      {{kKeyNumLock, kModCtrl}, false, true, false},
      {{kKeyF12, kModShift}, false, false, false},
      {{kKeyF12, kModAlt}, false, false, false},
      {{kKeyNumLock}, false, false, false},
      {{kKeyScrollLock}, false, false, false},
      {{kKeyF12, kModCtrl}, false, false, true},
      {{kKeyPrintScreen, kModCtrl}, false, false, true},
      {{kKeyPrintScreen}, false, false, false},
      {{kKeyF1 + 10, kModCtrl}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.key));
    EXPECT_EQ(IsBreakKey(c.key), c.is_break);
    EXPECT_EQ(IsPauseKey(c.key), c.is_pause);
    EXPECT_EQ(IsEchoSwitchKey(c.key), c.is_echo_switch);
  }
}

// Two flags are set: pause_request for the poll to take, and paused for the router itself, which
// must treat the very next key differently.
TEST_F(KeyRouterTest, PauseIsARequestAndConsumed) {
  EXPECT_EQ(router_.Route(kPause), KeyRoute::kConsumed);
  EXPECT_TRUE(requests_.pause_request.load());
  EXPECT_TRUE(requests_.paused.load());
  EXPECT_THAT(Queued(), IsEmpty());
}

// Keys that come in one burst are routed before the poll has seen any of them: the pause
// still begins at its own place among them.
TEST_F(KeyRouterTest, PauseInABurstEndsAtTheNextKeyAndTheRestIsTyped) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> keys;
    bool paused_after;
    std::vector<KeyEvent> queued;
  };
  // In "pause x pause y z" the x ends the first pause and the y the second, so only z is queued.
  // Caps Lock does not end a pause, so the x after it still does. A break used up by ending a
  // pause raises no break request.
  const Case cases[] = {
      {"pause xyz", {kPause, {'x'}, {'y'}, {'z'}}, false, {{'y'}, {'z'}}},
      {"a pause b", {{'a'}, kPause, {'b'}}, false, {{'a'}}},
      {"pause x pause", {kPause, {'x'}, kPause}, true, {}},
      {"pause x pause y z", {kPause, {'x'}, kPause, {'y'}, {'z'}}, false, {{'z'}}},
      {"pause pause x y", {kPause, kPause, {'x'}, {'y'}}, false, {{'y'}}},
      {"pause capslock x y", {kPause, {kKeyCapsLock}, {'x'}, {'y'}}, false, {{'y'}}},
      {"pause break x", {kPause, kCtrlC, {'x'}}, false, {{'x'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own flags and queue, because a flag left set by one case would change the
    // routing in the next.
    KeyRequests requests;
    KeyQueue queue;
    KeyRouter router(requests, queue, wakeup_);
    for (KeyEvent key : c.keys) router.Route(key);
    EXPECT_EQ(requests.paused.load(), c.paused_after);
    EXPECT_FALSE(requests.break_request.load());
    std::vector<KeyEvent> queued;
    while (auto key = queue.Take()) queued.push_back(*key);
    EXPECT_EQ(queued, c.queued);
  }
}

TEST_F(KeyRouterTest, LetterEndsThePauseAndIsNotTyped) {
  requests_.paused = true;
  EXPECT_EQ(router_.Route(KeyEvent{'x'}), KeyRoute::kConsumed);
  EXPECT_TRUE(requests_.pause_end.load());
  EXPECT_FALSE(requests_.paused.load());
  EXPECT_THAT(Queued(), IsEmpty());
}

// The break is spent on ending the pause: it sets no request and is not queued, so it cannot stop
// a later read either.
TEST_F(KeyRouterTest, BreakWhilePausedOnlyEndsThePause) {
  requests_.paused = true;
  EXPECT_EQ(router_.Route(kCtrlC), KeyRoute::kConsumed);
  EXPECT_TRUE(requests_.pause_end.load());
  EXPECT_FALSE(requests_.break_request.load());
  EXPECT_THAT(Queued(), IsEmpty());
}

// AnyPending stays false although paused is set: paused is a state, not a request waiting for the
// poll.
TEST_F(KeyRouterTest, PauseWhilePausedDoesNothing) {
  requests_.paused = true;
  EXPECT_EQ(router_.Route(kPause), KeyRoute::kConsumed);
  EXPECT_FALSE(requests_.AnyPending());
  EXPECT_THAT(Queued(), IsEmpty());
}

TEST_F(KeyRouterTest, LockKeysWhilePausedAreSwallowed) {
  requests_.paused = true;
  for (std::uint32_t key : {kKeyCapsLock, kKeyNumLock, kKeyScrollLock}) {
    EXPECT_EQ(router_.Route(KeyEvent{key}), KeyRoute::kConsumed);
  }
  EXPECT_FALSE(requests_.AnyPending());
  EXPECT_THAT(Queued(), IsEmpty());

  // The same key is queued once no pause is on, so it is the pause that swallows it.
  requests_.paused = false;
  EXPECT_EQ(router_.Route(KeyEvent{kKeyCapsLock}), KeyRoute::kQueued);
}

// Taking the flag between the two presses clears it, so the second press shows up as a new
// request.
TEST_F(KeyRouterTest, EchoSwitchTwiceIsTwoRequestsAndBothKeysGoOn) {
  EXPECT_EQ(router_.Route(kCtrlPrtSc), KeyRoute::kQueued);
  EXPECT_TRUE(Take(requests_.echo_switch));
  EXPECT_EQ(router_.Route(KeyEvent{kKeyPrintScreen, kModCtrl}), KeyRoute::kQueued);
  EXPECT_TRUE(Take(requests_.echo_switch));
  EXPECT_THAT(Queued(), ElementsAre(kCtrlPrtSc, KeyEvent{kKeyPrintScreen, kModCtrl}));
}

// This key passes through a pause: it is queued and raises its request, yet does not end the pause
// as a letter would.
TEST_F(KeyRouterTest, EchoSwitchWhilePausedKeepsThePause) {
  requests_.paused = true;
  EXPECT_EQ(router_.Route(kCtrlPrtSc), KeyRoute::kQueued);
  EXPECT_TRUE(requests_.echo_switch.load());
  EXPECT_FALSE(requests_.pause_end.load());
  EXPECT_THAT(Queued(), ElementsAre(kCtrlPrtSc));
}

// The flags do not count, so two breaks make one request while both keys stay in the queue. The
// breaks must come before the pauses: after a pause, the first break would only end it.
TEST_F(KeyRouterTest, RequestsRepeatedBeforeThePollCountOnce) {
  router_.Route(kCtrlC);
  router_.Route(kCtrlC);
  router_.Route(kPause);
  router_.Route(kPause);
  EXPECT_TRUE(Take(requests_.break_request));
  EXPECT_TRUE(Take(requests_.pause_request));
  EXPECT_FALSE(requests_.AnyPending());
  EXPECT_THAT(Queued(), ElementsAre(kCtrlC, kCtrlC));
}

}  // namespace
}  // namespace console
