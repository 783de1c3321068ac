/*
 * Converts message dates between MessageDate and the text forms of packets and of the Hudson base.
 * Both parsers cut the text into pieces, have Number check the digits of each piece and pass the
 * result through InRange before returning it. The writers build everything from TwoDigits, so
 * their output has a fixed width whatever the values are. The century is lost on writing and comes
 * back through FullYear.
 */
#include "ftn/packet/packed_date.h"

#include <array>
#include <vector>

#include "platform/base/text.h"

namespace ftn {
namespace {

// FormatPackedDate writes these names as they stand, so their letter case matters; MonthNumber
// ignores case.
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Kept in upper case because IsWeekday converts only the word it is given.
constexpr std::array<std::string_view, 7> kWeekdays = {"MON", "TUE", "WED", "THU",
                                                       "FRI", "SAT", "SUN"};

// The digit limits stand in for an overflow check: callers allow at most four digits, which fit an
// int. Signs and blanks are refused, as only digits pass.
std::optional<int> Number(std::string_view text, std::size_t min_digits, std::size_t max_digits) {
  if (text.size() < min_digits || text.size() > max_digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Runs of blanks count as one and leading blanks vanish, so " 4 Mar 25  05:06:07" gives the same
// four words as with single blanks. The words are views into `text` and must not outlive it.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    if (at > start) words.push_back(text.substr(start, at - start));
  }
  return words;
}

std::optional<int> MonthNumber(std::string_view name) {
  const std::string upper = base::UpperAscii(name);
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    if (upper == base::UpperAscii(kMonths[i])) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

bool IsWeekday(std::string_view name) {
  const std::string upper = base::UpperAscii(name);
  for (std::string_view day : kWeekdays) {
    if (upper == day) return true;
  }
  return false;
}

// The window is 1980 to 2079: 80 gives 1980, 79 gives 2079.
int FullYear(int two_digits) { return two_digits >= 80 ? 1900 + two_digits : 2000 + two_digits; }

// Each field is checked by itself: the day may go up to 31 in any month, and the year is not
// checked.
bool InRange(const MessageDate& d) {
  return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31 && d.hour >= 0 &&
         d.hour <= 23 && d.minute >= 0 && d.minute <= 59 && d.second >= 0 && d.second <= 59;
}

std::string TwoDigits(int value) {
  // Adding 100 before the second remainder keeps a negative value from giving characters below
  // "0": -3 becomes 97. A full year is cut to its last two digits, 2011 to "11".
  const int v = ((value % 100) + 100) % 100;
  return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

// "HH:MM" or "HH:MM:SS" into the date.
bool ParseTime(std::string_view text, MessageDate& date) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  const auto hour = Number(text.substr(0, colon), 1, 2);
  std::string_view rest = text.substr(colon + 1);
  const std::size_t second_colon = rest.find(':');
  // With no second colon the position is npos, and substr then takes all of the rest as minutes.
  const auto minute = Number(rest.substr(0, second_colon), 2, 2);
  std::optional<int> second = 0;
  // Seconds stay 0 only when their colon is missing; "10:00:" has an empty third part and is
  // refused.
  if (second_colon != std::string_view::npos) second = Number(rest.substr(second_colon + 1), 2, 2);
  if (!hour || !minute || !second) return false;
  date.hour = *hour;
  date.minute = *minute;
  date.second = *second;
  return true;
}

}  // namespace

std::optional<MessageDate> ParsePackedDate(std::string_view text) {
  std::vector<std::string_view> words = Words(text);
  // The weekday is dropped only if a full date and time follow it. An unknown first word stays,
  // and the count of five then fails the next check. Whether the weekday fits the date is not
  // tested.
  if (words.size() == 5 && IsWeekday(words[0])) words.erase(words.begin());
  if (words.size() != 4) return std::nullopt;
  MessageDate date;
  const auto day = Number(words[0], 1, 2);
  const auto month = MonthNumber(words[1]);
  const auto year = Number(words[2], 2, 4);
  // Number allows two to four digits for the year, so three, as in "860", have to be turned away
  // here.
  if (!day || !month || !year || words[2].size() == 3) return std::nullopt;
  date.day = *day;
  date.month = *month;
  date.year = words[2].size() == 2 ? FullYear(*year) : *year;
  if (!ParseTime(words[3], date) || !InRange(date)) return std::nullopt;
  return date;
}

std::string FormatPackedDate(const MessageDate& d) {
  // A month outside 1..12 is written as "Jan", since it would otherwise index past the table.
  const int month = d.month >= 1 && d.month <= 12 ? d.month : 1;
  return TwoDigits(d.day) + ' ' + std::string(kMonths[static_cast<std::size_t>(month - 1)]) + ' ' +
         TwoDigits(d.year) + "  " + TwoDigits(d.hour) + ':' + TwoDigits(d.minute) + ':' +
         TwoDigits(d.second);
}

std::string HudsonDate(const MessageDate& d) {
  return TwoDigits(d.month) + '-' + TwoDigits(d.day) + '-' + TwoDigits(d.year);
}

std::string HudsonTime(const MessageDate& d) {
  return TwoDigits(d.hour) + ':' + TwoDigits(d.minute);
}

std::optional<MessageDate> ParseHudsonDateTime(std::string_view date_text,
                                               std::string_view time_text) {
  // The lengths and separators are checked first, so that the fixed positions cut out below exist.
  // One-digit parts, as in "9-1-11", fail here.
  if (date_text.size() != 8 || date_text[2] != '-' || date_text[5] != '-') return std::nullopt;
  if (time_text.size() != 5 || time_text[2] != ':') return std::nullopt;
  const auto month = Number(date_text.substr(0, 2), 2, 2);
  const auto day = Number(date_text.substr(3, 2), 2, 2);
  const auto year = Number(date_text.substr(6, 2), 2, 2);
  const auto hour = Number(time_text.substr(0, 2), 2, 2);
  const auto minute = Number(time_text.substr(3, 2), 2, 2);
  if (!month || !day || !year || !hour || !minute) return std::nullopt;
  MessageDate d{FullYear(*year), *month, *day, *hour, *minute, 0};
  if (!InRange(d)) return std::nullopt;
  return d;
}

}  // namespace ftn
