#pragma once

// Helpers shared by this folder's tests: *.msg files in a temporary folder.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "ftn/hudson/test_support.h"
#include "ftn/msg/msg_file_header.h"

namespace netmail::testing {

using hudson::testing::Bytes;
using hudson::testing::ReadFileBytes;
using hudson::testing::TempDir;
using hudson::testing::WriteFileBytes;

// The bytes of a *.msg file: the encoded header, then `text` as it stands.
inline Bytes MsgFileBytes(const MsgFileHeader& header, std::string_view text) {
  const MsgFileHeaderBytes head = EncodeMsgFileHeader(header);
  // Sized first and copied in: g++ 12 at -O3 warns falsely on inserting the text.
  Bytes bytes(head.size() + text.size());
  std::copy(head.begin(), head.end(), bytes.begin());
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size()));
  return bytes;
}

inline MsgFileHeader MakeHeader(std::string_view from, std::string_view to,
                                std::string_view subject, uint16_t attribute = 0) {
  MsgFileHeader h;
  h.FromUserName = std::string(from);
  h.ToUserName = std::string(to);
  h.Subject = std::string(subject);
  h.DateTime = "05 Mar 94  09:07:03";
  h.Attribute = attribute;
  return h;
}

}  // namespace netmail::testing
