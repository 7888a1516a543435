#pragma once
// A ScreenOutput that keeps what left the screen, for tests of the screen's users.

#include <string>
#include <string_view>

#include "console/text_screen.hpp"

namespace console::testing {

struct RecordingOutput final : ScreenOutput {
  void Bell() override { ++bells; }
  void Redirected(std::string_view bytes) override { redirected += bytes; }
  void Printer(std::string_view bytes) override { printer += bytes; }

  int bells = 0;
  std::string redirected;
  std::string printer;
};

}  // namespace console::testing
