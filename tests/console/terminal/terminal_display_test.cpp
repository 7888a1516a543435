#include "terminal/terminal_display.hpp"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

class QuietOutput final : public ScreenOutput {
 public:
  void Bell() override {}
  void WriteRedirected(std::string_view) override {}
  void Printer(std::string_view) override {}
};

// The display writes into a packet socket, where every write() arrives as one packet: the
// test sees exactly how many writes each Present made.
class TerminalDisplayTest : public ::testing::Test {
 protected:
  TerminalDisplayTest() {
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    terminal_fd_ = ends[0];
    reader_fd_ = ends[1];
    fcntl(reader_fd_, F_SETFL, O_NONBLOCK);
    display_.emplace(terminal_fd_, TerminalCapabilities{}, [this] { return size_; });
  }
  ~TerminalDisplayTest() override {
    display_.reset();
    close(terminal_fd_);
    close(reader_fd_);
  }

  // The writes made since the last call, one string each.
  std::vector<std::string> Writes() {
    std::vector<std::string> writes;
    std::string buffer(1 << 16, '\0');
    for (;;) {
      const ssize_t got = read(reader_fd_, buffer.data(), buffer.size());
      if (got <= 0) return writes;
      writes.emplace_back(buffer.data(), static_cast<std::size_t>(got));
    }
  }

  std::optional<TerminalSize> size_ = TerminalSize{80, 25};
  QuietOutput output_;
  TextScreen screen_{output_, TextScreen::Start{}};
  int terminal_fd_ = -1;
  int reader_fd_ = -1;
  std::optional<TerminalDisplay> display_;
};

constexpr std::string_view kClear = "\x1b[2J";

TEST_F(TerminalDisplayTest, FirstPresentPaintsEverythingInOneWrite) {
  screen_.PrintText("Hello", PrintEnd::EndLine);
  display_->Present(screen_);
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].find(kClear), std::string::npos);
  EXPECT_NE(writes[0].find("Hello"), std::string::npos);
}

TEST_F(TerminalDisplayTest, NothingChangedWritesNothing) {
  display_->Present(screen_);
  Writes();
  display_->Present(screen_);
  EXPECT_TRUE(Writes().empty());
}

TEST_F(TerminalDisplayTest, LaterPresentsSendOnlyTheChange) {
  display_->Present(screen_);
  Writes();
  screen_.PrintText("Hi", PrintEnd::Adjacent);
  display_->Present(screen_);
  // The first paint left the pen at light grey on black: no colour codes again.
  EXPECT_EQ(Writes(), std::vector<std::string>{"\x1b[HHi"});
}

// Present compares only the rows the screen changed; its bytes are those of comparing whole
// frames, through prints, echoes, scrolls, clears, colours, a width change and a resize.
TEST_F(TerminalDisplayTest, EachPresentSendsWhatComparingWholeFramesSends) {
  const std::vector<std::function<void()>> steps = {
      [&] { screen_.PrintText("Name? ", PrintEnd::Adjacent); },
      [&] { screen_.SetCursorShape(CursorShape::Underline); },
      [&] { screen_.EchoChar('a'); },
      [&] { screen_.EchoChar('b'); },
      [&] { screen_.SetCursor(1, 7); },
      [&] { screen_.SetColor(14, 1); },
      [&] { screen_.PrintText(std::string(130, 'w'), PrintEnd::EndLine); },
      [&] {
        for (int i = 0; i < 30; ++i) screen_.PrintText("line", PrintEnd::EndLine);
      },
      [&] { screen_.SetCursor(25, 1); },
      [&] { screen_.PrintText("row 25", PrintEnd::Adjacent); },
      [&] { screen_.ClearScreen(); },
      [&] { screen_.PrintText("after the clear", PrintEnd::Adjacent); },
      [&] { screen_.SetWidth(40); },
      [&] { screen_.PrintText("forty", PrintEnd::EndLine); },
      [&] {
        size_ = TerminalSize{100, 30};
        display_->Resized();
      },
      [&] { screen_.PrintText("larger", PrintEnd::Adjacent); },
      [&] { screen_.SetColor(std::nullopt, std::nullopt, 4); },
  };
  std::optional<Frame> shown;
  std::optional<std::uint8_t> pen;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    if (i == 14) shown.reset();  // the resize: everything again
    display_->Present(screen_);
    const Frame next = FrameOf(screen_);
    const std::string expected =
        RenderFrame(shown ? &*shown : nullptr, next, TerminalCapabilities{}, size_, &pen);
    shown = next;
    std::string sent;
    for (const std::string& write : Writes()) sent += write;
    EXPECT_EQ(sent, expected) << "step " << i;
  }
}

TEST_F(TerminalDisplayTest, CursorShapeAloneIsAChange) {
  display_->Present(screen_);
  Writes();
  screen_.SetCursorShape(CursorShape::Underline);
  display_->Present(screen_);
  EXPECT_EQ(Writes(), std::vector<std::string>{"\x1b[H\x1b[4 q\x1b[?25h"});
}

TEST_F(TerminalDisplayTest, BellGoesOutWithTheNextPresentBeforeItsCells) {
  display_->Present(screen_);
  Writes();
  display_->Bell();
  EXPECT_TRUE(Writes().empty());
  display_->Present(screen_);
  EXPECT_EQ(Writes(), std::vector<std::string>{"\a"});

  display_->Bell();
  screen_.PrintText("x", PrintEnd::Adjacent);
  display_->Present(screen_);
  EXPECT_EQ(Writes(), std::vector<std::string>{"\a\x1b[Hx"});
}

// The closing frame (a story's last clear) would be replaced by the shell's screen at once,
// or, where the alternate screen is ignored, by the leaving's own clear of the window: only a
// bell still due goes out, and the leaving is that of the cleared screen.
TEST_F(TerminalDisplayTest, ClearedLastFrameIsNotSentButLeftFromTheTop) {
  std::vector<std::string> leaves;
  display_.emplace(
      terminal_fd_, TerminalCapabilities{}, [this] { return size_; },
      [&leaves](std::string_view bytes) { leaves.emplace_back(bytes); });
  screen_.PrintText("gone", PrintEnd::Adjacent);
  display_->Present(screen_);
  Writes();
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves.back(), "\x1b[0m\x1b[2H\x1b[J") << "below the text";
  screen_.ClearScreen();
  display_->Bell();
  display_->PresentLast(screen_);
  EXPECT_EQ(Writes(), std::vector<std::string>{"\a"});
  EXPECT_EQ(leaves.back(), "\x1b[0m\x1b[H\x1b[J");
  display_->PresentLast(screen_);
  EXPECT_TRUE(Writes().empty());
}

// GNU screen's default settings and xterm's titeInhibit ignore the alternate screen that
// their descriptions have: a last screen with something on it stays there, so it is shown.
TEST_F(TerminalDisplayTest, LastFrameWithTextIsShownWhereTheAlternateScreenMayBeIgnored) {
  display_->Present(screen_);
  Writes();
  screen_.PrintText("*Break*", PrintEnd::Adjacent);
  display_->PresentLast(screen_);
  EXPECT_EQ(Writes(), std::vector<std::string>{"\x1b[H*Break*"});
}

TEST_F(TerminalDisplayTest, LastFrameIsShownWhereTheScreenStays) {
  TerminalCapabilities no_alternate_screen;
  no_alternate_screen.enter_screen.clear();
  no_alternate_screen.exit_screen.clear();
  display_.emplace(terminal_fd_, no_alternate_screen, [this] { return size_; });
  display_->Present(screen_);
  Writes();
  screen_.PrintText("stays", PrintEnd::Adjacent);
  display_->PresentLast(screen_);
  EXPECT_EQ(Writes(), std::vector<std::string>{"\x1b[Hstays"});
}

TEST_F(TerminalDisplayTest, ResizedRepaintsEverything) {
  display_->Present(screen_);
  Writes();
  display_->Resized();
  display_->Present(screen_);
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].find(kClear), std::string::npos);
}

TEST_F(TerminalDisplayTest, SmallWindowShowsTheNoticeOnceThenRepaintsWhenLargeEnough) {
  size_ = TerminalSize{80, 23};
  display_->Resized();
  EXPECT_FALSE(display_->Shows(80));
  screen_.PrintText("Hello", PrintEnd::EndLine);
  display_->Present(screen_);
  EXPECT_EQ(Writes(), std::vector<std::string>{RenderSizeNotice(80, 24, 80, 23)});
  screen_.PrintText("more", PrintEnd::EndLine);
  display_->Present(screen_);
  EXPECT_TRUE(Writes().empty());

  size_ = TerminalSize{100, 30};
  display_->Resized();
  display_->Present(screen_);
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].find(kClear), std::string::npos);
  EXPECT_NE(writes[0].find("Hello"), std::string::npos);
  EXPECT_NE(writes[0].find("more"), std::string::npos);
}

TEST_F(TerminalDisplayTest, NeededWidthFollowsTheScreen) {
  size_ = TerminalSize{60, 25};
  display_->Resized();
  display_->Present(screen_);
  EXPECT_EQ(Writes(), std::vector<std::string>{RenderSizeNotice(80, 24, 60, 25)});
  screen_.SetWidth(40);
  display_->Present(screen_);
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].find(kClear), std::string::npos);
  EXPECT_EQ(writes[0].find("enlarge"), std::string::npos);
}

TEST_F(TerminalDisplayTest, UnknownSizeDrawsAnyway) {
  size_.reset();
  display_->Resized();
  display_->Present(screen_);
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].find("enlarge"), std::string::npos);
}

}  // namespace
}  // namespace console
