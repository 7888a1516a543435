#include "runtime/console_runtime.hpp"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "errors/run_time_error.hpp"
#include "keys/key_router.hpp"
#include "screen/attribute.hpp"

namespace console {
namespace {

Console* current_console = nullptr;

// Makes a Console the one the program-facing operations act on, for as long as it runs.
class CurrentConsoleScope {
 public:
  explicit CurrentConsoleScope(Console& console) : previous_(current_console) {
    current_console = &console;
  }
  ~CurrentConsoleScope() { current_console = previous_; }
  CurrentConsoleScope(const CurrentConsoleScope&) = delete;
  CurrentConsoleScope& operator=(const CurrentConsoleScope&) = delete;

 private:
  Console* previous_;
};

std::string ReportName(std::string_view name) {
  std::string upper;
  for (char c : name.substr(0, 8))
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  upper.resize(8, ' ');
  return upper;
}

// A fixed segment per program, so that a report names the same place the same way every run.
std::uint16_t SegmentOf(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<std::uint16_t>((hash >> 16) ^ hash);
}

}  // namespace

Console& CurrentConsole() {
  if (current_console == nullptr) {
    std::fputs("console operation called outside a running program\n", stderr);
    std::abort();
  }
  return *current_console;
}

Console::Console(ConsolePorts ports, std::string_view program_name)
    : ports_(ports), program_name_(ReportName(program_name)), screen_(*this, ports.start) {}

Console::~Console() = default;

void Console::SetTunes(std::function<std::unique_ptr<TuneService>(Console&)> make_tunes) {
  tunes_ = make_tunes(*this);
}

TuneService& Console::Tunes() {
  if (!tunes_) throw std::logic_error("a melody in a program run without its tune player");
  return *tunes_;
}

int Console::Run(const std::function<void()>& script) {
  CurrentConsoleScope scope(*this);
  try {
    script();
  } catch (const ProgramEnd&) {
  } catch (const TerminalLost&) {
    if (tunes_) tunes_->Stop();
    return 0;
  } catch (const UserBreak&) {
    ports_.keyboard.DiscardTypeAhead();
    DiscardTypedLines();
    last_message_ = "*Break*";
    WriteMessage(last_message_);
    error_code_ = kBreak;
  } catch (const RunTimeError& error) {
    error_code_ = error.code;
    MessageLineBreak();
    last_message_ = ReportText(error.code);
    WriteMessage(last_message_);
    MessageLineBreak();
  }
  EndSteps();
  return 0;
}

std::string Console::UnseenMessage() const {
  const bool asked_for_a_key = ports_.connection.WaitsForAKeyAtTheEnd();
  if (error_code_ == 0 || asked_for_a_key || !ports_.connection.OutputIsScreen()) return "";
  return last_message_;
}

std::string Console::ReportText(std::uint16_t code) const {
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", SegmentOf(program_name_), statement_line_);
  std::string report(ErrorMessage(code));
  report += " in line No line number in module ";
  report += program_name_;
  report += " at address ";
  report += address;
  return report;
}

void Console::StatementHook(unsigned line) {
  statement_line_ = static_cast<std::uint16_t>(line);
  Poll();
}

void Console::Poll() {
  // Between statements the program's flow reads no keys: the watcher takes them again.
  ports_.keyboard.WatchAgain();
  PollRequests(PollMode::BreakThrows);
}

bool Console::RequestPending() {
  return ports_.keyboard.Requests().AnyPending();
}

void Console::TakeBreak() {
  KeyRequests& requests = ports_.keyboard.Requests();
  requests.TakeBreak();
  requests.CancelPause();
  paused_ = false;
}

bool Console::PollRequests(PollMode mode) {
  KeyRequests& requests = ports_.keyboard.Requests();
  for (;;) {
    if (requests.TerminalLost()) throw TerminalLost{};
    if (requests.BreakRequested()) {
      if (mode == PollMode::BreakInKeyOrder) return true;
      TakeBreak();
      if (mode == PollMode::BreakReturns) return true;
      throw UserBreak{};
    }
    // The watcher switches the pause in key order; its requests only say that it did.
    requests.TakePauseRequest();
    requests.TakePauseEnd();
    paused_ = requests.Paused();
    if (requests.TakeEchoSwitch()) {
      const bool was_on = screen_.PrinterEcho();
      screen_.SetPrinterEcho(!was_on);
      if (was_on) ports_.printer.EchoEnded();
    }
    RedrawIfResized();
    // A window too small for the screen holds the program, as a pause does, until it is
    // large enough; keys typed meanwhile wait in the queue.
    if (!paused_ && ports_.display.Shows(screen_.Width())) return false;
    Present();
    ports_.wakeup.WaitFor([&] { return requests.AnyPending(); });
  }
}

// Redrawn at once, not at the next wait: the program may be busy for a while.
void Console::RedrawIfResized() {
  if (!ports_.keyboard.Requests().TakeResized()) return;
  ports_.display.Resized();
  Present();
}

void Console::Present() {
  ports_.display.Present(screen_);
  ports_.standard_output.Flush();
}

KeyEvent Console::WaitKey() {
  if (key_wait_observer_) key_wait_observer_(screen_);
  if (ports_.reader != nullptr) ports_.reader->KeyWait(editing_);
  editing_ = {};
  if (ports_.redirected_input != nullptr) {
    ByteReader& input = *ports_.redirected_input;
    for (;;) {
      // The break, pause and echo keys still act while the input is slow to come.
      if (PollRequests(PollMode::BreakReturns)) return KeyEvent{3};
      if (!input.ByteWaiting()) Present();
      if (!input.WaitForByte(ports_.wakeup.Fd())) continue;
      std::optional<std::uint8_t> byte = input.ReadByte();
      if (!byte) throw RunTimeError{kInputPastEndOfFile};
      // Line feeds of the input are no keys at all, except where a terminal's line mode
      // ends its lines with them.
      if (*byte == 10) {
        if (!ports_.connection.InputIsTerminalLines()) continue;
        line_end_unread_ = false;
        return KeyEvent{13};
      }
      line_end_unread_ = ports_.connection.InputIsTerminalLines();
      return KeyEvent{*byte};
    }
  }
  Keyboard& keyboard = ports_.keyboard;
  for (;;) {
    // A break comes in its place among the keys: those typed before it are taken first.
    const bool break_pending = PollRequests(PollMode::BreakInKeyOrder);
    std::optional<KeyEvent> key = keyboard.TakeKey();
    if (break_pending || (key && IsBreakKey(*key))) {
      if (key && !IsBreakKey(*key)) return *key;
      TakeBreak();
      return KeyEvent{3};
    }
    if (key) return *key;
    Present();
    keyboard.WaitForKey(ports_.wakeup, [&] { return RequestPending(); });
  }
}

void Console::Editing(std::string_view line, std::size_t cursor, bool insert) {
  editing_ = KeyWaitLine{.editing = true, .line = line, .cursor = cursor, .insert = insert};
}

void Console::KeyRefused() {
  if (ports_.reader != nullptr) ports_.reader->KeyRefused();
}

void Console::Asking(std::string_view prompt, bool number) {
  if (ports_.reader != nullptr) ports_.reader->Asking(prompt, number);
}

void Console::TellMenu(std::string_view highlighted, std::string_view message) {
  if (ports_.reader != nullptr) ports_.reader->Menu(highlighted, message);
}

bool Console::KeyWaiting() {
  if (ports_.redirected_input != nullptr) return ports_.redirected_input->ByteWaiting();
  return ports_.keyboard.KeyWaiting();
}

int Console::RunHandedOver(const std::vector<std::string>& argv) {
  Present();
  if (!hand_over_) return -1;
  if (line_end_unread_ && ports_.redirected_input != nullptr) {
    // In the terminal's line mode the key that chose the program came with its line's end:
    // that end belongs to the choice, and must not be an Enter for whatever asks for a key
    // once the program is over.
    ByteReader& input = *ports_.redirected_input;
    while (input.ByteWaiting()) {
      if (input.ReadByte() == std::uint8_t{10}) break;
    }
    line_end_unread_ = false;
  }
  const int status = hand_over_(argv);
  Present();
  return status;
}

// Every bell, whether from Beep, a printed code 7 or the line editor, waits for a sounding tune.
void Console::WaitForSilence() {
  if (tunes_) tunes_->WaitUntilSilent();
}

void Console::Bell() {
  WaitForSilence();
  ports_.display.Bell();
  Present();
}

void Console::WriteRedirected(std::string_view bytes) {
  if (bytes.find('\a') != std::string_view::npos) WaitForSilence();
  ports_.standard_output.Write(bytes);
}

void Console::Printer(std::string_view bytes) {
  ports_.printer.Write(bytes);
}

void Console::Printed(std::string_view bytes) {
  if (ports_.reader != nullptr) ports_.reader->Printed(bytes);
}

// Messages of the runtime are plain characters at the cursor: on the screen they keep the
// colours of the cells they land on.
void Console::WriteMessage(std::string_view text) {
  if (!ports_.connection.OutputIsScreen()) {
    ports_.standard_output.Write(text);
    return;
  }
  Printed(text);
  const int foreground = screen_.Foreground();
  const int background = screen_.Background();
  const bool echo = screen_.PrinterEcho();
  screen_.SetPrinterEcho(false);
  for (char c : text) {
    if (screen_.CursorColumn() > screen_.Width()) screen_.EchoNewLine();
    const Attribute attribute =
        Attribute::FromByte(screen_.At(screen_.CursorRow(), screen_.CursorColumn()).attribute);
    screen_.SetColor(attribute.ForegroundWithBlink(), attribute.Background());
    screen_.EchoChar(static_cast<std::uint8_t>(c));
  }
  screen_.SetColor(foreground, background);
  screen_.SetPrinterEcho(echo);
}

void Console::MessageLineBreak() {
  if (!ports_.connection.OutputIsScreen()) {
    ports_.standard_output.Write("\r\n");
    return;
  }
  Printed("\r\n");
  screen_.EchoNewLine();
}

// Lines typed ahead in the terminal's own line mode, which the terminal has handed over. The
// interrupt key has already made the terminal forget the line being typed.
void Console::DiscardTypedLines() {
  if (!ports_.connection.InputIsTerminalLines() || ports_.redirected_input == nullptr) return;
  while (ports_.redirected_input->ByteWaiting()) ports_.redirected_input->ReadByte();
  line_end_unread_ = false;
}

// In the terminal's own line mode only a whole line reaches the program: the key that ends
// the wait is Enter (or the interrupt key, or the end of the input).
void Console::WaitForLineEnd() {
  KeyRequests& requests = ports_.keyboard.Requests();
  ByteReader& input = *ports_.redirected_input;
  const auto pause_end = std::chrono::steady_clock::now() + ports_.end_pause;
  ports_.wakeup.WaitUntil(pause_end, [] { return false; });
  DiscardTypedLines();
  requests.ClearAll();
  for (;;) {
    if (requests.TakeBreak() || requests.TerminalLost()) break;
    if (!input.WaitForByte(ports_.wakeup.Fd())) continue;
    const std::optional<std::uint8_t> byte = input.ReadByte();
    // The terminal has shown the Enter itself.
    if (byte == std::uint8_t{10}) return;
    if (!byte) break;
  }
  MessageLineBreak();
}

void Console::EndSteps() {
  if (tunes_) tunes_->Stop();
  if (error_code_ != 0 && ports_.connection.TerminalShowsLines() &&
      ports_.redirected_input != nullptr) {
    MessageLineBreak();
    WriteMessage("Hit any key to return to system");
    Present();
    WaitForLineEnd();
  } else if (error_code_ != 0 && ports_.connection.WaitsForAKeyAtTheEnd()) {
    MessageLineBreak();
    WriteMessage("Hit any key to return to system");
    Present();
    KeyRequests& requests = ports_.keyboard.Requests();
    const auto pause_end = std::chrono::steady_clock::now() + ports_.end_pause;
    ports_.wakeup.WaitUntil(pause_end, [] { return false; });
    ports_.keyboard.DiscardTypeAhead();
    requests.ClearAll();
    // A key wait like any other for a screen reader: what was printed is told now.
    if (ports_.reader != nullptr) ports_.reader->KeyWait({});
    for (;;) {
      if (requests.TakeBreak() || requests.TerminalLost()) break;
      RedrawIfResized();
      requests.TakeEchoSwitch();
      // Any key ends the wait, also the ones the keyboard watcher keeps for itself; but in a
      // window too small for the screen the message is not seen, so keys typed there are
      // thrown away (the break key still ends it).
      const bool pause_key = requests.TakePauseRequest();
      const bool pause_end_key = requests.TakePauseEnd();
      if (!ports_.display.Shows(screen_.Width())) {
        ports_.keyboard.DiscardTypeAhead();
      } else if (pause_key || pause_end_key || ports_.keyboard.TakeKey()) {
        break;
      }
      ports_.keyboard.WaitForKey(ports_.wakeup, [&] { return requests.AnyPending(); });
    }
    MessageLineBreak();
  }
  screen_.HandBack();
  ports_.display.PresentLast(screen_);
  ports_.standard_output.Flush();
}

}  // namespace console
