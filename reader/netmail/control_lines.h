#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ftn/msg/msg_file_header.h"

namespace netmail {

// The addressing lines of a shown netmail: the first INTL, FMPT and TOPT
// lines met, each as the text after its keyword and blank.
struct AddressLines {
  std::optional<std::string> intl;
  std::optional<std::string> fmpt;
  std::optional<std::string> topt;

  // Notes `control_line` (starting with 01h) when it is one of the three and
  // the first of its kind. The keywords are compared exactly.
  void Note(std::string_view control_line);
};

// The sender's and the addressee's address texts of the header block, in
// parentheses. The sender: the MSGID address when there is a MSGID value,
// else OrigNet/OrigNode with the zone of the INTL line's second address
// before it and "." and the FMPT point after it. The addressee:
// DestNet/DestNode with the zone of the INTL line's first address and "."
// and up to five characters of the TOPT point.
std::string SenderAddress(const MsgFileHeader& header, std::string_view msgid_value,
                          const AddressLines& lines);
std::string AddresseeAddress(const MsgFileHeader& header, const AddressLines& lines);

}  // namespace netmail
