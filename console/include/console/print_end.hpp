#pragma once
// How a printed item ends: with a new line, right after it, or at the next print zone.

namespace console {

enum class PrintEnd { EndLine, Adjacent, NextZone };

}  // namespace console
