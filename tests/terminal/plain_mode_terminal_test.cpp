// The plain line mode on a terminal: the menu is a numbered list of text lines and a prompt
// that takes the number; its lines arrive in the locale's encoding, with no control byte but
// the line ends and the bell, and into a pipe they stay code page 437 bytes. Lines typed on
// the terminal are read in the locale's character set; lines from a pipe stay code page 437
// bytes. The terminal's interrupt key is the break.
#include <locale.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "games/game_list.hpp"
#include "support/pty_session.hpp"
#include "support/temporary_folder.hpp"

namespace {

using namespace std::chrono_literals;

const std::string kMenu = std::string(WORDGAMES_BIN_DIR) + "/wordgames";

// A story of the player's own, whose title has a letter outside ASCII, listed after the games
// with the stories that come with them; no shared data folder adds any.
const std::vector<std::string>& PlayerData() {
  static const support::TemporaryFolder folder("wordgames-plain");
  static const std::vector<std::string> settings = [] {
    std::filesystem::create_directories(folder.Path() / "wordgames/stories");
    std::ofstream(folder.Path() / "wordgames/stories/note.story")
        << "title: The Caf\u00e9 Note\nask: Give me a noun...\nwords: noun\n"
           "story:\nThe {noun} ran off.\n";
    return std::vector<std::string>{"XDG_DATA_HOME=" + folder.Path().string(),
                                    "XDG_DATA_DIRS=" + (folder.Path() / "none").string()};
  }();
  return settings;
}

std::vector<std::string> WithPlayerData(std::vector<std::string> environment) {
  for (const std::string& setting : PlayerData()) environment.push_back(setting);
  return environment;
}

// The prompt ends the menu's output: "Choose 1 to N: ", N the number of Quit.
constexpr std::string_view kPrompt = "Choose 1 to ";
bool AtThePrompt(const support::PtySession& pty, std::size_t from = 0) {
  const std::size_t prompt = pty.Output().rfind(kPrompt);
  return prompt != std::string::npos && prompt >= from && pty.Output().ends_with(": ");
}

struct Case {
  const char* what;
  std::vector<std::string> argv;
  std::vector<std::string> environment;
  std::vector<std::string> shown;  // byte strings the output holds
  bool ascii_only;                 // no byte of 128 or more
  bool terminal_bytes;             // no control byte but CR, LF and BEL
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class PlainModeOutput : public ::testing::TestWithParam<Case> {};

TEST_P(PlainModeOutput, LinesAreEncodedForWhereTheyGo) {
  const Case& c = GetParam();
  support::PtySession pty({.argv = c.argv, .environment = WithPlayerData(c.environment)});
  ASSERT_TRUE(pty.ReadUntil([&] { return AtThePrompt(pty); }, 10s)) << pty.Output();
  const std::string& output = pty.Output();
  for (const std::string& text : c.shown) {
    EXPECT_NE(output.find(text), std::string::npos) << text << " in\n" << output;
  }
  // The first byte that should not be there, as a number; -1 for none.
  int stray = -1;
  for (char byte : output) {
    const auto code = static_cast<unsigned char>(byte);
    const bool control =
        (code < 32 && code != '\r' && code != '\n' && code != '\a') || code == 0x7F;
    if ((c.terminal_bytes && control) || (c.ascii_only && code >= 128)) {
      stray = code;
      break;
    }
  }
  EXPECT_EQ(stray, -1) << output;
}

INSTANTIATE_TEST_SUITE_P(Menu, PlainModeOutput,
                         ::testing::Values(Case{"plain_switch_utf8",
                                                {kMenu, "--plain"},
                                                {"LC_ALL=C.UTF-8"},
                                                {"  The Caf\u00e9 Note\r"},
                                                false,
                                                true},
                                           Case{"dumb_terminal_utf8",
                                                {kMenu},
                                                {"TERM=dumb", "LC_ALL=C.UTF-8"},
                                                {"  The Caf\u00e9 Note\r"},
                                                false,
                                                true},
                                           Case{"plain_setting_ascii_locale",
                                                {kMenu},
                                                {"WORDGAMES_PLAIN=1", "LC_ALL=C"},
                                                {"  The Cafe Note\r"},
                                                true,
                                                true},
                                           // Standard output a pipe (here to cat, which hands the
                                           // bytes on to the terminal).
                                           Case{"pipe_keeps_code_page_437",
                                                {"/bin/sh", "-c", "exec \"$0\" --plain | cat",
                                                 kMenu},
                                                {"LC_ALL=C.UTF-8"},
                                                {"  The Caf\x82 Note\r"},
                                                false,
                                                false}),
                         [](const auto& test) { return std::string(test.param.what); });

// The output's lines without their line ends (CR LF, which the terminal makes CR CR LF).
std::vector<std::string> Lines(std::string_view output) {
  std::vector<std::string> lines;
  std::string line;
  for (char byte : output) {
    if (byte == '\r') continue;
    if (byte == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += byte;
    }
  }
  lines.push_back(line);
  return lines;
}

struct MenuCase {
  const char* what;
  std::vector<std::string> argv;
  std::vector<std::string> environment;
};

void PrintTo(const MenuCase& c, std::ostream* out) {
  *out << c.what;
}

class PlainMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(PlainMenu, IsANumberedListOfTextAndTakesOnlyANumber) {
  const MenuCase& c = GetParam();
  support::PtySession pty({.argv = c.argv, .environment = WithPlayerData(c.environment)});
  ASSERT_TRUE(pty.ReadUntil([&] { return AtThePrompt(pty); }, 10s)) << pty.Output();
  // Every line is read out: no box drawing, no row of blanks, no blank at a line's end but
  // the one the typing follows, no arrow keys.
  const std::vector<std::string> lines = Lines(pty.Output());
  std::vector<std::string> expected = {
      "Word games",
      "Games for a room full of people. Warm up with the quiz, then pick a story:",
      "it asks for words of given kinds and tells its tale with them.",
  };
  // The games of games.list: number, name in ten columns, line.
  for (const games::ListedGame& game : games::kGames) {
    std::string name(game.name);
    name.resize(10, ' ');
    expected.push_back(std::to_string(expected.size() - 2) + "  " + name +
                       std::string(game.menu_line));
  }
  ASSERT_GT(lines.size(), expected.size() + 2) << pty.Output();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
  EXPECT_EQ(lines[3], "1  gramlet   The warm-up: a quiz on nouns, verbs, adverbs, adjectives");
  // The stories, the shipped ones and the player's, numbered on; then Quit and the prompt.
  const int quit = static_cast<int>(lines.size()) - 4;
  bool player_story = false;
  for (int entry = static_cast<int>(games::kGames.size()) + 1; entry < quit; ++entry) {
    const std::string& line = lines[static_cast<std::size_t>(entry + 2)];
    const std::string number = std::to_string(entry) + "  ";
    EXPECT_TRUE(line.starts_with(number) && line.size() > number.size() && line.back() != ' ')
        << line;
    player_story |= line == number + "The Caf\u00e9 Note";
  }
  EXPECT_TRUE(player_story) << pty.Output();
  EXPECT_EQ(lines[lines.size() - 2], std::to_string(quit) + "  Quit      Leave the menu");
  EXPECT_EQ(lines.back(), std::string(kPrompt) + std::to_string(quit) + ": ");
  // The arrow keys' bytes and a lone Esc on a line choose nothing, and quit nothing: the
  // prompt alone comes again, as after a number out of range.
  for (const std::string& line : std::vector<std::string>{
           "\x1b[A", "\x1b[B", "\x1b", std::to_string(quit + 1), "0", "-1", "2x"}) {
    const std::size_t mark = pty.Output().size();
    pty.Write(line + "\r");
    ASSERT_TRUE(pty.ReadUntil([&] { return AtThePrompt(pty, mark); }, 10s))
        << pty.Output().substr(mark);
    const std::string answer = pty.Output().substr(mark);
    EXPECT_EQ(answer.find("gramlet"), std::string::npos) << "printed again after " << line;
    EXPECT_EQ(answer.find("Give me"), std::string::npos) << "started a game for " << line;
  }
  EXPECT_FALSE(pty.WaitForExit(100ms).has_value()) << pty.Output();
  pty.Write(" " + std::to_string(quit) + " \r");
  const std::optional<int> status = pty.WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << pty.Output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, PlainMenu,
    ::testing::Values(MenuCase{"plain_switch", {kMenu, "--plain"}, {"LC_ALL=C.UTF-8"}},
                      MenuCase{"dumb_terminal", {kMenu}, {"TERM=dumb", "LC_ALL=C.UTF-8"}}),
    [](const auto& test) { return std::string(test.param.what); });

const std::string kQuiz = std::string(WORDGAMES_BIN_DIR) + "/gramlet";
constexpr std::string_view kNamePrompt = "What is your name? ";
// The quiz's line that ends with the name it was given.
constexpr std::string_view kNameShown = "certain parts of speech...";

struct TypedCase {
  const char* what;
  std::vector<std::string> argv;
  const char* locale;
  std::string typed;  // written to the terminal once the quiz asks for the name
  std::string shown;  // the name as the quiz prints it back, in the terminal's bytes
  bool bell;          // whether a bell comes between the prompt and the name shown
};

void PrintTo(const TypedCase& c, std::ostream* out) {
  *out << c.what;
}

class PlainModeTypedLine : public ::testing::TestWithParam<TypedCase> {};

TEST_P(PlainModeTypedLine, NameIsReadInTheLocaleAndComesBackInIt) {
  const TypedCase& c = GetParam();
  locale_t locale = newlocale(LC_CTYPE_MASK, c.locale, nullptr);
  if (locale == nullptr) {
    GTEST_SKIP() << "no " << c.locale << " locale (tools/check makes de_DE.ISO-8859-1 with: "
                 << "localedef -i de_DE -f ISO-8859-1 de_DE.ISO-8859-1)";
  }
  freelocale(locale);
  support::PtySession pty({.argv = c.argv, .environment = {std::string("LC_ALL=") + c.locale}});
  ASSERT_TRUE(pty.ReadUntilContains(kNamePrompt, 10s)) << pty.Output();
  // From a pipe the name may come in the same read as the prompt.
  const std::size_t mark = pty.Output().find(kNamePrompt) + kNamePrompt.size();
  if (!c.typed.empty()) pty.Write(c.typed);
  // Up to the line's end, so that nothing else has come into the name after the last letter.
  const std::string line = std::string(kNameShown) + c.shown + "\r";
  ASSERT_TRUE(
      pty.ReadUntil([&] { return pty.Output().find(line, mark) != std::string::npos; }, 10s))
      << pty.Output().substr(mark);
  const std::string answer = pty.Output().substr(mark, pty.Output().find(line, mark) - mark);
  EXPECT_EQ(answer.find('\a') != std::string::npos, c.bell) << answer;
}

INSTANTIATE_TEST_SUITE_P(
    Quiz, PlainModeTypedLine,
    ::testing::Values(
        // é is code page 437's 0x82, shown again in UTF-8; € is not in code page 437.
        TypedCase{"utf8_letter_entered", {kQuiz, "--plain"}, "C.UTF-8", "Zoé\r", "Zoé", false},
        TypedCase{"utf8_character_outside_code_page_rings",
                  {kQuiz, "--plain"},
                  "C.UTF-8",
                  "Zo€é€x\r",
                  "Zoéx",
                  true},
        // 0xE9 is é in Latin-1; 0xA4 (¤) is not in code page 437.
        TypedCase{"latin1_letter_entered",
                  {kQuiz, "--plain"},
                  "de_DE.ISO-8859-1",
                  "Zo\xE9\r",
                  "Zo\xE9",
                  false},
        TypedCase{"latin1_character_outside_code_page_rings",
                  {kQuiz, "--plain"},
                  "de_DE.ISO-8859-1",
                  "Zo\xE9\xA4x\r",
                  "Zo\xE9x",
                  true},
        // From a pipe the bytes are code page 437's own: 0xC3 0xA9 are ├ and ⌐. Its line ends
        // with a carriage return, as redirected input's Enter does.
        TypedCase{"piped_input_keeps_its_bytes",
                  {"/bin/sh", "-c", "printf 'Zo\\303\\251\\r' | exec \"$0\" --plain", kQuiz},
                  "C.UTF-8",
                  "",
                  "Zo├⌐",
                  false}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace

namespace {

const std::string kMotorad = std::string(WORDGAMES_BIN_DIR) + "/motorad";
// The terminal's own output processing turns the line feed of each line end into CR LF.
constexpr std::string_view kBreakWait = "*Break*\r\r\nHit any key to return to system";

// Enter typed during the short pause before the last wait is thrown away with the rest of the
// typed-ahead lines: keep typing it until the program ends.
std::optional<int> PressEnterUntilItEnds(support::PtySession& pty) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    pty.Write("\r");
    if (std::optional<int> status = pty.WaitForExit(200ms)) return status;
  }
  return std::nullopt;
}

struct BreakCase {
  const char* what;
  std::vector<std::string> argv;
  std::vector<std::string> environment;
};

void PrintTo(const BreakCase& c, std::ostream* out) {
  *out << c.what;
}

class PlainModeBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(PlainModeBreak, InterruptKeyBreaksWaitsForEnterAndEndsWithZero) {
  const BreakCase& c = GetParam();
  support::PtySession pty({.argv = c.argv, .environment = c.environment});
  ASSERT_TRUE(pty.ReadUntilContains("\n? ", 10s)) << pty.Output();
  // Half a word on the line: the terminal forgets it, as the break forgets the typed keys.
  pty.Write("shi\x03");
  ASSERT_TRUE(pty.ReadUntilContains(kBreakWait, 10s)) << pty.Output();
  EXPECT_FALSE(pty.WaitForExit(100ms).has_value()) << "no wait for Enter";
  const std::optional<int> status = PressEnterUntilItEnds(pty);
  ASSERT_TRUE(status.has_value()) << pty.Output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
}

INSTANTIATE_TEST_SUITE_P(
    Story, PlainModeBreak,
    ::testing::Values(BreakCase{"plain_switch", {kMotorad, "--plain"}, {"LC_ALL=C.UTF-8"}},
                      BreakCase{"dumb_terminal", {kMotorad}, {"TERM=dumb", "LC_ALL=C.UTF-8"}}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(PlainModeBreak, InterruptKeyInAGameBringsTheMenuBackWithoutAlarm) {
  support::PtySession pty(
      {.argv = {kMenu, "--plain"}, .environment = WithPlayerData({"LC_ALL=C.UTF-8"})});
  ASSERT_TRUE(pty.ReadUntil([&] { return AtThePrompt(pty); }, 10s)) << pty.Output();
  std::size_t mark = pty.Output().size();
  pty.Write("3\r");
  ASSERT_TRUE(pty.ReadUntil(
      [&] { return pty.Output().find("Give me 10 adjectives", mark) != std::string::npos; }, 10s))
      << pty.Output().substr(mark);
  pty.Write("\x03");
  ASSERT_TRUE(
      pty.ReadUntil([&] { return pty.Output().find(kBreakWait, mark) != std::string::npos; }, 10s))
      << pty.Output().substr(mark);
  mark = pty.Output().find(kBreakWait, mark);
  // The game waits for Enter, then the menu is back, with nothing to say about the game.
  bool returned = false;
  for (int attempt = 0; attempt < 50 && !returned; ++attempt) {
    pty.Write("\r");
    returned = pty.ReadUntil([&] { return AtThePrompt(pty, mark); }, 200ms);
  }
  ASSERT_TRUE(returned) << pty.Output().substr(mark);
  const std::string back = pty.Output().substr(mark);
  EXPECT_EQ(back.find("signal"), std::string::npos) << back;
  // The list once, as the menu comes back; Enter typed meanwhile only asks again.
  const std::size_t listed = back.find("1  gramlet");
  EXPECT_NE(listed, std::string::npos) << back;
  EXPECT_EQ(back.find("1  gramlet", listed + 1), std::string::npos) << back;
  pty.Write("q\r");
  const std::optional<int> status = pty.WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << pty.Output().substr(mark);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
}

}  // namespace
