#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ftn/packet/packed_date.h"

namespace mail {

// What the link pass needs of one message of a board.
struct LinkMessage {
  uint16_t number = 0;
  std::string subject;
  std::optional<ftn::MessageDate> date;  // none: the message sorts by number alone
  std::string msgid;                     // the MSGID line's value, empty when none
  std::string reply;                     // the REPLY line's value, empty when none
  uint16_t prev_reply = 0;               // the links the header has now
  uint16_t next_reply = 0;
};

struct ReplyLinks {
  uint16_t prev_reply = 0;  // the message this one answers
  uint16_t next_reply = 0;  // the first message that answers this one
  friend bool operator==(const ReplyLinks&, const ReplyLinks&) = default;
};

// The links of every message of one board, in the order given. A message
// answers the one whose MSGID its REPLY line names; without such a match a
// link it already has to a message of the board stays; failing both, it
// answers the latest message before it in date order whose subject, with
// "Re: " in front, is its own (letter case aside). A message's next reply
// is the answer it already names, else its earliest answer, else none.
std::vector<ReplyLinks> ComputeReplyLinks(std::span<const LinkMessage> board);

}  // namespace mail
