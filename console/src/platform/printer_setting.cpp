/*
 * Chooses the printer for echo from one setting string: the default device printer for null or
 * empty, a spooler when the first word is lp, otherwise a device printer for that path.
 */
#include "platform/printer_setting.hpp"

#include <sstream>
#include <string>
#include <vector>

#include "errors/run_time_error.hpp"
#include "platform/device_printer.hpp"
#include "platform/spooler_printer.hpp"

namespace console {
namespace {

class UnavailablePrinter final : public Printer {
 public:
  void Write(std::string_view) override { throw RunTimeError{kDeviceUnavailable}; }
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::unique_ptr<Printer> PrinterFromSetting(const char* setting) {
  if (setting == nullptr || *setting == '\0') return std::make_unique<DevicePrinter>();
  const std::vector<std::string> words = Words(setting);
  if (!words.empty() && words[0] == "lp") {
    if (words.size() == 1 || (words.size() == 3 && words[1] == "-d")) {
      return std::make_unique<SpoolerPrinter>(words);
    }
    // "lp -d" has two words, so it fails at the first write, not here.
    return std::make_unique<UnavailablePrinter>();
  }
  // The whole string is passed, not its words, so a path containing spaces stays intact.
  return std::make_unique<DevicePrinter>(DevicePrinter::Appending(setting));
}

}  // namespace console
