#include "stories/story_file.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "stories/story_layout.hpp"
#include "stories/story_text.hpp"

namespace stories {
namespace {

using namespace script;

// What the input screens and the story page hold: 40 columns while words are asked for.
constexpr std::size_t kInputColumns = 40;
constexpr std::size_t kMaxProblems = 100;
constexpr std::size_t kMaxNameLength = 40;

constexpr const char* kBeginPrompt = "Please press Enter for the story to begin";
constexpr const char* kPagePrompt = "Press Enter to continue";
constexpr const char* kClosingPrompt = "Press Enter to return to Menu...";

struct Colors {
  int foreground = 7;
  int background = 0;
};

// A word as its "words:" or "numbers:" line asks for it.
struct AskedWord {
  std::string name;
  FieldType type = FieldType::Text;
  unsigned line = 0;
  unsigned column = 0;
  bool used = false;
};

struct AskGroup {
  unsigned line = 0;
  std::vector<std::string> prompts;
  std::vector<WordSlot> words;  // each read of the group declares one
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The sixteen colours of the screen by the names players know them by.
std::optional<int> ColorNumber(std::string_view text) {
  static const std::array<const char*, 16> kNames = {
      "black",     "blue",          "green",     "cyan",       "red",         "magenta",
      "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
      "light red", "light magenta", "yellow",    "white"};
  std::string name;  // lower case, blanks between words made one
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = SkipBlanks(text, at);
    if (next != at) {
      if (!name.empty()) name += ' ';
      at = next;
      continue;
    }
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at++])));
  }
  if (!name.empty() && name.back() == ' ') name.pop_back();
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 4, "gray") == 0) name.replace(i, 4, "grey");
  }
  for (int i = 0; i < 16; ++i) {
    if (name == kNames[i]) return i;
  }
  if (!name.empty() && name.size() <= 2 &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int number = std::stoi(name);
    if (number < 16) return number;
  }
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(std::string_view bytes) : bytes_(bytes) {}

  StoryFile Run();

 private:
  void Problem(unsigned line, std::size_t index, std::string message) {
    problems_.push_back({line, static_cast<unsigned>(index + 1), std::move(message)});
  }

  void HeaderLine(const TextLine& line);
  void Setting(const TextLine& line, const std::string& key, std::size_t value_at);
  void ReadTitle(const TextLine& line, std::size_t value_at);
  void ReadColors(const TextLine& line, std::size_t value_at, std::optional<Colors>& target,
                  unsigned& given_on);
  void ReadAsk(const TextLine& line, std::size_t value_at);
  void ReadWords(const TextLine& line, std::size_t value_at, FieldType type);
  bool ShowableText(const TextLine& line, std::size_t from, std::string_view what);

  void StoryText(const std::vector<TextLine>& lines, std::size_t first);
  std::optional<std::vector<TextPiece>> Pieces(const TextLine& line, std::size_t from);
  void EndParagraph();
  void EndPage(unsigned line);
  // A blank line (`blank`) leaves no row at the end of a page.
  void AddLine(StoryLine line, unsigned number, bool blank = false);

  void CheckWhole(unsigned last_line);
  void BuildSteps(unsigned last_line);

  std::string_view bytes_;
  std::vector<StoryProblem> problems_;
  std::string title_;
  unsigned title_line_ = 0;
  std::optional<Colors> input_colors_;
  unsigned input_colors_line_ = 0;
  std::optional<Colors> story_colors_;
  unsigned story_colors_line_ = 0;
  std::vector<AskedWord> words_;
  std::vector<AskGroup> groups_;
  bool group_open_ = false;  // the last group still takes prompt lines: no words yet
  unsigned story_line_ = 0;  // the line "story:", 0 while the header is read

  StoryScript script_;
  struct Page {
    unsigned break_line = 0;  // the page break before it, 0 for the first page
    std::vector<Step> lines;
    std::size_t kept = 0;   // lines up to the last one that is not a blank line
    bool has_text = false;  // any line of text, good or not
  };
  std::vector<Page> pages_;
  std::vector<TextPiece> paragraph_;
  unsigned paragraph_line_ = 0;
  bool paragraph_bad_ = false;
  bool brace_problem_ = false;
  bool story_has_text_ = false;  // without any, "no text" is the one problem worth telling
};

StoryFile Parser::Run() {
  StoryFile file;
  if (bytes_.size() > kMaxStoryFileBytes) {
    file.problems.push_back({1, 1,
                             "the file is larger than " + std::to_string(kMaxStoryFileBytes >> 20) +
                                 " MiB; a story is much shorter"});
    return file;
  }
  DecodedText text = DecodeStoryText(bytes_);
  for (TextProblem& problem : text.problems) {
    problems_.push_back({problem.line, problem.column, std::move(problem.message)});
  }
  std::size_t index = 0;
  for (; index < text.lines.size() && story_line_ == 0; ++index) HeaderLine(text.lines[index]);
  const unsigned last_line = text.lines.back().number;
  if (story_line_ != 0) StoryText(text.lines, index);
  CheckWhole(last_line);

  std::stable_sort(problems_.begin(), problems_.end(), [](const auto& a, const auto& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  if (problems_.size() > kMaxProblems) {
    problems_.resize(kMaxProblems + 1);
    problems_.back().message = "too many problems; the rest are left out";
  }
  file.title = title_;
  if (problems_.empty()) BuildSteps(last_line);
  file.script = std::move(script_);
  file.problems = std::move(problems_);
  return file;
}

void Parser::HeaderLine(const TextLine& line) {
  const std::string_view text = line.bytes;
  const std::size_t start = SkipBlanks(text, 0);
  if (start == text.size() || text[start] == '#') return;
  const std::size_t colon = text.find(':', start);
  if (colon == std::string_view::npos) {
    Problem(line.number, start,
            "expected a setting such as \"title:\", \"ask:\", \"words:\" or \"story:\"");
    return;
  }
  std::string key;  // lower case, blanks made one
  for (char c : TrimEnd(text.substr(start, colon - start))) {
    if (IsBlank(c)) {
      if (!key.ends_with(' ')) key += ' ';
    } else {
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  Setting(line, key, colon + 1);
}

void Parser::Setting(const TextLine& line, const std::string& key, std::size_t value_at) {
  const unsigned number = line.number;
  if (key == "title") {
    ReadTitle(line, value_at);
  } else if (key == "colors" || key == "colours" || key == "input colors" ||
             key == "input colours") {
    ReadColors(line, value_at, input_colors_, input_colors_line_);
  } else if (key == "story colors" || key == "story colours") {
    ReadColors(line, value_at, story_colors_, story_colors_line_);
  } else if (key == "ask") {
    ReadAsk(line, value_at);
  } else if (key == "word" || key == "words") {
    ReadWords(line, value_at, FieldType::Text);
  } else if (key == "number" || key == "numbers") {
    ReadWords(line, value_at, FieldType::Integer);
  } else if (key == "story") {
    const std::size_t rest = SkipBlanks(line.bytes, value_at);
    if (rest != line.bytes.size()) {
      Problem(number, rest, "\"story:\" stands alone on its line; the story starts on the next");
    }
    story_line_ = number;
  } else {
    Problem(number, SkipBlanks(line.bytes, 0),
            "unknown setting \"" + key +
                ":\"; the settings are title, colors, story colors, ask, words, numbers and story");
  }
}

bool Parser::ShowableText(const TextLine& line, std::size_t from, std::string_view what) {
  const std::size_t tab = line.bytes.find('\t', from);
  if (tab == std::string::npos) return true;
  Problem(line.number, tab, "a tab in " + std::string(what) + "; write blanks instead");
  return false;
}

void Parser::ReadTitle(const TextLine& line, std::size_t value_at) {
  const std::size_t from = SkipBlanks(line.bytes, value_at);
  const std::string_view value = TrimEnd(std::string_view(line.bytes).substr(from));
  if (title_line_ != 0) {
    Problem(line.number, from,
            "a second title; the first is on line " + std::to_string(title_line_));
    return;
  }
  title_line_ = line.number;
  if (value.empty()) {
    Problem(line.number, from, "the title is empty");
    return;
  }
  if (!ShowableText(line, from, "the title")) return;
  if (value.size() > kInputColumns) {
    Problem(line.number, from + kInputColumns,
            "the title is " + std::to_string(value.size()) + " characters long; " +
                std::to_string(kInputColumns) + " fit on a row of the input screen");
  }
  title_ = value;
}

void Parser::ReadColors(const TextLine& line, std::size_t value_at, std::optional<Colors>& target,
                        unsigned& given_on) {
  const std::string_view text = line.bytes;
  const std::size_t from = SkipBlanks(text, value_at);
  if (given_on != 0) {
    Problem(line.number, from,
            "these colours are given twice; the first time on line " + std::to_string(given_on));
    return;
  }
  given_on = line.number;
  const std::string lower = Lower(text);
  std::size_t on = std::string::npos;
  for (std::size_t at = lower.find("on", from); at != std::string::npos;
       at = lower.find("on", at + 1)) {
    const bool alone =
        (at == 0 || IsBlank(lower[at - 1])) && (at + 2 == lower.size() || IsBlank(lower[at + 2]));
    if (alone) {
      on = at;
      break;
    }
  }
  if (on == std::string::npos) {
    Problem(line.number, from,
            "write the colours as FOREGROUND on BACKGROUND, e.g. yellow on blue");
    return;
  }
  const std::string_view foreground = TrimEnd(text.substr(from, on - from));
  const std::size_t background_at = SkipBlanks(text, on + 2);
  const std::string_view background = TrimEnd(text.substr(background_at));
  const std::optional<int> fg = ColorNumber(foreground);
  const std::optional<int> bg = ColorNumber(background);
  const std::string kChoices =
      "; use black, blue, green, cyan, red, magenta, brown, light grey, dark grey, light blue, "
      "light green, light cyan, light red, light magenta, yellow, white or 0 to 15";
  if (!fg)
    Problem(line.number, from, "unknown colour \"" + std::string(foreground) + "\"" + kChoices);
  if (!bg) {
    Problem(line.number, background_at,
            "unknown colour \"" + std::string(background) + "\"" + kChoices);
  } else if (*bg > 7) {
    Problem(
        line.number, background_at,
        "a background can only be one of the first eight colours, black to light grey (0 to 7)");
  } else if (fg && *fg == *bg) {
    Problem(line.number, from, "the text would not show: foreground and background are the same");
  }
  if (fg && bg) target = Colors{*fg, *bg};
}

void Parser::ReadAsk(const TextLine& line, std::size_t value_at) {
  const std::size_t from = SkipBlanks(line.bytes, value_at);
  const std::string_view value = TrimEnd(std::string_view(line.bytes).substr(from));
  if (!group_open_) {
    groups_.push_back(AskGroup{line.number, {}, {}});
    group_open_ = true;
  }
  if (ShowableText(line, from, "a prompt") && value.size() > kInputColumns) {
    Problem(line.number, from + kInputColumns,
            "the prompt is " + std::to_string(value.size()) + " characters long; " +
                std::to_string(kInputColumns) + " fit on a row of the input screen");
  }
  groups_.back().prompts.emplace_back(value);
}

void Parser::ReadWords(const TextLine& line, std::size_t value_at, FieldType type) {
  const std::string_view text = line.bytes;
  if (groups_.empty()) {
    Problem(line.number, SkipBlanks(text, 0),
            "words asked for before any \"ask:\" line; the prompt comes first");
    return;
  }
  group_open_ = false;
  std::size_t at = value_at;
  bool any = false;
  while (true) {
    while (at < text.size() && (IsBlank(text[at]) || text[at] == ',')) ++at;
    if (at == text.size()) break;
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ',') ++end;
    const std::string name(text.substr(at, end - at));
    any = true;
    const bool valid = IsNameStart(name[0]) && std::all_of(name.begin(), name.end(), IsNameChar);
    if (!valid) {
      Problem(
          line.number, at,
          "\"" + name + "\" is not a word name; use letters, digits and _, starting with a letter");
    } else if (name.size() > kMaxNameLength) {
      Problem(line.number, at,
              "the word name is longer than " + std::to_string(kMaxNameLength) + " characters");
    } else if (name == kReply) {
      Problem(line.number, at, "\"reply\" cannot be a word name: the Enter prompts use it");
    } else if (auto same = std::find_if(words_.begin(), words_.end(),
                                        [&](const AskedWord& w) { return w.name == name; });
               same != words_.end()) {
      Problem(line.number, at,
              "the word \"" + name + "\" is asked for twice; the first time on line " +
                  std::to_string(same->line));
    } else {
      words_.push_back(AskedWord{name, type, line.number, static_cast<unsigned>(at + 1), false});
      groups_.back().words.push_back(WordSlot{name, type});
    }
    at = end;
  }
  if (!any) Problem(line.number, SkipBlanks(text, value_at), "no word names after the colon");
}

std::optional<std::vector<TextPiece>> Parser::Pieces(const TextLine& line, std::size_t from) {
  const std::string_view text = line.bytes;
  std::vector<TextPiece> pieces;
  std::string literal;
  bool good = true;
  for (std::size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '}') {
      if (at + 1 < text.size() && text[at + 1] == '}') {
        literal += '}';
        ++at;
      } else {
        Problem(line.number, at, "a \"}\" without \"{\"; write }} for a brace in the text");
        good = false;
      }
      continue;
    }
    if (c != '{') {
      literal += c;
      continue;
    }
    if (at + 1 < text.size() && text[at + 1] == '{') {
      literal += '{';
      ++at;
      continue;
    }
    const std::size_t close = text.find_first_of("{}", at + 1);
    if (close == std::string_view::npos || text[close] == '{') {
      Problem(line.number, at, "a \"{\" that is not closed on its line; write {{ for a brace");
      good = false;
      brace_problem_ = true;
      if (close == std::string_view::npos) break;
      continue;
    }
    std::size_t name_at = SkipBlanks(text, at + 1);
    const std::string name(TrimEnd(text.substr(name_at, close - name_at)));
    at = close;
    if (name.empty()) {
      Problem(line.number, name_at, "an empty {}: put the name of a word between the braces");
      good = false;
      continue;
    }
    auto word = std::find_if(words_.begin(), words_.end(),
                             [&](const AskedWord& w) { return w.name == name; });
    if (word == words_.end()) {
      Problem(line.number, name_at,
              "the story uses {" + name + "}, which no \"words:\" or \"numbers:\" line asks for");
      good = false;
      continue;
    }
    word->used = true;
    if (!literal.empty()) pieces.push_back({false, std::move(literal)});
    literal.clear();
    pieces.push_back({true, name, word->type});
  }
  if (!literal.empty()) pieces.push_back({false, std::move(literal)});
  if (!good) return std::nullopt;
  return pieces;
}

void Parser::AddLine(StoryLine line, unsigned number, bool blank) {
  Page& page = pages_.back();
  page.lines.push_back(Line(std::move(line.items), line.end, number));
  if (!blank) page.kept = page.lines.size();
}

void Parser::EndParagraph() {
  if (paragraph_line_ == 0) return;
  if (!paragraph_bad_) AddLine(ParagraphLine(paragraph_), paragraph_line_);
  paragraph_.clear();
  paragraph_line_ = 0;
  paragraph_bad_ = false;
}

void Parser::EndPage(unsigned line) {
  EndParagraph();
  Page& page = pages_.back();
  page.lines.resize(page.kept);  // blank lines at the end of a page are dropped
  if (page.lines.empty() && !page.has_text) {
    Problem(page.break_line != 0 ? page.break_line : line, 0,
            page.break_line != 0 ? "an empty page: no text after this page break"
                                 : "the story has no text");
  }
}

void Parser::StoryText(const std::vector<TextLine>& lines, std::size_t first) {
  pages_.push_back(Page{});
  for (std::size_t i = first; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    const std::string_view text = line.bytes;
    const std::size_t start = SkipBlanks(text, 0);
    if (start == text.size()) {  // a blank line: an empty row, but none at a page's start
      EndParagraph();
      if (!pages_.back().lines.empty()) AddLine(KeptLine({}), line.number, true);
      continue;
    }
    const std::string_view trimmed = TrimEnd(text.substr(start));
    if (trimmed.size() >= 3 && trimmed.find_first_not_of('-') == std::string_view::npos) {
      EndPage(line.number);
      pages_.push_back(Page{line.number, {}, 0});
      continue;
    }
    pages_.back().has_text = story_has_text_ = true;
    if (text[start] == '|') {
      EndParagraph();
      if (!ShowableText(line, start + 1, "a kept line")) continue;
      if (auto pieces = Pieces(line, start + 1)) AddLine(KeptLine(*pieces), line.number);
      continue;
    }
    if (paragraph_line_ == 0) {
      paragraph_line_ = line.number;
    } else {
      paragraph_.push_back({false, " "});
    }
    if (auto pieces = Pieces(line, start)) {
      paragraph_.insert(paragraph_.end(), pieces->begin(), pieces->end());
    } else {
      paragraph_bad_ = true;
    }
  }
  EndPage(story_line_);
}

void Parser::CheckWhole(unsigned last_line) {
  if (title_line_ == 0) Problem(1, 0, "the story has no \"title:\" line");
  if (groups_.empty()) {
    Problem(story_line_ != 0 ? story_line_ : 1, 0,
            "the story asks for no words; add an \"ask:\" line and a \"words:\" line");
  } else if (group_open_) {
    Problem(groups_.back().line, 0,
            "this prompt asks for no words; a \"words:\" or \"numbers:\" line follows it");
  }
  if (story_line_ == 0) {
    Problem(last_line, 0, "no \"story:\" line; the story text follows one");
    return;
  }
  // A word inside a brace that is not closed is not seen; its braces are the problem to mend.
  for (const AskedWord& word : words_) {
    if (!word.used && !brace_problem_ && story_has_text_) {
      Problem(word.line, word.column - 1,
              "the word \"" + word.name + "\" is asked for but never used in the story");
    }
  }
}

void Parser::BuildSteps(unsigned last_line) {
  std::vector<Step>& steps = script_.steps;
  const unsigned top = title_line_;
  steps.push_back(SetWidth(40, top));
  if (input_colors_) {
    steps.push_back(
        SetColor(input_colors_->foreground, input_colors_->background, input_colors_line_));
  }
  steps.push_back(ClearScreen(top));
  steps.push_back({console::PrintTextOperation{title_, console::EndLine}, top});
  steps.push_back(PrintText("", EndLine, top));
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    // The first group shares the screen with the title; each later one has a screen of its own.
    steps.push_back(Group({i != 0, groups_[i].prompts, Reads(groups_[i].words)}, groups_[i].line));
  }
  steps.push_back(ClearScreen(story_line_));
  steps.push_back(SetWidth(80, story_line_));
  if (story_colors_) {
    steps.push_back(
        SetColor(story_colors_->foreground, story_colors_->background, story_colors_line_));
  }
  steps.push_back(Beep(story_line_));
  steps.push_back(LineInput(kBeginPrompt, NoQuestionMark, Word(kReply), story_line_));
  for (Page& page : pages_) {
    if (page.break_line != 0) {
      steps.push_back(LineInput(kPagePrompt, NoQuestionMark, Word(kReply), page.break_line));
    }
    const unsigned first = page.break_line != 0 ? page.break_line : story_line_;
    steps.push_back(ClearScreen(first));
    for (Step& line : page.lines) steps.push_back(std::move(line));
    // One empty row between the last line of text and the prompt below it.
    steps.push_back(Line({""}, EndLine, steps.back().line));
  }
  steps.push_back(SetColor(7, 0, last_line));
  steps.push_back(LineInput(kClosingPrompt, NoQuestionMark, Word(kReply), last_line));
  steps.push_back(ClearScreen(last_line));
  steps.push_back(EndProgram(last_line));
}

}  // namespace

StoryFile ParseStoryFile(std::string_view bytes) {
  return Parser(bytes).Run();
}

std::string FormatProblem(std::string_view file, const StoryProblem& problem) {
  return std::string(file) + ":" + std::to_string(problem.line) + ":" +
         std::to_string(problem.column) + ": " + problem.message;
}

}  // namespace stories
