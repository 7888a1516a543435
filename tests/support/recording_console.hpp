#pragma once
// The one recording stand-in for the running console: every statement a program runs, its poll
// with the line that names it and then its operations, one line of text each:
//   width 40 | colour 3 8 | clear | print "text" EndLine | number -7 Adjacent | beep
//   read text "prompt" NoQuestionMark <- "Ann" | tune "l8 B-EF2C" | end
// Texts are quoted with every byte outside printable ASCII as \xHH. The reads take their entries
// from a queue and, when it runs dry, make one from the number of the read: "word7" for a text,
// 7 for a number. EndProgram throws ProgramEnded. A menu's keys come from a queue of their
// own (`key 0x101`, in hexadecimal, `mods N` after it for modifier bits), and a ReadKey when
// that has run dry throws ProgramEnded too; a program it runs is not started (`run trekfoot ->
// 0`, each argument by its file name), its wait status taken from a third queue, 0 when
// that has run dry. What a menu tells a screen reader: `tell "entry" "message"`.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/statement.hpp"

namespace support {

struct ProgramEnded {};

// A text as the recorder writes it.
std::string Quoted(std::string_view text);

class RecordingConsole final : public console::Operations {
 public:
  explicit RecordingConsole(std::deque<std::string> entries = {}) : entries_(std::move(entries)) {}
  // A menu's entries and keys, and the wait statuses of the programs it runs.
  RecordingConsole(std::deque<std::string> entries, std::deque<console::KeyEvent> keys,
                   std::deque<int> statuses)
      : entries_(std::move(entries)), keys_(std::move(keys)), statuses_(std::move(statuses)) {}

  struct Recorded {
    unsigned line = 0;  // of its poll
    std::vector<std::string> operations;
  };
  std::vector<std::string> before_first_poll;  // operations run outside any statement
  std::vector<Recorded> statements;

  // "poll" a line, then each operation on a line of its own, indented by two.
  std::string Transcript() const;
  // Each statement's operations joined by "; ".
  std::vector<std::string> Joined() const;
  // "poll" and the operations, in the order they ran.
  std::vector<std::string> Calls() const;
  std::vector<unsigned> Lines() const;

  void StatementHook(unsigned line) override;
  void SetWidth(int columns) override;
  void SetColor(int foreground, int background) override;
  void ClearScreen() override;
  void PrintText(std::string_view text, console::PrintEnd end) override;
  void PrintNumber(std::int16_t value, console::PrintEnd end) override;
  void Beep() override;
  void ReadText(std::string_view prompt, console::InputOptions options,
                std::string& value) override;
  void ReadInteger(std::string_view prompt, console::InputOptions options,
                   std::int16_t& value) override;
  void ReadReal(std::string_view prompt, console::InputOptions options, float& value) override;
  void PlayTune(std::string_view text) override;
  void EndProgram() override;
  console::KeyEvent ReadKey() override;
  int RunHandedOver(const std::vector<std::string>& argv) override;
  void TellMenu(std::string_view highlighted, std::string_view message) override;

 private:
  void Add(std::string operation);
  std::string Entry(const char* kind, std::string_view prompt, console::InputOptions options);

  std::deque<std::string> entries_;
  std::deque<console::KeyEvent> keys_;
  std::deque<int> statuses_;
  int reads_ = 0;
};

}  // namespace support
