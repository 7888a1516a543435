#pragma once
// The reader of a quiz file, line by line: its settings (quiz_file.cpp) and the lines of text
// and steps of its sections (quiz_lines.cpp).

#include <cstddef>
#include <string>
#include <string_view>

#include "quiz_file.hpp"
#include "text_file/problems.hpp"
#include "text_file/setting_text.hpp"
#include "text_file/text_lines.hpp"

namespace quiz {

using namespace console::statements;
using text_file::TextLine;

enum class Section { None, Opening, Right, Wrong, Ending };

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  QuizFile Run();

  // A line "name: value": where its name starts, its colon and its value.
  struct SettingLine {
    std::size_t start = 0;
    std::size_t colon = 0;
    text_file::SettingValue value;
  };
  using SettingReader = void (Reader::*)(const TextLine& line, const SettingLine& setting);
  struct SettingEntry {
    std::string_view key;
    SettingReader read;
  };

  void ReadTitle(const TextLine& line, const SettingLine& setting);
  void ReadMelody(const TextLine& line, const SettingLine& setting);
  void ReadOpening(const TextLine& line, const SettingLine& setting);
  void ReadQuestion(const TextLine& line, const SettingLine& setting);
  void ReadInstruction(const TextLine& line, const SettingLine& setting);
  void ReadOption(const TextLine& line, const SettingLine& setting);
  void ReadAnswer(const TextLine& line, const SettingLine& setting);
  void ReadClear(const TextLine& line, const SettingLine& setting);
  void ReadRight(const TextLine& line, const SettingLine& setting);
  void ReadWrong(const TextLine& line, const SettingLine& setting);
  void ReadEnding(const TextLine& line, const SettingLine& setting);

  // A step of a section, its name in lower case and what reads it: `value_at` is the index of
  // the character after its colon, `end` that of its closing brace.
  struct Step {
    std::size_t start = 0;  // of the opening brace
    std::size_t value_at = 0;
    std::size_t end = 0;
    text_file::SettingValue value;  // a prompt without its quotes
  };
  using StepReader = void (Reader::*)(const TextLine& line, const Step& step);
  struct StepEntry {
    std::string_view key;
    bool takes_value;
    std::string_view shown;  // as the manual writes it
    StepReader read;
  };

  void ClearStep(const TextLine& line, const Step& step);
  void PollStep(const TextLine& line, const Step& step);
  void ColorsStep(const TextLine& line, const Step& step);
  void WidthStep(const TextLine& line, const Step& step);
  void AskNameStep(const TextLine& line, const Step& step);
  void PressEnterStep(const TextLine& line, const Step& step);

 private:
  void Problem(unsigned line, std::size_t index, std::string message) {
    problems_.Add(line, index, std::move(message));
  }

  void Setting(const TextLine& line, std::size_t start);
  // The value of a setting of the question being read; false without one.
  bool InQuestion(const TextLine& line, std::size_t start, std::string_view what);
  void Section(const TextLine& line, const SettingLine& setting, enum Section section);
  void QuizLine(const TextLine& line, std::size_t start);
  void PrintLine(const TextLine& line, std::size_t from);
  void UnclosedStep(const TextLine& line, std::size_t start);
  void StepLine(const TextLine& line, std::size_t start, std::string_view inner);
  void UnknownStep(const TextLine& line, std::size_t start, std::string_view inner,
                   const std::string& key);
  console::Statements& Target();
  void EndQuestion();
  void CheckWhole(unsigned last_line);

  std::string_view bytes_;
  text_file::ProblemList problems_;
  text_file::ProblemList warnings_;
  QuizFile file_;
  unsigned title_line_ = 0;
  unsigned melody_line_ = 0;
  enum Section section_ = Section::None;
  bool ending_given_ = false;
  unsigned name_line_ = 0;  // where the name is asked for, 0 before
  unsigned width_ = 80;     // of the screen, as the steps so far in the file set it
  // The question being read.
  bool in_question_ = false;
  unsigned question_line_ = 0;
  unsigned answer_line_ = 0;
  std::size_t answer_column_ = 0;
  int answer_ = 0;
};

}  // namespace quiz
