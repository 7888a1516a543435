#pragma once
// Where the screen is shown: a terminal, or nothing at all.

#include "console/text_screen.hpp"

namespace console {

class Display {
 public:
  virtual ~Display() = default;
  // Brings what is shown up to date with the screen, in one write. Called wherever the
  // program is about to wait (a key, a tick, a melody) and at its end.
  virtual void Present(const TextScreen& screen) = 0;
  // The last Present, as the program gives the screen back. A display whose screen goes
  // away with the program (a terminal's alternate screen) sends only what is still due
  // (bells): the frame would be replaced before anybody could see it.
  virtual void PresentLast(const TextScreen& screen) { Present(screen); }
  // Rings the bell, in order with what Present has written.
  virtual void Bell() = 0;
  // The terminal changed size: measure it again and redraw everything at the next Present.
  virtual void Resized() = 0;
  // Whether a screen of this width can be seen now; while it cannot, the program waits.
  virtual bool Shows(int /*width*/) const { return true; }
};

// No console at all: the screen exists only as the model.
class NullDisplay final : public Display {
 public:
  void Present(const TextScreen&) override {}
  void Bell() override {}
  void Resized() override {}
};

}  // namespace console
