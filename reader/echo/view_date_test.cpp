/*
 * Runs FormatViewDate over a table of whole, blank-padded, malformed and cut-off dates.
 */
#include "reader/echo/view_date.h"

#include <gtest/gtest.h>

namespace echo {
namespace {

TEST(FormatViewDate, DayMonthNameYear) {
  struct Case {
    const char* date;
    const char* expected;
  };
  const Case cases[] = {
      {"12-05-93", "5 Dec 93"}, {"01-10-05", "10 Jan 5"}, {"03-07-95", "7 Mar 95"},
      {"06-30-00", "30 Jun 0"}, {" 3- 7-95", "7 Mar 95"}, {"00-01-95", "1 ??? 95"},
      {"13-01-95", "1 ??? 95"}, {"ab-01-95", "1 ??? 95"}, {"02-x1-9y", "?? Feb ??"},
      {"", "?? ??? ??"},        {"11-2", "2 Nov ??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(FormatViewDate(c.date), c.expected);
  }
}

}  // namespace
}  // namespace echo
