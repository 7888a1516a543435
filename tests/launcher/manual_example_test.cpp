// The example files of the two format pages and of the README, taken from them as a reader
// copies them, check with the real `wordgames check`: an example that stops checking fails
// here. What the pages show of a number's layout, and of a quiz's replies, is what `play` shows.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace launcher_test {
namespace {

namespace fs = std::filesystem;

struct FormatPage {
  const char* file;       // under man/ of the source
  const char* extension;  // of the files it describes
};

const FormatPage kFormatPages[] = {{"wordgames-story.5", ".story"}, {"wordgames-quiz.5", ".quiz"}};

struct Example {
  unsigned line = 0;    // of its ".EX" in the page
  std::string text;     // as the page shows it
  std::string problem;  // an escape or request this reading does not know, when not empty
};

std::string SourceFile(const std::string& path) {
  std::ifstream in(std::string(WORDGAMES_SOURCE_DIR) + "/" + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A line of an example as the page shows it. The examples use only these escapes; any other is
// reported, so that the text checked is always the text the reader sees.
std::string Shown(const std::string& line, std::string& problem) {
  static const std::pair<const char*, const char*> kEscapes[] = {
      {"\\e", "\\"}, {"\\-", "-"}, {"\\(dq", "\""}, {"\\(aq", "'"}, {"\\&", ""}};
  std::string shown;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] != '\\') {
      shown += line[at++];
      continue;
    }
    bool known = false;
    for (const auto& [escape, character] : kEscapes) {
      if (line.compare(at, std::string(escape).size(), escape) == 0) {
        shown += character;
        at += std::string(escape).size();
        known = true;
        break;
      }
    }
    if (!known) {
      problem = "an escape this test does not read: " + line.substr(at, 4);
      return shown;
    }
  }
  return shown;
}

// The .EX/.EE blocks of a page.
std::vector<Example> PageExamples(const std::string& source) {
  std::vector<Example> examples;
  std::istringstream lines(source);
  bool inside = false;
  unsigned number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!inside) {
      if (line == ".EX") {
        inside = true;
        examples.push_back({number, "", ""});
      }
      continue;
    }
    Example& example = examples.back();
    if (line == ".EE") {
      inside = false;
    } else if (line.starts_with(".\\\"")) {
      continue;  // a comment of the page's source
    } else if (line.starts_with('.') || line.starts_with('\'')) {
      example.problem = "a request inside the example: " + line;
    } else {
      example.text += Shown(line, example.problem) + "\n";
    }
  }
  if (inside) examples.back().problem = "no .EE after it";
  return examples;
}

// The fenced blocks of a Markdown text, as they are shown.
std::vector<Example> FencedExamples(const std::string& source) {
  std::vector<Example> examples;
  std::istringstream lines(source);
  bool inside = false;
  unsigned number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (line.starts_with("```")) {
      inside = !inside;
      if (inside) examples.push_back({number, "", ""});
    } else if (inside) {
      examples.back().text += line + "\n";
    }
  }
  if (inside) examples.back().problem = "no closing fence";
  return examples;
}

// A whole file has its title: the one setting every story and quiz has. Other examples show
// a part of a file or what the screen shows.
bool IsWholeFile(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("title:")) return true;
  }
  return false;
}

struct CommandRun {
  int exit_code = -1;
  std::string said;  // standard output and error
};

// `wordgames` with these arguments (quoted for the shell), `input` piped in.
CommandRun RunMenu(const std::string& arguments, const std::string& input = "") {
  const std::string command =
      "printf '%b' '" + input + "' | " + WORDGAMES_BIN_DIR + "/wordgames " + arguments + " 2>&1";
  CommandRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      run.said.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

// Checks every whole file among `examples` of the document `source`, written with the
// extension `extension` gives it; returns how many it checked.
int ExpectEveryFileChecks(const std::string& source, const std::vector<Example>& examples,
                          const std::function<std::string(const std::string&)>& extension) {
  const fs::path folder =
      fs::temp_directory_path() / ("wordgames-examples-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  int files = 0;
  for (const Example& example : examples) {
    SCOPED_TRACE(source + ":" + std::to_string(example.line));
    EXPECT_EQ(example.problem, "");
    if (!IsWholeFile(example.text)) continue;
    ++files;
    const fs::path file =
        folder / ("example" + std::to_string(example.line) + extension(example.text));
    std::ofstream(file, std::ios::binary) << example.text;
    const CommandRun run = RunMenu("check '" + file.string() + "'");
    EXPECT_EQ(run.exit_code, 0) << run.said << example.text;
    EXPECT_EQ(run.said, "") << example.text;
  }
  fs::remove_all(folder);
  return files;
}

class ManualExamples : public ::testing::TestWithParam<FormatPage> {};

TEST_P(ManualExamples, EveryExampleFileChecksWithoutAWord) {
  const FormatPage& page = GetParam();
  const std::string source = std::string("man/") + page.file;
  const int files = ExpectEveryFileChecks(source, PageExamples(SourceFile(source)),
                                          [&](const std::string&) { return page.extension; });
  // Without a single file the reading above has missed the page's examples.
  EXPECT_GT(files, 0) << page.file;
}

// The README shows a story and a quiz; a quiz is the file with questions.
TEST(ReadmeExamples, EveryExampleFileChecksWithoutAWord) {
  const int files = ExpectEveryFileChecks(
      "README.md", FencedExamples(SourceFile("README.md")), [](const std::string& text) {
        return text.find("\nquestion:") != std::string::npos ? ".quiz" : ".story";
      });
  EXPECT_GT(files, 0);
}

// The lines `play` printed, without their line ends and the blanks at their ends.
std::vector<std::string> PrintedLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool Printed(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string TrimEnd(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The story page's table of numbers: each written line, played with 12 and with -5, shows
// the line of its row in the column of that number.
TEST(StoryPageNumbers, ShowAsTheTableSays) {
  std::string table;
  for (const Example& example : PageExamples(SourceFile("man/wordgames-story.5"))) {
    if (example.text.starts_with("Written ")) table = example.text;
  }
  ASSERT_NE(table, "") << "no table of numbers in the page";
  std::istringstream rows(table);
  std::string header;
  std::getline(rows, header);
  const std::size_t with_12 = header.find("With 12");
  const std::size_t with_minus_5 = header.find("With -5");
  ASSERT_NE(with_12, std::string::npos) << header;
  ASSERT_NE(with_minus_5, std::string::npos) << header;
  const fs::path folder =
      fs::temp_directory_path() / ("wordgames-numbers-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  int checked = 0;
  for (std::string row; std::getline(rows, row);) {
    const std::string written = TrimEnd(row.substr(0, with_12));
    const std::string story =
        "title: Numbers\nask: Give me a number...\nnumber: n\nstory:\n" + written + "\n";
    const fs::path file = folder / "numbers.story";
    std::ofstream(file, std::ios::binary) << story;
    for (const auto& [number, column, end] :
         {std::tuple{"12", with_12, with_minus_5}, std::tuple{"-5", with_minus_5, row.size()}}) {
      const std::string shown = TrimEnd(row.substr(column, end - column));
      const CommandRun run =
          RunMenu("play '" + file.string() + "'", std::string(number) + "\\r\\r\\r");
      EXPECT_EQ(run.exit_code, 0) << run.said;
      EXPECT_TRUE(Printed(PrintedLines(run.said), shown))
          << written << " with " << number << " shows \"" << shown << "\"? It printed:\n"
          << run.said;
      ++checked;
    }
  }
  fs::remove_all(folder);
  EXPECT_GT(checked, 0);
}

// The quiz page's example played with the replies its text names: a word is refused, a wrong
// number gets the explanation and the question again, the right one the praise.
TEST(QuizPageExample, AnswersAsThePageSays) {
  std::string quiz;
  for (const Example& example : PageExamples(SourceFile("man/wordgames-quiz.5"))) {
    if (IsWholeFile(example.text)) quiz = example.text;
  }
  ASSERT_NE(quiz, "");
  const fs::path file =
      fs::temp_directory_path() / ("wordgames-quiz-" + std::to_string(::getpid()) + ".quiz");
  std::ofstream(file, std::ios::binary) << quiz;
  const CommandRun run = RunMenu("play '" + file.string() + "'", "Ann\\rx\\r3\\r2\\r\\r");
  fs::remove(file);
  EXPECT_EQ(run.exit_code, 0) << run.said;
  const std::string& said = run.said;
  const std::size_t refused = said.find("? x\r\n\r\nRedo from start\r\n? 3");
  const std::size_t explained = said.find("A pronoun stands for a noun", refused);
  const std::size_t asked_again = said.find("Which of these is a pronoun?", explained);
  const std::size_t praised = said.find("Right, Ann!", asked_again);
  EXPECT_NE(refused, std::string::npos) << said;
  EXPECT_NE(explained, std::string::npos) << said;
  EXPECT_NE(asked_again, std::string::npos) << said;
  EXPECT_NE(praised, std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(BothFormats, ManualExamples, ::testing::ValuesIn(kFormatPages),
                         [](const ::testing::TestParamInfo<FormatPage>& page) {
                           return page.index == 0 ? std::string("Story") : std::string("Quiz");
                         });

}  // namespace
}  // namespace launcher_test
