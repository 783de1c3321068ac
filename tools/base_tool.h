#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace tools {

// One message of a post file (see tools/README.md for the format).
struct MessageSpec {
  int line = 0;  // line of the file where the message starts
  uint8_t Board = 0;
  std::string From;
  std::string To = "All";
  std::string Subject;
  std::string Date;  // mm-dd-yy; empty: today
  std::string Time;  // hh:mm; empty: now
  uint8_t MsgAttr = 0;
  uint8_t NetAttr = 0;
  uint16_t PrevReply = 0;
  uint16_t NextReply = 0;
  uint16_t ReplyTo = 0;  // also links message ReplyTo's NextReply to this one
  uint8_t OrigZone = 0, DestZone = 0;
  uint16_t OrigNet = 0, OrigNode = 0, DestNet = 0, DestNode = 0;
  // The body as it goes into the text file: lines ended by CR LF.
  std::string Body;
};

// Parses a post file. Errors name the line.
base::Result<std::vector<MessageSpec>> ParseMessages(std::string_view text);

// Appends the messages to the base in DIR, numbered from HighMsg + 1, and
// prints one line per message to `out`. Stream errors go to `err`.
base::Status PostMessages(std::string_view dir, const std::vector<MessageSpec>& messages,
                          std::ostream& out, std::ostream& err);

// One line per header record: number, board, attribute (hex), from, to,
// subject.
base::Status ListBase(std::string_view dir, std::ostream& out, std::ostream& err);

// The command line: zoltbase create DIR | post DIR FILE | list DIR.
// Returns the exit code: 0 done, 1 failed, 2 wrong usage.
int RunBaseTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kUsage;

}  // namespace tools
