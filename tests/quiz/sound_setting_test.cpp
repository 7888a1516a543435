// WORDGAMES_SOUND=off: the quiz's melody sends nothing to the sound device, while the screens
// and the waits stay as they are with sound. ALSA's default device is pointed, through the
// user's own configuration file, at a WAV file that catches every sample.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/wav_samples.hpp"

namespace quiz_test {
namespace {

namespace fs = std::filesystem;

struct QuizRun {
  std::string output;
  std::chrono::steady_clock::duration took{};
  int status = -1;
};

// One wrong answer (5), so the melody plays once, then every question answered right.
constexpr std::string_view kInput = "Ann\r5\r2\r3\r4\r1\r\r";

class SoundSetting : public ::testing::Test {
 protected:
  SoundSetting() {
    std::string pattern = (fs::temp_directory_path() / "wordgames-sound-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    home_ = pattern;
    std::ofstream(home_ / ".asoundrc") << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n"
                                       << "  file \"" << Wav().string() << "\"\n"
                                       << "  format \"wav\"\n}\n";
  }
  ~SoundSetting() override {
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
  fs::path Wav() const { return home_ / "sound.wav"; }

  QuizRun PlayQuiz(const char* sound) {
    fs::remove(Wav());
    int to_child[2], from_child[2];
    EXPECT_EQ(::pipe2(to_child, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(from_child, O_CLOEXEC), 0);
    // The input is far smaller than a pipe's buffer: it goes in whole before the quiz starts.
    EXPECT_EQ(::write(to_child[1], kInput.data(), kInput.size()),
              static_cast<ssize_t>(kInput.size()));
    ::close(to_child[1]);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();
      ::dup2(to_child[0], STDIN_FILENO);
      ::dup2(from_child[1], STDOUT_FILENO);
      ::setenv("HOME", home_.c_str(), 1);
      if (sound)
        ::setenv("WORDGAMES_SOUND", sound, 1);
      else
        ::unsetenv("WORDGAMES_SOUND");
      ::execl(WORDGAMES_BIN_DIR "/gramlet", "gramlet", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    QuizRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(from_child[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(from_child[0]);
    ::waitpid(pid, &run.status, 0);
    run.took = std::chrono::steady_clock::now() - start;
    return run;
  }

  fs::path home_;
};

bool AnySound(const std::vector<std::int16_t>& samples) {
  return std::any_of(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
}

TEST_F(SoundSetting, OffSendsNoSamplesAndKeepsTheScreensAndTheWaits) {
  const QuizRun with_sound = PlayQuiz(nullptr);
  ASSERT_EQ(with_sound.status, 0);
  // The check can fail: with sound, the melody's samples reach the device.
  ASSERT_TRUE(AnySound(support::ReadWavSamples(Wav().string())))
      << "the sound device of the test got no melody";

  const QuizRun quiet = PlayQuiz("off");
  ASSERT_EQ(quiet.status, 0);
  EXPECT_FALSE(AnySound(support::ReadWavSamples(Wav().string())));
  EXPECT_EQ(quiet.output, with_sound.output);
  // The quiz waits for its melody (about 1.41 s until PlayTune returns) in both runs.
  using std::chrono::milliseconds;
  EXPECT_GE(quiet.took, milliseconds(1350));
  EXPECT_GE(with_sound.took, milliseconds(1350));
}

}  // namespace
}  // namespace quiz_test
