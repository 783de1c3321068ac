/*
 * Turns a message header into the fixed-column text of a list row, and decides that row's state,
 * whether it is filtered out, and how it is painted. The header overloads only pull out fields and
 * pass them to the overloads that take parts, so both kinds of caller get the same layout and
 * matching. Nothing here keeps state: a row's look depends on the state value and flags handed in.
 */
#include "reader/echo/message_rows.h"

#include "platform/base/text.h"
#include "reader/common/commands.h"
#include "reader/echo/area_rows.h"

namespace echo {
namespace {

// The start is checked because substr throws when it lies past the end; a short text yields a
// short or empty part instead.
std::string_view Part(std::string_view text, std::size_t from, std::size_t length) {
  if (from >= text.size()) return {};
  return text.substr(from, length);
}

// Whether the upper-cased `text` contains one of the texts of an ignore
// list; empty texts never match. The text is upper-cased only when the list
// holds a text at all, which most points' lists do not.
bool ContainsAnyOf(std::string_view text, const auto& list) {
  std::string upper;
  bool upper_done = false;
  for (const auto& entry : list) {
    const std::string_view part = entry.view();
    // An empty text is found in every string, so without this skip one unused entry would ignore
    // every message.
    if (part.empty()) continue;
    if (!upper_done) {
      upper = base::UpperAscii(text);
      upper_done = true;
    }
    if (upper.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// "12-05-93" gives "93", "12" and "05", hence "93-12-05". Fit then pads or cuts whatever a damaged
// date produced.
std::string ListDate(std::string_view post_date) {
  std::string date;
  date += Part(post_date, 6, 2);
  date += '-';
  date += Part(post_date, 0, 2);
  date += '-';
  date += Part(post_date, 3, 2);
  return base::Fit(date, 8);
}

std::string BuildMessageRow(const hudson::MessageHeader& header) {
  return BuildMessageRow(header.MsgNum, header.WhoFrom.view(), ListDate(header.PostDate.view()),
                         header.NextReply != 0, header.PrevReply != 0, header.Subject.view());
}

std::string BuildMessageRow(uint16_t number, std::string_view author, std::string_view list_date,
                            bool has_next, bool has_prev, std::string_view subject) {
  std::string row = base::RightAligned(number, 5);
  row += kBar;
  row += base::Fit(author, 19);
  row += kBar;
  // The date goes in as it is, so it must already be 8 characters or every later column shifts.
  row += list_date;
  row += kBar;
  row += has_next ? kNextReplyMark : ' ';
  row += has_prev ? kPrevReplyMark : ' ';
  row += kBar;
  // Both branches put four characters before the subject proper: "Re:Hello" becomes "Re: Hello"
  // and "Hello" gets four spaces, so both have "Hello" from column 43.
  if (base::UpperAscii(subject.substr(0, 3)) == "RE:") {
    row += subject.substr(0, 3);
    if (subject.size() < 4 || subject[3] != ' ') row += ' ';
    row += subject.substr(3);
  } else {
    row += "    ";
    row += subject;
  }
  return row;
}

// The order of the tests is the priority: a message both deleted and received counts as deleted.
uint8_t DecideEntryState(const hudson::MessageHeader& header, std::string_view user_name) {
  if (header.MsgAttr & hudson::kAttrDeleted) return reader::esDeleted;
  if (header.MsgAttr & hudson::kAttrReceived) return reader::esRead;
  if (header.WhoTo.view() == user_name) return reader::esForMe;
  return reader::esUnread;
}

bool IsIgnored(const hudson::MessageHeader& header, const reader::AppConfig& config) {
  return IsIgnored(header.WhoFrom.view(), header.Subject.view(), config);
}

bool IsIgnored(std::string_view author, std::string_view subject,
               const reader::AppConfig& config) {
  return ContainsAnyOf(subject, config.IgnoreSubject) || ContainsAnyOf(author, config.IgnoreFrom);
}

RowLook MessageRowLook(uint8_t state, bool cursor, bool searching, bool search_hit) {
  if (searching) {
    if (search_hit) {
      switch (state) {
        case reader::esRead:
          return {kPalSearchingRead, true};
        case reader::esDeleted:
          return {kPalSearchingDeleted, true};
        default:
          return {kPalSearchingUnread, true};
      }
    }
    // Rows that are not the hit lose the cursor colour while a search runs: a read row under the
    // cursor gives {66, false}, not 67.
    cursor = false;
  }
  uint8_t normal = kPalMailUnreadNormal;
  switch (state) {
    case reader::esRead:
      normal = kPalMailReadNormal;
      break;
    case reader::esDeleted:
      normal = kPalMailDeletedNormal;
      break;
    case reader::esForMe:
      normal = kPalMailForMeNormal;
      break;
    default:
      break;
  }
  // Each state's cursor colour is the entry after its normal one.
  return {static_cast<uint8_t>(normal + (cursor ? 1 : 0)), !searching};
}

std::string MessageListTitle(int count) { return std::to_string(count) + " messages available"; }

}  // namespace echo
