// Printer echo under WORDGAMES_PRINTER, with a story played on a pseudo-terminal: into a file,
// where the story stands as the screen showed it, and into a real print spooler, where a short
// echo becomes a finished print job as soon as echo is switched off, printed with the letters
// the screen showed, and a job the spooler refuses at the end is told once the terminal is
// the shell's again.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sessions.hpp"
#include "support/kept_transcript.hpp"
#include "support/played_on_terminal.hpp"
#include "support/private_spooler.hpp"
#include "support/temporary_folder.hpp"

namespace stories::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view kEchoSwitch = "\x1b[24;5~";       // Ctrl+F12 from xterm
constexpr std::string_view kFirstPrompt = "in the room...";  // blabby's first read
constexpr std::string_view kClosingPrompt = "Press Enter to return to Menu...";

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
       start = end + separator.size()) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The entries one by one, each with its Enter.
std::vector<std::string> Lines(const std::string& input) {
  std::vector<std::string> lines = Split(input, "\r");
  lines.pop_back();  // nothing follows the last Enter
  for (std::string& line : lines) line += '\r';
  return lines;
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Breaks the story off with Ctrl+C and presses Enter until it has ended; its wait status.
std::optional<int> BreakOff(support::PlayedOnTerminal& played) {
  played.Pty().Write("\x03");
  if (!played.Pty().ReadUntilContains("Hit any key", 10s)) return std::nullopt;
  // Keys typed in the short pause before that wait are dropped: press until it ends.
  std::optional<int> status;
  for (int presses = 0; !status && presses < 40; ++presses) {
    played.Pty().Write("\r");
    status = played.Pty().WaitForExit(500ms);
  }
  return status;
}

// A copy: Sessions() makes its list afresh each time.
Session BlabbySession() {
  for (const Session& session : Sessions()) {
    if (session.game == "blabby") return session;
  }
  throw std::runtime_error("no blabby session");
}

TEST(PrinterEchoIntoAFile, TheStoryIsEchoedAsTheScreenShowedIt) {
  const Session session = BlabbySession();
  support::TemporaryFolder folder("wordgames-echo");
  const fs::path file = folder.Path() / "echo.txt";
  std::ofstream(file, std::ios::binary) << "earlier\r\n";
  support::PlayedOnTerminal played("blabby", {"WORDGAMES_PRINTER=" + file.string()});
  ASSERT_TRUE(played.WaitsAt(kFirstPrompt));
  played.Pty().Write(kEchoSwitch);
  std::vector<std::string> lines = Lines(session.input);
  const std::string last_enter = lines.back();
  lines.pop_back();
  ASSERT_TRUE(played.TypeLines(lines));
  ASSERT_TRUE(played.WaitsAt(kClosingPrompt));

  // The story's last page: the terminal's rows down to the cursor are the echo's last lines.
  const std::vector<std::string> printed = Split(Contents(file), "\r\n");
  const int rows = played.Terminal().CursorRow();
  ASSERT_GE(printed.size(), static_cast<std::size_t>(rows));
  for (int row = 1; row <= rows; ++row) {
    EXPECT_EQ(WithoutTrailingBlanks(printed[printed.size() - rows + row - 1]),
              WithoutTrailingBlanks(played.Terminal().RowText(row)))
        << "row " << row;
  }
  played.Pty().Write(last_enter);
  const std::optional<int> status = played.Pty().WaitForExit(10s);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);

  // Everything printed from the first entry on, the pages before the last too, as the
  // redirected output has it; the bell sounds and is not printed.
  const std::string redirected = support::KeptTranscript("blabby.redirected");
  std::string story = redirected.substr(redirected.find("Pat$\n"));
  for (std::size_t bell; (bell = story.find("\\x07")) != std::string::npos;) story.erase(bell, 4);
  // Appended to the file's earlier text.
  support::ExpectSameLines("blabby.redirected from the first entry on", "earlier$\n" + story,
                           support::ReadableOutput(Contents(file)));
}

TEST(PrinterEchoIntoTheSpooler, AShortEchoBecomesAFinishedJob) {
  support::PrivateSpooler spooler;
  if (!spooler.Running()) GTEST_SKIP() << "no print spooler here: " << spooler.WhyNotRunning();
  support::PlayedOnTerminal played(
      "blabby", {"WORDGAMES_PRINTER=lp -d " + std::string(support::PrivateSpooler::kQueue),
                 "CUPS_SERVER=" + spooler.Server()});
  ASSERT_TRUE(played.WaitsAt(kFirstPrompt));
  played.Pty().Write(kEchoSwitch);
  ASSERT_TRUE(played.TypeLines({"Ann\r", "kiss\r"}));
  played.Pty().Write(kEchoSwitch);  // echo off: the job goes to the spooler now
  ASSERT_TRUE(played.TypeLines({"brush\r"}));
  ASSERT_TRUE(played.WaitsAt("?"));

  const std::vector<std::string> jobs = spooler.CompletedJobs(1, 60s);
  EXPECT_EQ(jobs, std::vector<std::string>{std::string(support::PrivateSpooler::kQueue) + "-1"})
      << spooler.Client({"lpstat", "-t"}) << spooler.ErrorLog();

  ASSERT_TRUE(BreakOff(played).has_value());
  EXPECT_EQ(spooler.CompletedJobs(2, 0s).size(), 1u) << "nothing more to print at the end";
}

// The spooler reads text as UTF-8: the name typed reaches it, and prints, with its own
// letters, not as the code page 437 bytes of the screen. (The PDF printer's PDFs keep no text
// to read back, so the job is read as the spooler keeps it.)
TEST(PrinterEchoIntoTheSpooler, TheJobPrintsTheLettersTheScreenShowed) {
  support::PrivateSpooler spooler;
  if (!spooler.Running()) GTEST_SKIP() << "no print spooler here: " << spooler.WhyNotRunning();
  support::PlayedOnTerminal played(
      "blabby", {"WORDGAMES_PRINTER=lp -d " + std::string(support::PrivateSpooler::kQueue),
                 "CUPS_SERVER=" + spooler.Server()});
  ASSERT_TRUE(played.WaitsAt(kFirstPrompt));
  played.Pty().Write(kEchoSwitch);
  // A key at a time, each after the last one's echo, with each letter's UTF-8 bytes together.
  for (const std::string_view key : {"Z", "o", "\u00EB", " ", "\u00DC", "n", "a", "l", "\r"}) {
    const std::size_t shown = played.Pty().Output().size();
    played.Pty().Write(key);
    played.Pty().ReadUntil([&] { return played.Pty().Output().size() > shown; }, 1s);
  }
  played.Pty().Write(kEchoSwitch);
  ASSERT_TRUE(played.WaitsAt("?"));
  ASSERT_EQ(spooler.CompletedJobs(1, 60s).size(), 1u)
      << spooler.Client({"lpstat", "-t"}) << spooler.ErrorLog();
  EXPECT_EQ(spooler.Pdfs().size(), 1u) << "the PDF printer wrote into its own folder";
  const std::optional<std::string> job = spooler.JobDocument(1);
  ASSERT_TRUE(job.has_value());
  EXPECT_NE(job->find("Zo\u00EB \u00DCnal\r\n"), std::string::npos) << *job;
  ASSERT_TRUE(BreakOff(played).has_value());
}

// A job that the spooler refuses when the program ends has no screen left to stop on: it is
// said on standard error, on the shell's screen, and the exit code stays 0.
TEST(PrinterEchoIntoTheSpooler, AJobRefusedAtTheEndIsToldOnTheShellsScreen) {
  support::PrivateSpooler spooler;
  if (!spooler.Running()) GTEST_SKIP() << "no print spooler here: " << spooler.WhyNotRunning();
  support::PlayedOnTerminal played(
      "blabby", {"WORDGAMES_PRINTER=lp -d nowhere", "CUPS_SERVER=" + spooler.Server()});
  ASSERT_TRUE(played.WaitsAt(kFirstPrompt));
  played.Pty().Write(kEchoSwitch);
  ASSERT_TRUE(played.TypeLines({"Ann\r"}));
  ASSERT_TRUE(played.WaitsAt("?"));
  const std::optional<int> status = BreakOff(played);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);

  EXPECT_FALSE(played.Terminal().AlternateScreen());
  std::string shown;
  for (int row = 1; row <= 25; ++row) shown += played.Terminal().RowText(row) + "\n";
  EXPECT_NE(shown.find("blabby: printer echo was not printed: lp -d nowhere refused the job:\n"
                       "lp: "),
            std::string::npos)
      << "with what the spooler said\n"
      << shown;
}

}  // namespace
}  // namespace stories::testing
