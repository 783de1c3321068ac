#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ftn/hudson/message_header.h"
#include "reader/echo/shown_rows.h"

namespace echo {

// "Status:" and the words that apply, or "Status: None". `state` is the
// entry's state before the message is marked read.
std::string StatusText(const hudson::MessageHeader& header, uint8_t state);

// The author's address taken from a MSGID value: up to its first "@" when it
// has one, else up to its first space.
std::string MsgidAddress(std::string_view msgid_value);

// A header line: `left` padded with blanks to 45 columns, then `right`.
std::string HeaderLine(std::string_view left, std::string_view right);
// The same for rows made by `rows`: UTF-8 rows are padded by display columns.
std::string HeaderLine(const ShownRows& rows, std::string_view left, std::string_view right);
// The rule under the header: `number` ending in column 77 of a line of C4h
// 80 columns wide.
std::string HeaderRule(std::string_view number);

// The four header lines of the shown message: author (with the MSGID
// address when there is one) and date; addressee and status; subject; the
// number with its reply marks, right-aligned to column 77 in a rule of C4h
// to 80 columns.
std::array<std::string, 4> BuildHeaderLines(const hudson::MessageHeader& header, uint8_t state,
                                            std::string_view msgid_value);
// The same in the form of `rows`: the names, the subject and the MSGID
// address taken in the message's set.
std::array<std::string, 4> BuildHeaderLines(const hudson::MessageHeader& header, uint8_t state,
                                            std::string_view msgid_value, ShownRows& rows);

// The message window's title: " Message #" and the number, with the reply
// marks around it.
std::string MessageWindowTitle(const hudson::MessageHeader& header);

}  // namespace echo
