// One numeric entry read to the nearest double at the edges of the double range: the smallest
// values round to subnormals or to zero and are accepted, the largest overflow.
#include "input/numeric_entry.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace console::detail {
namespace {

struct Case {
  std::string line;
  NumericStatus status;
  double value;  // when Ok
};

TEST(NumericEntryRange, NearestDoubleAtTheEdges) {
  const double largest = std::numeric_limits<double>::max();
  const double smallest_normal = std::numeric_limits<double>::min();
  const double smallest = std::numeric_limits<double>::denorm_min();
  const Case cases[] = {
      {"1.7976931348623157e308", NumericStatus::Ok, largest},
      {"1.7976931348623159e308", NumericStatus::Overflow, 0},  // rounds past the largest
      {"-1e309", NumericStatus::Overflow, 0},
      {"2.2250738585072014e-308", NumericStatus::Ok, smallest_normal},
      {"4.9406564584124654e-324", NumericStatus::Ok, smallest},  // a subnormal is a value
      {"-1e-320", NumericStatus::Ok, -9.99988671826831e-321},
      {"2e-324", NumericStatus::Ok, 0.0},  // below half the smallest: zero, no error
      {"1e-400", NumericStatus::Ok, 0.0},
      {"0.000000000000000000001e-300", NumericStatus::Ok, 1e-321},
      {"123456789012345678", NumericStatus::Ok, 123456789012345678.0},
      {"0.1", NumericStatus::Ok, 0.1},
      // Radix forms wider than 16 bits, up to the double range and past it.
      {"&H100000000", NumericStatus::Ok, 0x1p32},
      {"&O" + std::string(100, '7'), NumericStatus::Ok, 0x1p300},  // 300 one bits, rounded up
      {"&H" + std::string(256, 'F'), NumericStatus::Overflow, 0},
      {"&H1" + std::string(255, '0'), NumericStatus::Ok, 0x1p1020},
  };
  for (const Case& c : cases) {
    const NumericEntry entry = ReadNumericEntry(c.line, 0);
    EXPECT_EQ(entry.status, c.status) << c.line;
    if (c.status == NumericStatus::Ok) {
      EXPECT_EQ(entry.value, c.value) << c.line;
      EXPECT_EQ(entry.end, c.line.size()) << c.line;
    }
  }
}

}  // namespace
}  // namespace console::detail
