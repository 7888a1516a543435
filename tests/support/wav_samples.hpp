#pragma once
// Reading back the 16-bit mono samples of a WAV file that ALSA's file device wrote.

#include <cstdint>
#include <string>
#include <vector>

namespace support {

// The samples of the file's data chunk; empty when the file is missing or not such a WAV.
std::vector<std::int16_t> ReadWavSamples(const std::string& path);

// Rising edges (a negative sample followed by a positive one) in samples [from, to).
int RisingEdges(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to);

}  // namespace support
