/*
 * Runs one script to its end on a console put together from in-memory devices, then gathers what a
 * test may want to check. RunScripted holds the devices as locals declared ahead of the console,
 * so they are destroyed after it. Exit code, error code, output and screen are read once Run has
 * returned.
 */
#include "testing/scripted_run.hpp"

#include "errors/run_time_error.hpp"
#include "runtime/console_runtime.hpp"
#include "streams/byte_stream.hpp"
#include "testing/key_wait_observer.hpp"

namespace console {
namespace {

class AbsentPrinter final : public Printer {
 public:
  // Even an empty write throws, so a script that prints meets kDeviceUnavailable at its first
  // write.
  void Write(std::string_view) override { throw RunTimeError{kDeviceUnavailable}; }
};

}  // namespace

std::string ScreenRow(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= screen.Width(); ++column) {
    text += static_cast<char>(screen.At(row, column).code);
  }
  return text;
}

ScriptedResult RunScripted(std::string_view name, void (*script)(), const ScriptedRun& run) {
  NullDisplay display;
  NoKeyboard keyboard;
  StringReader input(run.input);
  StringWriter output;
  AbsentPrinter printer;
  Wakeup wakeup;
  ConsolePorts ports{
      .display = display,
      .keyboard = keyboard,
      .redirected_input = &input,
      .standard_output = output,
      .printer = printer,
      .wakeup = wakeup,
      .connection = {Connection::Input::File,
                     run.output_redirected ? Connection::Output::File : Connection::Output::Screen},
      .start = {.width = run.start_width,
                .row = 1,
                .column = 1,
                .redirected = run.output_redirected},
      .reader = run.reader,
  };
  Console console(ports, name);
  // The tune player and the key-wait observer go in before Run, which does not return until the
  // script has ended.
  if (run.tunes != nullptr) {
    run.tunes(console, run.instant_tunes ? TuneTiming::Instant : TuneTiming::RealTime);
  }
  if (run.on_key_wait) ObserveKeyWaits(console, run.on_key_wait);
  ScriptedResult result;
  result.exit_code = console.Run(script);
  result.error_code = console.ErrorCode();
  result.output = output.Text();
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    result.final_screen_text += ScreenRow(console.Screen(), row);
    result.final_screen_text += '\n';
  }
  return result;
}

}  // namespace console
