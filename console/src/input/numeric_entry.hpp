#pragma once
// Reading one numeric entry of a typed line: the radix forms, decimal numbers and type suffixes.

#include <cstddef>
#include <string_view>

namespace console::detail {

enum class NumericStatus { Ok, Overflow, TypeMismatch };

struct NumericEntry {
  NumericStatus status = NumericStatus::Ok;
  double value = 0.0;   // meaningful only when Ok
  std::size_t end = 0;  // line position after the entry
};

// Reads the entry that starts at `pos` (leading blanks, tabs and line feeds are skipped). It
// stops at the first character that cannot continue it; the caller decides what may follow.
NumericEntry ReadNumericEntry(std::string_view line, std::size_t pos);

}  // namespace console::detail
