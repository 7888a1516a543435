/*
 * Turns the bytes of a quiz into a QuizFile in one pass over its lines. Run sends lines that start
 * with | or { to QuizLine, which appends statements to the section last opened, and other lines to
 * Setting, which fills the script or opens a section. Problems are gathered while reading goes on,
 * so one run can report many of them. What depends on a whole question waits for EndQuestion, and
 * what depends on the whole file for CheckWhole. At the end the problems are sorted by place, and
 * a single one is enough to empty the script.
 */
#include "quiz_file.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "console/melody_check.hpp"
#include "stories/story_text.hpp"

namespace quiz {
namespace {

using namespace console::statements;
using stories::QuotedSource;
using stories::StoryProblem;
using stories::TextLine;

// The list can hold one entry more than this: the closing message that the rest are left out.
constexpr std::size_t kMaxProblems = 100;
// Counted in bytes of the value once its quotes and outer blanks are dealt with, not of the whole
// line.
constexpr std::size_t kMaxTextLength = 255;
// Played for a wrong answer when the file has no "melody:" line.
constexpr const char* kDefaultMelody = "l8 B-EF2C";

// The list of statements that text lines and steps go to. None holds before the first section and
// again after each "question:" line, until a section is opened.
enum class Section { None, Opening, Right, Wrong, Ending };

// A tab counts as a blank around words and at the ends of a line, though Setting and QuizLine
// refuse one inside a value or a text.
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

// Lower case, blanks made one, as the names of settings and steps are compared.
std::string Key(std::string_view written) {
  std::string key;
  // Both ends are cut first, so a key neither starts nor ends with a blank: "  Clear \t Screen "
  // becomes "clear screen". Colors relies on this.
  for (char c : TrimEnd(written.substr(SkipBlanks(written, 0)))) {
    if (IsBlank(c)) {
      if (!key.ends_with(' ')) key += ' ';
    } else {
      // Characters above 127 may be negative as char, and tolower is undefined for negative values
      // other than EOF, hence the cast.
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return key;
}

// Good for one run: Run moves the result out of the members. The bytes are viewed, not copied, so
// they must outlive the parser.
class Parser {
 public:
  explicit Parser(std::string_view bytes) : bytes_(bytes) {}

  QuizFile Run();

 private:
  // Takes an index counted from 0 and stores a column counted from 1. Callers pass 0 to point at
  // the start of a line.
  void Problem(unsigned line, std::size_t index, std::string message) {
    problems_.push_back({line, static_cast<unsigned>(index + 1), std::move(message)});
  }

  void Setting(const TextLine& line, std::size_t start);
  // The value of a setting of the question being read; false without one.
  bool InQuestion(const TextLine& line, std::size_t start, std::string_view what);
  // The method hides the enum of the same name inside the class, so the type has to be written
  // "enum Section" here.
  void Section(const TextLine& line, std::size_t start, std::size_t value_at, enum Section section);
  void QuizLine(const TextLine& line, std::size_t start);
  void PrintLine(const TextLine& line, std::size_t from);
  void StepLine(const TextLine& line, std::size_t start, std::string_view inner);
  std::optional<std::pair<int, int>> Colors(const TextLine& line, std::size_t from,
                                            std::size_t end);
  console::Statements& Target();
  void EndQuestion();
  void CheckWhole(unsigned last_line);

  std::string_view bytes_;
  std::vector<StoryProblem> problems_;
  QuizFile file_;
  // This and the other line members hold 0 until the setting is met. They serve both to detect a
  // repeat and to name the first line in the message.
  unsigned title_line_ = 0;
  unsigned melody_line_ = 0;
  enum Section section_ = Section::None;
  bool ending_given_ = false;
  unsigned name_line_ = 0;  // where the name is asked for, 0 before
  // The question being read.
  bool in_question_ = false;
  unsigned question_line_ = 0;
  unsigned answer_line_ = 0;
  // Counted from 0 like the indexes given to Problem, which adds the one.
  std::size_t answer_column_ = 0;
  // -1 when the answer was not a number and has been reported already, so that EndQuestion does
  // not report it a second time.
  int answer_ = 0;
};

QuizFile Parser::Run() {
  // Checked before any line is read. The problem goes straight into the result, because problems_
  // is moved there only at the end of a full run. A file of exactly 1048576 bytes is still read.
  if (bytes_.size() > kMaxQuizFileBytes) {
    file_.problems.push_back({1, 1, "the file is larger than 1 MiB; a quiz is much shorter"});
    return file_;
  }
  stories::StoryLines lines(bytes_);
  if (lines.CarriageReturnsOnly()) {
    Problem(1, 0,
            "the lines end with carriage returns alone (old Mac line ends); save the file with "
            "line feeds (Unix) or carriage return and line feed (Windows)");
  }
  TextLine line;
  std::vector<stories::TextProblem> decoding;
  unsigned last_line = 1;
  while (lines.Next(line, decoding)) {
    // These columns already count from 1, so they are stored as they are and not passed through
    // Problem.
    for (stories::TextProblem& problem : decoding) {
      problems_.push_back({problem.line, problem.column, std::move(problem.message)});
    }
    // The vector is reused for the next line; without this its problems would be stored again.
    decoding.clear();
    // Set before blank lines and comments are skipped, so the end of the quiz is placed on the
    // last line of the file, whatever that line holds.
    last_line = line.number;
    const std::string_view text = line.bytes;
    const std::size_t start = SkipBlanks(text, 0);
    // A # starts a comment only as the first character after blanks; later in a line it is plain
    // text.
    if (start == text.size() || text[start] == '#') continue;
    if (text[start] == '|' || text[start] == '{') {
      QuizLine(line, start);
    } else {
      Setting(line, start);
    }
  }
  // No later line closes the last question, so it is checked here. After an ending this does
  // nothing.
  EndQuestion();
  CheckWhole(last_line);
  // Problems are not found in order: a missing answer is noticed at the end of a question but
  // placed on its first line. The stable sort keeps those at the same place in the order they were
  // found.
  std::stable_sort(problems_.begin(), problems_.end(), [](const auto& a, const auto& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  // With 150 problems, 101 stay: the first 100 and the 101st, which keeps its place but has its
  // message replaced.
  if (problems_.size() > kMaxProblems) {
    problems_.resize(kMaxProblems + 1);
    problems_.back().message = "too many problems; the rest are left out";
  }
  file_.problems = std::move(problems_);
  // A script with gaps must not be played. The title is kept.
  if (!file_.problems.empty()) file_.script = {};
  return std::move(file_);
}

void Parser::Setting(const TextLine& line, std::size_t start) {
  const std::string_view text = line.bytes;
  // The first colon ends the key, so the value may hold more of them: "question: Which one: a or
  // b?" has the key "question".
  const std::size_t colon = text.find(':', start);
  if (colon == std::string_view::npos) {
    Problem(line.number, start,
            "expected a setting such as \"title:\", \"question:\" or \"option:\", or a line "
            "starting with | or {");
    return;
  }
  const std::string key = Key(text.substr(start, colon - start));
  std::size_t from = 0;
  const std::string_view value = stories::UnquotedValue(text.substr(colon + 1), from);
  // Until here the offset counts from after the colon; now it is an index into the whole line, as
  // Problem needs.
  from += colon + 1;
  const unsigned number = line.number;
  // Reports and returns true when the value is over the limit. 255 characters pass; with 256 the
  // problem points at the last one, the first that does not fit.
  auto too_long = [&] {
    if (value.size() <= kMaxTextLength) return false;
    Problem(number, from + kMaxTextLength,
            "the text is " + std::to_string(value.size()) + " characters long; a line takes " +
                std::to_string(kMaxTextLength));
    return true;
  };
  if (value.find('\t') != std::string_view::npos) {
    Problem(number, from + value.find('\t'), "a tab in a setting; write blanks instead");
    return;
  }
  if (key == "title") {
    if (title_line_ != 0) {
      Problem(number, from, "a second title; the first is on line " + std::to_string(title_line_));
    } else if (value.empty()) {
      Problem(number, from, "the title is empty");
    } else if (value.size() > 40) {
      Problem(number, from + 40,
              "the title is " + std::to_string(value.size()) +
                  " characters long; 40 fit on a row of the menu");
    } else {
      file_.title = value;
    }
    // Keeps the first title's line, even if that title was refused, so that CheckWhole does not
    // also call the title missing.
    title_line_ = title_line_ != 0 ? title_line_ : number;
  } else if (key == "melody") {
    if (melody_line_ != 0) {
      Problem(number, from,
              "a second melody; the first is on line " + std::to_string(melody_line_));
      return;
    }
    // Set before the melody is checked: a refused melody still counts as given, and a later one is
    // reported as the second.
    melody_line_ = number;
    if (too_long()) return;
    if (const auto at = console::MelodyProblemAt(value)) {
      // The melody stops at the first character it cannot go on from.
      const std::size_t index = from + std::min(*at, value.size() - 1);
      Problem(number, index,
              "the melody cannot be played from here: \"" +
                  QuotedSource(line.SourceOf(index, index + 1)) + "\"");
      return;
    }
    file_.script.wrong_tune = value;
  } else if (key == "question") {
    // Must come before the new question is added, since it checks the last one in the list.
    // Clearing the section then keeps text lines from joining the previous question's answer
    // lines.
    EndQuestion();
    section_ = Section::None;
    if (ending_given_) {
      Problem(number, start, "a question after the ending; the ending comes last");
    }
    if (value.empty()) Problem(number, from, "the question is empty");
    // The result is ignored on purpose of what follows: the question is added even when it is
    // faulty, so that its options and answer have a place to go and are checked too.
    too_long();
    in_question_ = true;
    question_line_ = number;
    // answer_ needs no reset, as EndQuestion looks at it only once this line is set.
    answer_line_ = 0;
    file_.script.questions.push_back(quiz::Question{});
    file_.script.questions.back().question = value;
    // Replaces the default, which would be a line of this program, with the line in the quiz file.
    file_.script.questions.back().line = number;
  } else if (key == "instruction") {
    if (!InQuestion(line, start, "an instruction") || too_long()) return;
    Question& question = file_.script.questions.back();
    if (question.instruction) {
      Problem(number, start, "a second instruction for this question");
      return;
    }
    question.instruction = std::string(value);
  } else if (key == "option") {
    if (!InQuestion(line, start, "an option") || too_long()) return;
    // An empty option is still added below, so the count that the answer is checked against stays
    // right.
    if (value.empty()) Problem(number, from, "the option is empty");
    file_.script.questions.back().options.emplace_back(value);
  } else if (key == "answer") {
    if (!InQuestion(line, start, "an answer")) return;
    if (answer_line_ != 0) {
      Problem(number, from,
              "a second answer; the first is on line " + std::to_string(answer_line_));
      return;
    }
    // Set before the digits are checked, so that a malformed answer is not reported as missing as
    // well.
    answer_line_ = number;
    answer_column_ = from;
    const std::string digits(value);
    // Two digits at most keep stoi from overflowing: "07" is read as 7, "100" is refused. Whether
    // the option exists is checked in EndQuestion, since options may follow the answer.
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      Problem(number, from, "the answer is the number of the right option: 1, 2, 3 ...");
      answer_ = -1;
      return;
    }
    answer_ = std::stoi(digits);
    // Whole numbers up to 99 are exact as float, which the exact comparison in RunQuiz depends on.
    file_.script.questions.back().right_answer = static_cast<float>(answer_);
  } else if (key == "clear") {
    if (!InQuestion(line, start, "\"clear:\"")) return;
    const std::string when = Key(value);
    if (when == "before the beeps") {
      file_.script.questions.back().clears_before_beeps = true;
    } else if (when != "after the beeps") {
      Problem(number, from, "write \"clear: before the beeps\" or \"clear: after the beeps\"");
    }
  } else if (key == "opening") {
    if (!file_.script.questions.empty() || !file_.script.opening.empty() || ending_given_) {
      Problem(number, start, "the opening comes once, before the first question");
    }
    // The section is opened even after a problem; otherwise each of its lines would be reported
    // too.
    Section(line, start, colon + 1, Section::Opening);
  } else if (key == "right" || key == "wrong") {
    if (!InQuestion(line, start, "\"" + key + ":\"")) return;
    // A repeated "right:" or "wrong:" in the same question goes on adding to the same list.
    Section(line, start, colon + 1, key == "right" ? Section::Right : Section::Wrong);
  } else if (key == "ending") {
    // Closes the question, so an option or answer after the ending is reported as belonging to
    // none.
    EndQuestion();
    if (ending_given_) Problem(number, start, "a second ending");
    ending_given_ = true;
    Section(line, start, colon + 1, Section::Ending);
  } else {
    Problem(number, start,
            "unknown setting \"" + QuotedSource(line.SourceOf(start, colon)) +
                ":\"; the settings are title, melody, opening, question, instruction, option, "
                "answer, clear, right, wrong and ending");
  }
}

bool Parser::InQuestion(const TextLine& line, std::size_t start, std::string_view what) {
  if (in_question_) return true;
  Problem(line.number, start,
          std::string(what) + " belongs to a question; a \"question:\" line comes first");
  return false;
}

// value_at is the index just after the colon. Text found there is reported, but the section still
// opens so that the lines below it are read.
void Parser::Section(const TextLine& line, std::size_t start, std::size_t value_at,
                     enum Section section) {
  const std::size_t rest = SkipBlanks(line.bytes, value_at);
  if (rest != line.bytes.size()) {
    Problem(line.number, rest,
            "\"" + QuotedSource(line.SourceOf(start, value_at)) +
                "\" stands alone; its lines, starting with | or {, follow on the next lines");
  }
  section_ = section;
}

// The reference holds until another question is added, which may move the list. QuizLine turns
// None away beforehand, so the default case stands for the ending. Right and Wrong are set only
// inside a question, so there is a last one.
console::Statements& Parser::Target() {
  switch (section_) {
    case Section::Opening:
      return file_.script.opening;
    case Section::Right:
      return file_.script.questions.back().praise;
    case Section::Wrong:
      return file_.script.questions.back().wrong_lines;
    default:
      return file_.script.ending;
  }
}

void Parser::QuizLine(const TextLine& line, std::size_t start) {
  if (section_ == Section::None) {
    Problem(line.number, start,
            "a line of text outside the opening, the right and wrong answers and the ending; "
            "an \"opening:\", \"right:\", \"wrong:\" or \"ending:\" line comes first");
    return;
  }
  const std::string_view text = line.bytes;
  if (const std::size_t tab = text.find('\t', start); tab != std::string_view::npos) {
    Problem(line.number, tab, "a tab in a line; write blanks instead");
    return;
  }
  if (text[start] == '|') {
    PrintLine(line, start + 1);
    return;
  }
  const std::string_view trimmed = TrimEnd(text.substr(start));
  // The one closing brace must be the last character: "{width: 40} x" is refused, and so is a
  // prompt with a } in it. What passes has at least two characters, which the cut below needs.
  if (trimmed.back() != '}' || trimmed.find('}') != trimmed.size() - 1) {
    Problem(line.number, start,
            "a step stands alone on its line, in braces: {clear screen}, {colors: ...}, "
            "{width: 40}, {ask name: \"...\"}, {press enter: \"...\"} or {|}; a line of text "
            "starts with |");
    return;
  }
  StepLine(line, start, trimmed.substr(1, trimmed.size() - 2));
}

// Splits the text after | into print items, each with its own ending, and adds them as one
// statement. Blanks after the bar are kept. "|Hi {name}{>}!" gives "Hi " ending Adjacent, the name
// ending NextZone and "!" ending the line. After most problems the scan goes on to find more, but
// then nothing is added.
void Parser::PrintLine(const TextLine& line, std::size_t from) {
  const std::string_view text = line.bytes;
  std::vector<console::Operation> items;
  std::string literal;
  bool pending = false;  // an item is being gathered since the last {>}
  bool good = true;
  auto flush = [&](console::PrintEnd end) {
    items.emplace_back(std::in_place_type<console::PrintTextOperation>,
                       console::PrintTextOperation{std::move(literal), end});
    // A moved-from string has no promised content, so it is emptied before it gathers the next
    // text.
    literal.clear();
  };
  // Ends the item before with `end`: the literal being gathered, or the last item.
  auto end_item = [&](console::PrintEnd end) {
    // With nothing gathered since the last {>}, an empty text carries the ending, so "{>}{>}"
    // moves on two zones.
    if (!literal.empty() || !pending) {
      flush(end);
    } else if (auto* print = std::get_if<console::PrintTextOperation>(&items.back())) {
      print->end = end;
    } else {
      std::get<console::PrintVariableOperation>(items.back()).end = end;
    }
    pending = false;
  };
  for (std::size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    // Doubled braces are tested before single ones: "{{" puts one { into the text, and the second
    // is skipped.
    if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
      literal += c;
      pending = true;
      ++at;
      continue;
    }
    if (c == '}') {
      Problem(line.number, at, "a \"}\" without \"{\"; write }} for a brace in the text");
      good = false;
      continue;
    }
    if (c != '{') {
      literal += c;
      pending = true;
      continue;
    }
    const std::size_t close = text.find_first_of("{}", at + 1);
    if (close == std::string_view::npos || text[close] == '{') {
      Problem(line.number, at, "a \"{\" that is not closed on its line; write {{ for a brace");
      // Stops here, because without the closing brace it is unclear where the text goes on.
      return;
    }
    const std::string inner = Key(text.substr(at + 1, close - at - 1));
    if (inner == ">") {
      end_item(console::NextZone);
    } else if (inner == "name") {
      // Goes by the order of lines in the file: the step that asks must stand above this one.
      if (name_line_ == 0) {
        Problem(line.number, at,
                "{name} before the name is asked for; an {ask name: \"...\"} step in the "
                "opening comes first");
        good = false;
      }
      if (!literal.empty()) flush(console::Adjacent);
      // Adjacent is provisional; end_item changes it when {>} or the end of the line follows.
      items.emplace_back(
          std::in_place_type<console::PrintVariableOperation>,
          console::PrintVariableOperation{std::string(script::kName.name), console::Adjacent});
      pending = true;
    } else {
      Problem(line.number, at,
              "{" + QuotedSource(line.SourceOf(at + 1, close)) +
                  "} is not known in a line of text; {name} is the player's name and {>} goes "
                  "on in the next print zone");
      good = false;
    }
    at = close;
  }
  // A bare | has no items and prints an empty line. A line that ends in {>} matches neither branch
  // and keeps its NextZone ending, so the row is not ended.
  if (!literal.empty() || items.empty()) {
    flush(console::EndLine);
  } else if (pending) {
    end_item(console::EndLine);
  }
  if (good) Target().push_back(Print(std::move(items), line.number));
}

std::optional<std::pair<int, int>> Parser::Colors(const TextLine& line, std::size_t from,
                                                  std::size_t end) {
  const std::string lower = Key(std::string_view(line.bytes).substr(from, end - from));
  const std::size_t on = lower.find(" on ");
  if (on == std::string::npos) {
    Problem(line.number, SkipBlanks(line.bytes, from),
            "write the colours as FOREGROUND on BACKGROUND, e.g. cyan on black");
    return std::nullopt;
  }
  // In "cyan on black" the " on " is found at 4, so the names are "cyan" and what starts at 8,
  // "black".
  const std::optional<int> fg = stories::ColorByName(lower.substr(0, on));
  const std::optional<int> bg = stories::ColorByName(lower.substr(on + 4));
  // Backgrounds above 7 are taken as a number but not by name. The index is valid because a key
  // does not end in a blank, so a character follows " on ".
  const bool bg_number = std::isdigit(static_cast<unsigned char>(lower[on + 4])) != 0;
  if (!fg || !bg || (*bg > 7 && !bg_number)) {
    Problem(line.number, SkipBlanks(line.bytes, from),
            "unknown colours \"" + QuotedSource(line.SourceOf(SkipBlanks(line.bytes, from), end)) +
                "\"; a foreground is one of the sixteen colours by name or 0 to 15, a "
                "background one of the first eight by name or 0 to 15");
    return std::nullopt;
  }
  return std::pair{*fg, *bg};
}

void Parser::StepLine(const TextLine& line, std::size_t start, std::string_view inner) {
  const std::size_t colon = inner.find(':');
  // Without a colon, substr takes the whole step as the key.
  const std::string key = Key(inner.substr(0, colon));
  const unsigned number = line.number;
  console::Statements& target = Target();
  std::size_t from = 0;
  std::string_view value = colon == std::string_view::npos
                               ? std::string_view()
                               : stories::UnquotedValue(inner.substr(colon + 1), from);
  // A prompt of a step is written in double quotes, which always come off.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
    ++from;
  }
  // The brace takes one place and the colon another: for "{width: 50}" at the start of a line the
  // colon is at 5 in inner, and this is 7, the blank after it.
  const std::size_t value_at = start + 1 + (colon == std::string_view::npos ? 0 : colon + 1);
  // Steps without a value must have no colon; "{clear screen:}" ends up as unknown.
  if (colon == std::string_view::npos && key == "clear screen") {
    target.push_back(ClearScreen(number));
  } else if (colon == std::string_view::npos && key == "|") {
    target.push_back(Poll(number));
  } else if (colon != std::string_view::npos && (key == "colors" || key == "colours")) {
    if (const auto colors = Colors(line, value_at, start + 1 + inner.size())) {
      target.push_back(SetColor(colors->first, colors->second, number));
    }
  } else if (colon != std::string_view::npos && key == "width") {
    const std::string columns = Key(value);
    if (columns != "40" && columns != "80") {
      Problem(number, value_at + from, "the width is 40 or 80 columns");
      return;
    }
    target.push_back(SetWidth(columns == "40" ? 40 : 80, number));
  } else if (colon != std::string_view::npos && key == "ask name") {
    if (section_ != Section::Opening || name_line_ != 0) {
      Problem(number, start, "the name is asked for once, in the opening");
      return;
    }
    // From here on {name} is accepted in lines of text.
    name_line_ = number;
    target.push_back(Read(value, console::NoQuestionMark, script::kName, number));
  } else if (colon != std::string_view::npos && key == "press enter") {
    if (value.empty()) {
      Problem(number, value_at + from, "the prompt is empty");
      return;
    }
    target.push_back(Read(value, console::NoQuestionMark, script::kReply, number));
  } else {
    Problem(number, start,
            "unknown step {" + QuotedSource(line.SourceOf(start + 1, start + 1 + inner.size())) +
                "}; the steps are {clear screen}, {colors: ...}, {width: 40}, {ask name: "
                "\"...\"}, {press enter: \"...\"} and {|}");
  }
}

// Runs on the next question, on the ending and at the end of the file; the flag makes sure that a
// question is checked once.
void Parser::EndQuestion() {
  if (!in_question_) return;
  in_question_ = false;
  const Question& question = file_.script.questions.back();
  if (question.options.size() < 2) {
    Problem(question_line_, 0, "a question has two options or more; \"option:\" lines follow it");
  }
  if (answer_line_ == 0) {
    Problem(question_line_, 0, "the question has no \"answer:\" line");
  } else if (answer_ >= 0 &&
             (answer_ < 1 || static_cast<std::size_t>(answer_) > question.options.size())) {
    Problem(answer_line_, answer_column_,
            "the answer is the number of one of the question's " +
                std::to_string(question.options.size()) + " options");
  }
}

// Runs after the last EndQuestion. The program's end is added last, behind whatever the ending
// holds, so an ending without lines still ends the program.
void Parser::CheckWhole(unsigned last_line) {
  if (title_line_ == 0) Problem(1, 0, "the quiz has no \"title:\" line");
  if (file_.script.questions.empty()) {
    Problem(last_line, 0, "the quiz has no question; a \"question:\" line starts one");
  }
  if (melody_line_ == 0) file_.script.wrong_tune = kDefaultMelody;
  // The quiz ends with its ending, the last statement the program's end.
  file_.script.ending.push_back(EndProgram(last_line));
}

}  // namespace

// A new parser for each call, so nothing carries over from one file to the next.
QuizFile ParseQuizFile(std::string_view bytes) {
  return Parser(bytes).Run();
}

}  // namespace quiz
