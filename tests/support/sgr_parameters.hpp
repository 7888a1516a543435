#pragma once
// The attribute and colour numbers a program wrote, read out of its terminal bytes.

#include <string>
#include <vector>

namespace support {

// The parameters of every SGR sequence (CSI ... m) in the bytes, in order; an empty field is 0.
std::vector<int> SgrParameters(const std::string& bytes);

// Whether any of them sets a colour: 30-49 (with 38 and 48, the 256-colour and 24-bit forms)
// or the bright 90-97 and 100-107.
bool SetsAColour(const std::vector<int>& parameters);

}  // namespace support
