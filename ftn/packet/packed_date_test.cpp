/*
 * Checks the date parsers and writers against fixed texts, both the forms that must be read and
 * near misses that must give nothing.
 */
#include "ftn/packet/packed_date.h"

#include <gtest/gtest.h>

namespace ftn {
namespace {

TEST(PackedDate, ReadsTheFormsTossersWrite) {
  struct Case {
    const char* text;
    std::optional<MessageDate> expected;
  };
  // The first rows vary one habit at a time: blank padding, letter case, a long year, a weekday,
  // missing seconds, a one-digit hour. The refused rows cover values just past a limit, such as
  // day 32, hour 24 and minute 60, then a three-digit year and too few or too many words.
  const Case cases[] = {
      {"01 Sep 11  21:47:06", MessageDate{2011, 9, 1, 21, 47, 6}},
      {"31 Dec 99  23:59:59", MessageDate{1999, 12, 31, 23, 59, 59}},
      {"04 Mar 25 05:06:07", MessageDate{2025, 3, 4, 5, 6, 7}},
      {" 4 Mar 25  05:06:07", MessageDate{2025, 3, 4, 5, 6, 7}},
      {"4 MAR 2025 05:06", MessageDate{2025, 3, 4, 5, 6, 0}},
      {"Mon  1 Jan 86 02:34", MessageDate{1986, 1, 1, 2, 34, 0}},
      {"Tue 15 Feb 94 9:05", MessageDate{1994, 2, 15, 9, 5, 0}},
      {"", std::nullopt},
      {"32 Jan 86  00:00:00", std::nullopt},
      {"01 Foo 86  00:00:00", std::nullopt},
      {"01 Jan 86  24:00:00", std::nullopt},
      {"01 Jan 86  10:60:00", std::nullopt},
      {"01 Jan 860 10:00:00", std::nullopt},
      {"01 Jan 86", std::nullopt},
      {"Xyz 01 Jan 86 10:00", std::nullopt},
      {"01 Jan 86  10:00:00 extra", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePackedDate(c.text), c.expected);
  }
}

// The same date goes through all three writers, with one-digit day, month and second to show the
// zero padding. The 1999 date shows that only the last two digits of the year are written.
TEST(PackedDate, WritesTheStandardFormAndTheHudsonForm) {
  const MessageDate date{2011, 9, 1, 21, 47, 6};
  EXPECT_EQ(FormatPackedDate(date), "01 Sep 11  21:47:06");
  EXPECT_EQ(HudsonDate(date), "09-01-11");
  EXPECT_EQ(HudsonTime(date), "21:47");
  EXPECT_EQ(FormatPackedDate({1999, 12, 31, 0, 0, 0}), "31 Dec 99  00:00:00");
}

TEST(PackedDate, ReadsTheHudsonFormBack) {
  struct Case {
    const char* date;
    const char* time;
    std::optional<MessageDate> expected;
  };
  // Year 85 has to come back as 1985 and 11 as 2011. The last three rows have plausible values in
  // the wrong shape.
  const Case cases[] = {
      {"09-01-11", "21:47", MessageDate{2011, 9, 1, 21, 47, 0}},
      {"12-31-85", "00:00", MessageDate{1985, 12, 31, 0, 0, 0}},
      {"13-01-11", "21:47", std::nullopt},
      {"09-01-11", "25:00", std::nullopt},
      {"9-1-11", "21:47", std::nullopt},
      {"09/01/11", "21:47", std::nullopt},
      {"09-01-11", "2147", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    EXPECT_EQ(ParseHudsonDateTime(c.date, c.time), c.expected);
  }
}

}  // namespace
}  // namespace ftn
