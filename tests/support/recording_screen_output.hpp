#pragma once
// A ScreenOutput that keeps everything that leaves the screen, for tests of the screen model.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "errors/run_time_error.hpp"
#include "screen/text_screen.hpp"

namespace support {

class RecordingScreenOutput final : public console::ScreenOutput {
 public:
  void Bell() override { ++bells; }
  void WriteRedirected(std::string_view bytes) override { redirected.append(bytes); }
  void Printer(std::string_view bytes) override {
    if (printer_failure) throw console::RunTimeError{*printer_failure};
    printer.append(bytes);
  }

  int bells = 0;
  std::string redirected;
  std::string printer;
  // When set, every printer write fails with this error code.
  std::optional<std::uint16_t> printer_failure;
};

// The codes of one row of the screen, columns 1 to Width().
inline std::string RowText(const console::TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= screen.Width(); ++column) {
    text += static_cast<char>(screen.At(row, column).code);
  }
  return text;
}

// The row's codes with the trailing blanks left off.
inline std::string RowTrimmed(const console::TextScreen& screen, int row) {
  std::string text = RowText(screen, row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace support
