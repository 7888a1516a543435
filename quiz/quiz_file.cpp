/*
 * Turns the bytes of a quiz file into a script, gathering problems as it goes instead of stopping
 * at the first. Run takes the lines in order: a setting is looked up in a table and handed to its
 * Read method, while lines starting with | or { belong to the section opened last. The methods
 * share the current question, the open section and the lines where single settings were given. A
 * question is checked as a whole only when the next question, the ending or the end of the file
 * closes it.
 */
#include "quiz_file.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "console/melody_check.hpp"
#include "quiz_reader.hpp"
#include "text_file/colours.hpp"
#include "text_file/nearest_name.hpp"
#include "text_file/value_rules.hpp"

namespace quiz {
namespace {

using text_file::Key;
using text_file::QuotedSource;
using text_file::SkipBlanks;
using text_file::ValueCheck;
using text_file::ValueRule;

// kLineFits repeats this number in words for the messages, so the two change together.
constexpr std::size_t kMaxTextLength = 255;
// CheckWhole puts this in without the check that a melody from the file goes through, so a new
// value must itself be a valid melody.
constexpr const char* kDefaultMelody = "l8 B-EF2C";

// In the manual's order: a misspelt name is offered the first of the nearest.
constexpr std::array<Reader::SettingEntry, 11> kSettings = {{
    {"title", &Reader::ReadTitle},
    {"melody", &Reader::ReadMelody},
    {"opening", &Reader::ReadOpening},
    {"question", &Reader::ReadQuestion},
    {"instruction", &Reader::ReadInstruction},
    {"option", &Reader::ReadOption},
    {"answer", &Reader::ReadAnswer},
    {"clear", &Reader::ReadClear},
    {"right", &Reader::ReadRight},
    {"wrong", &Reader::ReadWrong},
    {"ending", &Reader::ReadEnding},
}};

// Given twice, empty, with a tab (checked for every setting, before these), too long.
constexpr const char* kLineFits = "a line takes 255";
constexpr ValueRule kTitleRule{"a second title; the first is on line ",
                               "the title is empty",
                               "",
                               40,
                               "title",
                               "40 fit on a row of the menu"};
constexpr ValueRule kMelodyRule{
    "a second melody; the first is on line ", "", "", kMaxTextLength, "text", kLineFits};
constexpr ValueRule kQuestionRule{"",       "the question is empty", "", kMaxTextLength, "text",
                                  kLineFits};
constexpr ValueRule kLineRule{"", "", "", kMaxTextLength, "text", kLineFits};
constexpr ValueRule kAnswerRule{"a second answer; the first is on line ", "", "", 0, "", ""};

}  // namespace

QuizFile Reader::Run() {
  // A file over the limit gets this one problem and none of its lines are read.
  if (auto too_large = text_file::TooLarge(bytes_, "a quiz")) {
    file_.problems.push_back(std::move(*too_large));
    return file_;
  }
  text_file::TextLines lines(bytes_, problems_);
  TextLine line;
  unsigned last_line = 1;
  while (lines.Next(line)) {
    last_line = line.number;
    const std::string_view text = line.bytes;
    const std::size_t start = SkipBlanks(text, 0);
    if (start == text.size() || text[start] == '#') continue;
    if (text[start] == '|' || text[start] == '{') {
      QuizLine(line, start);
    } else {
      Setting(line, start);
    }
  }
  // The last question has no later setting to close it. Both checks must run before the problems
  // are taken, or what they find would be lost.
  EndQuestion();
  CheckWhole(last_line);
  file_.problems = problems_.Take();
  file_.warnings = warnings_.Take();
  // With problems the script is emptied, so a caller must look at `problems` before using it. The
  // title, if one was read, stays.
  if (!file_.problems.empty()) file_.script = {};
  return std::move(file_);
}

void Reader::Setting(const TextLine& line, std::size_t start) {
  const std::string_view text = line.bytes;
  // The first colon ends the name, so the value may hold colons of its own: in "question: Which: a
  // or b?" the name is "question".
  const std::size_t colon = text.find(':', start);
  if (colon == std::string_view::npos) {
    Problem(line.number, start,
            "expected a setting such as \"title:\", \"question:\" or \"option:\", or a line "
            "starting with | or {");
    return;
  }
  const SettingLine setting{start, colon, text_file::ValueOf(text, colon + 1)};
  const std::string_view value = setting.value.text;
  if (value.find('\t') != std::string_view::npos) {
    Problem(line.number, setting.value.from + value.find('\t'),
            "a tab in a setting; write blanks instead");
    return;
  }
  // Told, and read on as written, so that nothing follows from it.
  text_file::UnclosedQuote(line, setting.value, problems_);
  const std::string key = Key(text.substr(start, colon - start));
  // The table pairs each name with a member function, so a new setting needs an entry there, and
  // its name in the message below.
  const auto entry = std::find_if(kSettings.begin(), kSettings.end(),
                                  [&](const SettingEntry& e) { return e.key == key; });
  if (entry != kSettings.end()) {
    (this->*entry->read)(line, setting);
    return;
  }
  Problem(line.number, start,
          text_file::UnknownSetting(QuotedSource(line.SourceOf(start, colon)), key,
                                    text_file::KeysOf(kSettings),
                                    "the settings are title, melody, opening, question, "
                                    "instruction, option, answer, clear, right, wrong and ending"));
}

void Reader::ReadTitle(const TextLine& line, const SettingLine& setting) {
  if (CheckValue(kTitleRule, line, setting.value, title_line_, problems_) == ValueCheck::Good) {
    file_.title = setting.value.text;
  }
}

void Reader::ReadMelody(const TextLine& line, const SettingLine& setting) {
  const std::string_view value = setting.value.text;
  if (CheckValue(kMelodyRule, line, setting.value, melody_line_, problems_) != ValueCheck::Good) {
    return;
  }
  if (auto problem = console::FindMelodyProblem(value)) {
    // The place within the melody is added to where the value starts, and held to the value's
    // length: in a melody of 4 characters starting at 8, a problem placed at 9 is reported at 12.
    Problem(line.number, setting.value.from + std::min(problem->at, value.size()),
            std::move(problem->message));
    return;
  }
  file_.script.wrong_tune = value;
}

void Reader::ReadQuestion(const TextLine& line, const SettingLine& setting) {
  // Must come before the new question is pushed, since EndQuestion checks questions.back().
  EndQuestion();
  // Right and Wrong find their question through questions.back(); left open, a section of the
  // previous question would now lead to this one.
  section_ = Section::None;
  if (ending_given_) {
    Problem(line.number, setting.start, "a question after the ending; the ending comes last");
  }
  unsigned given_on = 0;
  // The result is not used: the question is added even when its text is refused, so that the
  // options and the answer after it have a question to belong to and bring no further problems.
  CheckValue(kQuestionRule, line, setting.value, given_on, problems_);
  in_question_ = true;
  question_line_ = line.number;
  answer_line_ = 0;
  file_.script.questions.push_back(quiz::Question{});
  file_.script.questions.back().question = setting.value.text;
  file_.script.questions.back().line = line.number;
}

void Reader::ReadInstruction(const TextLine& line, const SettingLine& setting) {
  unsigned given_on = 0;
  // InQuestion comes first in the condition and guards the questions.back() below, which needs at
  // least one question.
  if (!InQuestion(line, setting.start, "an instruction") ||
      CheckValue(kLineRule, line, setting.value, given_on, problems_) != ValueCheck::Good) {
    return;
  }
  Question& question = file_.script.questions.back();
  if (question.instruction) {
    Problem(line.number, setting.start, "a second instruction for this question");
    return;
  }
  question.instruction = std::string(setting.value.text);
}

void Reader::ReadOption(const TextLine& line, const SettingLine& setting) {
  unsigned given_on = 0;
  if (!InQuestion(line, setting.start, "an option") ||
      CheckValue(kLineRule, line, setting.value, given_on, problems_) != ValueCheck::Good) {
    return;
  }
  // An empty option is reported but still added, so that later options keep their numbers: with A,
  // an empty one and C, the answer 3 still means C.
  if (setting.value.text.empty()) Problem(line.number, setting.value.from, "the option is empty");
  file_.script.questions.back().options.emplace_back(setting.value.text);
}

void Reader::ReadAnswer(const TextLine& line, const SettingLine& setting) {
  if (!InQuestion(line, setting.start, "an answer") ||
      CheckValue(kAnswerRule, line, setting.value, answer_line_, problems_) ==
          ValueCheck::Refused) {
    return;
  }
  answer_column_ = setting.value.from;
  const std::string digits(setting.value.text);
  // Two digits at most keep std::stoi within 0 to 99. Whether the number fits the options is left
  // to EndQuestion, since options may follow the answer.
  if (digits.empty() || digits.size() > 2 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Problem(line.number, setting.value.from,
            "the answer is the number of the right option: 1, 2, 3 ...");
    // Tells EndQuestion that this answer has been reported already, so that it adds no second
    // problem about the range.
    answer_ = -1;
    return;
  }
  answer_ = std::stoi(digits);
  file_.script.questions.back().right_answer = static_cast<float>(answer_);
}

void Reader::ReadClear(const TextLine& line, const SettingLine& setting) {
  if (!InQuestion(line, setting.start, "\"clear:\"")) return;
  const std::string when = Key(setting.value.text);
  // The words "after the beeps" are accepted and change nothing; other words are a problem.
  if (when == "before the beeps") {
    file_.script.questions.back().clears_before_beeps = true;
  } else if (when != "after the beeps") {
    Problem(line.number, setting.value.from,
            "write \"clear: before the beeps\" or \"clear: after the beeps\"");
  }
}

void Reader::ReadOpening(const TextLine& line, const SettingLine& setting) {
  if (!file_.script.questions.empty() || !file_.script.opening.empty() || ending_given_) {
    Problem(line.number, setting.start, "the opening comes once, before the first question");
  }
  // The section opens even after a problem, so that the lines below the misplaced opening have a
  // place to go.
  Section(line, setting, Section::Opening);
}

void Reader::ReadRight(const TextLine& line, const SettingLine& setting) {
  if (!InQuestion(line, setting.start, "\"right:\"")) return;
  Section(line, setting, Section::Right);
}

void Reader::ReadWrong(const TextLine& line, const SettingLine& setting) {
  if (!InQuestion(line, setting.start, "\"wrong:\"")) return;
  Section(line, setting, Section::Wrong);
}

void Reader::ReadEnding(const TextLine& line, const SettingLine& setting) {
  // Closes the question, so that an option, an answer or a "right:" after the ending is reported
  // as belonging to none.
  EndQuestion();
  if (ending_given_) Problem(line.number, setting.start, "a second ending");
  ending_given_ = true;
  Section(line, setting, Section::Ending);
}

// Guards the settings that write to questions.back(): true between a "question:" line and the next
// ending, otherwise it reports the setting and the caller leaves it.
bool Reader::InQuestion(const TextLine& line, std::size_t start, std::string_view what) {
  if (in_question_) return true;
  Problem(line.number, start,
          std::string(what) + " belongs to a question; a \"question:\" line comes first");
  return false;
}

// The parameter needs the word `enum` because this method's name hides the type's. Stray text
// after the colon is reported, yet the section still opens for the lines that follow.
void Reader::Section(const TextLine& line, const SettingLine& setting, enum Section section) {
  const std::size_t value_at = setting.colon + 1;
  const std::size_t rest = SkipBlanks(line.bytes, value_at);
  if (rest != line.bytes.size()) {
    Problem(line.number, rest,
            "\"" + QuotedSource(line.SourceOf(setting.start, value_at)) +
                "\" stands alone; its lines, starting with | or {, follow on the next lines");
  }
  section_ = section;
}

// Gives the list that the open section fills. Right and Wrong lead to the newest question, so the
// list is to be asked for anew, not kept past the next "question:" line.
console::Statements& Reader::Target() {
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

void Reader::EndQuestion() {
  // Does nothing when no question is open, so callers need not ask first, and a question is
  // checked once.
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

void Reader::CheckWhole(unsigned last_line) {
  if (title_line_ == 0) Problem(1, 0, "the quiz has no \"title:\" line");
  if (file_.script.questions.empty()) {
    // Reported at the last line read, which is 1 for an empty file.
    Problem(last_line, 0, "the quiz has no question; a \"question:\" line starts one");
  }
  if (melody_line_ == 0) file_.script.wrong_tune = kDefaultMelody;
  // The quiz ends with its ending, the last statement the program's end.
  file_.script.ending.push_back(EndProgram(last_line));
}

QuizFile ParseQuizFile(std::string_view bytes) {
  // Each parse needs a fresh Reader, because Run moves its results out and leaves the reading
  // state behind.
  return Reader(bytes).Run();
}

}  // namespace quiz
