/*
 * Turns console calls into lines of text and answers reads, keys and program runs from queues
 * filled beforehand. StatementHook opens a record and Add puts each operation into the newest one,
 * so the text keeps the order of the calls. The views over those records differ in what they keep:
 * poll markers, line numbers, or the operations run before the first poll.
 */
#include "support/recording_console.hpp"

#include <cstdio>
#include <string>

#include "support/print_end_name.hpp"

namespace support {
namespace {

// Both flags together give "NoQuestionMark|StayOnLine"; the bar appears only when a name already
// stands before it.
std::string OptionsName(console::InputOptions options) {
  if (options == console::NoOptions) return "none";
  std::string name;
  if ((options & console::NoQuestionMark) != 0) name = "NoQuestionMark";
  if ((options & console::StayOnLine) != 0) {
    name += std::string(name.empty() ? "" : "|") + "StayOnLine";
  }
  return name;
}

}  // namespace

std::string Quoted(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : text) {
    // Plain char may be signed: byte 0xE9 would then be negative and index before kHex. As
    // unsigned it splits into 14 and 9, written \xE9.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 15];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string RecordingConsole::Transcript() const {
  std::string text;
  for (const std::string& operation : before_first_poll) text += operation + "\n";
  for (const Recorded& statement : statements) {
    text += "poll\n";
    for (const std::string& operation : statement.operations) text += "  " + operation + "\n";
  }
  return text;
}

// A statement without operations still gives an empty string, so entry i here belongs to entry i
// of Lines(). Operations from before the first poll are left out.
std::vector<std::string> RecordingConsole::Joined() const {
  std::vector<std::string> joined;
  for (const Recorded& statement : statements) {
    std::string text;
    for (const std::string& operation : statement.operations) {
      text += (text.empty() ? "" : "; ") + operation;
    }
    joined.push_back(std::move(text));
  }
  return joined;
}

std::vector<std::string> RecordingConsole::Calls() const {
  std::vector<std::string> calls = before_first_poll;
  for (const Recorded& statement : statements) {
    calls.push_back("poll");
    calls.insert(calls.end(), statement.operations.begin(), statement.operations.end());
  }
  return calls;
}

std::vector<unsigned> RecordingConsole::Lines() const {
  std::vector<unsigned> lines;
  for (const Recorded& statement : statements) lines.push_back(statement.line);
  return lines;
}

void RecordingConsole::StatementHook(unsigned line) {
  // From here on Add writes to this record, so a poll must come before the operations of its
  // statement.
  statements.push_back({line, {}});
}

void RecordingConsole::SetWidth(int columns) {
  Add("width " + std::to_string(columns));
}

void RecordingConsole::SetColor(int foreground, int background) {
  Add("colour " + std::to_string(foreground) + " " + std::to_string(background));
}

void RecordingConsole::ClearScreen() {
  Add("clear");
}

void RecordingConsole::PrintText(std::string_view text, console::PrintEnd end) {
  Add("print " + Quoted(text) + " " + PrintEndName(end));
}

void RecordingConsole::PrintNumber(std::int16_t value, console::PrintEnd end) {
  Add("number " + std::to_string(value) + " " + PrintEndName(end));
}

void RecordingConsole::Beep() {
  Add("beep");
}

void RecordingConsole::ReadText(std::string_view prompt, console::InputOptions options,
                                std::string& value) {
  value = Entry("text", prompt, options);
}

void RecordingConsole::ReadInteger(std::string_view prompt, console::InputOptions options,
                                   std::int16_t& value) {
  // Entry records the read before the conversion, so an entry that is no number is already in the
  // transcript when std::stoi throws. Queued entries for this read should fit 16 bits.
  value = static_cast<std::int16_t>(std::stoi(Entry("integer", prompt, options)));
}

void RecordingConsole::ReadReal(std::string_view prompt, console::InputOptions options,
                                float& value) {
  value = std::stof(Entry("real", prompt, options));
}

void RecordingConsole::PlayTune(std::string_view text) {
  Add("tune " + Quoted(text));
}

void RecordingConsole::EndProgram() {
  Add("end");
  // The exception unwinds the program's script, so "end" is the last thing recorded unless the
  // caller goes on using the console.
  throw ProgramEnded{};
}

console::KeyEvent RecordingConsole::ReadKey() {
  if (keys_.empty()) {
    // The failed read is recorded before the throw, which tells a run that used up its keys from
    // one that ended with "end".
    Add("key <- none");
    throw ProgramEnded{};
  }
  const console::KeyEvent key = keys_.front();
  keys_.pop_front();
  char text[32];
  std::snprintf(text, sizeof text, "key 0x%x", static_cast<unsigned>(key.key));
  Add(key.mods == console::kModNone ? std::string(text)
                                    : text + std::string(" mods ") + std::to_string(key.mods));
  return key;
}

int RecordingConsole::RunHandedOver(const std::vector<std::string>& argv) {
  int status = 0;
  if (!statuses_.empty()) {
    status = statuses_.front();
    statuses_.pop_front();
  }
  std::string run = "run";
  for (const std::string& argument : argv) {
    // Keeps the transcript free of folder names: "bin/trekfoot" becomes "trekfoot". Without a
    // slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole argument stays.
    run += " " + Quoted(argument.substr(argument.find_last_of('/') + 1));
  }
  Add(run + " -> " + std::to_string(status));
  return status;
}

void RecordingConsole::TellMenu(std::string_view highlighted, std::string_view message) {
  Add("tell " + Quoted(highlighted) + " " + Quoted(message));
}

void RecordingConsole::Add(std::string operation) {
  // The statements vector only grows through StatementHook, so once one poll has come nothing more
  // goes to before_first_poll.
  if (statements.empty()) {
    before_first_poll.push_back(std::move(operation));
  } else {
    statements.back().operations.push_back(std::move(operation));
  }
}

std::string RecordingConsole::Entry(const char* kind, std::string_view prompt,
                                    console::InputOptions options) {
  // Reads answered from the queue count too: with two queued entries, the third read makes "word3"
  // for a text and "3" for an integer or a real, which the callers can convert.
  ++reads_;
  std::string entry;
  if (entries_.empty()) {
    entry = (std::string_view(kind) == "text" ? "word" : "") + std::to_string(reads_);
  } else {
    entry = std::move(entries_.front());
    entries_.pop_front();
  }
  Add(std::string("read ") + kind + " " + Quoted(prompt) + " " + OptionsName(options) + " <- " +
      Quoted(entry));
  return entry;
}

}  // namespace support
