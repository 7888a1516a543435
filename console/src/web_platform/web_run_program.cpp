// Running a program in the browser's page: the screen's cells handed to the page when the
// program waits, keys from the page through the router and queue, printer echo collected as
// text, and the flow suspended into the page's event loop while it sleeps (Asyncify).
#include <emscripten.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/web_programs.hpp"
#include "keys/key_queue.hpp"
#include "keys/key_router.hpp"
#include "keys/keyboard.hpp"
#include "render/display.hpp"
#include "runtime/console_runtime.hpp"
#include "wait/flow_sleep.hpp"
#include "web_platform/web_plain_lines.hpp"
#include "web_platform/web_reader.hpp"

// The page's side (web/site/page.js defines the Module.wordgames* functions it calls).
// JavaScript, which the formatter would take for C++:
// clang-format off
EM_ASYNC_JS(void, wordgames_page_sleep, (double milliseconds), {
  await new Promise(function(resolve) {
    var timer = milliseconds >= 0 ? setTimeout(wake, milliseconds) : null;
    function wake() {
      if (timer !== null) clearTimeout(timer);
      Module.wordgamesWake = null;
      resolve();
    }
    Module.wordgamesWake = wake;
  });
});
EM_JS(void, wordgames_page_wake, (), {
  if (Module.wordgamesWake) Module.wordgamesWake();
});
EM_JS(void, wordgames_page_present, (const void* frame, int size), {
  if (Module.wordgamesPresent) Module.wordgamesPresent(HEAPU8.slice(frame, frame + size));
});
EM_JS(void, wordgames_page_key_wait, (), {
  if (Module.wordgamesKeyWait) Module.wordgamesKeyWait();
});
EM_JS(void, wordgames_page_bell, (), {
  if (Module.wordgamesBell) Module.wordgamesBell();
});
EM_JS(void, wordgames_page_print, (const char* bytes, int length, int piece_ended), {
  if (Module.wordgamesPrint)
    Module.wordgamesPrint(HEAPU8.slice(bytes, bytes + length), piece_ended);
});
// clang-format on

namespace console {

void FlowSleep(std::optional<std::chrono::steady_clock::time_point> deadline) {
  double milliseconds = -1;
  if (deadline) {
    const auto left = *deadline - std::chrono::steady_clock::now();
    milliseconds = std::max(0.0, std::chrono::duration<double, std::milli>(left).count());
  }
  wordgames_page_sleep(milliseconds);
}

void FlowWake() {
  wordgames_page_wake();
}

namespace {

// What the page draws, laid out for it to read from the module's memory: a header of 32-bit
// values, then 25 rows of 80 cells, each its code page 437 byte and its colour byte.
struct PageFrame {
  std::int32_t width;
  std::int32_t border;
  std::int32_t cursor_row;     // 1-25
  std::int32_t cursor_column;  // 1-width
  std::int32_t cursor_shape;   // 0 hidden, 1 underline, 2 half block
  std::int32_t version;
  std::uint8_t cells[TextScreen::kRows][TextScreen::kMaxWidth][2];
};
static_assert(offsetof(PageFrame, cells) == 24, "the page reads the cells at byte 24");

class PageDisplay final : public Display {
 public:
  void Present(const TextScreen& screen) override {
    frame_.width = screen.Width();
    frame_.border = screen.Border();
    frame_.cursor_row = screen.CursorRow();
    frame_.cursor_column = screen.CursorColumn();
    frame_.cursor_shape = static_cast<std::int32_t>(screen.Shape());
    frame_.version = static_cast<std::int32_t>(screen.Version());
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      for (int column = 1; column <= screen.Width(); ++column) {
        const Cell& cell = screen.At(row, column);
        frame_.cells[row - 1][column - 1][0] = cell.code;
        frame_.cells[row - 1][column - 1][1] = cell.attribute;
      }
    }
    wordgames_page_present(&frame_, static_cast<int>(sizeof frame_));
  }
  void Bell() override { wordgames_page_bell(); }
  void Resized() override {}

 private:
  PageFrame frame_{};
};

// The page's keys, routed as a terminal's are: break, pause and echo requests for the poll,
// every other key to the type-ahead queue.
class PageKeyboard final : public Keyboard {
 public:
  explicit PageKeyboard(Wakeup& wakeup) : router_(requests_, queue_, wakeup) {}
  std::optional<KeyEvent> TakeKey() override { return queue_.Take(); }
  bool KeyWaiting() override { return !queue_.Empty(); }
  void DiscardTypeAhead() override { queue_.Clear(); }
  KeyRequests& Requests() override { return requests_; }
  // The page learns that the program waits for a key with the screen shown: its tests type
  // the next key only then.
  void WaitForKey(Wakeup& wakeup, const std::function<bool()>& ready) override {
    wordgames_page_key_wait();
    Keyboard::WaitForKey(wakeup, ready);
  }
  void Route(KeyEvent key) { router_.Route(key); }

 private:
  KeyRequests requests_;
  KeyQueue queue_;
  KeyRouter router_;
};

// Printer echo, handed to the page as it comes; the page keeps it as text to save or print.
class PagePrinter final : public Printer {
 public:
  void Write(std::string_view bytes) override {
    wordgames_page_print(bytes.data(), static_cast<int>(bytes.size()), 0);
  }
  void EchoEnded() override { wordgames_page_print("", 0, 1); }
};

// Standard output is the page's screen: nothing is redirected.
class NoOutput final : public ByteWriter {
 public:
  void Write(std::string_view) override {}
  void Flush() override {}
};

// The one page every program of the module runs on, made at the first RunProgram.
struct Page {
  Wakeup wakeup;
  PageDisplay display;
  PageKeyboard keyboard{wakeup};
  PagePrinter printer;
  NoOutput output;
  PageLineOutput lines_out;
  int programs_running = 0;
};

Page& ThePage() {
  static Page page;
  return page;
}

std::vector<WebProgram>& Programs() {
  static std::vector<WebProgram> programs;
  return programs;
}

// A program of the module started by the menu, in the same flow; its exit code as a wait
// status, or -1 when the module has no program of that name.
int RunNested(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  const std::string_view path = argv[0];
  const std::string_view name = path.substr(path.rfind('/') + 1);
  for (const WebProgram& program : Programs()) {
    if (name != program.name) continue;
    std::vector<std::string> copies(argv);
    std::vector<char*> arguments;
    for (std::string& argument : copies) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    const int code = program.main(static_cast<int>(copies.size()), arguments.data());
    return (code & 0xFF) << 8;
  }
  return -1;
}

}  // namespace

void SetWebPrograms(std::span<const WebProgram> programs) {
  Programs().assign(programs.begin(), programs.end());
  ::mkdir("/usr", 0755);
  ::mkdir(kWebProgramFolder, 0755);
  for (const WebProgram& program : programs) {
    const std::string path = std::string(kWebProgramFolder) + "/" + program.name;
    std::ofstream{path};
    ::chmod(path.c_str(), 0755);
  }
}

int RunProgram(std::string_view name, const std::function<void()>& script,
               const std::function<void(Console&)>& setup) {
  Page& page = ThePage();
  // The plain page plays in lines, as plain mode on a terminal: the page shows them as text
  // and hands over each typed line. Otherwise the page's keys and its screen are a terminal's
  // keyboard and screen, and a screen reader beside the screen is told what it needs.
  const bool plain = PlainPageRequested();
  try {
    int exit_code = 0;
    {
      Console console(
          ConsolePorts{
              .display = page.display,
              .keyboard = page.keyboard,
              .redirected_input =
                  plain ? &ThePageLines(page.wakeup, page.keyboard.Requests()) : nullptr,
              .standard_output = plain ? static_cast<ByteWriter&>(page.lines_out) : page.output,
              .printer = page.printer,
              .wakeup = page.wakeup,
              .connection = plain ? Connection::Decide(true, true, true) : Connection{},
              .start = {.width = 80, .row = 1, .column = 1, .redirected = plain},
              .reader = plain ? nullptr : &PageReader(),
          },
          name);
      if (setup) setup(console);
      console.SetHandOver(RunNested);
      ++page.programs_running;
      exit_code = console.Run(script);
      --page.programs_running;
    }
    return exit_code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%.*s: internal error: %s\n", static_cast<int>(name.size()), name.data(),
                 error.what());
    return 70;
  }
}

}  // namespace console

// Called by the page for each key, never while the flow runs: it only queues and wakes.
// `key` is a Key code above 0xFF, or a Unicode character, which becomes its code page 437
// byte (a character that code page lacks is an unmappable key, which rings the bell).
extern "C" EMSCRIPTEN_KEEPALIVE void wordgames_key(std::uint32_t key, std::uint32_t mods,
                                                   int is_character) {
  console::KeyEvent event{key, static_cast<std::uint8_t>(mods)};
  if (is_character != 0) {
    if (key < 0x20 || key == 0x7F) {
      event.key = key;
    } else if (const auto code = console::Cp437FromCodePoint(static_cast<char32_t>(key))) {
      event.key = *code;
    } else {
      event.key = console::kKeyUnmappable;
    }
  }
  console::ThePage().keyboard.Route(event);
}
