#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {
class Program;
}

namespace reader {

inline constexpr int kNetmailNameLength = 35;
inline constexpr int kNetmailAddressLength = 35;
inline constexpr int kNetmailSubjectLength = 71;
// The To and Subject fields take any character, in UTF-8: as many
// characters as the header has bytes (the header then takes what its bytes
// hold in the body's set).
inline constexpr int kNetmailNameFieldBytes = kNetmailNameLength * 4;
inline constexpr int kNetmailSubjectFieldBytes = kNetmailSubjectLength * 4;
inline constexpr int kCcBufferSize = 501;

// The fields of the "New netmail message" dialog, in the order of its data
// record.
struct NewNetmailFields {
  std::string to;
  std::string address;
  std::string subject;
  std::string cc;        // more addressees, one name a line (CR LF between)
  uint16_t options = 0;  // netmail::kOption* bits
};

// Runs the "New netmail message" dialog over `fields`, the To line focused;
// the fields are read back when it ends with OK, which is what it returns
// (cmCancel for any other answer).
uint16_t RunNewNetmailDialog(tv::Program& program, std::string_view user_name,
                             NewNetmailFields& fields);

// Asks what the mailer does with an attached file once it is sent: "TFS"
// (truncate it), "KFS" (delete it), or nothing (the default, and Esc).
std::optional<std::string> RunFileOptionsDialog(tv::Program& program);

}  // namespace reader
