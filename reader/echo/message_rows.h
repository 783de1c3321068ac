#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ftn/hudson/message_header.h"
#include "reader/common/app_config.h"

namespace echo {

inline constexpr char kNextReplyMark = '\x10';
inline constexpr char kPrevReplyMark = '\x11';

// The fixed-column row of the message list (columns from 1; bars are B3h):
// 1-5 number right-aligned, 7-25 author cut or padded to 19, 27-34 the date
// as YY-MM-DD, 36 a 10h mark when there is a next reply, 37 an 11h mark when
// there is a previous one, the subject proper from 43: a subject starting
// with "RE:" in any case keeps it (a space is put after it when none
// follows), any other subject gets four leading spaces.
std::string BuildMessageRow(const hudson::MessageHeader& header);
// The same row from its parts, for lists of other message stores (the
// netmail folder); `list_date` is the YY-MM-DD text.
std::string BuildMessageRow(uint16_t number, std::string_view author, std::string_view list_date,
                            bool has_next, bool has_prev, std::string_view subject);

// YY-MM-DD from a stored mm-dd-yy date; always 8 characters, so that a damaged
// date cannot shift the columns the sort keys rely on.
std::string ListDate(std::string_view post_date);

// The state of a scanned message before the ignore filters: deleted, read,
// addressed to `user_name` exactly (case included), else unread.
uint8_t DecideEntryState(const hudson::MessageHeader& header, std::string_view user_name);

// True when the upper-cased subject contains one of the IgnoreSubject texts
// or the upper-cased author one of the IgnoreFrom texts (both kept
// upper-cased by the configuration); empty texts never match.
bool IsIgnored(const hudson::MessageHeader& header, const reader::AppConfig& config);
bool IsIgnored(std::string_view author, std::string_view subject, const reader::AppConfig& config);

// Palette entries of the message lists.
inline constexpr uint8_t kPalMailDeletedNormal = 64;
inline constexpr uint8_t kPalMailDeletedCurrent = 65;
inline constexpr uint8_t kPalMailReadNormal = 66;
inline constexpr uint8_t kPalMailReadCurrent = 67;
inline constexpr uint8_t kPalMailUnreadNormal = 68;
inline constexpr uint8_t kPalMailUnreadCurrent = 69;
inline constexpr uint8_t kPalMailForMeNormal = 70;
inline constexpr uint8_t kPalMailForMeCurrent = 71;
inline constexpr uint8_t kPalSearchingRead = 72;
inline constexpr uint8_t kPalSearchingUnread = 73;
inline constexpr uint8_t kPalSearchingDeleted = 74;

// How one existing row of a message list is painted: its palette entry, and
// whether its text is padded with spaces to the view's width (otherwise it is
// written as it is over the blank line, which is in Mail Unread Normal).
struct RowLook {
  uint8_t palette = kPalMailUnreadNormal;
  bool padded = true;
  friend bool operator==(const RowLook&, const RowLook&) = default;
};

// `cursor`: the row is the cursor row; `searching`: a text search runs, which
// shows no cursor row; `search_hit`: the row is the search's hit row. A
// message for the user found by the search is shown in the unread searching
// colour, there being none of its own.
RowLook MessageRowLook(uint8_t state, bool cursor, bool searching, bool search_hit);

// The message list window's title.
std::string MessageListTitle(int count);

}  // namespace echo
