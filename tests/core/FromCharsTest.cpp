// The web build reads floating-point numbers with FloatFromChars, since its libc++ has no
// floating-point from_chars. Input scripts and command lines must read the same there as on the
// desktop, so it is held to std::from_chars here, case by case.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/FromChars.h"

namespace engine {
namespace {

TEST(FloatFromChars, ReadsWhatStdFromCharsReads) {
  const std::string_view cases[] = {
      "1.5",  "-0",    "0",     "42",   "-3.25e2", "1e-3",  ".5",  "5.",   "1.5abc", "12 ",
      "",     " 1",    "+1",    "-",    "abc",     "1e400", "-1e400", "1e-400", "0x10", "-0x1",
      "inf",  "-inf",  "nan",   "1e",   "1e+",     "e5",    "--1",  "0.1.2", "00012", "9007199254740993",
  };
  for (std::string_view text : cases) {
    SCOPED_TRACE(std::string("\"") + std::string(text) + "\"");
    double expected = -7.0, got = -7.0;  // untouched on errors
    const std::from_chars_result want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const std::from_chars_result have = FloatFromChars(text.data(), text.data() + text.size(), got);
    EXPECT_EQ(have.ec, want.ec);
    if (want.ec == std::errc()) {
      EXPECT_EQ(have.ptr - text.data(), want.ptr - text.data());
      if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got));
      else EXPECT_EQ(got, expected);
      EXPECT_EQ(std::signbit(got), std::signbit(expected));
    } else if (want.ec == std::errc::invalid_argument) {
      EXPECT_EQ(have.ptr, text.data());
      EXPECT_EQ(got, -7.0);
    }
  }
}

}  // namespace
}  // namespace engine
