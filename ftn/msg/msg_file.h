#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ftn/msg/msg_file_header.h"
#include "platform/base/status.h"

namespace netmail {

// The most text of one message that is read; the rest of a longer file is
// left unread.
inline constexpr std::size_t kMaxMsgTextLength = 65535;

// Status code of a file too short to hold a header.
inline constexpr int kShortFile = -190;

// The path of message `number` in `folder`: "12.msg", or the file of that
// name in another letter case ("12.MSG") when that is the one present.
std::string MsgFilePath(std::string_view folder, uint16_t number);

// The reason shown for an error number of the functions below: a link is
// "it is a symbolic link", others the system's text.
std::string MsgFileErrorText(int code);

// The functions below never follow a link at `path` (the error is ELOOP)
// and never wait on a pipe there.

// The header of the file at `path`. A file that cannot be opened or is
// shorter than a header gives an error naming it.
base::Result<MsgFileHeader> ReadMsgHeader(const std::string& path);

// Writes the 190 header bytes at offset 0, creating the file when it does
// not exist; the text behind them is left as it is.
base::Status WriteMsgHeader(const std::string& path, const MsgFileHeader& header);

// The text of the file: every byte from offset 190 to the end, at most
// kMaxMsgTextLength of them.
base::Result<std::string> ReadMsgText(const std::string& path);

}  // namespace netmail
