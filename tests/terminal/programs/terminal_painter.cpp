// Draws the painter scenes on the terminal it runs in, one scene per byte typed, redrawing on
// resize. With --exit it leaves through exit() at the first byte, with --abort through abort().

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "painter_scenes.hpp"
#include "terminal/terminal_description.hpp"
#include "terminal/terminal_display.hpp"
#include "terminal/terminal_session.hpp"

namespace {

// Waits for one typed byte, redrawing whenever the window changes size. False at end of input.
bool WaitForByte(console::TerminalSession& session, console::TerminalDisplay& display,
                 const console::TextScreen& screen) {
  for (;;) {
    pollfd ready[2] = {{STDIN_FILENO, POLLIN, 0}, {session.ResizeFd(), POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (ready[1].revents & POLLIN) {
      if (session.DrainResizes()) {
        display.Resized();
        display.Present(screen);
      }
    }
    if (ready[0].revents & (POLLIN | POLLHUP)) {
      char byte;
      return read(STDIN_FILENO, &byte, 1) == 1;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  console::TerminalSession session(STDOUT_FILENO, console::DescribeTerminal().capabilities);
  console::TerminalDisplay display(session);
  painter::QuietOutput output;
  console::TextScreen screen(output, console::TextScreen::Start{});
  for (int scene = 0; scene < painter::kSceneCount; ++scene) {
    painter::PaintScene(scene, screen);
    display.Present(screen);
    if (!WaitForByte(session, display, screen)) break;
    if (mode == "--exit") std::exit(0);
    if (mode == "--abort") std::abort();
  }
  return 0;
}
