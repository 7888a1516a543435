/*
 * Checks how a console program is started and how its failures are told. RunConsole is given a
 * setup, a script and a hand-over function that each note their turn in one list, so the list
 * shows the order; GuardInternalError is given functions that return or throw.
 */
#include "host/program_run.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "console/program_menu.hpp"
#include "runtime/console_runtime.hpp"
#include "streams/byte_stream.hpp"
#include "support/null_ports.hpp"

namespace console {
namespace {

TEST(RunConsole, SetsUpTheConsoleThenRunsTheScriptWithItsHandOver) {
  support::NullPorts ports;
  StringReader input("");
  std::vector<std::string> steps;
  const std::function<void()> script = [&] {
    steps.push_back("script");
    // The value of the hand-over function comes back to the script unchanged, while RunConsole
    // itself still returns 0.
    EXPECT_EQ(RunHandedOver({"game", "--plain"}), 7 << 8);
  };
  const std::function<void(Console&)> setup = [&](Console& console) {
    steps.push_back("setup, width " + std::to_string(console.Screen().Width()));
  };
  // Filled beforehand, so that the empty string checked at the end shows that RunConsole has set
  // it.
  std::string unseen = "left over";
  const int code = RunConsole(
      ports.Redirected(input), {"probe", script, setup},
      [&](const std::vector<std::string>& argv) {
        steps.push_back("hand over " + argv[0] + " " + argv[1]);
        return 7 << 8;
      },
      unseen);
  EXPECT_EQ(code, 0);
  EXPECT_THAT(steps, testing::ElementsAre("setup, width 80", "script", "hand over game --plain"));
  EXPECT_EQ(unseen, "");
}

TEST(GuardInternalError, PassesTheExitCodeOn) {
  EXPECT_EQ(GuardInternalError("probe", [] { return 3; }), 3);
}

TEST(GuardInternalError, TellsAFaultOfTheProgramAndEndsWith70) {
  testing::internal::CaptureStderr();
  // The return type is spelled out because a body that only throws would be deduced as void, not
  // int.
  const int code = GuardInternalError("probe", []() -> int { throw std::runtime_error("lost"); });
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 70);
#ifndef __EMSCRIPTEN__  // node's standard error is not captured
  EXPECT_EQ(told, "probe: internal error: lost\n");
#endif
}

}  // namespace
}  // namespace console
