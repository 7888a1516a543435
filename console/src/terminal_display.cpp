#include "console/terminal_display.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "console/terminal_session.hpp"

namespace console {

namespace {
// Every program of the suite reaches 80 columns.
constexpr int kNeededColumns = 80;
}  // namespace

TerminalDisplay::TerminalDisplay(int fd, TerminalCapabilities capabilities, Measure measure)
    : fd_(fd), capabilities_(capabilities), measure_(std::move(measure)), size_(measure_()) {}

TerminalDisplay::TerminalDisplay(const TerminalSession& session)
    : TerminalDisplay(session.Fd(), session.Capabilities(),
                      [fd = session.Fd()] { return MeasureTerminal(fd); }) {}

void TerminalDisplay::Present(const TextScreen& screen) {
  // The model's version says whether anything moved; the cursor shape is not part of it.
  if (shown_ && presented_version_ == screen.Version() && shown_->cursor_shape == screen.Shape() &&
      out_.empty()) {
    return;
  }
  PresentFrame(FrameOf(screen));
  presented_version_ = screen.Version();
}

void TerminalDisplay::PresentLast(const TextScreen& screen) {
  // Without an alternate screen the last screen stays on the terminal: it is shown.
  if (capabilities_.enter_screen.empty()) {
    Present(screen);
    return;
  }
  Send();
}

void TerminalDisplay::PresentFrame(const Frame& frame) {
  if (Shows(frame.width)) {
    out_ += RenderFrame(shown_ ? &*shown_ : nullptr, frame, capabilities_, size_, &pen_);
    shown_ = frame;
    notice_.reset();
  } else {
    const Notice notice{*size_};
    if (notice_ != notice) {
      out_ += RenderSizeNotice(kNeededColumns, kSmallestRows, size_->columns, size_->rows,
                               capabilities_);
      notice_ = notice;
    }
    shown_.reset();
  }
  Send();
}

bool TerminalDisplay::Shows(int width) const {
  return !size_ || WindowShows(*size_, width);
}

void TerminalDisplay::LeaveBelow() {
  if (!shown_) return;
  out_ += RenderLeaveBelow(*shown_, capabilities_, size_);
  Send();
  shown_.reset();
}

void TerminalDisplay::Bell() {
  out_ += '\a';
}

void TerminalDisplay::Resized() {
  size_ = measure_();
  shown_.reset();
  notice_.reset();
  presented_version_.reset();
}

void TerminalDisplay::Send() {
  const char* bytes = out_.data();
  std::size_t left = out_.size();
  while (left > 0) {
    const ssize_t written = write(fd_, bytes, left);
    if (written >= 0) {
      bytes += written;
      left -= static_cast<std::size_t>(written);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{fd_, POLLOUT, 0};
      if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    // A terminal that is gone cannot be drawn on; the program goes on without it.
    break;
  }
  out_.clear();
}

}  // namespace console
