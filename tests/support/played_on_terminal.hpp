#pragma once
// A program of build/bin played on a pseudo-terminal a key at a time, as a person types, read
// back through an emulated terminal; and the screen the console's model holds at the same
// point, to compare the two.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal_frame.hpp"
#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"

namespace support {

class PlayedOnTerminal {
 public:
  // `program` is the file name in build/bin; an 80 x 25 UTF-8 terminal with 16 colours.
  // `environment` holds settings ("NAME=value") added to the program's environment.
  explicit PlayedOnTerminal(const std::string& program,
                            const std::vector<std::string>& environment = {});

  // Types each line's keys one by one once the program waits for a key, each after the last
  // one's echo. Keys typed before the program has the terminal would be flushed with the
  // terminal's old modes, so the first waits for the program's screen.
  ::testing::AssertionResult TypeLines(const std::vector<std::string>& lines);
  // Whether the program comes to wait for a key on the row that shows `prompt`.
  bool WaitsAt(std::string_view prompt);

  PtySession& Pty() { return pty_; }
  VTermScreen& Terminal() { return terminal_; }

 private:
  bool WaitingForAKey() const;

  PtySession pty_;
  VTermScreen terminal_;
};

// The model's screen when the script, run in-process on `input`, first waits for a key with
// `text` somewhere on the screen.
std::optional<console::Frame> ModelAtFirstWaitShowing(std::string_view name, void (*script)(),
                                                      const std::string& input,
                                                      std::string_view text);

}  // namespace support
