#pragma once
// The terminal's description from terminfo, and what the environment adds to it (COLORTERM,
// NO_COLOR, the locale's character set, WORDGAMES_PLAIN).

#include <optional>
#include <string>
#include <vector>

#include "render/terminal_capabilities.hpp"

namespace console {

struct TerminalDescription {
  // Whether the terminal can place its cursor. A terminal that cannot (TERM unset or dumb,
  // an editor's shell buffer) is not taken over: the program plays as lines of text.
  bool addressable = true;
  TerminalCapabilities capabilities;
  // In an 8-bit locale, the character each byte the keyboard sends stands for (0: none);
  // empty in a UTF-8 locale.
  std::vector<char32_t> locale_characters;
};

// The entry of `term` in the terminfo database, with every sequence expanded; none when the
// database does not know it. Colours and sequences only: nothing of the environment.
std::optional<TerminalDescription> ReadTerminfo(const std::string& term);

// What the environment says about colour, as values; null pointers for unset variables.
struct ColourEnvironment {
  const char* term = nullptr;
  const char* colorterm = nullptr;
  const char* no_color = nullptr;
};

// Applies COLORTERM (24-bit colour, except inside screen and tmux unless their entry says
// so: they draw 38;2 as dim; never for an entry without colours) and NO_COLOR (no colour at
// all) to a terminal's description.
void ApplyColourEnvironment(TerminalCapabilities& capabilities, bool described_truecolor,
                            const ColourEnvironment& environment);

// The description of this process's terminal: TERM through terminfo (the built-in xterm
// description when terminfo does not know TERM), the environment's colour wishes and the
// locale's character set. WORDGAMES_PLAIN=1 asks for the plain line mode on any terminal.
TerminalDescription DescribeTerminal();

// Whether WORDGAMES_PLAIN asks for the plain line mode.
bool PlainModeRequested();

}  // namespace console
