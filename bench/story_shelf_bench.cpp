// The story shelf and `check`: checking a story of 60,000 names and a file of 1 MiB, time and
// the most heap it held against the file's size; and the menu with 10,000 story files in the
// player's folder, from start to its first frame on a pseudo-terminal, and its peak memory.
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "program_figures.hpp"
#include "stories/story_file.hpp"
#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"

// The heap this program holds, counted while `counting` is set: enough to see what one check
// holds at most.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> held{0};
std::atomic<long> most{0};

void* Counted(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  if (counting.load(std::memory_order_relaxed)) {
    const long now = held += static_cast<long>(malloc_usable_size(block));
    long seen = most.load();
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
  }
  return block;
}
void Uncounted(void* block) {
  if (block != nullptr && counting.load(std::memory_order_relaxed)) {
    held -= static_cast<long>(malloc_usable_size(block));
  }
  std::free(block);
}
}  // namespace

void* operator new(std::size_t size) {
  return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size) {
  return Counted(std::malloc(size == 0 ? 1 : size));
}
void operator delete(void* block) noexcept {
  Uncounted(block);
}
void operator delete[](void* block) noexcept {
  Uncounted(block);
}
void operator delete(void* block, std::size_t) noexcept {
  Uncounted(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  Uncounted(block);
}

namespace {

namespace fs = std::filesystem;

// A story that asks for `names` words, a hundred to a line, and uses each once.
std::string ManyNames(int names) {
  std::string asks;
  std::string story;
  for (int i = 0; i < names; ++i) {
    const std::string name = "w" + std::to_string(i);
    asks += (i % 100 == 0 ? "\nwords: " : " ") + name;
    story += (i % 100 == 0 ? "\n{" : " {") + name + "}";
  }
  return "title: Many Names\nask: Give me words..." + asks + "\nstory:" + story + "\n";
}

// A story of ordinary text, paragraphs and kept lines, of about `bytes`.
std::string LargeStory(std::size_t bytes) {
  std::string text = "title: A Long Tale\nask: Give me a noun...\nwords: noun\nstory:\n";
  const std::string paragraph =
      "The {noun} went down to the river, where the water was cold and the stones were "
      "round,\nand it sat there a while.\n|  A kept line, {noun}.\n\n";
  while (text.size() + paragraph.size() < bytes) text += paragraph;
  return text;
}

void Check(benchmark::State& state, const std::string& text) {
  long peak = 0;
  for (auto _ : state) {
    held = 0;
    most = 0;
    counting = true;
    const stories::StoryFile file = stories::CheckStoryFile(text);
    counting = false;
    if (!file.problems.empty()) {
      state.SkipWithError(text_file::FormatProblem("story", file.problems.front()).c_str());
      return;
    }
    peak = std::max(peak, most.load());
  }
  state.counters["file_kb"] = static_cast<double>(text.size()) / 1024.0;
  state.counters["heap_per_file_byte"] =
      static_cast<double>(peak) / static_cast<double>(text.size());
}

void BM_CheckSixtyThousandNames(benchmark::State& state) {
  Check(state, ManyNames(60000));
}
BENCHMARK(BM_CheckSixtyThousandNames)->Unit(benchmark::kMillisecond);

void BM_CheckOneMebibyte(benchmark::State& state) {
  Check(state, LargeStory(stories::kMaxStoryFileBytes));
}
BENCHMARK(BM_CheckOneMebibyte)->Unit(benchmark::kMillisecond);

// A folder of story files, removed afterwards.
class StoryFolder {
 public:
  // Each file a shipped story under a title of its own, so that every file is of a story's
  // usual size.
  explicit StoryFolder(int files) {
    std::string pattern = (fs::temp_directory_path() / "wordgames-shelf-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    root_ = pattern;
    fs::create_directories(root_ / "home/wordgames/stories");
    fs::create_directories(root_ / "none");
    std::ifstream shipped(std::string(WORDGAMES_STORY_FILES_DIR) + "/grand_opening.story");
    std::string story((std::istreambuf_iterator<char>(shipped)), {});
    const std::size_t title = story.find("title: Grand Opening");
    if (title == std::string::npos) throw std::runtime_error("no shipped story to copy");
    for (int i = 0; i < files; ++i) {
      const std::string number = std::to_string(100000 + i).substr(1);
      std::string text = story;
      text.replace(title, 20, "title: Grand Opening " + number);
      std::ofstream(root_ / "home/wordgames/stories" / ("story" + number + ".story")) << text;
    }
  }
  ~StoryFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string Home() const { return (root_ / "home").string(); }
  std::string None() const { return (root_ / "none").string(); }

 private:
  fs::path root_;
};

// The time a process has run on a processor so far, in milliseconds: less moved by the
// machine's load than the wall time.
double ProcessorMilliseconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = 0;
  in >> nanoseconds;
  return nanoseconds / 1e6;
}

// From the menu's start to its first frame with the list drawn, and its peak memory then.
void BM_MenuFirstFrame(benchmark::State& state) {
  const StoryFolder folder(static_cast<int>(state.range(0)));
  std::vector<double> first_frame_ms;
  std::vector<double> processor_ms;
  double peak_mb = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    support::PtySession pty(support::PtySession::Options{
        .argv = {bench::GameProgram("wordgames")},
        .environment = {"LC_ALL=C.UTF-8", "XDG_DATA_HOME=" + folder.Home(),
                        "XDG_DATA_DIRS=" + folder.None()}});
    support::VTermScreen screen(25, 80);
    // Answered as a terminal answers, so the start's query of the cursor shape ends at once.
    pty.OnOutput([&](std::string_view bytes) {
      screen.Feed(bytes);
      if (const std::string answers = screen.TakeAnswers(); !answers.empty()) pty.Write(answers);
    });
    const auto shown = [&] {
      for (int row = 1; row <= 25; ++row) {
        if (screen.RowText(row).find("Leave the menu") != std::string::npos) return true;
      }
      return false;
    };
    if (!pty.ReadUntil(shown, std::chrono::seconds(30))) {
      state.SkipWithError("the menu did not show");
      return;
    }
    first_frame_ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    processor_ms.push_back(ProcessorMilliseconds(pty.Pid()));
    peak_mb =
        std::max(peak_mb, static_cast<double>(bench::PeakResidentKilobytes(pty.Pid())) / 1024.0);
    pty.Write("q");
    pty.WaitForExit(std::chrono::seconds(10));
  }
  state.counters["first_frame_ms"] = bench::Median(first_frame_ms);
  state.counters["first_frame_cpu_ms"] = bench::Median(processor_ms);
  state.counters["peak_rss_mb"] = peak_mb;
}
BENCHMARK(BM_MenuFirstFrame)->Arg(0)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
