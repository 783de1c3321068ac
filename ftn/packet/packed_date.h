#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ftn {

// The date and time of a message, as packets and the Hudson base carry it.
struct MessageDate {
  int year = 0;    // four digits; two-digit years 80..99 are 19xx, 00..79 20xx
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  friend bool operator==(const MessageDate&, const MessageDate&) = default;
};

// The date field of a packed message. Besides the standard form
// "DD Mon YY  HH:MM:SS" it takes what tossers write: the SEAdog form
// "Wkd DD Mon YY HH:MM", a blank-padded or one-digit day, one blank or two,
// a four-digit year, a time without seconds, letter case of the month
// name. Nothing when it is none of these or a value is out of range.
std::optional<MessageDate> ParsePackedDate(std::string_view text);

// "DD Mon YY  HH:MM:SS", the 19 characters of the standard form.
std::string FormatPackedDate(const MessageDate& date);

// The Hudson base's "MM-DD-YY" and "HH:MM".
std::string HudsonDate(const MessageDate& date);
std::string HudsonTime(const MessageDate& date);

// A Hudson date and time back to a date (seconds 0), for the scan. Nothing
// when either is not in its form or out of range.
std::optional<MessageDate> ParseHudsonDateTime(std::string_view date, std::string_view time);

}  // namespace ftn
