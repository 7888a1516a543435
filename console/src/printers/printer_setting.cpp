#include "printers/printer_setting.hpp"

#include <algorithm>

#include "errors/run_time_error.hpp"
#include "printers/device_printer.hpp"
#include "printers/spooler_printer.hpp"

namespace console {
namespace {

class UnavailablePrinter final : public Printer {
 public:
  void Write(std::string_view) override { throw RunTimeError{kDeviceUnavailable}; }
};

}  // namespace

// By hand rather than through a string stream, which would bring the C++ library's locale
// machinery into every program for the sake of one environment variable.
std::vector<std::string> SettingWords(std::string_view setting) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::vector<std::string> words;
  for (std::size_t start = setting.find_first_not_of(kBlanks); start != std::string_view::npos;
       start = setting.find_first_not_of(kBlanks, start)) {
    const std::size_t end = std::min(setting.find_first_of(kBlanks, start), setting.size());
    words.emplace_back(setting.substr(start, end - start));
    start = end;
  }
  return words;
}

std::unique_ptr<Printer> PrinterFromSetting(const char* setting) {
  if (setting == nullptr || *setting == '\0') return std::make_unique<DevicePrinter>();
  const std::vector<std::string> words = SettingWords(setting);
  if (!words.empty() && words[0] == "lp") {
    if (words.size() == 1 || (words.size() == 3 && words[1] == "-d")) {
      return std::make_unique<SpoolerPrinter>(words);
    }
    return std::make_unique<UnavailablePrinter>();
  }
  return std::make_unique<DevicePrinter>(DevicePrinter::Appending(setting));
}

}  // namespace console
