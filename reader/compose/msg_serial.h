#pragma once

#include <cstdint>
#include <string>

#include "platform/os/clock.h"

namespace compose {

// The serial's value for a moment: 365-day years since 1970, 30-day months
// and days both counted from 1, in 32-bit arithmetic (not a true count of
// seconds).
uint32_t MsgSerialValue(const os::LocalTime& now);

// Exactly 8 lower-case hexadecimal digits, most significant first.
std::string HexLong(uint32_t value);

// The MSGID serial for a posting at `now`. Serials are unique within a run:
// when the value is not above `last_serial` (the last one issued, 0 before
// the first), the last one plus 1 is used. `last_serial` is updated.
std::string MakeMsgSerial(const os::LocalTime& now, uint32_t& last_serial);

}  // namespace compose
