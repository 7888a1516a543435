/*
 * Checks what becomes of each decoded key: it is queued for the program or consumed, and break,
 * pause and echo switch keys also raise requests. Each routing test sends keys through Route and
 * then looks at the requests and the queue. Much depends on whether a pause is on, because then a
 * letter or a break key only ends it, while lock keys and further pause keys are swallowed. The
 * Take calls on the requests stand in for the poll, so their place between the Route calls decides
 * which situation is tested.
 */
#include "keys/key_router.hpp"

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
  // Empties the queue while reading it, so a second call in a test sees only the keys queued since
  // the first.
  std::vector<KeyEvent> Queued() {
    std::vector<KeyEvent> keys;
    while (auto key = queue_.Take()) keys.push_back(*key);
    return keys;
  }

  // The pause as the poll leaves it once it has taken the request: on, nothing pending.
  void StartPaused() {
    requests_.RequestPause();
    requests_.TakePauseRequest();
  }

  // These three must stay declared before router_, which is built from them: members are
  // initialised in the order of declaration.
  KeyRequests requests_;
  KeyQueue queue_;
  Wakeup wakeup_;
  KeyRouter router_{requests_, queue_, wakeup_};
};

// The break key is character 3 without kModCtrl, as the decoder delivers Ctrl+C.
constexpr KeyEvent kCtrlC{3};
constexpr KeyEvent kPause{kKeyF12};
constexpr KeyEvent kCtrlPrtSc{kKeyF12, kModCtrl};

TEST_F(KeyRouterTest, OrdinaryKeysAreQueuedInOrder) {
  EXPECT_EQ(router_.Route(KeyEvent{'a'}), KeyRoute::Queued);
  EXPECT_EQ(router_.Route(KeyEvent{kKeyLeft, kModCtrl}), KeyRoute::Queued);
  EXPECT_EQ(router_.Route(KeyEvent{kKeyF1}), KeyRoute::Queued);
  EXPECT_THAT(Queued(), ElementsAre(KeyEvent{'a'}, KeyEvent{kKeyLeft, kModCtrl}, KeyEvent{kKeyF1}));
  EXPECT_FALSE(requests_.AnyPending());
}

// Outside a pause a break goes both ways: the request can be seen before the keys ahead of it are
// read, and the queued key marks where it was typed.
TEST_F(KeyRouterTest, BreakIsARequestAndKeepsItsPlaceAmongTheKeys) {
  EXPECT_EQ(router_.Route(KeyEvent{'a'}), KeyRoute::Queued);
  EXPECT_EQ(router_.Route(kCtrlC), KeyRoute::Queued);
  EXPECT_EQ(router_.Route(KeyEvent{'b'}), KeyRoute::Queued);
  EXPECT_TRUE(requests_.BreakRequested());
  EXPECT_FALSE(requests_.PauseEnded());
  EXPECT_THAT(Queued(), ElementsAre(KeyEvent{'a'}, kCtrlC, KeyEvent{'b'}));
}

// Modifiers must match exactly, so adding Alt to Ctrl+Pause makes it an ordinary key. Num Lock
// pauses only together with Ctrl. The last row is F11, the neighbour of F12, to catch a range that
// is off by one.
TEST_F(KeyRouterTest, WhichKeysBreakPauseOrSwitchEcho) {
  struct Case {
    KeyEvent key;
    bool is_break, is_pause, is_echo_switch;
  };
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

TEST_F(KeyRouterTest, PauseIsARequestAndConsumed) {
  EXPECT_EQ(router_.Route(kPause), KeyRoute::Consumed);
  EXPECT_TRUE(requests_.PauseRequested());
  // The pause holds from the moment of routing, before anyone takes the request, so the next key
  // of the same burst already meets it.
  EXPECT_TRUE(requests_.Paused());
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
  // In "pause pause x y" the second pause key changes nothing, x ends the pause and y is typed.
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
    // Each row gets its own requests, queue and router, so a pause left on by one row cannot reach
    // the next.
    KeyRequests requests;
    KeyQueue queue;
    KeyRouter router(requests, queue, wakeup_);
    for (KeyEvent key : c.keys) router.Route(key);
    EXPECT_EQ(requests.Paused(), c.paused_after);
    EXPECT_FALSE(requests.BreakRequested());
    std::vector<KeyEvent> queued;
    while (auto key = queue.Take()) queued.push_back(*key);
    EXPECT_EQ(queued, c.queued);
  }
}

TEST_F(KeyRouterTest, LetterEndsThePauseAndIsNotTyped) {
  StartPaused();
  EXPECT_EQ(router_.Route(KeyEvent{'x'}), KeyRoute::Consumed);
  EXPECT_TRUE(requests_.PauseEnded());
  EXPECT_FALSE(requests_.Paused());
  EXPECT_THAT(Queued(), IsEmpty());
}

// The pause uses up the whole key: there is neither a break request nor a queued character, unlike
// a break at any other time.
TEST_F(KeyRouterTest, BreakWhilePausedOnlyEndsThePause) {
  StartPaused();
  EXPECT_EQ(router_.Route(kCtrlC), KeyRoute::Consumed);
  EXPECT_TRUE(requests_.PauseEnded());
  EXPECT_FALSE(requests_.BreakRequested());
  EXPECT_THAT(Queued(), IsEmpty());
}

TEST_F(KeyRouterTest, PauseWhilePausedDoesNothing) {
  StartPaused();
  EXPECT_EQ(router_.Route(kPause), KeyRoute::Consumed);
  // StartPaused has already taken the first request, so anything pending here would come from the
  // second pause key.
  EXPECT_FALSE(requests_.AnyPending());
  EXPECT_THAT(Queued(), IsEmpty());
}

TEST_F(KeyRouterTest, LockKeysWhilePausedAreSwallowed) {
  StartPaused();
  for (std::uint32_t key : {kKeyCapsLock, kKeyNumLock, kKeyScrollLock}) {
    EXPECT_EQ(router_.Route(KeyEvent{key}), KeyRoute::Consumed);
  }
  EXPECT_FALSE(requests_.AnyPending());
  EXPECT_THAT(Queued(), IsEmpty());

  // Ends the pause without a key and takes the notice, as the poll would. The same Caps Lock is
  // then queued, which shows that the pause and not the key caused the swallowing.
  requests_.EndPause();
  requests_.TakePauseEnd();
  EXPECT_EQ(router_.Route(KeyEvent{kKeyCapsLock}), KeyRoute::Queued);
}

// Ctrl+F12 and Ctrl+Print Screen both raise the request, and unlike a pause key each is also
// queued unchanged.
TEST_F(KeyRouterTest, EchoSwitchTwiceIsTwoRequestsAndBothKeysGoOn) {
  EXPECT_EQ(router_.Route(kCtrlPrtSc), KeyRoute::Queued);
  EXPECT_TRUE(requests_.TakeEchoSwitch());
  EXPECT_EQ(router_.Route(KeyEvent{kKeyPrintScreen, kModCtrl}), KeyRoute::Queued);
  EXPECT_TRUE(requests_.TakeEchoSwitch());
  EXPECT_THAT(Queued(), ElementsAre(kCtrlPrtSc, KeyEvent{kKeyPrintScreen, kModCtrl}));
}

TEST_F(KeyRouterTest, EchoSwitchWhilePausedKeepsThePause) {
  StartPaused();
  EXPECT_EQ(router_.Route(kCtrlPrtSc), KeyRoute::Queued);
  EXPECT_TRUE(requests_.EchoSwitchRequested());
  EXPECT_FALSE(requests_.PauseEnded());
  EXPECT_THAT(Queued(), ElementsAre(kCtrlPrtSc));
}

// Requests are flags, not counts: two presses are cleared by one Take, while the queue still holds
// both Ctrl+C keys. The pause keys must come last, since a Ctrl+C during the pause would end it
// instead of asking for a break.
TEST_F(KeyRouterTest, RequestsRepeatedBeforeThePollCountOnce) {
  router_.Route(kCtrlC);
  router_.Route(kCtrlC);
  router_.Route(kPause);
  router_.Route(kPause);
  EXPECT_TRUE(requests_.TakeBreak());
  EXPECT_TRUE(requests_.TakePauseRequest());
  EXPECT_FALSE(requests_.AnyPending());
  EXPECT_THAT(Queued(), ElementsAre(kCtrlC, kCtrlC));
}

}  // namespace
}  // namespace console
