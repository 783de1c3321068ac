/*
 * Maps a view mode to a fixed table of command numbers, with a shorter table for a message list
 * that has no rows. The lookup taking a row count handles that case and leaves the rest to the
 * lookup by mode alone. No answer is remembered, so a caller asks again when a list gains its
 * first row or loses its last.
 */
#include "reader/app/command_sets.h"

#include "reader/common/commands.h"

namespace reader {
namespace {

constexpr uint16_t kAreaList[] = {1,   5,   10,  11,  36,  212, 213, 216, 217, 218,
                                  219, 225, 226, 227, 228, 230, 231, 238, 239, 242};
constexpr uint16_t kEchoList[] = {1,   5,   10,  11,  200, 201, 202, 203, 204, 206, 208, 210,
                                  211, 212, 213, 216, 217, 218, 219, 221, 223, 229, 242};
constexpr uint16_t kEchoMessage[] = {1,   5,   10,  11,  21,  200, 204, 206, 209, 211,
                                     212, 213, 214, 215, 222, 224, 236, 237, 240, 242};
constexpr uint16_t kNetmailList[] = {1,   5,   10,  11,  200, 201, 202, 203, 204, 205, 206, 208,
                                     210, 211, 212, 213, 216, 217, 218, 219, 223, 229, 234, 242};
constexpr uint16_t kNetmailMessage[] = {1,   5,   10,  11,  21,  200, 204, 206, 209,
                                        211, 212, 213, 224, 232, 233, 235, 237, 242};
// A message list without rows keeps what does not need one: closing it,
// writing the first message, the settings and the boxes of the program.
constexpr uint16_t kEmptyEchoList[] = {1, 5, 10, 11, 200, 212, 213, 221, 223, 242};
// Both short lists are subsets of their full ones, so emptiness only takes commands away: the echo
// list drops from 23 to 10.
constexpr uint16_t kEmptyNetmailList[] = {1, 5, 10, 11, 200, 205, 212, 213, 223, 234, 242};

}  // namespace

std::span<const uint16_t> EnabledCommands(uint16_t view_mode, uint16_t row_count) {
  // Only zero matters: 1 row and 500 rows give the same set.
  if (row_count == 0) {
    if (view_mode == vmEchoList) return kEmptyEchoList;
    if (view_mode == vmNetmailList) return kEmptyNetmailList;
  }
  // Other modes come here even with zero rows and keep their full set.
  return EnabledCommands(view_mode);
}

// The spans view constant arrays of static lifetime, so callers may keep them.
std::span<const uint16_t> EnabledCommands(uint16_t view_mode) {
  switch (view_mode) {
    case vmAreaList:
      return kAreaList;
    case vmEchoList:
      return kEchoList;
    case vmEchoMessage:
      return kEchoMessage;
    case vmNetmailList:
      return kNetmailList;
    case vmNetmailMessage:
      return kNetmailMessage;
    default:
      // An unlisted mode yields an empty span, not an error.
      return {};
  }
}

}  // namespace reader
