// TerminalSession on a pseudo-terminal of the test's own.

#include "terminal/terminal_session.hpp"
#include "support/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

using console::TerminalSession;

// Gives each test of the fixture a fresh pseudo-terminal, hands the slave end to a TerminalSession
// and judges the session from outside: by the bytes that come out of the master and by the termios
// settings of the slave. The settings are saved before a session exists, so that tests can hold
// what they find during and after it against them. Tests without the fixture cover a descriptor
// that is no terminal, the UTF-8 decision from the locale variables and the parsing of the
// terminal's first answers. A session must end before the next one starts.
class TerminalSessionTest : public ::testing::Test {
 protected:
  // EXPECT_ and not ASSERT_, which returns from the function and so cannot stand in a constructor;
  // after a failure the body runs on.
  TerminalSessionTest() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master_, 0);
    // The slave can be opened only once the master has been granted and unlocked.
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(slave_, 0);
    // Non-blocking, so that Written() ends when the master is drained; a blocking read would wait
    // there for more.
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
    // The inner block ends the session, so the checks after it see what the destructor gave back.
    TerminalSession session(slave_, console::XtermCapabilities());
    // Alternate screen on, cursor hidden, automatic wrap off.
    EXPECT_EQ(Written(), "\x1b[?1049h\x1b[?25l\x1b[?7l");
    const termios raw = Now();
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | IEXTEN | ISIG), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_FALSE(support::SameTerminalModes(raw, before_));
  }
  // The takeover undone from its last step to its first: wrap on, cursor shown, then shape and
  // colours reset before the alternate screen is left. The cursor is shown once more on the main
  // screen.
  EXPECT_EQ(Written(), "\x1b[?7h\x1b[?25h\x1b[2 q\x1b[0m\x1b[?1049l\x1b[?25h");
  EXPECT_TRUE(support::SameTerminalModes(Now(), before_));
}

TEST_F(TerminalSessionTest, RestoreHappensOnce) {
  TerminalSession session(slave_, console::XtermCapabilities());
  // Drops the takeover bytes, so that the next call returns those of Restore() alone.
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
  // Two signals before a drain make one wake: the first DrainResizes() takes both, the second
  // finds nothing and the descriptor is quiet again.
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
  // The first session is still alive here, and that alone makes the second throw.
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

// The name of the locale decides UTF-8 where it tells, installed or not, without loading any
// locale; only a name that does not tell is loaded to learn its character set.
TEST(TerminalSession, Utf8FromTheLocalesName) {
  // A null name leaves the variable unset, while "" sets it to nothing; the two are different
  // inputs.
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool utf8;
    bool loads_nothing;  // decided from the name alone
  };
  // LC_ALL goes before LC_CTYPE and that before LANG, and an empty value is passed over: row two
  // is decided by en_GB.utf8, row four by C in spite of the UTF-8 in LANG.
  const Case cases[] = {
      {"C.UTF-8", nullptr, nullptr, true, true},
      {"", "en_GB.utf8", nullptr, true, true},
      {nullptr, nullptr, "xx_NOWHERE.UTF-8@euro", true, true},
      {nullptr, "C", "en_US.UTF-8", false, true},
      {"POSIX", nullptr, nullptr, false, true},
      {nullptr, nullptr, nullptr, false, true},
      {"xx_NOWHERE.ISO-8859-1", nullptr, nullptr, false, false},
      {"C.utf8x", nullptr, nullptr, false, false},
      {"de_DE.ISO-8859-1", nullptr, nullptr, false, false},
  };
  const char* const names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  // Copies, since setenv may invalidate what getenv returned; was_set keeps an empty variable
  // apart from an unset one.
  std::string saved[3];
  bool was_set[3];
  for (int i = 0; i < 3; ++i) {
    const char* value = getenv(names[i]);
    was_set[i] = value != nullptr;
    saved[i] = value ? value : "";
  }
  for (const Case& c : cases) {
    const char* values[] = {c.lc_all, c.lc_ctype, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) {
        setenv(names[i], values[i], 1);
      } else {
        unsetenv(names[i]);
      }
    }
    // Loading a locale replaces this one (an unknown name fails and leaves it).
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const std::string setting = std::string(c.lc_all ? c.lc_all : "-") + " " +
                                (c.lc_ctype ? c.lc_ctype : "-") + " " + (c.lang ? c.lang : "-");
    EXPECT_EQ(console::LocaleIsUtf8(), c.utf8) << setting;
    // A null name only asks for the current locale. Any answer but C.UTF-8 shows that one was
    // loaded.
    const bool loaded = std::string(std::setlocale(LC_CTYPE, nullptr)) != "C.UTF-8";
    // The other rows get no check, as the load succeeds only where the locale is installed.
    if (c.loads_nothing) {
      EXPECT_FALSE(loaded) << setting;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (was_set[i]) {
      setenv(names[i], saved[i].c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
  std::setlocale(LC_CTYPE, "C");
}

// The answers to the start's requests, however the terminal words them and whatever comes
// around them.
TEST(StartAnswers, TheReportedShapeAndTheEndOfTheWait) {
  struct Case {
    std::string answers;
    std::optional<int> shape;
    bool attributes;
  };
  const Case cases[] = {
      {"\x1bP1$r4 q\x1b\\\x1b[?62;22c", 4, true},
      {"\x1bP1$r2 q\x1b\\", 2, false},
      {"\x1bP0$r6 q\x1b\\\x1b[?1;2c", 6, true},          // older forms say 0 for a good answer
      {"\x1bP0$r\x1b\\\x1b[?1;2c", std::nullopt, true},  // the request is not known
      {"\x1b[?6c", std::nullopt, true},
      {"x\x1bP1$r3 q\x1b\\y\x1b[?64;1c", 3, true},
      {"\x1bP1$r4 q", std::nullopt, false},  // still coming
      {"\x1bP1$r9 q\x1b\\", std::nullopt, false},
      {"\x1bP1$r m\x1b\\\x1b[?62", std::nullopt, false},
      {"\x1b[?62;22", std::nullopt, false},
      {"", std::nullopt, false},
  };
  for (const Case& c : cases) {
    // PrintToString escapes the control bytes, so a failure message stays readable.
    SCOPED_TRACE(::testing::PrintToString(c.answers));
    EXPECT_EQ(console::ReportedCursorShape(c.answers), c.shape);
    EXPECT_EQ(console::DeviceAttributesAnswered(c.answers), c.attributes);
  }
}

}  // namespace
