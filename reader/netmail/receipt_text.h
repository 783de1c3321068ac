#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/clock.h"

namespace netmail {

// The body of the return receipt for a message read at `read_at`: an empty
// line, the confirmation, its addressee, when it was read (weekday, day,
// month, year, hour:minute, numbers without leading zeros), its subject and
// its DateTime.
std::vector<std::string> ReceiptLines(std::string_view to_user, std::string_view subject,
                                      std::string_view date_time, const os::LocalTime& read_at);

}  // namespace netmail
