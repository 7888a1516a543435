// terminal_painter on a pseudo-terminal: what a player's terminal shows, and the terminal
// given back as it was found on every way out.

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "painter_scenes.hpp"
#include "render/terminal_frame.hpp"
#include "support/frame_check.hpp"
#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"
#include "terminal/terminal_description.hpp"
#include "terminal/terminal_session.hpp"

namespace {

using namespace std::chrono_literals;
using console::Frame;
using console::TerminalCapabilities;
using support::PtySession;
using support::VTermScreen;

constexpr auto kPatience = 5s;
const std::string kPainter = std::string(WORDGAMES_BIN_DIR) + "/terminal_painter";

// The painter in a terminal window, with an emulated terminal reading all it writes, and the
// same scenes drawn on a screen of the test's own for what should be shown.
class Painter {
 public:
  // The environment and capabilities describe the same terminal from two sides: the first tells
  // the painter what it runs on, the second tells TerminalShows what to expect. A test that
  // changes one has to change the other. An empty mode leaves the argument out altogether instead
  // of passing an empty string.
  explicit Painter(const std::string& mode = "", int columns = 80, int rows = 25,
                   std::vector<std::string> environment = {"LC_ALL=C.UTF-8", "COLORTERM="},
                   TerminalCapabilities capabilities = {.truecolor = false, .utf8 = true})
      : pty_(PtySession::Options{.argv = mode.empty() ? std::vector<std::string>{kPainter}
                                                      : std::vector<std::string>{kPainter, mode},
                                 .columns = columns,
                                 .rows = rows,
                                 .environment = std::move(environment)}),
        terminal_(rows, columns),
        capabilities_(capabilities) {
    // Registered in the body, when terminal_ is already constructed. The callback holds this, so a
    // Painter has to stay where it was built.
    pty_.OnOutput([this](std::string_view bytes) { terminal_.Feed(bytes); });
  }

  // The next scene the painter draws, as this side expects it.
  Frame NextScene() {
    // Scenes are drawn one after another on the same screen_, so what one leaves behind carries
    // into the next, and none can be skipped. Call this once for each scene the painter reaches;
    // to check a scene again, keep its Frame.
    painter::PaintScene(scene_++, screen_);
    return console::FrameOf(screen_);
  }

  ::testing::AssertionResult WaitUntilShown(const Frame& frame) {
    if (pty_.ReadUntil(
            [&] { return bool(support::TerminalShows(terminal_, frame, capabilities_)); },
            kPatience)) {
      return ::testing::AssertionSuccess();
    }
    // Compared once more after the wait has run out, so that the failure carries the comparison's
    // own result instead of a bare false.
    return support::TerminalShows(terminal_, frame, capabilities_);
  }

  // RowText drops trailing blanks, so text must not end in any.
  bool WaitUntilRowReads(int row, const std::string& text) {
    return pty_.ReadUntil([&] { return terminal_.RowText(row) == text; }, kPatience);
  }

  void Resize(int columns, int rows) {
    // The emulator changes size first, so what the painter draws for the new size is not fed into
    // a grid of the old one. The two calls take their arguments in opposite order.
    terminal_.Resize(rows, columns);
    pty_.Resize(columns, rows);
  }

  PtySession& pty() { return pty_; }
  VTermScreen& terminal() { return terminal_; }

 private:
  PtySession pty_;
  VTermScreen terminal_;
  TerminalCapabilities capabilities_;
  // Declared before screen_, whose initializer uses it.
  painter::QuietOutput output_;
  console::TextScreen screen_{output_, console::TextScreen::Start{}};
  int scene_ = 0;
};

// Call this once the painter has ended. The restoring bytes must be the very last output, so
// anything written after them fails the check.
void ExpectTerminalGivenBack(Painter& painter) {
  PtySession& pty = painter.pty();
  EXPECT_TRUE(support::SameTerminalModes(pty.Termios(), pty.TermiosAtStart()));
  EXPECT_TRUE(pty.Output().ends_with(
      console::RestoreBytes(console::ReadTerminfo("xterm-256color")->capabilities)));
  EXPECT_FALSE(painter.terminal().AlternateScreen());
  EXPECT_TRUE(painter.terminal().CursorVisible());
  EXPECT_EQ(painter.terminal().RowText(1), "");  // the main screen, untouched by the scenes
}

TEST(Painter, ScenesAt80And40ColumnsAndAScroll) {
  Painter painter;
  for (int scene = 0; scene < painter::kSceneCount; ++scene) {
    const Frame expected = painter.NextScene();
    ASSERT_TRUE(painter.WaitUntilShown(expected)) << "scene " << scene;
    EXPECT_TRUE(painter.terminal().AlternateScreen());
    // The key moves the painter on to its next scene; after the last scene it lets the program
    // end.
    painter.pty().Write(" ");
  }
  const auto status = painter.pty().WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
  ExpectTerminalGivenBack(painter);
}

TEST(Painter, RawModeWhileRunning) {
  Painter painter;
  // Waiting for a scene first makes sure the modes are read after the painter has set them, not
  // while they are still those of the start.
  ASSERT_TRUE(painter.WaitUntilShown(painter.NextScene()));
  const termios raw = painter.pty().Termios();
  // With ISIG off, Ctrl+C arrives as a byte instead of raising SIGINT; with ICANON off, keys
  // arrive without waiting for Enter.
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | IEXTEN | ISIG), 0u);
  EXPECT_EQ(raw.c_iflag & (BRKINT | ICRNL | INPCK | ISTRIP | IXON), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  // A read blocks until one byte is there, with no timeout.
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

TEST(Painter, SmallWindowShowsANoticeAndRepaintsWhenLargeEnough) {
  Painter painter;
  const Frame colours = painter.NextScene();
  ASSERT_TRUE(painter.WaitUntilShown(colours));

  painter.Resize(80, 23);
  ASSERT_TRUE(
      painter.WaitUntilRowReads(1, "Please enlarge this window to 80 x 24 (it is 80 x 23)"));
  EXPECT_FALSE(painter.terminal().CursorVisible());
  painter.Resize(80, 25);
  // No key was written, so the same scene must come back; NextScene here would run ahead of the
  // painter.
  ASSERT_TRUE(painter.WaitUntilShown(colours));

  // At 40 columns, a window 39 wide is too narrow and one 40 wide is enough; the notice names
  // the size every program of the suite needs.
  painter.pty().Write(" ");
  const Frame forty = painter.NextScene();
  ASSERT_TRUE(painter.WaitUntilShown(forty));
  painter.Resize(39, 25);
  // Word-wrapped to the narrow window.
  ASSERT_TRUE(painter.WaitUntilRowReads(1, "Please enlarge this window to 80 x 24"));
  // The first part takes 37 of the 39 columns, so a blank and "(it" no longer fit and the rest
  // wraps.
  ASSERT_TRUE(painter.WaitUntilRowReads(2, "(it is 39 x 25)"));
  painter.Resize(40, 25);
  ASSERT_TRUE(painter.WaitUntilShown(forty));
}

TEST(Painter, AsciiStandInsAndTruecolorFromTheEnvironment) {
  Painter painter("", 80, 25, {"LC_ALL=C", "COLORTERM=truecolor"},
                  {.truecolor = true, .utf8 = false});
  ASSERT_TRUE(painter.WaitUntilShown(painter.NextScene()));
}

TEST(Painter, TerminalGivenBackAfterSigterm) {
  Painter painter;
  // The signal is sent only once a scene shows, when there is a changed terminal to give back.
  ASSERT_TRUE(painter.WaitUntilShown(painter.NextScene()));
  kill(painter.pty().Pid(), SIGTERM);
  const auto status = painter.pty().WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value());
  // The painter must die of the signal itself, not exit with a status, so that its parent sees the
  // real cause.
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM)
      << support::DescribeWaitStatus(*status);
  ExpectTerminalGivenBack(painter);
}

TEST(Painter, TerminalGivenBackOnExitAndAbort) {
  struct Case {
    std::string mode;
    bool signalled;
    // The exit status, or the signal's number when signalled is true.
    int code;
  };
  for (const Case& c : {Case{"--exit", false, 0}, Case{"--abort", true, SIGABRT}}) {
    SCOPED_TRACE(c.mode);
    Painter painter(c.mode);
    ASSERT_TRUE(painter.WaitUntilShown(painter.NextScene()));
    painter.pty().Write(" ");
    const auto status = painter.pty().WaitForExit(kPatience);
    ASSERT_TRUE(status.has_value());
    if (c.signalled) {
      EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.code)
          << support::DescribeWaitStatus(*status);
    } else {
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.code)
          << support::DescribeWaitStatus(*status);
    }
    ExpectTerminalGivenBack(painter);
  }
}

}  // namespace
