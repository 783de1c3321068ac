/*
 * Builds what the netmail list shows for one message: its date column, its row text and its
 * starting state. The row builder passes the header's date text through the date parser, which
 * splits it into words and checks the three it uses. The state is worked out apart from the row,
 * from the header and the configuration alone.
 */
#include "reader/netmail/netmail_rows.h"

#include <array>
#include <vector>

#include "reader/common/commands.h"
#include "reader/echo/message_rows.h"

namespace netmail {
namespace {

constexpr std::string_view kUnknownDate = "?\?-?\?-?\?";
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};

// The views point into `text`, which must outlive them. A run of blanks counts as one separator.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

bool IsNumber(std::string_view text, std::size_t min_digits, std::size_t max_digits) {
  if (text.size() < min_digits || text.size() > max_digits) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The match is exact, letter case included, and 0 means that no month has this name.
int MonthNumber(std::string_view name) {
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    if (kMonthNames[i] == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool IsWeekday(std::string_view word) {
  for (std::string_view day : kWeekdays) {
    if (day == word) return true;
  }
  return false;
}

std::string TwoDigits(std::string_view number) {
  std::string digits;
  if (number.size() == 1) digits += '0';
  digits += number;
  return digits;
}

}  // namespace

std::string NetmailListDate(std::string_view date_time) {
  std::vector<std::string_view> words = Words(date_time);
  std::size_t first = 0;
  if (!words.empty() && IsWeekday(words[0])) first = 1;
  // Words after the year are not looked at, so a missing time does no harm.
  if (words.size() < first + 3) return std::string(kUnknownDate);
  const std::string_view day = words[first];
  const int month = MonthNumber(words[first + 1]);
  const std::string_view year = words[first + 2];
  if (!IsNumber(day, 1, 2) || month == 0 || !IsNumber(year, 2, 2)) {
    return std::string(kUnknownDate);
  }
  return std::string(year) + "-" + TwoDigits(std::to_string(month)) + "-" + TwoDigits(day);
}

std::string BuildNetmailRow(uint16_t number, const MsgFileHeader& header) {
  return echo::BuildMessageRow(number, header.FromUserName, NetmailListDate(header.DateTime),
                               header.NextReply != 0, header.ReplyTo != 0, header.Subject);
}

uint8_t InitialNetmailState(const MsgFileHeader& header, const reader::AppConfig& config) {
  // Later rules override earlier ones, so their order matters: a received message to the user ends
  // as esRead, and an ignored one as esDeleted whatever came before.
  uint8_t state = reader::esUnread;
  if (header.ToUserName == config.UserName.view()) state = reader::esForMe;
  if (header.Attribute & kMsgReceived) state = reader::esRead;
  constexpr uint16_t kSentAndGone = kMsgSent | kMsgLocal | kMsgKillSent;
  // Compared with the whole mask, since a plain non-zero test would also hold for a message with
  // just one of the three bits.
  if ((header.Attribute & kSentAndGone) == kSentAndGone) state = reader::esDeleted;
  if (echo::IsIgnored(header.FromUserName, header.Subject, config)) state = reader::esDeleted;
  return state;
}

}  // namespace netmail
