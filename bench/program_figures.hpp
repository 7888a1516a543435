#pragma once
// What the benchmarks that compare the games with their peers share: where the programs are,
// what a scripted game types, and what the kernel counts for a running process.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"

namespace bench {

// A program of the build; WORDGAMES_BENCH_BIN names another folder of programs, for instance
// a copy of an older build, so that figures from before and after a change come from one run.
std::string GameProgram(const std::string& name);
// The minimal ncurses program built beside the benchmarks.
std::string CursesPeer();

// The lines a player types through a whole game of motorad, each ending with Enter.
std::vector<std::string> MotoradLines();

// Voluntary context switches of every thread of a process so far.
long VoluntarySwitches(pid_t pid);
// The process's peak resident set, in kilobytes.
long PeakResidentKilobytes(pid_t pid);

// Reads until the program has written something and then stayed quiet for a while; whether
// anything came. The programs write each frame with one write, so quiet means it is shown.
bool ReadUntilSettled(support::PtySession& pty, std::chrono::milliseconds patience);

// The cells of an 80 x 25 emulated screen: character and colours as ANSI indexes (-1 default).
struct Cell {
  char32_t code = U' ';
  int foreground = -1;
  int background = -1;
  friend bool operator==(const Cell&, const Cell&) = default;
};
using Cells = std::vector<Cell>;
Cells CellsOf(const support::VTermScreen& screen);
int ChangedCells(const Cells& before, const Cells& after);

double Median(std::vector<double> values);

}  // namespace bench
