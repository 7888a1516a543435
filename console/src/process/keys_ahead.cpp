/*
 * Carries typed keys from one program to the next as five-byte records. EncodeKeys and DecodeKeys
 * share one layout, so a change to either needs the same in the other. TakeKeysHandedOver finds
 * the pipe through the environment, empties it and decodes what it held.
 */
#include "process/keys_ahead.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace console {
namespace {

constexpr std::size_t kKeyBytes = 5;  // the key, 32 bits little-endian, then the modifiers

}  // namespace

std::string EncodeKeys(std::span<const KeyEvent> keys) {
  std::string bytes;
  for (const KeyEvent& key : keys) {
    // Lowest byte first: key 0x0148 with modifiers 2 becomes 48 01 00 00 02.
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>((key.key >> shift) & 0xFF);
    bytes += static_cast<char>(key.mods);
  }
  return bytes;
}

std::vector<KeyEvent> DecodeKeys(std::string_view bytes) {
  std::vector<KeyEvent> keys;
  for (std::size_t at = 0; at + kKeyBytes <= bytes.size(); at += kKeyBytes) {
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      // Through uint8_t first, since a char of 0x80 or more may be negative and would spread its
      // sign into the higher bits.
      code |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + i])} << (8 * i);
    }
    keys.push_back(KeyEvent{code, static_cast<std::uint8_t>(bytes[at + 4])});
  }
  return keys;
}

std::vector<KeyEvent> TakeKeysHandedOver() {
  const char* named = std::getenv(kKeysAheadVariable);
  if (named == nullptr) return {};
  const std::string_view text(named);
  int fd = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
  ::unsetenv(kKeysAheadVariable);
  struct stat info {};
  // The whole text must be the number: "7x" parses as 7 but leaves end short. A descriptor that
  // fails these tests is neither read nor closed.
  if (error != std::errc() || end != text.data() + text.size() || fd <= STDERR_FILENO ||
      ::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) {
    return {};
  }
  // Written whole before this program started, and closed: it never waits.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string bytes;
  char buffer[512];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // Zero is the end of the pipe; a failed read also ends the keys, and those already gathered
    // are kept.
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return DecodeKeys(bytes);
}

}  // namespace console
