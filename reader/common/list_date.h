#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace reader {

// The dates of the message lists: "YY-MM-DD" from column 27 of a row (the
// echo list takes it from the stored "MM-DD-YY", the netmail list from the
// file's date text). Their two-digit years stand for 1980 to 2079: 80..99
// are 19xx, 00..79 are 20xx.
struct ListDate {
  int year;   // all four digits
  int month;  // 1..12
  int day;    // 1..31
  auto operator<=>(const ListDate&) const = default;
};

// The date of `text`: three two-character fields joined by "-", each digits
// after optional leading blanks (" 3" is 3, as some tossers store them),
// the month 1..12 and the day 1..31. Nothing for any other text, such as
// "??-??-??", blanks or the Delete Global dialog's "YY-MM-DD".
std::optional<ListDate> ParseListDate(std::string_view text);

// `text` (a list date and what follows it in the row) as a key whose byte
// order is the calendar order of the dates: a date at its start becomes
// "YYYY-MM-DD", the rest stays. A text that does not start with a date is
// left as it is and so sorts where it did: blanks ahead of every date,
// "??-??-??" after every date.
std::string ListDateSortKey(std::string_view text);

}  // namespace reader
