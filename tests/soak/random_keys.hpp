#pragma once
// Random keys as a player's terminal sends them: printable characters, the editing keys in
// xterm's forms, UTF-8 text, the pause key, in bursts. Never Ctrl+C, Ctrl+Z, Enter or the
// printer-echo keys: the soak decides where lines end, and breaks are tested elsewhere.

#include <cstdint>
#include <random>
#include <string>

namespace soak {

class RandomKeys {
 public:
  explicit RandomKeys(std::uint64_t seed) : random_(seed) {}

  // One key's bytes.
  std::string Key();
  // Up to `most` keys.
  std::string Keys(int most);
  // A number from 0 to below `bound`.
  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
  bool OneIn(int n) { return Below(n) == 0; }

 private:
  std::mt19937_64 random_;
};

}  // namespace soak
