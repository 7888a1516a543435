// Speed of converting typical entries of a line read.

#include <benchmark/benchmark.h>

#include <string_view>

#include "input/field_conversion.hpp"

namespace {

using console::ConvertLine;
using console::ValueKind;

void ConvertOne(benchmark::State& state, std::string_view line, ValueKind kind) {
  // The list handed to ConvertLine holds a single kind, so each iteration asks for one field and
  // counts as one item in the rate.
  const ValueKind fields[] = {kind};
  for (auto _ : state) {
    auto conversion = ConvertLine(line, fields);
    benchmark::DoNotOptimize(conversion);
  }
  state.SetItemsProcessed(state.iterations());
  // Bytes are those of the raw line, blanks and quotes included: "  elephant  " adds 12 for each
  // iteration, not 8.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

void BM_ConvertWord(benchmark::State& state) {
  ConvertOne(state, "  elephant  ", ValueKind::Text);
}
void BM_ConvertInteger(benchmark::State& state) {
  ConvertOne(state, "1234", ValueKind::Integer);
}
void BM_ConvertRealWithExponent(benchmark::State& state) {
  ConvertOne(state, "-1.2345E+7", ValueKind::Real);
}
void BM_ConvertQuotedTextWithCommas(benchmark::State& state) {
  // Both commas stand inside the quotes, and only one Text field is asked for.
  ConvertOne(state, "\"Smith, John, Jr.\"", ValueKind::Text);
}

BENCHMARK(BM_ConvertWord);
BENCHMARK(BM_ConvertInteger);
BENCHMARK(BM_ConvertRealWithExponent);
BENCHMARK(BM_ConvertQuotedTextWithCommas);

}  // namespace
