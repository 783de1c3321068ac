#include "reader/compose/msg_serial.h"

#include <gtest/gtest.h>

namespace compose {
namespace {

TEST(MsgSerial, ValueAndHexForm) {
  EXPECT_EQ(HexLong(MsgSerialValue({1994, 1, 1, 0, 0, 0})), "2d45b280");
  EXPECT_EQ(MsgSerialValue({1994, 1, 1, 0, 0, 0}), 24u * 31536000u + 2592000u + 86400u);
  EXPECT_EQ(MsgSerialValue({1970, 1, 1, 1, 2, 3}) - MsgSerialValue({1970, 1, 1, 0, 0, 0}), 3723u);
  EXPECT_EQ(HexLong(0), "00000000");
  EXPECT_EQ(HexLong(0xDEADBEEF), "deadbeef");
  // Far years wrap in 32 bits, as the serial always has.
  EXPECT_EQ(MsgSerialValue({2106, 12, 31, 23, 59, 59}),
            static_cast<uint32_t>(136ull * 31536000 + 12 * 2592000 + 31 * 86400 + 86399));
}

TEST(MsgSerial, UniqueWithinARun) {
  uint32_t last = 0;
  const os::LocalTime t{1994, 1, 1, 0, 0, 0};
  EXPECT_EQ(MakeMsgSerial(t, last), "2d45b280");
  EXPECT_EQ(MakeMsgSerial(t, last), "2d45b281");                      // the same second
  EXPECT_EQ(MakeMsgSerial({1994, 1, 1, 0, 0, 1}, last), "2d45b282");  // would be ...281 again
  EXPECT_EQ(MakeMsgSerial({1994, 1, 1, 0, 1, 0}, last), "2d45b2bc");  // later: the clock's own
  EXPECT_EQ(MakeMsgSerial({1993, 1, 1, 0, 0, 0}, last), "2d45b2bd");  // clock set back
}

}  // namespace
}  // namespace compose
