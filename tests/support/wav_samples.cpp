/*
 * Loads a whole WAV file, walks its RIFF chunks until the samples turn up, and counts the upward
 * swings through zero in a range of them.
 */
#include "support/wav_samples.hpp"

#include <cstring>
#include <fstream>
#include <iterator>

namespace support {

namespace {
std::uint32_t Le32(const unsigned char* p) {
  // The top byte is widened to unsigned first, since shifting it as an int could run into the sign
  // bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t Le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

std::vector<std::int16_t> ReadWavSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return {};
  }
  bool mono16 = false;
  // Starts past the 12 bytes of the RIFF header; each round needs a full 8-byte chunk header.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + at;
    std::size_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && at + 8 + 16 <= bytes.size()) {
      // Format tag 1 is PCM, followed by the channel count and, 14 bytes into the chunk's body,
      // the bits per sample.
      mono16 = Le16(chunk + 8) == 1 && Le16(chunk + 10) == 1 && Le16(chunk + 22) == 16;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!mono16) return {};
      // A file whose header was not finished holds its samples to the end.
      size = std::min(size, bytes.size() - at - 8);
      std::vector<std::int16_t> samples(size / 2);
      for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(Le16(chunk + 8 + 2 * i));
      }
      return samples;
    }
    // Chunks are padded to an even length that size leaves out: a 5-byte chunk advances by 8 + 5 +
    // 1 = 14.
    at += 8 + size + (size & 1);
  }
  return {};
}

int RisingEdges(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int edges = 0;
  for (std::size_t i = from + 1; i < to && i < samples.size(); ++i) {
    // The two samples must be neighbours: -5, 5 counts one edge, -5, 0, 5 none.
    edges += samples[i - 1] < 0 && samples[i] > 0;
  }
  return edges;
}

}  // namespace support
