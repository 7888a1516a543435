// Printer echo under WORDGAMES_PRINTER, with a story played on a pseudo-terminal: into a file,
// where the story stands as the screen showed it, and into a real print spooler, where a short
// echo becomes a finished print job as soon as echo is switched off.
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
  std::string story = session.expected.substr(session.expected.find("Pat\r\n"));
  std::erase(story, '\a');
  EXPECT_EQ(Contents(file), "earlier\r\n" + story) << "appended to the file's earlier text";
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

  played.Pty().Write("\x03");  // Ctrl+C: the story breaks off, and waits for any key
  ASSERT_TRUE(played.Pty().ReadUntilContains("Hit any key", 10s));
  // Keys typed in the short pause before that wait are dropped: press until it ends.
  std::optional<int> status;
  for (int presses = 0; !status && presses < 40; ++presses) {
    played.Pty().Write("\r");
    status = played.Pty().WaitForExit(500ms);
  }
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(spooler.CompletedJobs(2, 0s).size(), 1u) << "nothing more to print at the end";
}

}  // namespace
}  // namespace stories::testing
