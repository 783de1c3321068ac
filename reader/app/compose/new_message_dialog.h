#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {
class Program;
}

namespace reader {

// The fields of the New Message dialog, in the order of its data record.
struct NewMessageFields {
  std::string subject;     // at most 72 characters
  std::string crossposts;  // the "Crossposted in:" list, lines ended by CR LF
  std::string to;          // at most 35 characters
};

inline constexpr int kSubjectLength = 72;
inline constexpr int kToLength = 35;

// Runs the New Message dialog over `fields` and returns the command that
// ended it; the fields are read back unless it was cancelled.
uint16_t RunNewMessageDialog(tv::Program& program, std::string_view user_name,
                             NewMessageFields& fields);

}  // namespace reader
