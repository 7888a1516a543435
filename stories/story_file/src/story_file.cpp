/*
 * Turns the bytes of a story file into a playable script or a sorted list of problems. A Parser
 * takes the decoded lines in order: up to "story:" they are settings, after it they are text
 * gathered into paragraphs and pages. CheckWhole then judges what only the whole file can show,
 * and BuildSteps lays out the script. ParseStoryFile runs this twice, first to check and then, for
 * a file without problems, with `build_` set. The checks therefore run in both passes, while code
 * that stores groups, pieces or steps stays behind that flag.
 */
#include "stories/story_file.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

#include "stories/story_layout.hpp"
#include "stories/story_text.hpp"

namespace stories {
namespace {

using namespace script;

constexpr std::size_t kMaxProblems = 100;

// What the input screens and the story page hold: 40 columns while words are asked for.
constexpr std::size_t kInputColumns = 40;
// Must stay at or below 255, because WordTable::Word keeps a name's length in one byte.
constexpr std::size_t kMaxNameLength = 40;
// The story screen: an Enter prompt before the story fits on one of its rows.
constexpr std::size_t kStoryColumns = 80;

constexpr const char* kBeginPrompt = "Please press Enter for the story to begin";
constexpr const char* kPagePrompt = "Press Enter to continue";
constexpr const char* kClosingPrompt = "Press Enter to return to Menu...";

struct Colors {
  int foreground = 7;
  int background = 0;
};

// The words asked for, found by name in constant time, so that a file with thousands of
// names checks as fast as one with a few. A name is kept as its place in the file's bytes:
// names are ASCII, the same there as on the screen.
class WordTable {
 public:
  // 32 bits are enough for the offset: Parser::Run refuses files above kMaxStoryFileBytes before
  // any word is added.
  struct Word {
    std::uint32_t offset = 0;  // of the name in the file
    std::uint32_t line = 0;
    std::uint32_t column = 0;  // 1-based, in characters
    std::uint8_t length = 0;
    std::uint8_t integer = 0;  // asked for by "numbers:"
    bool used = false;
    std::uint32_t unused_line = 0;  // the "unused:" line that says it is not used, or 0
  };

  explicit WordTable(std::string_view file) : file_(file) {}

  // The view points into the file's bytes, which must outlive the table.
  std::string_view Name(const Word& word) const { return file_.substr(word.offset, word.length); }
  FieldType Type(const Word& word) const {
    return word.integer != 0 ? FieldType::Integer : FieldType::Text;
  }
  const std::vector<Word>& Words() const { return words_; }

  // Probes from the slot the hash gives and steps on, wrapping at the end, until it meets the name
  // or an empty slot. The loop ends because Add keeps at least half of the slots empty. The
  // pointer goes stale with the next Add, which may move `words_`.
  Word* Find(std::string_view name) {
    if (slots_.empty()) return nullptr;
    for (std::size_t slot = Hash(name) & (slots_.size() - 1);;
         slot = (slot + 1) & (slots_.size() - 1)) {
      if (slots_[slot] == 0) return nullptr;
      Word& word = words_[slots_[slot] - 1];
      if (Name(word) == name) return &word;
    }
  }

  // `name` lies in the file's bytes.
  void Add(std::string_view name, FieldType type, unsigned line, unsigned column) {
    // Keeps the table at most half full: the first word (2 > 0) makes 64 slots, and the 33rd (66 >
    // 64) doubles them to 128.
    if ((words_.size() + 1) * 2 > slots_.size()) Grow();
    // The offset is a difference of pointers, so `name` has to be a view into `file_`; a view of
    // the decoded line would give a meaningless number.
    words_.push_back(Word{static_cast<std::uint32_t>(name.data() - file_.data()), line, column,
                          static_cast<std::uint8_t>(name.size()),
                          static_cast<std::uint8_t>(type == FieldType::Integer), false, 0});
    Place(static_cast<std::uint32_t>(words_.size()));
  }

 private:
  // 64 bits wide on every system, the browser's 32-bit one too.
  static std::uint64_t Hash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
  }
  void Place(std::uint32_t index) {
    // Masking with size - 1 reaches every slot only because the size is a power of two.
    std::size_t slot =
        static_cast<std::size_t>(Hash(Name(words_[index - 1])) & (slots_.size() - 1));
    while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = index;
  }
  void Grow() {
    // A word's slot depends on the table's size, so all words are placed anew. The word being
    // added is not in `words_` yet; Add places it afterwards.
    slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
    for (std::uint32_t i = 1; i <= words_.size(); ++i) Place(i);
  }

  std::string_view file_;
  std::vector<Word> words_;
  std::vector<std::uint32_t> slots_;  // 1 + index of a word, 0 where none is
};

// The problems that come first in the file, however many there are: a file with thousands of
// mistakes keeps in memory only those that are reported.
class ProblemList {
 public:
  // A heap with the latest kept problem on top. Once it is full, a new problem gets in only if it
  // comes before that one, which then drops out; `count_` goes on counting those that are left
  // out.
  void Add(StoryProblem problem) {
    Entry entry{std::move(problem), count_++};
    if (heap_.size() < kKept) {
      heap_.push_back(std::move(entry));
      std::push_heap(heap_.begin(), heap_.end(), Before);
    } else if (Before(entry, heap_.front())) {
      // Moves the latest problem to the back, where the new one overwrites it, before the heap
      // order is restored.
      std::pop_heap(heap_.begin(), heap_.end(), Before);
      heap_.back() = std::move(entry);
      std::push_heap(heap_.begin(), heap_.end(), Before);
    }
  }
  bool Empty() const { return count_ == 0; }

  // In the order of their places in the file; past the limit, a last line says so.
  std::vector<StoryProblem> Take() {
    // Sorting ends the heap order, and the entries are moved out below, so this is called once,
    // after the last Add.
    std::sort_heap(heap_.begin(), heap_.end(), Before);
    std::vector<StoryProblem> problems;
    problems.reserve(heap_.size());
    for (Entry& entry : heap_) problems.push_back(std::move(entry.problem));
    if (count_ > kMaxProblems) {
      // With 250 problems the heap holds 101. The size stays 101 here, and the last entry keeps
      // its line and column while its message is replaced, so the note stands where the first
      // omitted problem was.
      problems.resize(kMaxProblems + 1);
      problems.back().message = "too many problems; the rest are left out";
    }
    return problems;
  }

 private:
  struct Entry {
    StoryProblem problem;
    std::size_t order = 0;  // problems at one place keep the order they were found in
  };
  // One more than is reported in full, to give the closing note its place.
  static constexpr std::size_t kKept = kMaxProblems + 1;
  // Heap operations do not keep equal entries in order, so `order` breaks ties.
  static bool Before(const Entry& a, const Entry& b) {
    if (a.problem.line != b.problem.line) return a.problem.line < b.problem.line;
    if (a.problem.column != b.problem.column) return a.problem.column < b.problem.column;
    return a.order < b.order;
  }

  std::vector<Entry> heap_;  // the first kKept, the last of them on top
  std::size_t count_ = 0;
};

// What one screen of questions is made of. Groups are kept only when building; while checking, the
// Parser's own counters and line numbers stand in for them.
struct AskGroup {
  unsigned line = 0;
  std::vector<std::string> prompts;
  std::vector<WordSlot> words;  // each read of the group declares one
  std::optional<bool> clears;   // as "clear screen:" says; else only the first group does not
  std::optional<std::string> entry_prompt;  // the first word is typed right after it
};

// The steps of the opening (before the title) and of the turn to the story, in their order.
enum class FrameStep { Clear, Width, Colors, Bell };

// One byte in, one byte out, so an index into the result is also an index into `text`. The cast to
// unsigned char is needed because std::tolower is undefined for negative values, which code page
// 437 bytes above 127 can be.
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

// The value of a setting, blanks around it dropped. A value in double quotes keeps the blanks
// at its ends: the quotes are taken off where a blank stands just inside one of them, so that a
// value quoted for show, with no such blank, is shown with its quotes as it always was.
struct SettingValue {
  std::size_t from = 0;  // the index of its first character in the line
  std::string_view text;
};
SettingValue ValueOf(std::string_view line, std::size_t value_at) {
  const std::size_t from = SkipBlanks(line, value_at);
  const std::string_view value = TrimEnd(line.substr(from));
  // Three characters at least, so that value[1] lies between the quotes. `" Hi"` becomes ` Hi`
  // with `from` one further on, while `"Hi"` keeps its quotes.
  if (value.size() >= 3 && value.front() == '"' && value.back() == '"' &&
      (IsBlank(value[1]) || IsBlank(value[value.size() - 2]))) {
    return {from + 1, value.substr(1, value.size() - 2)};
  }
  return {from, value};
}

// The name of a setting as written before its colon: lower case, blanks made one.
std::string SettingKey(std::string_view written) {
  std::string key;
  for (char c : written) {
    // "Story \t Colors" becomes "story colors". Blanks at either end would leave one blank in the
    // key, which matches no setting, so callers trim first.
    if (IsBlank(c)) {
      if (!key.ends_with(' ')) key += ' ';
    } else {
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return key;
}

// ASCII only, whatever the locale: a name is the same in the file and on the screen.
bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '_';
}

// The sixteen colours of the screen by the names players know them by.
std::optional<int> ColorNumber(std::string_view text) {
  // The order matters: a name's index is the colour number returned.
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
  // Blanks at the end of the text leave one blank behind; those at the start never got in.
  if (!name.empty() && name.back() == ' ') name.pop_back();
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Both spellings have four letters, so the replacement shifts nothing and `i` stays right.
    if (name.compare(i, 4, "gray") == 0) name.replace(i, 4, "grey");
  }
  for (int i = 0; i < 16; ++i) {
    if (name == kNames[i]) return i;
  }
  // The limit of two digits keeps std::stoi within range. "07" gives 7, while "16" and "007" give
  // nothing.
  if (!name.empty() && name.size() <= 2 &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int number = std::stoi(name);
    if (number < 16) return number;
  }
  return std::nullopt;
}

// Reads a file line by line. Checking keeps only what later lines are checked against (the
// words asked for, the title, the state of the page and paragraph); only a file that checks
// is read again with `build` set, keeping what the script is made of.
class Parser {
 public:
  // The Parser and its word table keep views of `bytes`, which must stay alive as long as the
  // Parser does.
  Parser(std::string_view bytes, bool build) : bytes_(bytes), words_(bytes), build_(build) {}

  StoryFile Run();

 private:
  // `index` counts characters of the decoded line from 0, and the report counts from 1. A problem
  // of a whole line passes 0.
  void Problem(unsigned line, std::size_t index, std::string message) {
    problems_.Add({line, static_cast<unsigned>(index + 1), std::move(message)});
  }

  void HeaderLine(const TextLine& line);
  void Setting(const TextLine& line, std::size_t start, std::size_t key_end, const std::string& key,
               std::size_t value_at);
  void ReadTitle(const TextLine& line, std::size_t value_at);
  void ReadColors(const TextLine& line, std::size_t value_at, std::size_t value_end,
                  std::optional<Colors>& target, unsigned& given_on);
  void ReadAsk(const TextLine& line, std::size_t value_at);
  void ReadWords(const TextLine& line, std::size_t value_at, FieldType type);
  void ReadUnused(const TextLine& line, std::size_t value_at);
  void ReadGroupClears(const TextLine& line, std::size_t value_at);
  void ReadEntryPrompt(const TextLine& line, std::size_t value_at);
  void ReadPrompt(const TextLine& line, std::size_t value_at, std::optional<std::string>& target,
                  unsigned& given_on);
  void ReadTitleLines(const TextLine& line, std::size_t value_at);
  void ReadFrameSteps(const TextLine& line, std::size_t value_at, bool setup);
  // A line of story text that is one step of its own ({clear screen} and the like).
  bool StoryStepLine(const TextLine& line, std::size_t start, std::string_view trimmed);
  bool ShowableText(const TextLine& line, std::size_t from, std::string_view what);

  void StoryTextLine(const TextLine& line);
  // Checks the pieces of a line of story text and, when building, adds them to `pieces`.
  // `kept`: a line kept as written, where {|} and {""} may stand.
  bool Pieces(const TextLine& line, std::size_t from, std::vector<TextPiece>* pieces,
              bool kept = false);
  void EndParagraph();
  void EndPage(unsigned line);
  // A blank line (`blank`) leaves no row at the end of a page.
  void AddLine(StoryLine line, unsigned number, bool blank = false);
  void AddStep(Step step);

  void CheckWhole(unsigned last_line);
  void BuildSteps(unsigned last_line);

  std::string_view bytes_;
  ProblemList problems_;
  WordTable words_;
  // Decides only what is stored, not what is checked: a check made in one pass alone would let the
  // two passes disagree.
  const bool build_;
  std::string title_;
  // 0 until the setting is met. The other settings that may stand once keep their line in the same
  // way, and it is noted even when the value is bad, so that a second one still counts as a
  // repeat.
  unsigned title_line_ = 0;
  std::optional<Colors> input_colors_;
  unsigned input_colors_line_ = 0;
  std::optional<Colors> story_colors_;
  unsigned story_colors_line_ = 0;
  std::optional<std::string> begin_prompt_;
  unsigned begin_prompt_line_ = 0;
  int title_lines_ = 1;  // empty lines after the title
  unsigned title_lines_line_ = 0;
  std::vector<FrameStep> setup_ = {FrameStep::Width, FrameStep::Colors, FrameStep::Clear};
  unsigned setup_line_ = 0;
  std::vector<FrameStep> transition_ = {FrameStep::Clear, FrameStep::Width, FrameStep::Colors,
                                        FrameStep::Bell};
  unsigned transition_line_ = 0;
  bool setup_written_ = false;  // the file gives these steps, not the default order
  bool transition_written_ = false;
  unsigned group_clears_line_ = 0;  // "clear screen:" of the last group, 0 where it has none
  unsigned entry_prompt_line_ = 0;  // "entry prompt:" of the last group, 0 where it has none
  bool group_has_words_ = false;    // the last group has its words
  std::vector<AskGroup> groups_;    // kept when building
  // Counted in both passes, since `groups_` stays empty while checking.
  std::size_t group_count_ = 0;
  unsigned last_group_line_ = 0;
  bool group_open_ = false;  // the last group still takes prompt lines: no words yet
  unsigned story_line_ = 0;  // the line "story:", 0 while the header is read

  StoryScript script_;
  struct Page {
    unsigned break_line = 0;  // the page break before it, 0 for the first page
    std::vector<Step> lines;  // kept when building
    std::size_t kept = 0;     // lines up to the last one that is not a blank line
    bool has_text = false;    // any line of text, good or not
  };
  std::vector<Page> pages_;  // when checking, only the page being read
  // The pieces of the paragraph being read, over all its lines so far; filled only when building.
  std::vector<TextPiece> paragraph_;
  // The line the open paragraph starts on, 0 while none is open.
  unsigned paragraph_line_ = 0;
  // A line of the open paragraph had a problem, so the paragraph is not laid out.
  bool paragraph_bad_ = false;
  // A "{" was left open somewhere, so a word's use may have gone unseen; CheckWhole then says
  // nothing about unused words.
  bool brace_problem_ = false;
  bool story_has_text_ = false;  // without any, "no text" is the one problem worth telling
};

// The order is fixed: EndPage closes the last paragraph and page, CheckWhole adds the problems of
// the whole file, and only then is it known whether the script may be built. A Parser is used for
// one run, since its members are not reset.
StoryFile Parser::Run() {
  StoryFile file;
  if (bytes_.size() > kMaxStoryFileBytes) {
    file.problems.push_back({1, 1,
                             "the file is larger than " + std::to_string(kMaxStoryFileBytes >> 20) +
                                 " MiB; a story is much shorter"});
    return file;
  }
  StoryLines lines(bytes_);
  if (lines.CarriageReturnsOnly()) {
    Problem(1, 0,
            "the lines end with carriage returns alone (old Mac line ends); save the file with "
            "line feeds (Unix) or carriage return and line feed (Windows)");
  }
  TextLine line;
  std::vector<TextProblem> decoding;
  unsigned last_line = 1;
  while (lines.Next(line, decoding)) {
    for (TextProblem& problem : decoding) {
      problems_.Add({problem.line, problem.column, std::move(problem.message)});
    }
    // Next adds to the list, so without this the problems of one line would be reported again with
    // each later line.
    decoding.clear();
    last_line = line.number;
    if (story_line_ == 0) {
      HeaderLine(line);
      // Opened as soon as "story:" is read, so that `pages_.back()` exists for every line of story
      // text and for the closing EndPage.
      if (story_line_ != 0) pages_.push_back(Page{});
    } else {
      StoryTextLine(line);
    }
  }
  if (story_line_ != 0) EndPage(story_line_);
  CheckWhole(last_line);

  // Copied, not moved, because BuildSteps still prints the title.
  file.title = title_;
  // BuildSteps makes no checks of its own. With any problem, or while only checking, the script
  // stays empty.
  if (build_ && problems_.Empty()) BuildSteps(last_line);
  file.script = std::move(script_);
  file.problems = problems_.Take();
  return file;
}

void Parser::HeaderLine(const TextLine& line) {
  const std::string_view text = line.bytes;
  const std::size_t start = SkipBlanks(text, 0);
  if (start == text.size() || text[start] == '#') return;
  // The first colon ends the key, so a value may hold more of them: "title: Home: a tale" has the
  // value "Home: a tale".
  const std::size_t colon = text.find(':', start);
  if (colon == std::string_view::npos) {
    Problem(line.number, start,
            "expected a setting such as \"title:\", \"ask:\", \"words:\" or \"story:\"");
    return;
  }
  const std::string_view written = TrimEnd(text.substr(start, colon - start));
  // The key is normalised for comparing, while `start` and the end of the written text go along so
  // that an unknown setting can be quoted as the file has it.
  Setting(line, start, start + written.size(), SettingKey(written), colon + 1);
}

void Parser::Setting(const TextLine& line, std::size_t start, std::size_t key_end,
                     const std::string& key, std::size_t value_at) {
  const unsigned number = line.number;
  if (key == "title") {
    ReadTitle(line, value_at);
  } else if (key == "colors" || key == "colours" || key == "input colors" ||
             key == "input colours") {
    // The value runs to the end of the line here; a colour step in the story passes the place of
    // its closing brace instead.
    ReadColors(line, value_at, line.bytes.size(), input_colors_, input_colors_line_);
  } else if (key == "story colors" || key == "story colours") {
    ReadColors(line, value_at, line.bytes.size(), story_colors_, story_colors_line_);
  } else if (key == "ask") {
    ReadAsk(line, value_at);
  } else if (key == "word" || key == "words") {
    ReadWords(line, value_at, FieldType::Text);
  } else if (key == "number" || key == "numbers") {
    ReadWords(line, value_at, FieldType::Integer);
  } else if (key == "unused") {
    ReadUnused(line, value_at);
  } else if (key == "clear screen") {
    ReadGroupClears(line, value_at);
  } else if (key == "entry prompt") {
    ReadEntryPrompt(line, value_at);
  } else if (key == "begin prompt") {
    ReadPrompt(line, value_at, begin_prompt_, begin_prompt_line_);
  } else if (key == "title lines") {
    ReadTitleLines(line, value_at);
  } else if (key == "setup") {
    ReadFrameSteps(line, value_at, true);
  } else if (key == "transition") {
    ReadFrameSteps(line, value_at, false);
  } else if (key == "story") {
    const std::size_t rest = SkipBlanks(line.bytes, value_at);
    if (rest != line.bytes.size()) {
      Problem(number, rest, "\"story:\" stands alone on its line; the story starts on the next");
    }
    // Set even when text follows the colon, or all the story's lines would be reported as unknown
    // settings.
    story_line_ = number;
  } else {
    Problem(number, start,
            "unknown setting \"" + QuotedSource(line.SourceOf(start, key_end)) +
                ":\"; the settings are title, title lines, colors, story colors, setup, ask, entry "
                "prompt, clear screen, words, numbers, unused, transition, begin prompt and "
                "story");
  }
}

// Looks from `from` to the end of the line and reports the first tab only. `what` names the text
// in the message.
bool Parser::ShowableText(const TextLine& line, std::size_t from, std::string_view what) {
  const std::size_t tab = line.bytes.find('\t', from);
  if (tab == std::string::npos) return true;
  Problem(line.number, tab, "a tab in " + std::string(what) + "; write blanks instead");
  return false;
}

void Parser::ReadTitle(const TextLine& line, std::size_t value_at) {
  const auto [from, value] = ValueOf(line.bytes, value_at);
  if (title_line_ != 0) {
    Problem(line.number, from,
            "a second title; the first is on line " + std::to_string(title_line_));
    return;
  }
  // Noted before the value is checked, so that a bad first title does not make a second one look
  // like the first.
  title_line_ = line.number;
  if (value.empty()) {
    Problem(line.number, from, "the title is empty");
    return;
  }
  if (!ShowableText(line, from, "the title")) return;
  if (value.size() > kInputColumns) {
    // Points at the first character that does not fit: the 41st of the value. The title is still
    // kept below, for the caller to show beside the problems.
    Problem(line.number, from + kInputColumns,
            "the title is " + std::to_string(value.size()) + " characters long; " +
                std::to_string(kInputColumns) + " fit on a row of the input screen");
  }
  title_ = value;
}

void Parser::ReadColors(const TextLine& line, std::size_t value_at, std::size_t value_end,
                        std::optional<Colors>& target, unsigned& given_on) {
  // Cut at the end only, so that indexes into `text` are also columns of the line.
  const std::string_view text = std::string_view(line.bytes).substr(0, value_end);
  const std::size_t from = SkipBlanks(text, value_at);
  if (given_on != 0) {
    Problem(line.number, from,
            "these colours are given twice; the first time on line " + std::to_string(given_on));
    return;
  }
  given_on = line.number;
  const std::string lower = Lower(text);  // as long as `text`
  std::size_t on = std::string::npos;
  // Only an "on" with blanks or the text's ends around it divides the colours. In "crimson on
  // blue" the one inside "crimson" is passed over, so the message can name "crimson" as the
  // unknown colour.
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
  // Empty for "on blue"; ColorNumber finds no colour in it, and the problem below is reported.
  const std::string_view foreground = TrimEnd(text.substr(from, on - from));
  const std::size_t background_at = SkipBlanks(text, on + 2);
  const std::string_view background = TrimEnd(text.substr(background_at));
  const std::optional<int> fg = ColorNumber(foreground);
  const std::optional<int> bg = ColorNumber(background);
  const std::string kChoices =
      "; use black, blue, green, cyan, red, magenta, brown, light grey, dark grey, light blue, "
      "light green, light cyan, light red, light magenta, yellow, white or 0 to 15";
  if (!fg) {
    Problem(line.number, from,
            "unknown colour \"" + QuotedSource(line.SourceOf(from, from + foreground.size())) +
                "\"" + kChoices);
  }
  if (!bg) {
    Problem(line.number, background_at,
            "unknown colour \"" +
                QuotedSource(line.SourceOf(background_at, background_at + background.size())) +
                "\"" + kChoices);
  } else if (*bg > 7 && !(background[0] >= '0' && background[0] <= '9')) {
    // By number a background of 8 to 15 is taken as the screen takes it: as 0 to 7.
    Problem(
        line.number, background_at,
        "a background can only be one of the first eight colours, black to light grey (0 to 7)");
  } else if (fg && *fg == (*bg & 7)) {
    // Compared after the background is cut to three bits: "4 on 12" is caught too, since 12 & 7 is
    // 4.
    Problem(line.number, from, "the text would not show: foreground and background are the same");
  }
  // Left unset when either colour is unknown, which callers must expect.
  if (fg && bg) target = Colors{*fg, *bg};
}

void Parser::ReadAsk(const TextLine& line, std::size_t value_at) {
  const auto [from, value] = ValueOf(line.bytes, value_at);
  // "ask:" lines in a row add prompts to one group. The first one after a line of words opens the
  // next group and clears what is remembered about the last one.
  if (!group_open_) {
    ++group_count_;
    last_group_line_ = line.number;
    if (build_) groups_.push_back(AskGroup{line.number, {}, {}, {}, {}});
    group_open_ = true;
    group_has_words_ = false;
    group_clears_line_ = 0;
    entry_prompt_line_ = 0;
  } else if (entry_prompt_line_ != 0) {
    Problem(line.number, SkipBlanks(line.bytes, 0),
            "a prompt after the \"entry prompt:\" of its group; the entry prompt comes last");
  }
  // An empty prompt is accepted, unlike an empty title or begin prompt.
  if (ShowableText(line, from, "a prompt") && value.size() > kInputColumns) {
    Problem(line.number, from + kInputColumns,
            "the prompt is " + std::to_string(value.size()) + " characters long; " +
                std::to_string(kInputColumns) + " fit on a row of the input screen");
  }
  if (build_) groups_.back().prompts.emplace_back(value);
}

void Parser::ReadWords(const TextLine& line, std::size_t value_at, FieldType type) {
  const std::string_view text = line.bytes;
  if (group_count_ == 0) {
    Problem(line.number, SkipBlanks(text, 0),
            "words asked for before any \"ask:\" line; the prompt comes first");
    return;
  }
  // Closes the group to further prompts, even if every name below turns out bad. A second line of
  // words still adds to the same group, because only "ask:" opens a new one.
  group_open_ = false;
  group_has_words_ = true;
  std::size_t at = value_at;
  bool any = false;
  while (true) {
    while (at < text.size() && (IsBlank(text[at]) || text[at] == ',')) ++at;
    if (at == text.size()) break;
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ',') ++end;
    const std::string_view name = text.substr(at, end - at);
    any = true;
    // The loops above stop at a character that is neither blank nor comma, so the name has at
    // least one and name[0] exists.
    const bool valid = IsNameStart(name[0]) && std::all_of(name.begin(), name.end(), IsNameChar);
    if (!valid) {
      Problem(line.number, at,
              "\"" + QuotedSource(line.SourceOf(at, end)) +
                  "\" is not a word name; use letters, digits and _, starting with a letter");
    } else if (name.size() > kMaxNameLength) {
      Problem(line.number, at,
              "the word name is longer than " + std::to_string(kMaxNameLength) + " characters");
    } else if (name == kReply) {
      Problem(line.number, at, "\"reply\" cannot be a word name: the Enter prompts use it");
    } else if (const WordTable::Word* same = words_.Find(name)) {
      Problem(line.number, at,
              "the word \"" + std::string(name) + "\" is asked for twice; the first time on line " +
                  std::to_string(same->line));
    } else {
      // A valid name is ASCII: its bytes in the file are the ones on the screen.
      words_.Add(line.SourceOf(at, end), type, line.number, static_cast<unsigned>(at + 1));
      if (build_) groups_.back().words.push_back(WordSlot{std::string(name), type});
    }
    // Reached after a bad name too, so that each name on the line gets its own check.
    at = end;
  }
  if (!any) Problem(line.number, SkipBlanks(text, value_at), "no word names after the colon");
}

void Parser::ReadUnused(const TextLine& line, std::size_t value_at) {
  const std::string_view text = line.bytes;
  std::size_t at = value_at;
  bool any = false;
  while (true) {
    while (at < text.size() && (IsBlank(text[at]) || text[at] == ',')) ++at;
    if (at == text.size()) break;
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ',') ++end;
    const std::string_view name = text.substr(at, end - at);
    any = true;
    // Finds only words asked for on earlier lines, so "unused:" has to come after the line that
    // asks for its words.
    WordTable::Word* word = words_.Find(name);
    if (word == nullptr) {
      Problem(line.number, at,
              "\"" + QuotedSource(line.SourceOf(at, end)) +
                  "\" is not asked for above; \"unused:\" names words of the \"words:\" and "
                  "\"numbers:\" lines before it");
    } else if (word->unused_line != 0) {
      Problem(line.number, at,
              "the word \"" + std::string(name) +
                  "\" is said to be unused twice; the first time "
                  "on line " +
                  std::to_string(word->unused_line));
    } else {
      // Only noted here; whether it is true is known once the story has been read, in CheckWhole.
      word->unused_line = line.number;
    }
    at = end;
  }
  if (!any) Problem(line.number, SkipBlanks(text, value_at), "no word names after the colon");
}

void Parser::ReadGroupClears(const TextLine& line, std::size_t value_at) {
  const std::size_t from = SkipBlanks(line.bytes, value_at);
  if (group_count_ == 0) {
    Problem(line.number, SkipBlanks(line.bytes, 0),
            "\"clear screen:\" before any \"ask:\" line; it belongs to the group above it");
    return;
  }
  // ReadAsk sets this back to 0 for each new group, so the setting may stand once in every group,
  // before or after its words.
  if (group_clears_line_ != 0) {
    Problem(line.number, from,
            "\"clear screen:\" is given twice for this group; the first time on line " +
                std::to_string(group_clears_line_));
    return;
  }
  group_clears_line_ = line.number;
  // The value goes through SettingKey like a setting's name, so "Yes" and "NO" are understood.
  const std::string value = SettingKey(TrimEnd(std::string_view(line.bytes).substr(from)));
  if (value != "yes" && value != "no") {
    Problem(line.number, from, "write \"clear screen: yes\" or \"clear screen: no\"");
    return;
  }
  if (build_) groups_.back().clears = value == "yes";
}

void Parser::ReadEntryPrompt(const TextLine& line, std::size_t value_at) {
  const auto [from, value] = ValueOf(line.bytes, value_at);
  // A group that already has a line of words is closed, and its entry prompt would come too late.
  if (group_count_ == 0 || !group_open_) {
    Problem(line.number, SkipBlanks(line.bytes, 0),
            "an \"entry prompt:\" without its group; it follows the \"ask:\" lines of a group, "
            "before its words");
    return;
  }
  if (entry_prompt_line_ != 0) {
    Problem(line.number, from,
            "a second \"entry prompt:\" for this group; the first is on line " +
                std::to_string(entry_prompt_line_));
    return;
  }
  entry_prompt_line_ = line.number;
  if (ShowableText(line, from, "a prompt") && value.size() > kInputColumns) {
    Problem(line.number, from + kInputColumns,
            "the prompt is " + std::to_string(value.size()) + " characters long; " +
                std::to_string(kInputColumns) + " fit on a row of the input screen");
  }
  // May be empty: BuildSteps tells an empty entry prompt from none by whether the optional is set.
  if (build_) groups_.back().entry_prompt = std::string(value);
}

void Parser::ReadPrompt(const TextLine& line, std::size_t value_at,
                        std::optional<std::string>& target, unsigned& given_on) {
  const auto [from, value] = ValueOf(line.bytes, value_at);
  if (given_on != 0) {
    Problem(line.number, from,
            "this prompt is given twice; the first time on line " + std::to_string(given_on));
    return;
  }
  given_on = line.number;
  if (value.empty()) {
    Problem(line.number, from, "the prompt is empty");
    return;
  }
  if (!ShowableText(line, from, "a prompt")) return;
  // One column less than the row, which leaves room for the cursor: 79 characters pass, and with
  // 80 the problem points at the 80th.
  if (value.size() > kStoryColumns - 1) {
    Problem(line.number, from + kStoryColumns - 1,
            "the prompt is " + std::to_string(value.size()) + " characters long; " +
                std::to_string(kStoryColumns - 1) + " fit on a row before the cursor");
  }
  target = std::string(value);
}

void Parser::ReadTitleLines(const TextLine& line, std::size_t value_at) {
  const std::size_t from = SkipBlanks(line.bytes, value_at);
  const std::string_view value = TrimEnd(std::string_view(line.bytes).substr(from));
  if (title_lines_line_ != 0) {
    Problem(line.number, from,
            "\"title lines:\" is given twice; the first time on line " +
                std::to_string(title_lines_line_));
    return;
  }
  title_lines_line_ = line.number;
  // Exactly one digit from 0 to 3, so "4" and "02" are both refused and the default of one line
  // stays.
  if (value.size() != 1 || value[0] < '0' || value[0] > '3') {
    Problem(line.number, from, "\"title lines:\" is a number of empty lines from 0 to 3");
    return;
  }
  title_lines_ = value[0] - '0';
}

// Reads "setup:" or "transition:", which share their rules except that only the transition knows
// "bell". The default steps are replaced only when the whole list is good.
void Parser::ReadFrameSteps(const TextLine& line, std::size_t value_at, bool setup) {
  const std::string_view text = line.bytes;
  const char* what = setup ? "setup" : "transition";
  // A reference, so that one test and one assignment serve both settings.
  unsigned& given_on = setup ? setup_line_ : transition_line_;
  if (given_on != 0) {
    Problem(line.number, SkipBlanks(text, value_at),
            std::string("\"") + what + ":\" is given twice; the first time on line " +
                std::to_string(given_on));
    return;
  }
  given_on = line.number;
  std::vector<FrameStep> steps;
  int widths = 0;
  int colors = 0;
  int bells = 0;
  std::size_t at = value_at;
  bool good = true;
  while (true) {
    while (at < text.size() && (IsBlank(text[at]) || text[at] == ',')) ++at;
    if (at == text.size()) break;
    std::size_t end = at;
    while (end < text.size() && text[end] != ',') ++end;
    // Steps are divided by commas alone, because "clear screen" holds a blank; "width colors"
    // without a comma is one unknown step.
    const std::string step = SettingKey(TrimEnd(text.substr(at, end - at)));
    if (step == "clear" || step == "clear screen") {
      steps.push_back(FrameStep::Clear);
    } else if (step == "width") {
      steps.push_back(FrameStep::Width);
      ++widths;
    } else if (step == "colors" || step == "colours") {
      steps.push_back(FrameStep::Colors);
      ++colors;
    } else if (step == "bell" && !setup) {
      steps.push_back(FrameStep::Bell);
      ++bells;
    } else {
      Problem(line.number, at,
              "\"" +
                  QuotedSource(line.SourceOf(at, at + TrimEnd(text.substr(at, end - at)).size())) +
                  "\" is not a step of the " + what + "; its steps are " +
                  (setup ? "clear, width and colors" : "clear, width, colors and bell"));
      good = false;
    }
    at = end;
  }
  // A misspelt step would throw the counts off, and a second message about them would only
  // mislead.
  if (!good) return;
  // Clear is not counted, so it may be left out or repeated. "clear, colors" is refused because it
  // has no width.
  if (widths != 1 || colors > 1 || bells > 1) {
    Problem(line.number, SkipBlanks(text, value_at),
            std::string("the ") + what + " has width once" +
                (setup ? " and colors at most once" : ", colors and bell at most once"));
    return;
  }
  (setup ? setup_ : transition_) = std::move(steps);
  (setup ? setup_written_ : transition_written_) = true;
}

// Returns true when the line was a step and is dealt with, even if its colours were wrong; false
// leaves it to be read as text.
bool Parser::StoryStepLine(const TextLine& line, std::size_t start, std::string_view trimmed) {
  // The first brace after the opening one must be the last character. "{clear screen}" passes,
  // while "{noun} and {verb}" and "{{x}}" go on as text.
  if (trimmed.size() < 3 || trimmed.front() != '{' || trimmed.back() != '}' ||
      trimmed.find_first_of("{}", 1) != trimmed.size() - 1) {
    return false;
  }
  const std::string_view inner = trimmed.substr(1, trimmed.size() - 2);
  const std::size_t colon = inner.find(':');
  const std::string key = SettingKey(TrimEnd(inner.substr(SkipBlanks(inner, 0), colon)));
  // A word name cannot hold a blank, so neither this step nor "press enter" can be taken for a
  // player's word.
  if (colon == std::string_view::npos && key == "clear screen") {
    // Closes the paragraph first, so that the text above the step is played before it.
    EndParagraph();
    if (build_) AddStep(ClearScreen(line.number));
    return true;
  }
  if (colon == std::string_view::npos && key == "press enter") {
    EndParagraph();
    if (build_) AddStep(LineInput(kPagePrompt, NoQuestionMark, Word(kReply), line.number));
    return true;
  }
  // The colon is what marks the step: {colors} without one is left to Pieces as the use of a word
  // named "colors".
  if (colon != std::string_view::npos && (key == "colors" || key == "colours")) {
    EndParagraph();
    std::optional<Colors> colors;
    // A fresh variable for each step, so the story may change its colours many times, while the
    // settings of the header may stand only once.
    unsigned given_on = 0;
    // Past the opening brace, the key and the colon: in "{colors: red on blue}" at the start of a
    // line the colon is 6 within the braces, which gives 8, the place right after it.
    const std::size_t value_at = start + 1 + colon + 1;
    ReadColors(line, value_at, start + trimmed.size() - 1, colors, given_on);
    if (build_ && colors) AddStep(SetColor(colors->foreground, colors->background, line.number));
    return true;
  }
  return false;
}

bool Parser::Pieces(const TextLine& line, std::size_t from, std::vector<TextPiece>* pieces,
                    bool kept) {
  const std::string_view text = line.bytes;
  std::string literal;
  bool good = true;
  bool item_before = false;                 // an item of the line before this place
  std::size_t mark_at = std::string::npos;  // a {|} that waits for an item after it
  // Called for whatever counts as an item of the line; it also settles a {|} that was waiting for
  // one.
  auto item = [&] {
    item_before = true;
    mark_at = std::string::npos;
  };
  auto add_literal = [&](char c) {
    // Counts as an item in both passes, though the character is stored only when building.
    item();
    if (pieces != nullptr) literal += c;
  };
  // Ends the run of literal text, so that it is stored before the word or mark that follows it.
  auto flush_literal = [&] {
    if (pieces != nullptr && !literal.empty()) pieces->push_back({false, std::move(literal)});
    literal.clear();
  };
  for (std::size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '}') {
      if (at + 1 < text.size() && text[at + 1] == '}') {
        add_literal('}');
        ++at;
      } else {
        Problem(line.number, at, "a \"}\" without \"{\"; write }} for a brace in the text");
        good = false;
      }
      continue;
    }
    if (c != '{') {
      add_literal(c);
      continue;
    }
    if (at + 1 < text.size() && text[at + 1] == '{') {
      add_literal('{');
      ++at;
      continue;
    }
    // Looks for either brace: an opening one before a closing one means that this "{" is never
    // closed.
    const std::size_t close = text.find_first_of("{}", at + 1);
    if (close == std::string_view::npos || text[close] == '{') {
      Problem(line.number, at, "a \"{\" that is not closed on its line; write {{ for a brace");
      good = false;
      brace_problem_ = true;
      // With no brace left on the line there is nothing more to check. Otherwise reading goes on
      // at the next character, so that a good {word} further along is still seen.
      if (close == std::string_view::npos) break;
      continue;
    }
    const std::size_t name_at = SkipBlanks(text, at + 1);
    const std::string_view name = TrimEnd(text.substr(name_at, close - name_at));
    const std::size_t open_at = at;
    // Moved on now, so that every `continue` below resumes after the closing brace.
    at = close;
    if (name == "|" || name == "\"\"") {
      if (!kept) {
        Problem(line.number, open_at,
                "{" + std::string(name) +
                    "} stands only in a line kept as written, one that starts with |");
        good = false;
      } else if (name == "|") {
        // Refuses a mark at the start of the line and one right after another mark: in "a{|}{|}b"
        // the second comes while the first still waits for an item.
        if (!item_before || mark_at != std::string::npos) {
          Problem(line.number, open_at, "a {|} stands between two items of its line");
          good = false;
        }
        mark_at = open_at;
        flush_literal();
        if (pieces != nullptr) pieces->push_back({false, "", FieldType::Text, true});
      } else {
        item();
        flush_literal();
        // Pushed directly, because flush_literal leaves out empty text and this item would be
        // lost.
        if (pieces != nullptr) pieces->push_back({false, ""});
      }
      continue;
    }
    if (name.empty()) {
      Problem(line.number, name_at, "an empty {}: put the name of a word between the braces");
      good = false;
      continue;
    }
    WordTable::Word* word = words_.Find(name);
    if (word == nullptr) {
      Problem(line.number, name_at,
              "the story uses {" + QuotedSource(line.SourceOf(name_at, name_at + name.size())) +
                  "}, which no \"words:\" or \"numbers:\" line asks for");
      good = false;
      continue;
    }
    // Set even when other parts of the line are bad, so that CheckWhole does not also call the
    // word unused.
    word->used = true;
    item();
    if (pieces == nullptr) continue;
    flush_literal();
    pieces->push_back({true, std::string(name), words_.Type(*word)});
  }
  flush_literal();
  // Still waiting at the end of the line: no item came after the mark.
  if (mark_at != std::string::npos) {
    Problem(line.number, mark_at, "a {|} stands between two items of its line");
    good = false;
  }
  return good;
}

void Parser::AddLine(StoryLine line, unsigned number, bool blank) {
  Page& page = pages_.back();
  page.lines.push_back(Line(std::move(line.items), line.end, number));
  // Text moves the end of what is kept, and a blank line does not. Blank lines between two texts
  // thus stay, since the later text moves `kept` past them.
  if (!blank) page.kept = page.lines.size();
}

void Parser::AddStep(Step step) {
  Page& page = pages_.back();
  page.lines.push_back(std::move(step));
  // A step is kept like text, together with any blank lines before it.
  page.kept = page.lines.size();
}

void Parser::EndParagraph() {
  // Does nothing when no paragraph is open, so callers need not ask first.
  if (paragraph_line_ == 0) return;
  if (!paragraph_bad_ && build_) AddLine(ParagraphLine(paragraph_), paragraph_line_);
  paragraph_.clear();
  paragraph_line_ = 0;
  paragraph_bad_ = false;
}

// Closes the page on top of `pages_`. `line` is where a lack of text is reported on the first
// page; later pages use the line of their own page break.
void Parser::EndPage(unsigned line) {
  EndParagraph();
  Page& page = pages_.back();
  // With a text and two blank lines the page holds 3 steps and `kept` is 1, so both blank ones go.
  page.lines.resize(page.kept);  // blank lines at the end of a page are dropped
  // Steps such as {clear screen} do not count as text, but a faulty line of text does, so that its
  // page is not called empty as well.
  if (!page.has_text) {
    Problem(page.break_line != 0 ? page.break_line : line, 0,
            page.break_line != 0 ? "an empty page: no text after this page break"
                                 : "the story has no text");
  }
}

void Parser::StoryTextLine(const TextLine& line) {
  const std::string_view text = line.bytes;
  const std::size_t start = SkipBlanks(text, 0);
  if (start == text.size()) {  // a blank line: an empty row, but none at a page's start
    EndParagraph();
    // The paragraph was closed just above, so the empty row lands below it. At the start of a page
    // there is nothing to set apart, and the row is left out.
    if (build_ && !pages_.back().lines.empty()) AddLine(KeptLine({}), line.number, true);
    return;
  }
  const std::string_view trimmed = TrimEnd(text.substr(start));
  // Three dashes or more and nothing else; "--" is ordinary text.
  if (trimmed.size() >= 3 && trimmed.find_first_not_of('-') == std::string_view::npos) {
    // Works on the last page, so it has to run before the new page is pushed.
    EndPage(line.number);
    // Checking needs only the page being read.
    if (!build_) pages_.clear();
    pages_.push_back(Page{line.number, {}, 0});
    return;
  }
  if (StoryStepLine(line, start, trimmed)) return;
  pages_.back().has_text = story_has_text_ = true;
  std::vector<TextPiece> pieces;
  // Null tells Pieces to check the line without storing anything.
  std::vector<TextPiece>* kept = build_ ? &pieces : nullptr;
  if (text[start] == '|') {
    EndParagraph();
    if (!ShowableText(line, start + 1, "a kept line")) return;
    // Pieces stands before `build_`, so that the line is checked in both passes.
    if (Pieces(line, start + 1, kept, true) && build_) AddLine(KeptLine(pieces), line.number);
    return;
  }
  if (paragraph_line_ == 0) {
    paragraph_line_ = line.number;
  } else if (build_) {
    // The line break counts as a blank: "the red" followed by "fox" reads "the red fox".
    paragraph_.push_back({false, " "});
  }
  if (Pieces(line, start, kept)) {
    if (build_) paragraph_.insert(paragraph_.end(), pieces.begin(), pieces.end());
  } else {
    // Later lines of the paragraph are still checked, each for its own problems.
    paragraph_bad_ = true;
  }
}

void Parser::CheckWhole(unsigned last_line) {
  if (title_line_ == 0) Problem(1, 0, "the story has no \"title:\" line");
  auto lists_colors = [](const std::vector<FrameStep>& steps) {
    return std::find(steps.begin(), steps.end(), FrameStep::Colors) != steps.end();
  };
  // Only a list written in the file is held to this. The default lists name the colours too, and
  // BuildSteps passes over them when none are given.
  if (setup_written_ && lists_colors(setup_) && !input_colors_) {
    Problem(setup_line_, 0, "the setup sets the colours, but no \"colors:\" line gives them");
  }
  if (transition_written_ && lists_colors(transition_) && !story_colors_) {
    Problem(transition_line_, 0,
            "the transition sets the colours, but no \"story colors:\" line gives them");
  }
  if (group_count_ == 0) {
    Problem(story_line_ != 0 ? story_line_ : 1, 0,
            "the story asks for no words; add an \"ask:\" line and a \"words:\" line");
  } else if (group_open_) {
    // Only the last group can lack its words, because "ask:" opens a new group only after a line
    // of words.
    Problem(last_group_line_, 0,
            "this prompt asks for no words; a \"words:\" or \"numbers:\" line follows it");
  }
  if (story_line_ == 0) {
    Problem(last_line, 0, "no \"story:\" line; the story text follows one");
    // Without a story every word would look unused, so the check of the words is skipped.
    return;
  }
  // A word inside a brace that is not closed is not seen; its braces are the problem to mend.
  if (brace_problem_ || !story_has_text_) return;
  // Compares both ways: a word that is not used must be named by "unused:", and a word named there
  // must not be used.
  for (const WordTable::Word& word : words_.Words()) {
    if (!word.used && word.unused_line == 0) {
      Problem(word.line, word.column - 1,
              "the word \"" + std::string(words_.Name(word)) +
                  "\" is asked for but never used in the story");
    } else if (word.used && word.unused_line != 0) {
      Problem(word.unused_line, 0,
              "the word \"" + std::string(words_.Name(word)) +
                  "\" is used in the story, but this line says it is not");
    }
  }
}

// Lays the script out in playing order: setup, title, groups of questions, transition, begin
// prompt, pages, closing. Runs only on a file without problems, and moves the groups and page
// lines out of their members.
void Parser::BuildSteps(unsigned last_line) {
  std::vector<Step>& steps = script_.steps;
  const unsigned top = title_line_;
  for (const FrameStep step : setup_) {
    // Steps of a default list have no line of their own, so they take the title's line.
    const unsigned line = setup_line_ != 0 ? setup_line_ : top;
    if (step == FrameStep::Width) steps.push_back(SetWidth(40, line));
    if (step == FrameStep::Clear) steps.push_back(ClearScreen(line));
    if (step == FrameStep::Colors && input_colors_) {
      steps.push_back(
          SetColor(input_colors_->foreground, input_colors_->background, input_colors_line_));
    }
  }
  steps.push_back({console::PrintTextOperation{title_, console::EndLine}, top});
  for (int i = 0; i < title_lines_; ++i) steps.push_back(PrintText("", EndLine, top));
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    // The first group shares the screen with the title; each later one has a screen of its own.
    AskGroup& group = groups_[i];
    std::vector<Read> reads = Reads(std::move(group.words));
    if (group.entry_prompt && !reads.empty()) {
      // Only the first word of the group gets the entry prompt; the other reads keep their empty
      // one.
      reads.front().prompt = std::move(*group.entry_prompt);
      reads.front().options = NoQuestionMark;
    }
    // Without a "clear screen:" setting this is false for the first group and true for each later
    // one.
    steps.push_back(Group(
        {group.clears.value_or(i != 0), std::move(group.prompts), std::move(reads)}, group.line));
  }
  for (const FrameStep step : transition_) {
    const unsigned line = transition_line_ != 0 ? transition_line_ : story_line_;
    if (step == FrameStep::Clear) steps.push_back(ClearScreen(line));
    if (step == FrameStep::Width) steps.push_back(SetWidth(80, line));
    if (step == FrameStep::Bell) steps.push_back(Beep(line));
    if (step == FrameStep::Colors && story_colors_) {
      steps.push_back(
          SetColor(story_colors_->foreground, story_colors_->background, story_colors_line_));
    }
  }
  steps.push_back(LineInput(begin_prompt_.value_or(kBeginPrompt), NoQuestionMark, Word(kReply),
                            begin_prompt_line_ != 0 ? begin_prompt_line_ : story_line_));
  for (Page& page : pages_) {
    if (page.break_line != 0) {
      // The first page has no break before it and follows the begin prompt instead.
      steps.push_back(LineInput(kPagePrompt, NoQuestionMark, Word(kReply), page.break_line));
    }
    const unsigned first = page.break_line != 0 ? page.break_line : story_line_;
    steps.push_back(ClearScreen(first));
    for (Step& line : page.lines) steps.push_back(std::move(line));
    // One empty row between the last line of text and the prompt below it.
    steps.push_back(Line({""}, EndLine, steps.back().line));
  }
  // Back to light grey on black, whatever colours the story chose, before the closing prompt.
  steps.push_back(SetColor(7, 0, last_line));
  steps.push_back(LineInput(kClosingPrompt, NoQuestionMark, Word(kReply), last_line));
  // CheckScript expects a script to end with exactly these two steps.
  steps.push_back(ClearScreen(last_line));
  steps.push_back(EndProgram(last_line));
}

}  // namespace

StoryFile ParseStoryFile(std::string_view bytes) {
  StoryFile checked = Parser(bytes, false).Run();
  // Carries the title and the problems, with an empty script.
  if (!checked.problems.empty()) return checked;
  return Parser(bytes, true).Run();
}

HeaderLineTitle TitleOfHeaderLine(std::string_view bytes) {
  HeaderLineTitle result;
  // The setting's name is ASCII: it is found in the bytes as written, and only a title's
  // value is decoded, so that comments and other settings cost a glance.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t start = SkipBlanks(bytes, 0);
  const std::size_t colon = bytes.find(':', start);
  // The test for an empty rest comes before bytes[start], which would otherwise read past the end.
  if (start == bytes.size() || bytes[start] == '#' || colon == std::string_view::npos) {
    return result;
  }
  const std::string key = SettingKey(TrimEnd(bytes.substr(start, colon - start)));
  if (key == "story") result.kind = HeaderLineTitle::Kind::Story;
  if (key != "title") return result;
  result.kind = HeaderLineTitle::Kind::Title;
  std::vector<TextProblem> ignored;
  TextLine line;
  // Only the value is decoded, so lines and columns are not those of the file; the problems found
  // are thrown away for that reason too.
  StoryLines lines(bytes.substr(colon + 1));
  if (!lines.Next(line, ignored)) return result;
  const std::string_view value = ValueOf(line.bytes, 0).text;
  // As in ReadTitle, a title with a tab inside is not kept, while one that is too long is returned
  // whole.
  if (value.find('\t') == std::string_view::npos) result.title = value;
  return result;
}

StoryFile CheckStoryFile(std::string_view bytes) {
  return Parser(bytes, false).Run();
}

std::optional<int> ColorByName(std::string_view text) {
  return ColorNumber(text);
}

std::string_view UnquotedValue(std::string_view value, std::size_t& from) {
  // The result is a view into the caller's `value`. For `" Hi "` it leaves out the quotes, and
  // `from` becomes 1.
  const SettingValue unquoted = ValueOf(value, 0);
  from = unquoted.from;
  return unquoted.text;
}

std::string FormatProblem(std::string_view file, const StoryProblem& problem) {
  return std::string(file) + ":" + std::to_string(problem.line) + ":" +
         std::to_string(problem.column) + ": " + problem.message;
}

}  // namespace stories
