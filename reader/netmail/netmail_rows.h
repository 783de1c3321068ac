#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/common/app_config.h"
#include "reader/netmail/msg_file_header.h"

namespace netmail {

// The list's YY-MM-DD date from a DateTime text: the form this program
// writes ("05 Mar 94  09:07:03", a one-digit day also taken), and the form
// with the weekday first that other mailers write ("Sat  5 Mar 94 09:07").
// Any other text gives "??-??-??", so that the columns stay in place.
std::string NetmailListDate(std::string_view date_time);

// The netmail list's row of message `number`, in the columns of the echo
// message lists (number, sender, date, reply marks, subject from column 43).
std::string BuildNetmailRow(uint16_t number, const MsgFileHeader& header);

// The state a message is listed in: unread; for the user when addressed to
// him exactly; read when Received; deleted when both Sent and Local (our
// own message, sent by the mailer) or when the ignore lists catch its
// sender or subject. Sent alone is how a tosser marks the mail it brings
// in, which must not be erased unread.
uint8_t InitialNetmailState(const MsgFileHeader& header, const reader::AppConfig& config);

}  // namespace netmail
