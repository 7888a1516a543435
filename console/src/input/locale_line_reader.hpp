#pragma once
// Typed lines from a terminal in its own line mode: each line's characters decoded through the
// locale into code page 437, as the keyboard decoder does in screen mode. A character code
// page 437 lacks rings the bell and is left out of the line.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "keys/key_decoder.hpp"
#include "streams/byte_stream.hpp"

namespace console {

class LocaleLineReader final : public ByteReader {
 public:
  // `single_byte_characters` is the 8-bit locale's table (empty in a UTF-8 locale); `bell`
  // sounds for a character code page 437 lacks.
  LocaleLineReader(std::unique_ptr<ByteReader> input, std::vector<char32_t> single_byte_characters,
                   std::function<void()> bell)
      : input_(std::move(input)),
        single_byte_(std::move(single_byte_characters)),
        bell_(std::move(bell)) {}

  std::optional<std::uint8_t> ReadByte() override {
    for (;;) {
      if (std::optional<std::uint8_t> byte = TakeDecoded()) return byte;
      std::optional<std::uint8_t> raw = input_->ReadByte();
      if (!raw) {
        if (undecoded_.empty()) return std::nullopt;
        Decode(true);  // the input ended within a character
        continue;
      }
      undecoded_ += static_cast<char>(*raw);
    }
  }

  bool ByteWaiting() override {
    DecodeArrived();
    return !decoded_.empty();
  }

  bool WaitForByte(int wake_fd) override {
    for (;;) {
      DecodeArrived();
      if (!decoded_.empty() || ended_) return true;
      if (!input_->WaitForByte(wake_fd)) return false;
      // Ready without waiting: a byte, or the end, which ReadByte then reports.
      std::optional<std::uint8_t> raw = input_->ReadByte();
      if (!raw) {
        ended_ = true;
        return true;
      }
      undecoded_ += static_cast<char>(*raw);
    }
  }

 private:
  std::optional<std::uint8_t> TakeDecoded() {
    DecodeArrived();
    if (decoded_.empty()) return std::nullopt;
    const auto byte = static_cast<std::uint8_t>(decoded_.front());
    decoded_.erase(0, 1);
    return byte;
  }

  void DecodeArrived() {
    while (input_->ByteWaiting()) {
      std::optional<std::uint8_t> raw = input_->ReadByte();
      if (!raw) break;
      undecoded_ += static_cast<char>(*raw);
    }
    Decode(false);
  }

  // A character cut off at the end of what has come waits for its remaining bytes, unless
  // `complete`. Bytes below 0x80 are taken as they are, as from any other standard input.
  void Decode(bool complete) {
    std::string_view rest = undecoded_;
    while (!rest.empty()) {
      if (static_cast<std::uint8_t>(rest[0]) < 0x80) {
        decoded_ += rest[0];
        rest.remove_prefix(1);
        continue;
      }
      const LocaleCharacter character = DecodeLocaleCharacter(rest, single_byte_, complete);
      if (character.length == 0) break;
      if (character.key.IsCharacter()) {
        decoded_ += static_cast<char>(character.key.key);
      } else if (character.key.key == kKeyUnmappable) {
        bell_();
      }
      rest.remove_prefix(character.length);
    }
    undecoded_.erase(0, undecoded_.size() - rest.size());
  }

  std::unique_ptr<ByteReader> input_;
  std::vector<char32_t> single_byte_;
  std::function<void()> bell_;
  std::string undecoded_;  // the start of a character whose other bytes are still to come
  std::string decoded_;    // code page 437 bytes not yet read
  bool ended_ = false;
};

}  // namespace console
