// The runtime around a running program: the poll between statements, breaks, pauses, printer
// echo, run-time error reports and the end steps, on a console built from fakes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "audio/silent_tunes.hpp"
#include "console/console.hpp"
#include "errors/run_time_error.hpp"
#include "runtime/console_runtime.hpp"
#include "testing/key_wait_observer.hpp"
#include "testing/scripted_run.hpp"

namespace console {
namespace {

// Runs short programs against a Console whose surroundings are fakes, then reads the fakes and the
// screen to see what happened. Rig holds the fakes, and its Ports hands them to the Console, so a
// test declares its Rig first to let it outlive the Console. Break, pause and echo requests are
// set on the keyboard's KeyRequests, and the tests call StatementHook to have them acted on
// between statements. The ScriptedRuns tests go through RunScripted instead, with input given as a
// string and output returned as one.
class FakeKeyboard final : public Keyboard {
 public:
  // Looks in keys_ alone. A key still in typed_when_waiting is not seen here until KeyWaiting has
  // moved it over.
  std::optional<KeyEvent> TakeKey() override {
    std::lock_guard lock(mutex_);
    if (keys_.empty()) return std::nullopt;
    KeyEvent key = keys_.front();
    keys_.pop_front();
    return key;
  }
  // A waiting program is where the user types the keys of typed_when_waiting, one a wait.
  bool KeyWaiting() override {
    std::lock_guard lock(mutex_);
    // Moves a key over when the queue is empty, so asking repeatedly does not pile keys up. With
    // typed_when_waiting = {x}, the first call moves x and returns true, a second call returns
    // true without moving anything, and after TakeKey the answer is false.
    if (keys_.empty() && !typed_when_waiting.empty()) {
      keys_.push_back(typed_when_waiting.front());
      typed_when_waiting.pop_front();
    }
    return !keys_.empty();
  }
  // Clears the queue but leaves typed_when_waiting alone, so a key meant for a later "Hit any key"
  // wait survives the discard.
  void DiscardTypeAhead() override {
    std::lock_guard lock(mutex_);
    ++discards;
    keys_.clear();
  }
  KeyRequests& Requests() override { return requests_; }

  void Type(KeyEvent key) {
    std::lock_guard lock(mutex_);
    keys_.push_back(key);
  }

  // Tests fill this without taking the mutex, so it has to be set before Run starts.
  std::deque<KeyEvent> typed_when_waiting;
  int discards = 0;

 private:
  std::mutex mutex_;
  std::deque<KeyEvent> keys_;
  KeyRequests requests_;
};

class RecordingPrinter final : public Printer {
 public:
  void Write(std::string_view bytes) override {
    // Throws before appending, so printed holds nothing of a write that failed.
    if (absent) throw RunTimeError{kDeviceUnavailable};
    printed += bytes;
  }
  bool absent = false;
  std::string printed;
};

class CountingDisplay final : public Display {
 public:
  void Present(const TextScreen&) override { ++presents; }
  void PresentLast(const TextScreen&) override { ++last_presents; }
  void Bell() override { ++bells; }
  void Resized() override { ++resizes; }
  std::atomic<int> presents = 0;  // watched from another thread
  int last_presents = 0, bells = 0, resizes = 0;
};

// A new Rig starts with zero counters, empty output and no pending requests, which is why tests
// build one per console.
struct Rig {
  CountingDisplay display;
  FakeKeyboard keyboard;
  StringWriter output;
  RecordingPrinter printer;
  Wakeup wakeup;

  // console_io = true puts the program on the screen and keyboard; false marks the output as
  // redirected, and its text is then read from output.
  ConsolePorts Ports(bool console_io, int width = 80) {
    return ConsolePorts{
        .display = display,
        .keyboard = keyboard,
        .redirected_input = nullptr,
        .standard_output = output,
        .printer = printer,
        .wakeup = wakeup,
        .connection = Connection::Decide(console_io, console_io, false),
        .start = {.width = width, .row = 1, .column = 1, .redirected = !console_io},
        .end_pause = std::chrono::milliseconds(0),
    };
  }
};

std::string Row(Console& console, int row) {
  std::string text = ScreenRow(console.Screen(), row);
  // For a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is the
  // empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ProgramRuntime, ReportNamesMessageModuleAndAddress) {
  Rig rig;
  // The name is given in lower case and reported in upper case, padded to eight characters:
  // MOTORAD has seven, so one pad and one separating space stand before "at".
  Console console(rig.Ports(false), "motorad");
  EXPECT_THAT(console.ReportText(kIllegalFunctionCall),
              testing::MatchesRegex("Illegal function call in line No line number in module "
                                    "MOTORAD  at address [0-9A-F]{4}:[0-9A-F]{4}"));
  // 99 stands for a code without a message of its own; the rest of the report keeps its form.
  EXPECT_TRUE(console.ReportText(99).starts_with("Unprintable error in line No line number in "));
}

// The screen handed back at the end is presented once, as the last frame (which a terminal
// with an alternate screen leaves out), after everything else was shown.
TEST(ProgramRuntime, EveryEndPresentsTheHandedBackScreenOnceAsTheLastFrame) {
  struct Case {
    const char* name;
    // A plain function pointer, so the scripts below must be lambdas without captures.
    void (*script)();
  };
  const Case cases[] = {
      {"end",
       [] {
         StatementHook();
         PrintText("bye", EndLine);
         EndProgram();
       }},
      {"run off the end",
       [] {
         StatementHook();
         // Returning from the script without EndProgram has to count as an end too.
         PrintText("bye", EndLine);
       }},
      {"run-time error",
       [] {
         StatementHook();
         // 41 is not an accepted width, so this raises the run-time error that ends the case.
         SetWidth(41);
       }},
  };
  for (const Case& c : cases) {
    Rig rig;
    Console console(rig.Ports(false), "WOO");
    console.Run(c.script);
    EXPECT_EQ(rig.display.last_presents, 1) << c.name;
  }
}

TEST(ProgramRuntime, SamePlaceGivesSameAddress) {
  Rig first_rig, second_rig;
  Console first(first_rig.Ports(false), "WOO"), second(second_rig.Ports(false), "WOO");
  // One lambda serves both runs, so the error arises at the same code address in each. Two lambdas
  // with equal text could have different addresses, and the reports would then differ.
  auto fail_at_one_place = [] {
    StatementHook();
    SetWidth(41);
  };
  first.Run(fail_at_one_place);
  second.Run(fail_at_one_place);
  EXPECT_EQ(first_rig.output.Text(), second_rig.output.Text());
}

TEST(ProgramRuntime, RunTimeErrorWithRedirectedOutputWritesReportAndEndsWithZero) {
  Rig rig;
  Console console(rig.Ports(false), "WOO");
  int exit_code = console.Run([] {
    PrintText("hello", Adjacent);
    // Raises the illegal function call. "hello" left its line open, so the report must first end
    // that line, which is the \r\n after hello in the expected text.
    SetColor(32);
    PrintText("never", EndLine);
  });
  // The process exit code stays 0 even after a run-time error; the error is found through
  // ErrorCode().
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(console.ErrorCode(), kIllegalFunctionCall);
  EXPECT_THAT(rig.output.Text(),
              testing::MatchesRegex("hello\r\nIllegal function call in line No line number in "
                                    "module WOO      at address [0-9A-F]{4}:[0-9A-F]{4}\r\n"));
  EXPECT_EQ(rig.keyboard.discards, 0) << "no key wait when output is redirected";
}

TEST(ProgramRuntime, NormalEndPrintsNothingAndKeepsTheScreen) {
  Rig rig;
  Console console(rig.Ports(true), "BLABBY");
  EXPECT_EQ(console.Run([] {
    PrintText("last words", EndLine);
    EndProgram();
  }),
            0);
  EXPECT_EQ(console.ErrorCode(), 0);
  EXPECT_EQ(Row(console, 1), "last words");
  // An empty second row shows that a normal end adds no message and no key prompt.
  EXPECT_EQ(Row(console, 2), "");
  EXPECT_EQ(rig.output.Text(), "");
}

TEST(ProgramRuntime, BreakAfterAdjacentTextThenHitAnyKeyOnTheNextRow) {
  Rig rig;
  rig.keyboard.typed_when_waiting = {KeyEvent{'x'}};
  Console breaking(rig.Ports(true), "TREKFOOT");
  KeyRequests& requests = rig.keyboard.Requests();
  breaking.Run([&] {
    StatementHook();
    PrintText("Car for Sale", Adjacent);
    // The request just stays pending here; the StatementHook that follows turns it into the break,
    // so the last PrintText does not run.
    requests.RequestBreak();
    StatementHook();
    PrintText("not reached", EndLine);
  });
  EXPECT_EQ(breaking.ErrorCode(), kBreak);
  // Adjacent left the cursor right behind the text, so the message continues the same row.
  EXPECT_EQ(Row(breaking, 1), "Car for Sale*Break*");
  EXPECT_EQ(Row(breaking, 2), "Hit any key to return to system");
  EXPECT_EQ(breaking.Screen().CursorRow(), 3);
  // False needs both the queue and typed_when_waiting to be empty, so x was moved over and taken.
  EXPECT_FALSE(rig.keyboard.KeyWaiting()) << "the key press ended the wait";
}

TEST(ProgramRuntime, BreakAfterEndLineStandsAtTheStartOfTheNextRow) {
  Rig rig;
  rig.keyboard.typed_when_waiting = {KeyEvent{13}};
  Console console(rig.Ports(true), "JOBSHEET");
  KeyRequests& requests = rig.keyboard.Requests();
  console.Run([&] {
    PrintText("HELP WANTED", EndLine);
    requests.RequestBreak();
    StatementHook();
  });
  // EndLine had already moved the cursor to row 2, so no further line break may come before the
  // message.
  EXPECT_EQ(Row(console, 2), "*Break*");
  EXPECT_EQ(Row(console, 3), "Hit any key to return to system");
}

TEST(ProgramRuntime, MessagesKeepTheColoursOfTheCellsTheyLandOn) {
  Rig rig;
  rig.keyboard.typed_when_waiting = {KeyEvent{' '}};
  Console console(rig.Ports(true), "WOO");
  console.Run([] {
    SetColor(15, 4);
    ClearScreen();
    // Changes the current colour after the clear, so that it differs from that of the cells. A
    // message written in the current colour would have attribute 0x07.
    SetColor(7, 0);
    FatalError(kIllegalFunctionCall);
  });
  const TextScreen& screen = console.Screen();
  EXPECT_EQ(screen.At(2, 1).code, 'I');
  // Background 4 in the high half and foreground 15 in the low half: 4 * 16 + 15 = 0x4F, the
  // colour ClearScreen gave the cells.
  EXPECT_EQ(screen.At(2, 1).attribute, 0x4F);
  // The report is longer than a row: it wraps onto row 3.
  EXPECT_EQ(Row(console, 5), "Hit any key to return to system");
  EXPECT_EQ(screen.At(5, 1).attribute, 0x4F);
}

TEST(ProgramRuntime, PauseHoldsUntilTheWatcherEndsIt) {
  Rig rig;
  Console console(rig.Ports(true), "GRAMLET");
  KeyRequests& requests = rig.keyboard.Requests();
  // As the watcher does at the pause key, and at the key that ends the pause.
  requests.RequestPause();
  // Atomic because the program's thread sets it while the releaser thread reads it.
  std::atomic<bool> returned{false};
  std::thread releaser([&] {
    // Let the poll settle into its wait (it shows the screen first) before the pause ends.
    while (rig.display.presents.load() == 0) std::this_thread::yield();
    EXPECT_FALSE(returned.load());
    // The pause is ended before the notification, so the woken poll finds the pause over when it
    // looks again.
    requests.EndPause();
    rig.wakeup.Notify();
  });
  console.Run([&] {
    StatementHook();
    returned = true;
  });
  // Join before the checks and before leaving the test: destroying a joinable std::thread
  // terminates the process.
  releaser.join();
  EXPECT_TRUE(returned.load());
  EXPECT_FALSE(requests.Paused());
  EXPECT_EQ(console.ErrorCode(), 0);
}

TEST(ProgramRuntime, BreakInABurstWhileALineIsReadComesAfterTheKeysBeforeIt) {
  Rig rig;
  rig.keyboard.typed_when_waiting = {KeyEvent{' '}};
  Console console(rig.Ports(true), "WOO");
  bool typed = false;
  console::ObserveKeyWaits(console, [&](const TextScreen&) {
    if (typed) return;
    // The observer can be called at more than one wait; the flag makes the burst happen once. The
    // literal below is split because "\x03d" would be read as the single escape 0x3D.
    typed = true;
    // All at once while the editor waits, as the watcher routes a burst.
    for (char key : std::string("abc\x03"
                                "d"))
      rig.keyboard.Type(KeyEvent{std::uint8_t(key)});
    // The request is pending at once, though a, b and c still wait ahead of the Ctrl+C key. The
    // editor must take those three first, and d, behind the break, must not appear.
    rig.keyboard.Requests().RequestBreak();
  });
  std::string text = "unchanged";
  console.Run([&] {
    StatementHook();
    LineInput("Name", NoOptions, {text});
  });
  EXPECT_EQ(console.ErrorCode(), kBreak);
  EXPECT_EQ(Row(console, 1), "Name? abc*Break*");
  // A line input ended by a break leaves its variable as it was.
  EXPECT_EQ(text, "unchanged");
}

TEST(ProgramRuntime, BreakBetweenStatementsDropsTheKeysTypedBeforeIt) {
  Rig rig;
  rig.keyboard.typed_when_waiting = {KeyEvent{' '}};
  // Queues a and the Ctrl+C key ahead of the request, as if typed while the program was busy.
  for (std::uint32_t key : {std::uint32_t{'a'}, std::uint32_t{3}}) rig.keyboard.Type(KeyEvent{key});
  rig.keyboard.Requests().RequestBreak();
  Console console(rig.Ports(true), "WOO");
  std::string text;
  console.Run([&] {
    PrintText("busy", Adjacent);
    StatementHook();
    LineInput("Name", NoOptions, {text});
  });
  EXPECT_EQ(Row(console, 1), "busy*Break*");
  // Without the discard, the old a could answer the "Hit any key" prompt in place of the space
  // scripted for it.
  EXPECT_GE(rig.keyboard.discards, 1);
}

TEST(ProgramRuntime, PrinterEchoSwitchesOnAndOff) {
  Rig rig;
  Console console(rig.Ports(true), "WOO");
  KeyRequests& requests = rig.keyboard.Requests();
  console.Run([&] {
    requests.RequestEchoSwitch();
    StatementHook();
    PrintText("on", EndLine);
    // The same request switches the echo off again, but not before the next StatementHook, so "on"
    // is printed with its line end and "off" is not.
    requests.RequestEchoSwitch();
    StatementHook();
    PrintText("off", EndLine);
  });
  EXPECT_EQ(rig.printer.printed, "on\r\n");
}

TEST(ProgramRuntime, EchoWithoutPrinterStopsWithDeviceUnavailable) {
  Rig rig;
  rig.printer.absent = true;
  rig.keyboard.typed_when_waiting = {KeyEvent{'k'}};
  Console console(rig.Ports(true), "WOO");
  KeyRequests& requests = rig.keyboard.Requests();
  console.Run([&] {
    requests.RequestEchoSwitch();
    StatementHook();
    PrintText("x", EndLine);
  });
  EXPECT_EQ(console.ErrorCode(), kDeviceUnavailable);
  EXPECT_EQ(Row(console, 1), "x") << "the screen is updated before the printer fails";
  // The printer is still absent while the report is written, so the same failure must not stop the
  // report from reaching the screen.
  EXPECT_TRUE(Row(console, 2).starts_with("Device unavailable in line No line number in module "))
      << Row(console, 2);
}

TEST(ProgramRuntime, EndHandsBackTheStartWidth) {
  Rig rig;
  Console console(rig.Ports(true, 80), "MOTORAD");
  console.Run([] {
    SetWidth(40);
    PrintText("forty", EndLine);
  });
  EXPECT_EQ(console.Screen().Width(), 80);
  // Going back from 40 to 80 columns leaves a cleared screen, so "forty" is gone.
  EXPECT_EQ(Row(console, 1), "");
}

TEST(ScriptedRuns, InputEndingEarlyReportsInputPastEndOfFileWithoutKeyWait) {
  ScriptedRun run;
  // Holds one line for two inputs, so the second LineInput meets the end of the input.
  run.input = "Tom\r";
  run.output_redirected = true;
  // Static, so that the script lambdas can use them without a capture.
  static std::string first, second;
  ScriptedResult result = RunScripted(
      "blabby",
      [] {
        StatementHook();
        LineInput("", NoOptions, {first});
        StatementHook();
        LineInput("", NoOptions, {second});
      },
      run);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.error_code, kInputPastEndOfFile);
  EXPECT_EQ(first, "Tom");
  // The second prompt is shown before the input is found to be at its end, so its line is closed
  // by \r\n ahead of the report.
  EXPECT_TRUE(testing::Matches(testing::MatchesRegex(
      "\\? Tom\r\n\\? \r\nInput past end of file in line No line number in module BLABBY   at "
      "address [0-9A-F]{4}:[0-9A-F]{4}\r\n"))(result.output))
      << result.output;
}

TEST(ScriptedRuns, MelodiesPlayThroughAndABadOneStopsTheProgram) {
  ScriptedRun run;
  run.output_redirected = true;
  run.tunes = WithSilentTunes;
  ScriptedResult played = RunScripted(
      "gramlet",
      [] {
        StatementHook();
        PlayTune("l8 B-EF2C");
        StatementHook();
        Beep();
        StatementHook();
        PrintText("after", EndLine);
      },
      run);
  EXPECT_EQ(played.error_code, 0);
  // The melody leaves no bytes in the output; the \a comes from Beep.
  EXPECT_EQ(played.output,
            "\a"
            "after\r\n");

  ScriptedResult refused = RunScripted(
      "gramlet",
      [] {
        StatementHook();
        PlayTune("O7");
        StatementHook();
        PrintText("never", EndLine);
      },
      run);
  EXPECT_EQ(refused.error_code, kIllegalFunctionCall);
  // The report starts with a line break even though the program had printed nothing.
  EXPECT_THAT(refused.output, testing::StartsWith("\r\nIllegal function call in line "));
}

// The stories are built without the sound half of the console: a melody there is a fault of
// the program, reported as one, and a bell has no tune to wait for.
TEST(ScriptedRuns, WithoutATunePlayerABellRingsAndAMelodyIsAFaultOfTheProgram) {
  ScriptedRun run;
  run.output_redirected = true;
  ScriptedResult rung = RunScripted(
      "motorad",
      [] {
        StatementHook();
        Beep();
      },
      run);
  EXPECT_EQ(rung.output, "\a");
  // The fault leaves RunScripted as a std::logic_error instead of becoming a run-time error report
  // with an error code.
  EXPECT_THROW(RunScripted(
                   "motorad",
                   [] {
                     StatementHook();
                     PlayTune("C");
                   },
                   run),
               std::logic_error);
}

TEST(ScriptedRuns, LineFeedsOfRedirectedInputAreIgnored) {
  ScriptedRun run;
  // abcdef, Home (Ctrl+K), insert mode (Ctrl+R), X Y, a line feed, Z, Enter: the line feed
  // must not end insert mode, as the Ctrl+J key would.
  run.input = "abcdef\x0b\x12XY\nZ\r";
  run.output_redirected = true;
  static std::string line;
  RunScripted(
      "probe",
      [] {
        StatementHook();
        LineInput("", NoOptions, {line});
      },
      run);
  // X and Y are inserted before a, the line feed is skipped, and Z is inserted too. Had insert
  // mode ended there, Z would have replaced the a, giving XYZbcdef.
  EXPECT_EQ(line, "XYZabcdef");
}

// Counts the waits for silence that bells make.
class CountingTunes final : public TuneService {
 public:
  explicit CountingTunes(int& waits) : waits_(waits) {}
  void Play(std::string_view) override {}
  void WaitUntilSilent() override { ++waits_; }
  void Stop() override {}

 private:
  // Refers to the test's own counter, because the service itself is handed over to the console in
  // a unique_ptr.
  int& waits_;
};

TEST(ProgramRuntime, EveryBellWaitsForASoundingTune) {
  for (bool console_io : {true, false}) {
    SCOPED_TRACE(console_io ? "on the console" : "redirected");
    Rig rig;
    Console console(rig.Ports(console_io), "GRAMLET");
    int waits = 0;
    console.SetTunes([&](Console&) { return std::make_unique<CountingTunes>(waits); });
    console.Run([] {
      Beep();
      PrintText("\a", EndLine);
    });
    // One wait comes from Beep and one from the \a inside the printed text, the same on the
    // console and redirected.
    EXPECT_EQ(waits, 2) << "Beep and a printed code 7";
  }
}

}  // namespace
}  // namespace console
