#pragma once
// The console of one running program: the screen, the keys, the melodies and the runtime around
// the script (the poll between statements, the end steps, the run-time error report). The
// program-facing operations of console.hpp act on the Console that RunProgram set up.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "keys/key_source.hpp"
#include "keys/keyboard.hpp"
#include "render/display.hpp"
#include "runtime/printer.hpp"
#include "runtime/reader_observer.hpp"
#include "screen/text_screen.hpp"
#include "streams/byte_stream.hpp"
#include "streams/connection.hpp"
#include "wait/wakeup.hpp"

namespace console {

enum class TuneTiming {
  RealTime,  // ticks at their real pace
  Instant,   // the same ticks with no real time between them, for tests
};

// Melodies, as the console uses them; waits inside run the console's poll.
class TuneService {
 public:
  virtual ~TuneService() = default;
  virtual void Play(std::string_view text) = 0;
  virtual void WaitUntilSilent() = 0;
  virtual void Stop() = 0;
};

// What one program's console runs on.
struct ConsolePorts {
  Display& display;
  Keyboard& keyboard;            // the console keyboard (break, pause and echo keys too)
  ByteReader* redirected_input;  // standard input when it is not the console, else null
  ByteWriter& standard_output;   // standard output's bytes when it is not the console
  Printer& printer;
  Wakeup& wakeup;
  Connection connection;  // where the keys come from and the screen goes
  TextScreen::Start start;
  std::chrono::milliseconds end_pause{300};  // before the final key wait after a break or error
  ReaderObserver* reader = nullptr;          // a screen reader beside the screen, if any
};

// Unwinds the script when EndProgram is called.
struct ProgramEnd {};

class Console final : public ScreenOutput, public KeySource {
 public:
  Console(ConsolePorts ports, std::string_view program_name);
  ~Console() override;

  TextScreen& Screen() { return screen_; }
  Wakeup& Waker() { return ports_.wakeup; }
  const Connection& connection() const { return ports_.connection; }
  bool PlaysInLines() const { return ports_.connection.Plain(); }

  // Melodies come from outside: only programs that play build a player (console_sound).
  void SetTunes(std::function<std::unique_ptr<TuneService>(Console&)> make_tunes);
  // Throws std::logic_error in a program that was given no tune player.
  TuneService& Tunes();

  // Starting another program on this console's terminal (a menu of programs needs it).
  using HandOver = std::function<int(const std::vector<std::string>& argv)>;
  void SetHandOver(HandOver hand_over) { hand_over_ = std::move(hand_over); }
  // Returns the program's wait status, or -1 when it could not be started.
  int RunHandedOver(const std::vector<std::string>& argv);

  // Runs the script through to the end steps; returns the exit code (always 0).
  int Run(const std::function<void()>& script);

  // The poll between statements: acts on pause and printer-echo requests, waits while paused,
  // throws UserBreak on a break request.
  void StatementHook(unsigned line);
  void Poll();
  // Whether a request is waiting for Poll.
  bool RequestPending();

  std::uint16_t ErrorCode() const { return error_code_; }
  // Shows the screen as it is now.
  void Present();

  // KeySource, for the line editor.
  KeyEvent WaitKey() override;
  bool KeyWaiting() override;
  void Editing(std::string_view line, std::size_t cursor, bool insert) override;
  void KeyRefused() override;

  // For a screen reader: what a line input asks, and the menu's entry in the bar and message.
  void Asking(std::string_view prompt, bool number);
  void TellMenu(std::string_view highlighted, std::string_view message);

  // ScreenOutput, for the screen model.
  void Bell() override;
  void WriteRedirected(std::string_view bytes) override;
  void Printer(std::string_view bytes) override;
  void Printed(std::string_view bytes) override;

  // After a break or a run-time error with no key wait, the message (report or "*Break*") that
  // stood only on the screen, which the end gives back; empty when there is none.
  std::string UnseenMessage() const;

  // The report's text for an error code, as it is written (without the line breaks).
  std::string ReportText(std::uint16_t code) const;

 private:
  // What the poll does with a break request: stop the program, report it, or leave it for
  // the key wait, which takes the keys typed before the break first.
  enum class PollMode { BreakThrows, BreakReturns, BreakInKeyOrder };
  bool PollRequests(PollMode mode);
  void TakeBreak();
  void WaitForSilence();
  void RedrawIfResized();
  void WriteMessage(std::string_view text);
  void MessageLineBreak();
  void DiscardTypedLines();
  void WaitForLineEnd();
  void EndSteps();

  ConsolePorts ports_;
  std::string program_name_;  // upper case, padded to 8
  TextScreen screen_;
  std::unique_ptr<TuneService> tunes_;
  // Called whenever the program is about to wait for a key; only tests set it, through
  // ObserveKeyWaits (testing/key_wait_observer.hpp).
  std::function<void(const TextScreen&)> key_wait_observer_;
  friend void ObserveKeyWaits(Console& console, std::function<void(const TextScreen&)> observer);
  HandOver hand_over_;
  // In the terminal's line mode: a key of a line was taken, and the line's end is still to come.
  bool line_end_unread_ = false;
  bool paused_ = false;
  std::uint16_t error_code_ = 0;
  std::uint16_t statement_line_ = 0;
  std::string last_message_;
  // The line the editor told at its coming key wait; the wait tells the reader and forgets it.
  KeyWaitLine editing_;
};

// The Console that the program-facing operations act on; set while Console::Run runs.
Console& CurrentConsole();

}  // namespace console
