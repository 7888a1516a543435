/*
 * Checks the ALSA tone output by letting it write a WAV file and reading the samples back. The
 * file tests schedule tones by tick, flush, let the output go out of scope and then compare sample
 * positions, counting rising edges to measure the pitch. The other tests name a device that does
 * not exist and check that the output stays silent and that the player still keeps its ticks.
 */
#include "audio/alsa_tone_output.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/manual_tick_timer.hpp"
#include "support/wav_samples.hpp"
#include "tune/square_wave.hpp"
#include "tune/tune_player.hpp"

namespace console {
namespace {

using support::ReadWavSamples;
using support::RisingEdges;

// Gives each test its own file, named after the test and the process so that parallel runs do not
// share one. It is removed beforehand too, since NothingIsOpenedBeforeTheFirstMelody takes any
// file it finds as a failure.
class AlsaFileOutputTest : public ::testing::Test {
 protected:
  AlsaFileOutputTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = ::testing::TempDir() + "tune_" + info->name() + "_" + std::to_string(getpid()) + ".wav";
    std::remove(path_.c_str());
  }
  ~AlsaFileOutputTest() override { std::remove(path_.c_str()); }
  // ALSA's file plugin writes the samples to this path as a WAV file.
  std::string Device() const { return "file:'" + path_ + "',wav"; }

  std::string path_;
};

TEST_F(AlsaFileOutputTest, WritesTheTonesAtTheirTicksAfterTheLead) {
  {
    AlsaToneOutput output(Device());
    output.Begin(std::chrono::steady_clock::now());
    output.SetTone(0, 1193);  // 1000 Hz
    output.SetTone(50, 0);
    output.SetTone(60, 2386);  // 500 Hz
    output.End(100);
    output.Flush();
    EXPECT_FALSE(output.Unavailable());
    const auto stats = output.Stats();
    EXPECT_GE(stats.frames_written, AlsaToneOutput::kLeadFrames + SampleOfTick(100));
    EXPECT_EQ(stats.recoveries, 0u);
  }
  const auto samples = ReadWavSamples(path_);
  const std::size_t lead = AlsaToneOutput::kLeadFrames;
  // Ticks count from the end of the lead, so each expected position is the lead plus the sample of
  // the tick.
  const std::size_t rest = lead + SampleOfTick(50), second = lead + SampleOfTick(60),
                    end = lead + SampleOfTick(100);
  ASSERT_GE(samples.size(), end);
  for (std::size_t i = 0; i < lead; ++i) ASSERT_EQ(samples[i], 0) << i;
  EXPECT_EQ(samples[lead], SquareWave::kAmplitude);
  // A tick is 2048 / 1193180 s, so 50 ticks last about 85.8 ms and hold about 86 rising edges at
  // 1000.15 Hz (1193180 / 1193). One edge of slack covers a period cut off at either border.
  EXPECT_NEAR(RisingEdges(samples, lead, rest), 1000.15 * (rest - lead) / kSampleRate, 1.0);
  // Sound up to the last sample before the tick and silence from the tick on pin the change to one
  // exact sample.
  EXPECT_NE(samples[rest - 1], 0);
  for (std::size_t i = rest; i < second; ++i) ASSERT_EQ(samples[i], 0) << i;
  EXPECT_EQ(samples[second], SquareWave::kAmplitude);
  EXPECT_NEAR(RisingEdges(samples, second, end), 500.08 * (end - second) / kSampleRate, 1.0);
  EXPECT_NE(samples[end - 1], 0);
  for (std::size_t i = end; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
}

TEST_F(AlsaFileOutputTest, HaltDropsWhatHasNotSoundedAndTheNextMelodyPlays) {
  {
    AlsaToneOutput output(Device());
    output.Begin(std::chrono::steady_clock::now());
    output.SetTone(0, 2386);
    output.End(5000);  // 8.6 s
    output.Halt();
    output.Flush();
    output.Begin(std::chrono::steady_clock::now());
    output.SetTone(0, 1193);
    output.End(10);
    output.Flush();
  }
  const auto samples = ReadWavSamples(path_);
  // How much of the first melody was written before the halt varies, so this only asks for far
  // less than its full length.
  EXPECT_LT(samples.size(), SampleOfTick(5000) / 4);
  // The second melody closes the file: its lead, 10 ticks of tone, silence to the period's end.
  const std::size_t written = (SampleOfTick(10) + AlsaToneOutput::kPeriodFrames - 1) /
                              AlsaToneOutput::kPeriodFrames * AlsaToneOutput::kPeriodFrames;
  ASSERT_GE(samples.size(), AlsaToneOutput::kLeadFrames + written);
  // Counted back from the end of the file, because the length of what the first melody left in
  // front is not known.
  const std::size_t tone = samples.size() - written;
  for (std::size_t i = tone - AlsaToneOutput::kLeadFrames; i < tone; ++i) ASSERT_EQ(samples[i], 0);
  EXPECT_NEAR(RisingEdges(samples, tone, tone + SampleOfTick(10)), 1000.15 * 10 * 2048 / 1193180,
              1.0);
  EXPECT_EQ(samples[tone], SquareWave::kAmplitude);
  EXPECT_NE(samples[tone + SampleOfTick(10) - 1], 0);
  for (std::size_t i = tone + SampleOfTick(10); i < samples.size(); ++i) ASSERT_EQ(samples[i], 0);
}

TEST_F(AlsaFileOutputTest, NothingIsOpenedBeforeTheFirstMelody) {
  {
    AlsaToneOutput output(Device());
    output.SetTone(0, 1193);  // no melody has begun
    output.Halt();
    output.Flush();
  }
  EXPECT_EQ(access(path_.c_str(), F_OK), -1);
}

TEST(AlsaOutputTest, DeviceThatCannotOpenIsSilentAndSaysNothing) {
  ::testing::internal::CaptureStderr();
  {
    AlsaToneOutput output("no_such_device_for_this_test");
    output.Begin(std::chrono::steady_clock::now());
    output.SetTone(0, 1193);
    output.End(10);
    output.Flush();
    EXPECT_TRUE(output.Unavailable());
    output.Begin(std::chrono::steady_clock::now());  // later melodies are just as silent
    output.End(10);
    output.Flush();
    EXPECT_EQ(output.Stats().frames_written, 0u);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(AlsaOutputTest, PlayerKeepsItsTimingWithoutADevice) {
  Wakeup wakeup;
  support::ManualTickTimer timer;
  AlsaToneOutput output("no_such_device_for_this_test");
  TunePlayer player(output, wakeup, timer);
  // The first hook always reports a request, so the waits run the second one, which moves the
  // manual timer on by a tick. No real time passes.
  const WaitHooks hooks{[] { return true; }, [&] { timer.Advance(1); }};
  player.PlayTune("l8 B-EF2C", hooks);
  EXPECT_EQ(timer.NextTick(), 821u);
  player.WaitUntilSilent(hooks);
  // One past tick 1044, where this tune ends.
  EXPECT_EQ(timer.NextTick(), 1045u);
  output.Flush();
  EXPECT_TRUE(output.Unavailable());
}

}  // namespace
}  // namespace console
