/*
 * Checks the date parser against a table of accepted and refused texts, and the sort key by
 * building keys for rows already in the expected order.
 */
#include "reader/common/list_date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace reader {
namespace {

TEST(ParseListDate, CenturyFromTheTwoDigitYear) {
  struct Case {
    const char* text;
    std::optional<ListDate> date;
  };
  const Case cases[] = {
      {"94-12-05", ListDate{1994, 12, 5}},
      {"80-01-01", ListDate{1980, 1, 1}},
      {"99-12-31", ListDate{1999, 12, 31}},
      {"00-01-01", ListDate{2000, 1, 1}},
      {"27-01-05", ListDate{2027, 1, 5}},
      {"79-12-31", ListDate{2079, 12, 31}},
      {"95- 3- 7", ListDate{1995, 3, 7}},
      {" 5-03-07", ListDate{2005, 3, 7}},
      {"?\?-?\?-?\?", std::nullopt},
      {"YY-MM-DD", std::nullopt},
      {"        ", std::nullopt},
      {"", std::nullopt},
      {"94-12", std::nullopt},
      {"94-12-05 ", std::nullopt},
      {"94/12/05", std::nullopt},
      {"94-13-01", std::nullopt},
      {"94-00-01", std::nullopt},
      {"94-12-32", std::nullopt},
      {"94-12-00", std::nullopt},
      {"9a-12-05", std::nullopt},
      {"94-1 -05", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseListDate(c.text), c.date);
  }
}

TEST(ListDateSortKey, OrdersByTheCalendar) {
  // In calendar order, the texts without a date where they sorted before.
  const std::vector<std::string> texts = {
      "        \xB3  \xB3    blank", "80-01-01\xB3  \xB3    x", "95- 3- 7\xB3  \xB3    x",
      "99-12-31\xB3  \xB3    x",     "00-01-01\xB3  \xB3    x", "27-01-05\xB3  \xB3    a",
      "27-01-05\xB3  \xB3    b",     "79-12-31\xB3  \xB3    x", "?\?-?\?-?\?\xB3  \xB3    x",
  };
  std::vector<std::string> keys;
  for (const std::string& t : texts) keys.push_back(ListDateSortKey(t));
  // The two rows dated 27-01-05 differ only in their last letter, so they check that the text
  // after the date breaks a tie.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(ListDateSortKey("27-01-05\xB3  \xB3    a"), "2027-01-05\xB3  \xB3    a");
  EXPECT_EQ(ListDateSortKey("?\?-?\?-?\?\xB3"), "?\?-?\?-?\?\xB3");
  // Four characters are fewer than a date needs; the text must come back whole.
  EXPECT_EQ(ListDateSortKey("94-1"), "94-1");
}

}  // namespace
}  // namespace reader
