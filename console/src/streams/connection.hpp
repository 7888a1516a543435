#pragma once
// How the process is connected, decided once at start and passed as this one value: where the
// keys come from and where the screen goes. Every rule that depends on the wiring asks it here,
// so that a new way of connecting (a mode of another platform) is added in this one place.

namespace console {

struct Connection {
  enum class Input {
    Keyboard,       // the terminal's keys, one at a time
    File,           // redirected standard input: its bytes are the keys
    TerminalLines,  // plain mode: the terminal reads each line in its own line mode
  };
  enum class Output {
    Screen,         // drawn on the terminal
    File,           // redirected standard output: the printed text as bytes
    TerminalLines,  // plain mode: the printed text as lines on the terminal
  };
  enum class Mode {
    Screen,  // the terminal is taken over and drawn as the text screen
    Plain,   // the terminal is not taken over: the program plays as lines of text
  };
  Input input = Input::Keyboard;
  Output output = Output::Screen;
  Mode mode = Mode::Screen;

  // `plain`: the terminal cannot place its cursor, or plain mode was asked for; the terminal
  // is then not taken over, and what is a terminal reads and shows lines.
  static constexpr Connection Decide(bool input_is_terminal, bool output_is_terminal, bool plain) {
    if (plain) {
      return {input_is_terminal ? Input::TerminalLines : Input::File,
              output_is_terminal ? Output::TerminalLines : Output::File, Mode::Plain};
    }
    return {input_is_terminal ? Input::Keyboard : Input::File,
            output_is_terminal ? Output::Screen : Output::File, Mode::Screen};
  }

  constexpr bool Plain() const { return mode == Mode::Plain; }
  // Outside plain mode a redirected side leaves the other to the controlling terminal: it
  // shows the screen while the keys come from a file, or gives the keys while the screen goes
  // to a file.
  constexpr bool BorrowsControllingTerminal() const {
    return !Plain() && !(KeysFromKeyboard() && OutputIsScreen());
  }
  constexpr bool KeysFromKeyboard() const { return input == Input::Keyboard; }
  constexpr bool InputIsTerminalLines() const { return input == Input::TerminalLines; }
  constexpr bool OutputIsScreen() const { return output == Output::Screen; }
  // Standard input and output are one terminal in its own line mode, which has shown each
  // typed line and its Enter itself.
  constexpr bool TerminalShowsLines() const {
    return input == Input::TerminalLines && output == Output::TerminalLines;
  }
  // Someone watches the typing on the screen model: with both sides redirected nobody does.
  constexpr bool TypingShown() const { return OutputIsScreen() || KeysFromKeyboard(); }
  // After a break or a run-time error the program waits for a key: only at the terminal's
  // keyboard and screen.
  constexpr bool WaitsForAKeyAtTheEnd() const { return KeysFromKeyboard() && OutputIsScreen(); }

  friend constexpr bool operator==(const Connection&, const Connection&) = default;
};

}  // namespace console
