#pragma once

#include <cstddef>

#include "ftn/hudson/message_base.h"
#include "mail/mail_job.h"

namespace mail {

struct LinkCounts {
  std::size_t messages = 0;  // live messages looked at
  std::size_t changed = 0;   // headers whose links were written
};

// Sets the reply links (PrevReply, NextReply) of every board of the open
// base as ComputeReplyLinks finds them. Only headers whose links change are
// written; a header that cannot be read again is left alone.
LinkCounts LinkBase(hudson::MessageBase& base);

// `zoltmail link`: links the base ZOLT.CTL names and says what it did.
// Returns the exit code: 0, or 1 when the base could not be opened or
// written whole.
int RunLink(const MailJob& job);

}  // namespace mail
