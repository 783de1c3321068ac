#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/status.h"

namespace hudson {

// The attribute word of a netmail (*.msg) file, read and changed in place:
// the write-back of the Received bit and the purges need only these two
// bytes of the 190-byte header. A link is never followed: a link put into a
// folder shared with other programs must not make the reader write into, or
// judge by, the file it points to.

inline constexpr std::size_t kMsgFileHeaderSize = 190;
inline constexpr std::size_t kMsgFileAttributeOffset = 186;
inline constexpr uint16_t kMsgFileReceived = 0x0004;
inline constexpr uint16_t kMsgFileSent = 0x0008;
inline constexpr uint16_t kMsgFileLocal = 0x0100;

// The attribute word of the file at `path`; nothing when that is not a
// regular file holding a whole header that can be read.
std::optional<uint16_t> ReadNetmailAttribute(const std::string& path);

// Sets (`received`) or clears the Received bit of the file at `path`,
// changing only the two bytes of its attribute word. Ok too when there is no
// message to mark: no entry of that name (the mailer may have removed it
// meanwhile), a folder or a pipe, a file too short to hold a header. An
// error whose message is the reason when a message file is there but
// cannot be written: a read-only file or folder, no permission, a link, a
// failed write.
base::Status WriteNetmailReceived(const std::string& path, bool received);

}  // namespace hudson
