// The games of the list played to their end on a pseudo-terminal by seeded streams of random keys,
// in bursts: each must end with exit code 0, never hang, give the terminal back as it found it and
// write nothing but what its renderer writes. A failing stream prints its seed; set
//   WORDGAMES_SOAK_REPLAY=program:seed   to play only that stream again,
//   WORDGAMES_SOAK_SEED=number           to choose the seeds of a whole run.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "random_keys.hpp"
#include "support/listed_programs.hpp"
#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"
#include "terminal_output_check.hpp"

namespace soak {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kPrograms = support::GameNames();
constexpr int kStreamsPerProgram = WORDGAMES_SOAK_STREAMS;
constexpr int kConcurrentStreams = 4;  // the quiz spends much of its time in melodies
constexpr int kMostLines = 400;        // far more than any game asks for
constexpr auto kPatience = 20s;

struct Stream {
  std::string program;
  std::uint64_t seed;
};

struct Outcome {
  std::optional<std::string> failure;
  int lines = 0;
  std::size_t key_bytes = 0;
  double seconds = 0;
};

// Whether the list gives the program a quiz file, whose questions want an answer of theirs.
bool IsQuiz(std::string_view program) {
  for (const games::ListedGame& game : games::kGames) {
    if (game.name == program) return game.file.ends_with(".quiz");
  }
  return false;
}

bool WaitsForAKey(const support::VTermScreen& terminal) {
  return terminal.AlternateScreen() && terminal.CursorVisible();
}

// An entry every field takes; for the quiz, the right answer to the question on the screen, so
// that a stream comes to its end in a few wrong answers (each plays a melody).
std::string GoodEntry(const Stream& stream, const support::VTermScreen& terminal,
                      RandomKeys& keys) {
  if (IsQuiz(stream.program)) {
    for (int row = terminal.Rows(); row >= 1; --row) {
      const std::string text = terminal.RowText(row);
      if (text.find("Which") == std::string::npos) continue;
      if (keys.OneIn(4)) return std::to_string(1 + keys.Below(4));  // maybe wrong
      if (text.find("adverb") != std::string::npos) return "4";
      if (text.find("verb") != std::string::npos) return "3";
      if (text.find("adjective") != std::string::npos) return "1";
      if (text.find("noun") != std::string::npos) return "2";
      break;
    }
    return "Ann";
  }
  return std::to_string(keys.Below(100));
}

Outcome Play(const Stream& stream) {
  Outcome outcome;
  RandomKeys keys(stream.seed);
  support::PtySession pty(
      support::PtySession::Options{.argv = {std::string(WORDGAMES_BIN_DIR) + "/" + stream.program},
                                   .columns = 80,
                                   .rows = 25,
                                   .environment = {"LC_ALL=C.UTF-8", "COLORTERM="}});
  support::VTermScreen terminal(25, 80);
  pty.OnOutput([&](std::string_view bytes) { terminal.Feed(bytes); });
  auto fail = [&](const std::string& what) {
    outcome.failure = what;
    return outcome;
  };
  if (!pty.ReadUntil(
          [&] { return !support::SameTerminalModes(pty.TermiosAtStart(), pty.Termios()); },
          kPatience)) {
    return fail("the program never took the terminal");
  }
  std::optional<int> status;
  for (; outcome.lines < kMostLines && !status; ++outcome.lines) {
    if (!pty.ReadUntilOrEnd([&] { return WaitsForAKey(terminal); }, kPatience)) {
      status = pty.WaitForExit(0ms);
      if (status) break;
      return fail("hangs: no key wait and no end after line " + std::to_string(outcome.lines));
    }
    // A line: random keys in one to three bursts, often cleared (Ctrl+U) for an entry that
    // suits the field, then Enter.
    std::string line;
    for (int burst = 1 + keys.Below(3); burst > 0; --burst) {
      const std::string burst_keys = keys.Keys(12);
      outcome.key_bytes += burst_keys.size();
      line += burst_keys;
      if (burst > 1) {
        pty.Write(line);
        line.clear();
      }
    }
    if (!keys.OneIn(3)) line += "\x15" + GoodEntry(stream, terminal, keys);
    line += "\r";
    outcome.key_bytes += line.size();
    const std::size_t written_before = pty.Output().size();
    pty.Write(line);
    // Its echo or its end, then what the program does next. Keys that show nothing (a bell
    // the terminal does not draw, a pause ended) leave the output as it was.
    pty.ReadUntilOrEnd([&] { return pty.Output().size() > written_before; }, 200ms);
    pty.ReadUntilOrEnd([] { return false; }, 5ms);
    status = pty.WaitForExit(0ms);
  }
  if (!status) status = pty.WaitForExit(kPatience);
  if (!status) return fail("did not end after " + std::to_string(outcome.lines) + " lines");
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
    return fail("ended with " + support::DescribeWaitStatus(*status));
  }
  if (!support::SameTerminalModes(pty.TermiosAtStart(), pty.Termios())) {
    return fail("terminal modes differ after the end");
  }
  if (terminal.AlternateScreen() || !terminal.CursorVisible()) {
    return fail("the screen or the cursor was not given back");
  }
  if (std::optional<std::string> foreign = FirstForeignByte(pty.Output())) return fail(*foreign);
  return outcome;
}

std::uint64_t Mixed(std::uint64_t value) {  // splitmix64: neighbouring seeds far apart
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

std::vector<Stream> Streams() {
  if (const char* replay = std::getenv("WORDGAMES_SOAK_REPLAY")) {
    const std::string text(replay);
    const std::size_t colon = text.find(':');
    return {Stream{text.substr(0, colon), std::stoull(text.substr(colon + 1), nullptr, 0)}};
  }
  const char* chosen = std::getenv("WORDGAMES_SOAK_SEED");
  const std::uint64_t base = chosen ? std::stoull(chosen, nullptr, 0) : std::random_device{}();
  std::printf("soak: WORDGAMES_SOAK_SEED=%llu\n", static_cast<unsigned long long>(base));
  std::vector<Stream> streams;
  std::uint64_t index = 0;
  for (int stream = 0; stream < kStreamsPerProgram; ++stream) {
    for (const std::string& program : kPrograms)
      streams.push_back(Stream{program, Mixed(base + index++)});
  }
  return streams;
}

TEST(RandomKeySoak, EveryGamePlayedByRandomKeysEndsCleanly) {
  const std::vector<Stream> streams = Streams();
  std::vector<Outcome> outcomes(streams.size());
  std::atomic<std::size_t> next{0};
  const auto start = Clock::now();
  std::vector<std::thread> players;
  for (int player = 0; player < kConcurrentStreams; ++player) {
    players.emplace_back([&] {
      for (std::size_t i = next++; i < streams.size(); i = next++) {
        const auto started = Clock::now();
        outcomes[i] = Play(streams[i]);
        outcomes[i].seconds = std::chrono::duration<double>(Clock::now() - started).count();
      }
    });
  }
  for (std::thread& player : players) player.join();
  const auto seconds = std::chrono::duration<double>(Clock::now() - start).count();

  int lines = 0;
  std::size_t key_bytes = 0;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    lines += outcomes[i].lines;
    key_bytes += outcomes[i].key_bytes;
    if (outcomes[i].failure) {
      ADD_FAILURE() << streams[i].program << ": " << *outcomes[i].failure
                    << "\n  replay: WORDGAMES_SOAK_REPLAY=" << streams[i].program << ":"
                    << streams[i].seed;
    }
  }
  for (const std::string& program : kPrograms) {
    double program_seconds = 0;
    int program_lines = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
      if (streams[i].program != program) continue;
      program_seconds += outcomes[i].seconds;
      program_lines += outcomes[i].lines;
    }
    std::printf("soak: %-8s %4d lines, %5.1f s of play\n", program.c_str(), program_lines,
                program_seconds);
  }
  std::printf("soak: %zu streams over %zu programs, %d lines, %zu key bytes, %.1f s\n",
              streams.size(), kPrograms.size(), lines, key_bytes, seconds);
}

}  // namespace
}  // namespace soak
