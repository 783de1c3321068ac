#pragma once

#include <string>
#include <string_view>

namespace echo {

// The viewer's form of a stored "mm-dd-yy" date: day and year without
// leading zeros around the month's three-letter name, "12-05-93" giving
// "5 Dec 93". A month that is not a number from 1 to 12 shows as "???", a day
// or year that is not a number as "??".
std::string FormatViewDate(std::string_view post_date);

}  // namespace echo
