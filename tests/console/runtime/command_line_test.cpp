// The command line shared by the programs, in-process: what goes to standard output and to
// standard error, the exit code, and whether the program is to run.
#include "console/command_line.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace console {
namespace {

const ProgramHelp kHelp{"quizzy", "A test program.", "Press keys."};

struct Case {
  std::vector<std::string> arguments;
  std::optional<int> code;
  bool help = false;        // the help text on standard output
  bool version = false;     // the version line, alone, on standard output
  std::string errors = {};  // standard error
};

class CommandLine : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ::unsetenv("WORDGAMES_PLAIN"); }
  void TearDown() override { ::unsetenv("WORDGAMES_PLAIN"); }
};

TEST_P(CommandLine, AnswersOrRunsOrRefuses) {
  const Case& c = GetParam();
  std::string out, errors;
  EXPECT_EQ(HandleCommandLine(c.arguments, kHelp, out, errors), c.code);
  if (c.help) {
    EXPECT_EQ(out, HelpText(kHelp));
  } else if (c.version) {
    EXPECT_EQ(out, "quizzy (wordgames) " WORDGAMES_VERSION "\n");
  } else {
    EXPECT_EQ(out, "");
  }
  EXPECT_EQ(errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        Case{{}, std::nullopt}, Case{{"--help"}, 0, true}, Case{{"--version"}, 0, false, true},
        Case{{"--plain"}, std::nullopt}, Case{{"--plain", "--help"}, 0, true},
        Case{{"--bogus"},
             2,
             false,
             false,
             "quizzy: unknown argument '--bogus' (see quizzy --help)\n"},
        Case{{"--plain", "x"},
             2,
             false,
             false,
             "quizzy: unknown argument 'x' (see quizzy --help)\n"},
        // A switch counts wherever it stands before "--"; the first unknown
        // switch is refused before later ones are looked at.
        Case{{"x", "--help"}, 0, true}, Case{{"--plain", "--version"}, 0, false, true},
        Case{{"--bogus", "--help"},
             2,
             false,
             false,
             "quizzy: unknown argument '--bogus' (see quizzy --help)\n"},
        // "--" ends the switches: what follows is an operand.
        Case{{"--"}, std::nullopt}, Case{{"--plain", "--"}, std::nullopt},
        Case{{"--", "--help"},
             2,
             false,
             false,
             "quizzy: unknown argument '--help' (see quizzy --help)\n"},
        Case{{"-"}, 2, false, false, "quizzy: unknown argument '-' (see quizzy --help)\n"},
        Case{
            {"--", "--"}, 2, false, false, "quizzy: unknown argument '--' (see quizzy --help)\n"}));

TEST(CommandLinePlain, SetsThePlainSettingForThisProcessAndItsChildren) {
  ::unsetenv("WORDGAMES_PLAIN");
  std::string out, errors;
  EXPECT_EQ(HandleCommandLine({"--plain"}, kHelp, out, errors), std::nullopt);
  ASSERT_NE(std::getenv("WORDGAMES_PLAIN"), nullptr);
  EXPECT_STREQ(std::getenv("WORDGAMES_PLAIN"), "1");
  ::unsetenv("WORDGAMES_PLAIN");
  EXPECT_EQ(HandleCommandLine({}, kHelp, out, errors), std::nullopt);
  EXPECT_EQ(std::getenv("WORDGAMES_PLAIN"), nullptr);
}

TEST(CommandLineHelp, HasUsageKeysSwitchesManualAndVersionInLinesThatFit) {
  const ProgramHelp help{"quizzy", "A test program.", "Press keys.", "       quizzy play FILE\n"};
  const std::string text = HelpText(help);
  EXPECT_EQ(text.rfind("Usage: quizzy [--plain]\n       quizzy play FILE\n", 0), 0u) << text;
  for (const char* part : {"Press keys.", "--plain", "--help", "--version", "WORDGAMES_PLAIN=1",
                           "WORDGAMES_SOUND=off", "WORDGAMES_PRINTER", "man quizzy\n"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_TRUE(text.ends_with("quizzy (wordgames) " WORDGAMES_VERSION "\n")) << text;
  std::istringstream lines(HelpText({"quizzy", "A test program.", kGameKeys}));
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The menu's subcommands see the arguments from the first that is no console switch.
TEST(CommandLineSubcommands, TakeWhatTheyKnowAndTheRestIsRefused) {
  std::vector<std::string> seen;
  const Subcommands subcommands = [&](const std::vector<std::string>& arguments) {
    seen = arguments;
    return arguments[0] == "play" ? std::optional<int>(7) : std::nullopt;
  };
  std::string out, errors;
  EXPECT_EQ(HandleCommandLine({"--plain", "play", "f.txt"}, kHelp, out, errors, subcommands), 7);
  EXPECT_EQ(seen, (std::vector<std::string>{"play", "f.txt"}));
  EXPECT_EQ(errors, "");
  EXPECT_EQ(HandleCommandLine({"dance"}, kHelp, out, errors, subcommands), 2);
  EXPECT_EQ(errors, "quizzy: unknown argument 'dance' (see quizzy --help)\n");
  ::unsetenv("WORDGAMES_PLAIN");
}

// The switches stand anywhere before "--", also among a subcommand's files; the subcommand
// sees its operands in their order, and after "--" a file may start with a dash.
TEST(CommandLineSubcommands, SeeTheOperandsAndTheSwitchesCountAnywhereBeforeTheEnd) {
  struct SubcommandCase {
    std::vector<std::string> arguments;
    std::optional<int> code;
    std::vector<std::string> seen;  // empty: the subcommands were not asked
    bool help = false;
  };
  const SubcommandCase cases[] = {
      {{"check", "--help"}, 0, {}, true},
      {{"check", "a.story", "--help", "b.story"}, 0, {}, true},
      {{"check", "--", "--help"}, 7, {"check", "--help"}},
      {{"check", "--", "-odd.story", "--"}, 7, {"check", "-odd.story", "--"}},
      {{"--", "check", "a.story"}, 7, {"check", "a.story"}},
      {{"check", "a.story", "--plain"}, 7, {"check", "a.story"}},
      {{"check", "-odd.story"}, 2, {}},
  };
  for (const SubcommandCase& c : cases) {
    std::vector<std::string> seen;
    const Subcommands subcommands = [&](const std::vector<std::string>& arguments) {
      seen = arguments;
      return std::optional<int>(7);
    };
    std::string out, errors;
    EXPECT_EQ(HandleCommandLine(c.arguments, kHelp, out, errors, subcommands), c.code)
        << c.arguments[1];
    EXPECT_EQ(seen, c.seen) << c.arguments[1];
    EXPECT_EQ(out, c.help ? HelpText(kHelp) : "") << c.arguments[1];
  }
  ::unsetenv("WORDGAMES_PLAIN");
}

}  // namespace
}  // namespace console
