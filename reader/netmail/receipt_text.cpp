/*
 * Composes the body of a return receipt as six lines, putting the caller's fields into fixed
 * wording. The time of reading is spelled out by ReadOnText, which derives the weekday from the
 * date.
 */
#include "reader/netmail/receipt_text.h"

#include <chrono>

namespace netmail {

namespace {

// Starts with Sunday to match c_encoding(), which counts from 0 for Sunday to 6 for Saturday. 5
// March 1994 gives 6.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"Januari",   "Februari", "March",    "April",
                                   "May",       "Juny",     "July",     "August",
                                   "September", "October",  "November", "December"};

std::string ReadOnText(const os::LocalTime& t) {
  const std::chrono::year_month_day date{std::chrono::year(t.year),
                                         std::chrono::month(static_cast<unsigned>(t.month)),
                                         std::chrono::day(static_cast<unsigned>(t.day))};
  const unsigned weekday = std::chrono::weekday(std::chrono::sys_days(date)).c_encoding();
  // Month 3 becomes index 2, March. A month outside 1 to 12 takes index 0, which keeps the lookup
  // inside the table.
  const int month = t.month >= 1 && t.month <= 12 ? t.month - 1 : 0;
  return std::string(kWeekdays[weekday % 7]) + " " + std::to_string(t.day) + " " + kMonths[month] +
         " " + std::to_string(t.year) + " " + std::to_string(t.hour) + ":" +
         std::to_string(t.minute);
}

}  // namespace

std::vector<std::string> ReceiptLines(std::string_view to_user, std::string_view subject,
                                      std::string_view date_time, const os::LocalTime& read_at) {
  return {
      "",
      "This is an automaticly generated confirmation on your message",
      "to " + std::string(to_user),
      "It was read on " + ReadOnText(read_at),
      "Subject : " + std::string(subject),
      "DateTime: " + std::string(date_time),
  };
}

}  // namespace netmail
