// A whole game of motorad typed key by key on a pseudo-terminal into an emulated terminal: the
// bytes it sends per echoed key and per cell the player sees change, its fullest story page
// against the same page drawn by a minimal ncurses program on the same terminal description,
// and its peak memory. range(0) picks the terminal description: 0 with bce, 1 without.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "program_figures.hpp"

namespace {

using namespace std::chrono_literals;
using support::PtySession;
using support::VTermScreen;

const char* TerminalName(int which) {
  return which == 0 ? "xterm-256color" : "screen-256color";
}

// Address randomisation off (setarch -R), so that the peak memory of one run is that of the
// next: where the libraries land otherwise moves it by tens of kilobytes.
PtySession::Options OnTerminal(const char* term, std::vector<std::string> argv) {
  argv.insert(argv.begin(), {"/usr/bin/env", std::string("TERM=") + term, "setarch", "-R"});
  return {.argv = argv, .columns = 80, .rows = 25, .environment = {"LC_ALL=C.UTF-8", "COLORTERM="}};
}

// The screen after an Enter that shows the most text: a page of the story.
struct Page {
  bench::Cells before;
  bench::Cells after;
  std::size_t bytes = 0;
  int changed = 0;
  int text = 0;
};

int TextCells(const bench::Cells& cells) {
  int text = 0;
  for (const bench::Cell& cell : cells) text += cell.code != U' ';
  return text;
}

// The page drawn by the ncurses peer after the page before it; its bytes, and how many of its
// cells differ from the game's (0 when both show the same page).
struct PeerPage {
  std::size_t bytes = 0;
  int cells_differing = -1;
  long peak_kb = 0;  // its peak memory on the terminal
};

PeerPage PeerDraws(const char* term, const Page& page) {
  char path[] = "/tmp/wordgames-pages-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  {
    std::ofstream out(path, std::ios::binary);
    for (const bench::Cells* cells : {&page.before, &page.after}) {
      for (const bench::Cell& cell : *cells) {
        out.put(cell.code < 128 ? static_cast<char>(cell.code) : '#');
        out.put(static_cast<char>(cell.foreground < 0 ? 7 : cell.foreground));
        out.put(static_cast<char>(cell.background < 0 ? 0 : cell.background));
      }
    }
  }
  PeerPage result;
  {
    PtySession pty(OnTerminal(term, {bench::CursesPeer(), path}));
    VTermScreen screen(25, 80);
    pty.OnOutput([&](std::string_view bytes) { screen.Feed(bytes); });
    if (bench::ReadUntilSettled(pty, 10s)) {
      const std::size_t before = pty.Output().size();
      pty.Write("x");
      bench::ReadUntilSettled(pty, 10s);
      result.bytes = pty.Output().size() - before;
      bench::Cells expected = page.after;
      for (bench::Cell& cell : expected) {
        if (cell.code >= 128) cell.code = U'#';
        if (cell.foreground < 0) cell.foreground = 7;
        if (cell.background < 0) cell.background = 0;
      }
      bench::Cells shown = bench::CellsOf(screen);
      for (bench::Cell& cell : shown) {
        if (cell.foreground < 0) cell.foreground = 7;
        if (cell.background < 0) cell.background = 0;
      }
      result.cells_differing = bench::ChangedCells(expected, shown);
      result.peak_kb = bench::PeakResidentKilobytes(pty.Pid());
      pty.Write("x");
      pty.WaitForExit(10s);
    }
  }
  std::remove(path);
  return result;
}

void BM_WholeGameOnTerminal(benchmark::State& state) {
  const char* term = TerminalName(static_cast<int>(state.range(0)));
  state.SetLabel(term);
  const std::vector<std::string> lines = bench::MotoradLines();
  for (auto _ : state) {
    PtySession pty(OnTerminal(term, {bench::GameProgram("motorad")}));
    VTermScreen screen(25, 80);
    pty.OnOutput([&](std::string_view bytes) { screen.Feed(bytes); });
    bench::Cells shown = bench::CellsOf(screen);
    // The first prompt: the terminal taken over and the cursor shown for typing.
    if (!pty.ReadUntil([&] { return screen.AlternateScreen() && screen.CursorVisible(); }, 10s)) {
      state.SkipWithError("the game never asked");
      return;
    }
    bench::ReadUntilSettled(pty, 100ms);
    bench::Cells now = bench::CellsOf(screen);
    long changed_cells = bench::ChangedCells(shown, now);
    shown = now;
    std::vector<double> echo_bytes;
    long echo_switches = 0;
    long peak_kb = 0;
    Page page;
    for (std::size_t line = 0; line < lines.size(); ++line) {
      for (char key : lines[line]) {
        const bool last = line + 1 == lines.size() && key == '\r';
        if (last) peak_kb = bench::PeakResidentKilobytes(pty.Pid());
        const std::size_t before = pty.Output().size();
        const long switches = bench::VoluntarySwitches(pty.Pid());
        pty.Write(std::string(1, key));
        if (last) break;
        if (!bench::ReadUntilSettled(pty, 10s)) {
          state.SkipWithError("the game stopped answering");
          return;
        }
        const std::size_t bytes = pty.Output().size() - before;
        now = bench::CellsOf(screen);
        const int changed = bench::ChangedCells(shown, now);
        changed_cells += changed;
        if (key != '\r') {
          echo_bytes.push_back(static_cast<double>(bytes));
          echo_switches += bench::VoluntarySwitches(pty.Pid()) - switches;
        } else if (TextCells(now) > page.text) {
          page = {shown, now, bytes, changed, TextCells(now)};
        }
        shown = now;
      }
    }
    if (!pty.WaitForExit(10s)) {
      state.SkipWithError("the game did not end");
      return;
    }
    double echo_total = 0;
    for (double bytes : echo_bytes) echo_total += bytes;
    const PeerPage peer = PeerDraws(term, page);
    state.counters["echo_bytes_median"] = bench::Median(echo_bytes);
    state.counters["echo_bytes_mean"] = echo_total / static_cast<double>(echo_bytes.size());
    state.counters["echo_switches_per_key"] =
        static_cast<double>(echo_switches) / static_cast<double>(echo_bytes.size());
    state.counters["game_bytes"] = static_cast<double>(pty.Output().size());
    state.counters["game_bytes_per_changed_cell"] =
        static_cast<double>(pty.Output().size()) / static_cast<double>(changed_cells);
    state.counters["page_bytes_per_cell"] =
        static_cast<double>(page.bytes) / static_cast<double>(page.changed);
    state.counters["curses_page_bytes_per_cell"] =
        static_cast<double>(peer.bytes) / static_cast<double>(page.changed);
    state.counters["page_vs_curses"] =
        static_cast<double>(page.bytes) / static_cast<double>(peer.bytes);
    state.counters["curses_cells_differing"] = peer.cells_differing;
    state.counters["peak_rss_mb"] = static_cast<double>(peak_kb) / 1024.0;
    state.counters["curses_peak_rss_mb"] = static_cast<double>(peer.peak_kb) / 1024.0;
  }
}
BENCHMARK(BM_WholeGameOnTerminal)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
