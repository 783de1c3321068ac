#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {
class Program;
}

namespace reader {

// The fields of the New Message dialog, in the order of its data record,
// in UTF-8: they take any character.
struct NewMessageFields {
  std::string subject;     // at most kSubjectFieldBytes
  std::string crossposts;  // the "Crossposted in:" list, lines ended by CR LF
  std::string to;          // at most kToFieldBytes
};

// The bytes of the header fields; the dialog's fields hold as many
// characters in UTF-8, so that a subject in any set fits the field whole
// (the header then takes what its bytes hold, HeaderFieldIn).
inline constexpr int kSubjectLength = 72;
inline constexpr int kToLength = 35;
inline constexpr int kUtf8BytesPerCharacter = 4;
inline constexpr int kSubjectFieldBytes = kSubjectLength * kUtf8BytesPerCharacter;
inline constexpr int kToFieldBytes = kToLength * kUtf8BytesPerCharacter;

// Runs the New Message dialog over `fields` and returns the command that
// ended it; the fields are read back unless it was cancelled.
uint16_t RunNewMessageDialog(tv::Program& program, std::string_view user_name,
                             NewMessageFields& fields);

}  // namespace reader
