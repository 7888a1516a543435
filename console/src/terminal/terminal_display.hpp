#pragma once
// The screen shown on a terminal: each Present writes, in one write(), what changed since the
// last one. A window too small for the screen shows a notice until it is large enough; the
// size every program of the suite needs is 80 x 24, since each one reaches 80 columns.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "render/display.hpp"
#include "render/terminal_frame.hpp"
#include "render/terminal_renderer.hpp"
#include "terminal/measure_terminal.hpp"

namespace console {

class TerminalSession;

class TerminalDisplay final : public Display {
 public:
  // Measures the window; none means the size is unknown and the screen is drawn anyway.
  using Measure = std::function<std::optional<TerminalSize>()>;

  // Given, after each change of what the terminal shows, the bytes that would leave that for
  // the shell (RenderLeaveBelow): the session writes them when it gives the terminal back.
  using Leave = std::function<void(std::string_view bytes)>;

  TerminalDisplay(int fd, TerminalCapabilities capabilities, Measure measure, Leave leave = {});
  // Draws on a session's terminal, with its capabilities and size.
  explicit TerminalDisplay(const TerminalSession& session, Leave leave = {});

  void Present(const TextScreen& screen) override;
  void PresentLast(const TextScreen& screen) override;
  void Bell() override;
  void Resized() override;
  bool Shows(int width) const override;

  // Present for a frame taken some other way.
  void PresentFrame(const Frame& frame);

 private:
  struct Notice {
    TerminalSize size;
    friend bool operator==(const Notice&, const Notice&) = default;
  };

  void Send();
  // Renders `next` after what is shown, comparing the `changed` rows only.
  void Draw(const Frame& frame, FrameRows changed);

  int fd_;
  TerminalCapabilities capabilities_;
  Measure measure_;
  Leave leave_;
  std::optional<TerminalSize> size_;
  std::optional<Frame> shown_;       // what the terminal shows; none after a resize or a notice
  Frame next_;                       // the screen being presented; its rows but the changed
                                     // ones are those of shown_
  std::optional<std::uint8_t> pen_;  // the attribute the terminal's pen was left at
  std::optional<Notice> notice_;
  std::optional<unsigned long> presented_version_;
  const TextScreen* presented_screen_ = nullptr;  // whose version that is
  std::string out_;  // bells waiting for the next Present, then that Present's bytes
};

}  // namespace console
