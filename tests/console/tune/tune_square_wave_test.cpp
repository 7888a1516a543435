/*
 * Checks the samples made from a list of tone changes, each given as a tick and a divisor, with
 * divisor 0 for silence. A tick lasts 2048 periods of the 1193180 Hz clock, about 82.39 samples at
 * 48000 Hz, and a change takes effect on the first whole sample at or after its tick. The wave
 * keeps its position between calls to Render, so changes are entered before the samples they
 * affect are drawn.
 */
#include "tune/square_wave.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/wav_samples.hpp"
#include "tune/tick_timer.hpp"

namespace console {
namespace {

using support::RisingEdges;

// Drawing samples moves the wave on by count, so a second call continues where the first one
// ended.
std::vector<std::int16_t> Render(SquareWave& wave, std::size_t count) {
  std::vector<std::int16_t> samples(count);
  wave.Render(samples);
  return samples;
}

TEST(TickTimeTest, TicksAndSamplesFollowTheToneClockExactly) {
  EXPECT_EQ(TickOffset(0).count(), 0);
  EXPECT_EQ(TickOffset(820).count(), 1'407'465'763);   // the quiz melody's return
  EXPECT_EQ(TickOffset(1044).count(), 1'791'944'216);  // and its end
  // 1193180 ticks of 2048 / 1193180 s each make exactly 2048 s, so a rounded tick length would
  // show up here.
  EXPECT_EQ(TickOffset(1193180), std::chrono::seconds(2048));
  EXPECT_EQ(SampleOfTick(0), 0u);
  EXPECT_EQ(SampleOfTick(1), 83u);  // 82.39 rounded up to the next whole sample
  EXPECT_EQ(SampleOfTick(7), 577u);
  EXPECT_EQ(SampleOfTick(1044), 86014u);
  EXPECT_EQ(SampleOfTick(1193180), 2048u * 48000u);  // no drift however long
}

// hertz is 1193180 / divisor, the pitch really produced, not the nominal one of the note.
struct Pitch {
  std::uint16_t divisor;
  double hertz;
};

class SquareWavePitchTest : public ::testing::TestWithParam<Pitch> {};

TEST_P(SquareWavePitchTest, OneSecondHasTheNoteFrequencyInEdges) {
  SquareWave wave;
  wave.Change(0, GetParam().divisor);
  const auto samples = Render(wave, kSampleRate);
  // One edge of tolerance allows for a period cut off at the end of the second.
  EXPECT_NEAR(RisingEdges(samples, 0, samples.size()), GetParam().hertz, 1.0);
  int high = 0;
  for (auto s : samples) {
    ASSERT_TRUE(s == SquareWave::kAmplitude || s == -SquareWave::kAmplitude);
    high += s > 0;
  }
  EXPECT_NEAR(high, kSampleRate / 2, kSampleRate / 100);  // half high, half low
}

INSTANTIATE_TEST_SUITE_P(Divisors, SquareWavePitchTest,
                         ::testing::Values(Pitch{1193, 1000.15}, Pitch{639, 1867.26},
                                           Pitch{904, 1319.89}, Pitch{18356, 65.0},
                                           Pitch{150, 7954.53}));

TEST(SquareWaveTest, ChangesLandOnTheFirstSampleOfTheirTick) {
  // The quiz melody's first tones: B-flat, gap, E, gap.
  SquareWave wave;
  wave.Change(0, 639);
  wave.Change(130, 0);
  wave.Change(148, 904);
  wave.Change(278, 0);
  const auto s = Render(wave, SampleOfTick(300));
  const std::size_t gap = SampleOfTick(130), e = SampleOfTick(148), end = SampleOfTick(278);
  EXPECT_NE(s[gap - 1], 0);
  for (std::size_t i = gap; i < e; ++i) ASSERT_EQ(s[i], 0) << i;
  EXPECT_EQ(s[e], SquareWave::kAmplitude);  // each tone starts on its rising edge
  EXPECT_NE(s[end - 1], 0);
  for (std::size_t i = end; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
  // Tick 130 falls on sample 10711, so about 1867.26 * 10711 / 48000 = 417 edges are expected.
  EXPECT_NEAR(RisingEdges(s, 0, gap), 1867.26 * gap / kSampleRate, 1.0);
  EXPECT_NEAR(RisingEdges(s, e, end), 1319.89 * (end - e) / kSampleRate, 1.0);
}

TEST(SquareWaveTest, RenderingInPiecesGivesTheSameSamples) {
  SquareWave whole, pieces;
  for (auto* wave : {&whole, &pieces}) {
    wave->Change(0, 1193);
    wave->Change(7, 0);
    wave->Change(9, 2386);
  }
  const auto expected = Render(whole, 2000);
  std::vector<std::int16_t> got;
  // The sizes add up to 2000 and cut at 1, 83, 166, 422 and 999. The changes of ticks 7 and 9 fall
  // on samples 577 and 742, both inside one piece, while the tones must keep their phase across
  // the cuts.
  for (std::size_t size : {1, 82, 83, 256, 577, 1001}) {
    const auto piece = Render(pieces, size);
    got.insert(got.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(pieces.Position(), 2000u);
}

TEST(SquareWaveTest, SilentUntilToldAndALateChangeSoundsAtTheNextSample) {
  SquareWave wave;
  const auto before = Render(wave, 100);
  for (auto s : before) ASSERT_EQ(s, 0);
  wave.Change(0, 1193);  // its sample has gone by
  const auto after = Render(wave, 10);
  EXPECT_EQ(after[0], SquareWave::kAmplitude);
  // Reset must drop the sounding tone as well as the position, or the next samples would not be
  // silent.
  wave.Reset();
  EXPECT_EQ(wave.Position(), 0u);
  for (auto s : Render(wave, 50)) ASSERT_EQ(s, 0);
}

}  // namespace
}  // namespace console
