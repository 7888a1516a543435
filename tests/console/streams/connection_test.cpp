// How the process is connected, decided from its standard input, its standard output and plain
// mode, and the rules that follow from it.

#include "streams/connection.hpp"

#include <gtest/gtest.h>

namespace console {
namespace {

using Input = Connection::Input;
using Output = Connection::Output;

// The first three fields are the arguments of Decide, and the rest are what must follow from them.
struct Case {
  bool input_is_terminal;
  bool output_is_terminal;
  bool plain;
  Connection connection;
  // True in screen mode as soon as either stream is redirected.
  bool borrows_controlling_terminal;
  // True in screen mode unless both streams are redirected, and false throughout plain mode.
  bool typing_shown;
  // Needs plain mode with a terminal at both ends.
  bool terminal_shows_lines;
  // Needs screen mode with a terminal at both ends.
  bool waits_for_a_key;
};

TEST(Connection, FollowsFromTheStandardStreamsAndPlainMode) {
  constexpr Connection::Mode kScreen = Connection::Mode::Screen;
  constexpr Connection::Mode kPlain = Connection::Mode::Plain;
  // The eight rows are all the combinations of the three flags. Plain mode turns a terminal at
  // either end into TerminalLines, while a redirected stream is File in both modes.
  const Case cases[] = {
      {true, true, false, {Input::Keyboard, Output::Screen, kScreen}, false, true, false, true},
      {false, true, false, {Input::File, Output::Screen, kScreen}, true, true, false, false},
      {true, false, false, {Input::Keyboard, Output::File, kScreen}, true, true, false, false},
      {false, false, false, {Input::File, Output::File, kScreen}, true, false, false, false},
      {true,
       true,
       true,
       {Input::TerminalLines, Output::TerminalLines, kPlain},
       false,
       false,
       true,
       false},
      {false, true, true, {Input::File, Output::TerminalLines, kPlain}, false, false, false, false},
      {true, false, true, {Input::TerminalLines, Output::File, kPlain}, false, false, false, false},
      {false, false, true, {Input::File, Output::File, kPlain}, false, false, false, false},
  };
  for (const Case& c : cases) {
    // The rows share the checks below, so a failure needs the three inputs to tell which row it
    // came from.
    SCOPED_TRACE(::testing::Message() << "input " << c.input_is_terminal << ", output "
                                      << c.output_is_terminal << ", plain " << c.plain);
    const Connection connection =
        Connection::Decide(c.input_is_terminal, c.output_is_terminal, c.plain);
    EXPECT_EQ(connection, c.connection);
    EXPECT_EQ(connection.Plain(), c.plain);
    EXPECT_EQ(connection.BorrowsControllingTerminal(), c.borrows_controlling_terminal);
    EXPECT_EQ(connection.TypingShown(), c.typing_shown);
    EXPECT_EQ(connection.TerminalShowsLines(), c.terminal_shows_lines);
    EXPECT_EQ(connection.WaitsForAKeyAtTheEnd(), c.waits_for_a_key);
  }
}

}  // namespace
}  // namespace console
