// The native console's screen at each key wait of one game whose keys are typed on the
// console's keyboard, for the browser tests to hold the page's canvas against: one line per
// key wait,
//   WIDTH BORDER CURSOR_ROW CURSOR_COLUMN CURSOR_SHAPE CELLS
// with CELLS the 25 rows of WIDTH cells as hexadecimal code and colour bytes.
//   web_reference_screens GAME KEYS   (KEYS as bytes, \r for Enter, or - to read them from
//                                      standard input; GAME a game's name or a .story file)
// or, with --tones TEXT, the tone changes the tune player makes for a melody: a line
// "TICK DIVISOR" each (divisor 0 for silence, "TICK end" at the end); or, with --code-page,
// the code point of each byte's glyph in code page 437, as a JSON array of 256 numbers.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "audio/silent_tunes.hpp"
#include "audio/thread_tick_timer.hpp"
#include "console/cp437.hpp"
#include "games/game_files.hpp"
#include "keys/keyboard.hpp"
#include "quiz_file.hpp"
#include "run_quiz.hpp"
#include "runtime/console_runtime.hpp"
#include "screen/text_screen.hpp"
#include "stories/game_stories.hpp"
#include "stories/run_story.hpp"
#include "stories/story_file.hpp"
#include "support/null_ports.hpp"
#include "testing/key_wait_observer.hpp"
#include "tune/tone_generator.hpp"
#include "tune/tune_player.hpp"
#include "wait/wait_hooks.hpp"

namespace {

// A game of games.list played as its program plays it: a quiz or a story, by its file.
void Play(const games::ListedGame& game, std::string_view bytes) {
  if (game.file.ends_with(".quiz")) {
    quiz::RunQuiz(quiz::EmbeddedQuizScript(bytes));
  } else {
    stories::RunStory(stories::EmbeddedScript(bytes));
  }
}

void PrintScreen(const console::TextScreen& screen) {
  std::printf("%d %d %d %d %d ", screen.Width(), screen.Border(), screen.CursorRow(),
              screen.CursorColumn(), static_cast<int>(screen.Shape()));
  for (int row = 1; row <= console::TextScreen::kRows; ++row) {
    for (int column = 1; column <= screen.Width(); ++column) {
      const console::Cell& cell = screen.At(row, column);
      std::printf("%02x%02x", cell.code, cell.attribute);
    }
  }
  std::printf("\n");
}

// The keys typed on the console's keyboard one at a time, as a player types them: each comes
// when the program waits for it, as in the page. A wait past the last key ends the run.
class TypedKeys final : public console::Keyboard {
 public:
  explicit TypedKeys(std::string_view keys) : keys_(keys) {}
  std::optional<console::KeyEvent> TakeKey() override {
    if (!arrived_) return std::nullopt;
    arrived_ = false;
    return console::KeyEvent{static_cast<unsigned char>(keys_[next_++])};
  }
  bool KeyWaiting() override { return arrived_; }
  void DiscardTypeAhead() override { arrived_ = false; }
  console::KeyRequests& Requests() override { return requests_; }
  void WaitForKey(console::Wakeup&, const std::function<bool()>&) override {
    if (next_ >= keys_.size()) {
      std::fflush(stdout);
      std::fprintf(stderr, "web_reference_screens: the game waits for more keys than given\n");
      std::exit(1);
    }
    arrived_ = true;
  }

 private:
  std::string_view keys_;
  std::size_t next_ = 0;
  bool arrived_ = false;
  console::KeyRequests requests_;
};

class PrintedTones final : public console::ToneGenerator {
 public:
  void Begin(std::chrono::steady_clock::time_point) override {}
  void SetTone(std::uint64_t tick, std::uint16_t divisor) override {
    std::printf("%llu %u\n", static_cast<unsigned long long>(tick), divisor);
  }
  void End(std::uint64_t tick) override {
    std::printf("%llu end\n", static_cast<unsigned long long>(tick));
  }
  void Halt() override {}
};

int PrintTones(std::string_view text) {
  PrintedTones tones;
  console::Wakeup wakeup;
  console::ThreadTickTimer timer(console::TickPace::FastForward);
  console::TunePlayer player(tones, wakeup, timer);
  const console::WaitHooks hooks;
  player.PlayTune(text, hooks);
  player.WaitUntilSilent(hooks);
  return 0;
}

int PrintCodePage() {
  for (int code = 0; code < 256; ++code) {
    std::printf("%c%u", code == 0 ? '[' : ',',
                static_cast<unsigned>(console::Cp437CodePoint(static_cast<std::uint8_t>(code))));
  }
  std::printf("]\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--tones") return PrintTones(argv[2]);
  if (argc == 2 && std::string_view(argv[1]) == "--code-page") return PrintCodePage();
  if (argc != 3) {
    std::fprintf(stderr, "usage: web_reference_screens GAME KEYS\n");
    return 2;
  }
  // "-": the keys from standard input, for bytes that an argument cannot carry.
  std::string keys = argv[2];
  if (keys == "-") keys.assign(std::istreambuf_iterator<char>(std::cin), {});
  std::function<void()> play;
  std::string_view title;
  std::optional<stories::StoryFile> own;
  if (std::string_view(argv[1]).ends_with(".story")) {
    // A story file of one's own, played as the menu plays it.
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    own = stories::ParseStoryFile(bytes);
    if (!file || !own->problems.empty()) {
      std::fprintf(stderr, "web_reference_screens: %s does not check\n", argv[1]);
      return 2;
    }
    play = [&own] { stories::RunStory(own->script); };
    title = "STORY";
  }
  for (std::size_t listed = 0; listed < games::kGames.size() && !play; ++listed) {
    const games::ListedGame& game = games::kGames[listed];
    if (game.name != argv[1]) continue;
    play = [&game, listed] { Play(game, games::FileOf(listed)); };
    title = game.title;
  }
  if (play) {
    TypedKeys keyboard(keys);
    support::NullPorts ports;
    console::Console console(ports.Ports(&keyboard), title);
    console::WithSilentTunes(console, console::TuneTiming::Instant);
    console::ObserveKeyWaits(console, PrintScreen);
    console.Run(play);
    return console.ErrorCode() == 0 ? 0 : 1;
  }
  std::fprintf(stderr, "web_reference_screens: no game is called %s\n", argv[1]);
  return 2;
}
