/*
 * Turns a stored date into the viewer's form by reading three two-character fields at fixed
 * offsets 0, 3 and 6. Each field is judged by itself, so a bad one becomes question marks while
 * the others still show.
 */
#include "reader/echo/view_date.h"

#include <optional>

namespace echo {
namespace {

// A two-character field at `from`: optional leading blanks, then digits only.
std::optional<int> Field(std::string_view date, std::size_t from) {
  // substr throws when the start lies beyond the end, so short dates stop here.
  if (from >= date.size()) return std::nullopt;
  std::string_view text = date.substr(from, 2);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // "07" becomes 7, which drops the leading zero.
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string NumberOrMark(std::optional<int> value) {
  return value ? std::to_string(*value) : std::string("??");
}

}  // namespace

std::string FormatViewDate(std::string_view post_date) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::optional<int> month = Field(post_date, 0);
  // The range test comes before the lookup, keeping the index within 0 to 11.
  const std::string month_name = month && *month >= 1 && *month <= 12 ? kMonths[*month - 1] : "???";
  return NumberOrMark(Field(post_date, 3)) + " " + month_name + " " +
         NumberOrMark(Field(post_date, 6));
}

}  // namespace echo
