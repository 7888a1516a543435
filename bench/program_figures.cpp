/*
 * Finds the programs to measure, makes up the player's typing and takes readings from a running
 * process. The typing is derived from the embedded story script, so it follows the order of the
 * script's reads. Kernel figures come from text files under /proc and must be taken while the
 * process still exists. Screen snapshots are flat lists in row order, compared cell by cell once
 * the output has settled.
 */
#include "program_figures.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "games/game_files.hpp"
#include "stories/game_stories.hpp"

namespace bench {

using namespace std::chrono_literals;

std::string GameProgram(const std::string& name) {
  const char* folder = std::getenv("WORDGAMES_BENCH_BIN");
  return std::string(folder != nullptr && *folder != '\0' ? folder : WORDGAMES_BIN_DIR) + "/" +
         name;
}

std::string CursesPeer() {
  return MINIMAL_CURSES_PATH;
}

std::vector<std::string> MotoradLines() {
  const stories::StoryScript script = stories::EmbeddedScript(games::MotoradFile());
  std::vector<std::string> lines;
  auto add = [&](const stories::Read& read) {
    // The name is tested before the type, so a reply is a bare Enter whatever its type.
    if (read.slot.name == stories::kReply) {
      lines.push_back("\r");
    } else if (read.slot.type == stories::ValueKind::Integer) {
      lines.push_back("42\r");
    } else {
      lines.push_back("sparkle\r");
    }
  };
  for (const stories::Step& step : script.steps) {
    if (const auto* group = std::get_if<stories::PromptGroup>(&step.action)) {
      for (const stories::Read& read : group->reads) add(read);
    } else if (const auto* read = std::get_if<stories::Read>(&step.action)) {
      add(*read);
    }
  }
  return lines;
}

namespace {
long StatusField(const std::filesystem::path& status, const std::string& field) {
  std::ifstream in(status);
  std::string line;
  while (std::getline(in, line)) {
    // The match is at the start of the line, so voluntary_ctxt_switches does not pick up the
    // nonvoluntary line. atol skips the blanks after the colon and stops at the unit: "VmHWM:
    // 5120 kB" gives 5120.
    if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
  }
  return 0;
}
}  // namespace

long VoluntarySwitches(pid_t pid) {
  long total = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    total += StatusField(task.path() / "status", "voluntary_ctxt_switches");
  }
  return total;
}

long PeakResidentKilobytes(pid_t pid) {
  return StatusField("/proc/" + std::to_string(pid) + "/status", "VmHWM");
}

bool ReadUntilSettled(support::PtySession& pty, std::chrono::milliseconds patience) {
  const std::size_t before = pty.Output().size();
  if (!pty.ReadUntil([&] { return pty.Output().size() > before; }, patience)) return false;
  for (;;) {
    const std::size_t seen = pty.Output().size();
    // Each new output starts another 15 ms of waiting, so patience limits only the wait for the
    // first bytes, not the whole call.
    if (!pty.ReadUntil([&] { return pty.Output().size() > seen; }, 15ms)) return true;
  }
}

Cells CellsOf(const support::VTermScreen& screen) {
  auto index = [](const support::TerminalColour& colour) {
    return colour.kind == support::TerminalColour::Kind::Indexed ? colour.index : -1;
  };
  Cells cells;
  for (int row = 1; row <= screen.Rows(); ++row) {
    for (int column = 1; column <= screen.Columns(); ++column) {
      cells.push_back({screen.CodePointAt(row, column), index(screen.Foreground(row, column)),
                       index(screen.Background(row, column))});
    }
  }
  return cells;
}

int ChangedCells(const Cells& before, const Cells& after) {
  int changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i)
    changed += i >= before.size() || before[i] != after[i];
  return changed;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3.
  return values[values.size() / 2];
}

}  // namespace bench
