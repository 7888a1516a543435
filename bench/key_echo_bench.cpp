// Key byte to its echo, interleaved key by key: a game at its first prompt, bash's readline,
// the ncurses program's name prompt and the kernel's own cooked echo (cat), each on its own
// pseudo-terminal; and the voluntary context switches each spends per key.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "program_figures.hpp"

namespace {

using namespace std::chrono_literals;
using support::PtySession;

// One program under measurement: a latency per key typed, and its voluntary switches summed over
// all keys. The session is held by pointer so that the array of typists can exist before the
// programs are started.
struct Typist {
  std::unique_ptr<PtySession> pty;
  std::vector<double> latencies_us;
  long switches = 0;
};

void BM_KeyToEchoAgainstReadline(benchmark::State& state) {
  std::array<Typist, 4> typists;
  // The counters at the end pick the programs by these positions: 0 game, 1 bash, 2 cat, 3 ncurses
  // peer.
  typists[0].pty = std::make_unique<PtySession>(PtySession::Options{
      .argv = {bench::GameProgram("motorad")}, .environment = {"LC_ALL=C.UTF-8", "COLORTERM="}});
  typists[1].pty = std::make_unique<PtySession>(
      PtySession::Options{.argv = {"/bin/bash", "--norc", "--noprofile", "-i"},
                          .environment = {"LC_ALL=C.UTF-8", "PS1=$ ", "HISTFILE=/dev/null"}});
  typists[2].pty = std::make_unique<PtySession>(PtySession::Options{.argv = {"/bin/cat"}});
  typists[3].pty = std::make_unique<PtySession>(
      PtySession::Options{.argv = {bench::CursesPeer()}, .environment = {"LC_ALL=C.UTF-8"}});
  // The result is not looked at, since cat writes nothing until it is typed to and uses up the
  // whole 2 s.
  for (Typist& typist : typists) bench::ReadUntilSettled(*typist.pty, 2s);
  // The condition is never true, so this reads for 300 ms whatever arrives; the test for empty
  // output then decides.
  if (!typists[0].pty->ReadUntil([] { return false; }, 300ms) && typists[0].pty->Output().empty()) {
    state.SkipWithError("the game never drew");
    return;
  }
  bool letter = true;
  for (auto _ : state) {
    // A letter, then Backspace: every line stays short.
    const std::string key = letter ? "x" : "\x7f";
    letter = !letter;
    for (Typist& typist : typists) {
      PtySession& pty = *typist.pty;
      // Both marks are taken before the key is written, so that a quick echo still counts as new
      // output.
      const std::size_t before = pty.Output().size();
      const long switches = bench::VoluntarySwitches(pty.Pid());
      const auto start = std::chrono::steady_clock::now();
      pty.Write(key);
      // Ends at the first new byte, not at the full echo. A key without an answer enters the list
      // as about 2,000,000 us, which a median over 300 keys hardly feels.
      pty.ReadUntil([&] { return pty.Output().size() > before; }, 2s);
      typist.latencies_us.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
      // Bytes left unread here would pass for the echo of the next key. The pause also gives the
      // program time to go back to sleep before its switches are read again.
      pty.ReadUntil([] { return false; }, 5ms);  // the rest of the echo
      typist.switches += bench::VoluntarySwitches(pty.Pid()) - switches;
    }
  }
  const double keys = static_cast<double>(state.iterations());
  const double game = bench::Median(typists[0].latencies_us);
  const double readline = bench::Median(typists[1].latencies_us);
  const double curses = bench::Median(typists[3].latencies_us);
  state.counters["game_median_us"] = game;
  state.counters["readline_median_us"] = readline;
  state.counters["curses_median_us"] = curses;
  state.counters["cooked_median_us"] = bench::Median(typists[2].latencies_us);
  state.counters["game_vs_readline"] = game / readline;
  state.counters["curses_vs_readline"] = curses / readline;
  state.counters["game_vs_curses"] = game / curses;
  state.counters["game_switches_per_key"] = static_cast<double>(typists[0].switches) / keys;
  state.counters["readline_switches_per_key"] = static_cast<double>(typists[1].switches) / keys;
  state.counters["curses_switches_per_key"] = static_cast<double>(typists[3].switches) / keys;
  typists[0].pty->Write("\x03");
}
// 300 keys are 150 letters and 150 Backspaces. The 5 ms pauses of four programs alone make that
// about 6 s.
BENCHMARK(BM_KeyToEchoAgainstReadline)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
