/*
 * Makes message serials from the clock: the time becomes a 32-bit number, is raised above the last
 * one issued and is written as hex.
 */
#include "reader/compose/msg_serial.h"

namespace compose {

uint32_t MsgSerialValue(const os::LocalTime& now) {
  const uint32_t year = static_cast<uint32_t>(now.year - 1970);
  return year * 31536000u + static_cast<uint32_t>(now.month) * 2592000u +
         static_cast<uint32_t>(now.day) * 86400u + static_cast<uint32_t>(now.hour) * 3600u +
         static_cast<uint32_t>(now.minute) * 60u + static_cast<uint32_t>(now.second);
}

std::string HexLong(uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = kDigits[value & 0x0F];
    value >>= 4;
  }
  return out;
}

std::string MakeMsgSerial(const os::LocalTime& now, uint32_t& last_serial) {
  uint32_t value = MsgSerialValue(now);
  // Needed even when the clock advances: January 31 and February 1 both count as 61 days, so the
  // same time on either gives equal values.
  if (value <= last_serial) value = last_serial + 1;
  last_serial = value;
  return HexLong(value);
}

}  // namespace compose
