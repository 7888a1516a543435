/*
 * Checks that keys survive the trip through a pipe whose descriptor number stands in an
 * environment variable. EncodeKeys turns them into bytes, TakeKeysHandedOver reads them back, and
 * both the variable and the pipe are gone afterwards. The variable belongs to the whole process,
 * so the tests set it just before taking keys.
 */
#include "process/keys_ahead.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace console {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(KeysAhead, GoThroughThePipesBytesAndBack) {
  const std::vector<KeyEvent> keys = {{'A'}, {13}, {kKeyLeft, kModCtrl}, {0x82}};
  const std::string bytes = EncodeKeys(keys);
  EXPECT_EQ(bytes.size(), 20u);
  EXPECT_EQ(DecodeKeys(bytes), keys);
  // Four keys made 20 bytes, which is five a key, so 7 bytes hold one whole key and two bytes of
  // the next.
  EXPECT_THAT(DecodeKeys(bytes.substr(0, 7)), ElementsAre(KeyEvent{'A'}))
      << "a key cut short is dropped";
}

TEST(KeysAhead, AreTakenOnceFromThePipeTheVariableNames) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  const std::string bytes = EncodeKeys(std::vector<KeyEvent>{{'h'}, {'i'}});
  ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  // Without this close a reader going on to end of file would wait forever, as this process would
  // still hold the writing end.
  close(ends[1]);
  ::setenv(kKeysAheadVariable, std::to_string(ends[0]).c_str(), 1);
  EXPECT_THAT(TakeKeysHandedOver(), ElementsAre(KeyEvent{'h'}, KeyEvent{'i'}));
  EXPECT_EQ(std::getenv(kKeysAheadVariable), nullptr);
  EXPECT_EQ(fcntl(ends[0], F_GETFD), -1) << "the pipe is closed";
  EXPECT_THAT(TakeKeysHandedOver(), IsEmpty());
}

// A variable that names no pipe of keys (a standard stream, a file, no number) is removed
// and nothing is read from what it names.
TEST(KeysAhead, AreNoneWhenTheVariableNamesNoPipe) {
  const int file = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(file, 0);
  for (const std::string& value :
       std::vector<std::string>{"0", "1", "2", std::to_string(file), "x", "3x", "", "-5"}) {
    SCOPED_TRACE(value);
    ::setenv(kKeysAheadVariable, value.c_str(), 1);
    EXPECT_THAT(TakeKeysHandedOver(), IsEmpty());
    EXPECT_EQ(std::getenv(kKeysAheadVariable), nullptr);
  }
  EXPECT_NE(fcntl(file, F_GETFD), -1) << "a file it does not take stays open";
  close(file);
}

}  // namespace
}  // namespace console
