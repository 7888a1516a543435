#pragma once
// The devices of a console that has none, for a test that needs a console but not what it is
// connected to: the screen only as the model, no keys, standard output kept as text, a printer
// that drops what it is given.

#include <chrono>
#include <string_view>

#include "keys/keyboard.hpp"
#include "render/display.hpp"
#include "runtime/console_runtime.hpp"
#include "runtime/printer.hpp"
#include "streams/byte_stream.hpp"
#include "wait/wakeup.hpp"

namespace support {

class DroppingPrinter final : public console::Printer {
 public:
  void Write(std::string_view) override {}
};

struct NullPorts {
  console::NullDisplay display;
  console::NoKeyboard no_keys;
  console::StringWriter output;
  DroppingPrinter printer;
  console::Wakeup wakeup;

  // On the screen model, its keys from `keyboard` (none without one); no pause before the
  // last key wait of a break or an error.
  console::ConsolePorts Ports(console::Keyboard* keyboard = nullptr) {
    return {.display = display,
            .keyboard = keyboard != nullptr ? *keyboard : no_keys,
            .redirected_input = nullptr,
            .standard_output = output,
            .printer = printer,
            .wakeup = wakeup,
            .connection = {},
            .start = {},
            .end_pause = std::chrono::milliseconds(0)};
  }

  // Both standard streams redirected: the keys are the bytes of `input`, what is printed goes
  // to `output`.
  console::ConsolePorts Redirected(console::ByteReader& input) {
    console::ConsolePorts ports = Ports();
    ports.redirected_input = &input;
    ports.connection = {console::Connection::Input::File, console::Connection::Output::File};
    ports.start.redirected = true;
    return ports;
  }
};

}  // namespace support
