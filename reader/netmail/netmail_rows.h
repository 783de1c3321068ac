#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ftn/msg/msg_file_header.h"
#include "reader/common/app_config.h"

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
// him exactly; read when Received; deleted when Sent, Local and Kill/Sent
// are all set (our own message, sent by the mailer, which the user asked
// to have removed once sent) or when the ignore lists catch its sender or
// subject. Sent alone is how a tosser marks the mail it brings in, and
// Sent and Local without Kill/Sent is our own sent message that the user
// chose to keep (a tosser such as crashmail leaves it in the folder): both
// must stay.
uint8_t InitialNetmailState(const MsgFileHeader& header, const reader::AppConfig& config);

}  // namespace netmail
