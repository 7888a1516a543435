// Running a program in the browser's page: the screen's cells handed to the page when the
// program waits, keys from the page through the router and queue, printer echo collected as
// text, and the flow suspended into the page's event loop while it sleeps (Asyncify).
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "host/program_run.hpp"
#include "keys/routed_keyboard.hpp"
#include "render/display.hpp"
#include "runtime/console_runtime.hpp"
#include "wait/wakeup.hpp"
#include "wait/wakeup_channels.hpp"
#include "web_platform/module_programs.hpp"
#include "web_platform/page_frame.hpp"
#include "web_platform/web_asks.hpp"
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
namespace {

// The one flow sleeps by suspending into the page's event loop, whose callbacks (keys, timers)
// wake it.
class PageSleeper final : public FlowSleeper {
 public:
  void Sleep(std::optional<std::chrono::steady_clock::time_point> deadline) override {
    double milliseconds = -1;
    if (deadline) {
      const auto left = *deadline - std::chrono::steady_clock::now();
      milliseconds = std::max(0.0, std::chrono::duration<double, std::milli>(left).count());
    }
    wordgames_page_sleep(milliseconds);
  }
  void Wake() override { wordgames_page_wake(); }
};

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

// The page's keys, routed as a terminal's are.
class PageKeyboard final : public RoutedKeyboard {
 public:
  using RoutedKeyboard::RoutedKeyboard;
  // The page learns that the program waits for a key with the screen shown: its tests type
  // the next key only then.
  void WaitForKey(Wakeup& wakeup, const std::function<bool()>& ready) override {
    wordgames_page_key_wait();
    Keyboard::WaitForKey(wakeup, ready);
  }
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
  PageSleeper sleeper;
  Wakeup wakeup{nullptr, &sleeper};
  PageDisplay display;
  PageKeyboard keyboard{wakeup};
  PagePrinter printer;
  NoOutput output;
  PageLineOutput lines_out;
};

Page& ThePage() {
  static Page page;
  return page;
}

}  // namespace

int RunProgram(std::string_view name, const std::function<void()>& script,
               const std::function<void(Console&)>& setup) {
  Page& page = ThePage();
  // The plain page plays in lines, as plain mode on a terminal: the page shows them as text
  // and hands over each typed line. Otherwise the page's keys and its screen are a terminal's
  // keyboard and screen, and a screen reader beside the screen is told what it needs.
  const bool plain = PlainPageRequested();
  SetAskObserver(&PageAsks());
  return GuardInternalError(name, [&] {
    std::string unseen;  // the page's screen stays: nothing goes unseen
    return RunConsole(
        ConsolePorts{
            .display = page.display,
            .keyboard = page.keyboard,
            .redirected_input =
                plain ? &ThePageLines(page.wakeup, page.keyboard.Requests()) : nullptr,
            .standard_output = plain ? static_cast<ByteWriter&>(page.lines_out) : page.output,
            .printer = page.printer,
            .wakeup = page.wakeup,
            .connection = plain ? Connection::Decide(true, true, true) : Connection{},
            .start = {.redirected = plain},
            .reader = plain ? nullptr : &PageReader(),
        },
        {name, script, setup}, RunNested, unseen);
  });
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
