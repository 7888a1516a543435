// The three manual pages as man shows them, at the widths of common windows: the sections a
// reader looks for, a date, the settings and installed paths, and no path or page name broken
// at the end of a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace launcher_test {
namespace {

struct Page {
  const char* name;               // of the test
  const char* file;               // under man/ of the source
  std::vector<std::string> text;  // shown at every width, each on one line
};

const Page kPages[] = {
    {"Games",
     "wordgames.6",
     {"\nSYNOPSIS\n",
      "\nOPTIONS\n",
      "\nEXIT STATUS\n",
      "\nENVIRONMENT\n",
      "\nFILES\n",
      "\nEXAMPLES\n",
      "\nSEE ALSO\n",
      "wordgames play [--plain] [--] file",
      "wordgames check [--] file...",
      "XDG_DATA_HOME",
      "XDG_DATA_DIRS",
      "$XDG_DATA_HOME/wordgames/stories",
      "/usr/local/share:/usr/share",
      "/usr/games/wordgames",
      "/usr/share/wordgames/stories",
      "~/.local/share/wordgames/stories",
      "/usr/share/man/man6/wordgames.6.gz",
      "/usr/share/man/man5/wordgames-story.5.gz",
      "/usr/share/man/man5/wordgames-quiz.5.gz",
      "/usr/share/doc/wordgames/README.md",
      "wordgames-story(5)",
      "wordgames-quiz(5)"}},
    {"StoryFormat",
     "wordgames-story.5",
     {"\nFILES\n", "\nEXAMPLES\n", "\nSEE ALSO\n", "$XDG_DATA_HOME/wordgames/stories/*.story",
      "$XDG_DATA_DIRS", "/usr/local/share/wordgames/stories", "/usr/share/wordgames/stories",
      "~/.local/share/wordgames/stories", "wordgames-quiz(5)"}},
    {"QuizFormat",
     "wordgames-quiz.5",
     {"\nSETTINGS\n", "\nMELODY\n", "\nCHECKING\n", "\nFILES\n", "\nEXAMPLES\n", "\nSEE ALSO\n",
      "$XDG_DATA_HOME/wordgames/stories/*.quiz", "$XDG_DATA_DIRS",
      "/usr/local/share/wordgames/stories", "/usr/share/wordgames/stories/*.quiz",
      "~/.local/share/wordgames/stories", "wordgames-story(5)"}},
};

const int kWidths[] = {50, 60, 66, 72, 80, 100, 132};

std::string Source(const Page& page) {
  std::ifstream in(std::string(WORDGAMES_SOURCE_DIR) + "/man/" + page.file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The page as man shows it in a window of `width` columns, without bold and underline.
std::string Shown(const Page& page, int width) {
  const std::string command = "MANWIDTH=" + std::to_string(width) +
                              " MAN_KEEP_FORMATTING= man -l '" + WORDGAMES_SOURCE_DIR + "/man/" +
                              page.file + "' 2>/dev/null | col -b";
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

class ManualPage : public ::testing::TestWithParam<Page> {
 protected:
  void SetUp() override {
    if (std::system("command -v man >/dev/null && command -v col >/dev/null") != 0) {
      GTEST_SKIP() << "man is not installed (package man-db)";
    }
  }
};

TEST_P(ManualPage, IsDated) {
  // Read by hand: std::regex trips g++ 12's uninitialised-use warning under the sanitizers.
  const std::string source = Source(GetParam());
  const std::size_t start = source.rfind(".TH ", 0) == 0 ? 0 : source.find("\n.TH ");
  ASSERT_NE(start, std::string::npos) << source.substr(0, 200);
  std::istringstream title(source.substr(source.find(".TH ", start)));
  std::string th, name, section, date;
  title >> th >> name >> section >> date;
  ASSERT_EQ(section.size(), 1u) << name;
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(section[0]))) << name;
  const bool dated = date.size() == 10 && date[4] == '-' && date[7] == '-' &&
                     std::all_of(date.begin(), date.end(), [](char c) {
                       return c == '-' || std::isdigit(static_cast<unsigned char>(c));
                     });
  EXPECT_TRUE(dated) << name << " " << date;
}

TEST_P(ManualPage, ShowsItsSectionsSettingsAndPathsWholeAtEveryWidth) {
  for (const int width : kWidths) {
    const std::string shown = Shown(GetParam(), width);
    ASSERT_FALSE(shown.empty()) << width;
    for (const std::string& text : GetParam().text) {
      EXPECT_NE(shown.find(text), std::string::npos) << text << " at " << width << " columns";
    }
    // A path or a page name is never hyphenated, nor broken at a hyphen of its own.
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t last = line.find_last_not_of(" \t");
      if (last == std::string::npos || line[last] != '-') continue;
      const std::size_t start = line.find_last_of(" \t(", last);
      const std::string word = line.substr(start == std::string::npos ? 0 : start + 1);
      EXPECT_TRUE(word.find('/') == std::string::npos && !word.starts_with("wordgames"))
          << "broken at " << width << " columns: " << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, ManualPage, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<Page>& page) {
                           return std::string(page.param.name);
                         });

}  // namespace
}  // namespace launcher_test
