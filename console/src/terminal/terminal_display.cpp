#include "terminal/terminal_display.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "screen/text_screen.hpp"
#include "terminal/terminal_session.hpp"

namespace console {

namespace {
// Every program of the suite reaches the screen's widest width.
constexpr int kNeededColumns = TextScreen::kMaxWidth;
}  // namespace

TerminalDisplay::TerminalDisplay(int fd, TerminalCapabilities capabilities, Measure measure,
                                 Leave leave)
    : fd_(fd),
      capabilities_(capabilities),
      measure_(std::move(measure)),
      leave_(std::move(leave)),
      size_(measure_()) {}

TerminalDisplay::TerminalDisplay(const TerminalSession& session, Leave leave)
    : TerminalDisplay(
          session.Fd(), session.Capabilities(), [fd = session.Fd()] { return MeasureTerminal(fd); },
          std::move(leave)) {}

void TerminalDisplay::Present(const TextScreen& screen) {
  // The model's version says whether anything moved; the cursor shape is not part of it.
  if (shown_ && presented_screen_ == &screen && presented_version_ == screen.Version() &&
      shown_->cursor_shape == screen.Shape() && out_.empty()) {
    return;
  }
  // Only the rows the screen changed since the last Present can differ from what is shown.
  if (shown_ && presented_version_ && presented_screen_ == &screen &&
      shown_->width == screen.Width()) {
    const FrameRows changed = screen.RowsChangedSince(*presented_version_);
    UpdateFrame(next_, screen, changed);
    Draw(next_, changed);
  } else {
    next_ = FrameOf(screen);
    Draw(next_, kEveryRow);
  }
  presented_version_ = screen.Version();
  presented_screen_ = &screen;
}

void TerminalDisplay::PresentLast(const TextScreen& screen) {
  // A cleared last screen (a story's closing clear) is not sent: the leaving clears the
  // window anyway where the screen stays, and the alternate screen goes elsewhere. Any other
  // is shown, since it stays where the alternate screen is missing or ignored.
  const Frame last = FrameOf(screen);
  bool cleared = true;
  for (int row = 1; row <= Frame::kRows && cleared; ++row) {
    for (int column = 1; column <= last.width && cleared; ++column) {
      const std::uint8_t code = last.At(row, column).code;
      cleared = code == ' ' || code == 0 || code == 0xFF;
    }
  }
  if (!cleared || !Shows(last.width)) {
    Present(screen);
    return;
  }
  if (leave_) leave_(RenderLeaveBelow(last, capabilities_, size_));
  Send();
}

void TerminalDisplay::PresentFrame(const Frame& frame) {
  // Nothing is known of what changed: the next Present compares everything again.
  presented_version_.reset();
  next_ = frame;
  Draw(next_, kEveryRow);
}

void TerminalDisplay::Draw(const Frame& frame, FrameRows changed) {
  if (Shows(frame.width)) {
    out_ += RenderFrame(shown_ ? &*shown_ : nullptr, frame, capabilities_, size_, &pen_, changed);
    if (shown_ && changed != kEveryRow) {
      // Only the changed rows (and the cursor) are new: copy those.
      for (int row = 1; row <= Frame::kRows; ++row) {
        if ((changed >> (row - 1) & 1u) != 0) shown_->cells[row - 1] = frame.cells[row - 1];
      }
      shown_->cursor_row = frame.cursor_row;
      shown_->cursor_column = frame.cursor_column;
      shown_->cursor_shape = frame.cursor_shape;
      shown_->border = frame.border;
      shown_->width = frame.width;
    } else {
      shown_ = frame;
    }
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
  if (leave_) {
    leave_(shown_ ? RenderLeaveBelow(*shown_, capabilities_, size_)
                  : RenderLeaveAfterNotice(capabilities_));
  }
}

bool TerminalDisplay::Shows(int width) const {
  return !size_ || WindowShows(*size_, width);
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
