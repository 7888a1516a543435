// TerminalSession on a pseudo-terminal of the test's own.

#include "platform/terminal_session.hpp"
#include "support/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

using console::TerminalSession;

class TerminalSessionTest : public ::testing::Test {
 protected:
  TerminalSessionTest() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(slave_, 0);
    fcntl(master_, F_SETFL, O_NONBLOCK);
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 30;
    ioctl(master_, TIOCSWINSZ, &size);
    tcgetattr(slave_, &before_);
  }
  ~TerminalSessionTest() override {
    close(slave_);
    close(master_);
  }

  // What the session wrote to the terminal since the last call.
  std::string Written() {
    std::string written;
    char buffer[4096];
    ssize_t got;
    while ((got = read(master_, buffer, sizeof buffer)) > 0) written.append(buffer, got);
    return written;
  }

  termios Now() const {
    termios settings{};
    tcgetattr(slave_, &settings);
    return settings;
  }

  int master_ = -1;
  int slave_ = -1;
  termios before_{};
};

TEST_F(TerminalSessionTest, TakesOverAndGivesBackInReverseOrder) {
  {
    TerminalSession session(slave_, console::XtermCapabilities());
    EXPECT_EQ(Written(), "\x1b[?1049h\x1b[?25l\x1b[?7l");
    const termios raw = Now();
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | IEXTEN | ISIG), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_FALSE(support::SameTerminalModes(raw, before_));
  }
  EXPECT_EQ(Written(), "\x1b[?7h\x1b[?25h\x1b[2 q\x1b[0m\x1b[?1049l\x1b[?25h");
  EXPECT_TRUE(support::SameTerminalModes(Now(), before_));
}

TEST_F(TerminalSessionTest, RestoreHappensOnce) {
  TerminalSession session(slave_, console::XtermCapabilities());
  Written();
  session.Restore();
  EXPECT_EQ(Written(), console::RestoreBytes(console::XtermCapabilities()));
  EXPECT_TRUE(support::SameTerminalModes(Now(), before_));
  session.Restore();
  EXPECT_EQ(Written(), "");
}

TEST_F(TerminalSessionTest, ResizeSignalWakesTheResizeDescriptor) {
  TerminalSession session(slave_, console::XtermCapabilities());
  pollfd ready{session.ResizeFd(), POLLIN, 0};
  EXPECT_EQ(poll(&ready, 1, 0), 0);
  EXPECT_FALSE(session.DrainResizes());
  raise(SIGWINCH);
  raise(SIGWINCH);
  EXPECT_EQ(poll(&ready, 1, 0), 1);
  EXPECT_TRUE(session.DrainResizes());
  EXPECT_FALSE(session.DrainResizes());
  EXPECT_EQ(poll(&ready, 1, 0), 0);
}

TEST_F(TerminalSessionTest, ReportsTheWindowSize) {
  TerminalSession session(slave_, console::XtermCapabilities());
  ASSERT_TRUE(session.Size().has_value());
  EXPECT_EQ(*session.Size(), (console::TerminalSize{100, 30}));
}

TEST_F(TerminalSessionTest, OneSessionAtATime) {
  TerminalSession session(slave_, console::XtermCapabilities());
  EXPECT_THROW(TerminalSession second(slave_, console::XtermCapabilities()), std::logic_error);
}

TEST(TerminalSession, RefusesWhatIsNoTerminal) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_THROW(TerminalSession session(ends[1], console::XtermCapabilities()), std::system_error);
  close(ends[0]);
  close(ends[1]);
  // The refused session left nothing behind: another can start.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  grantpt(master);
  unlockpt(master);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  EXPECT_NO_THROW(TerminalSession session(slave, console::XtermCapabilities()));
  close(slave);
  close(master);
}

TEST(TerminalSession, Utf8FromTheLocale) {
  const char* saved = getenv("LC_ALL");
  const std::string saved_value = saved ? saved : "";
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_TRUE(console::LocaleIsUtf8());
  setenv("LC_ALL", "C", 1);
  EXPECT_FALSE(console::LocaleIsUtf8());
  if (saved) {
    setenv("LC_ALL", saved_value.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  console::LocaleIsUtf8();
}

}  // namespace
