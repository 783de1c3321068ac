#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "mail/mail_job.h"
#include "platform/os/spawn.h"

namespace mail {

// The counts of a toss, for each packet and for the whole run.
struct TossCounts {
  std::size_t tossed = 0;   // echomail stored in its area
  std::size_t dupes = 0;    // echomail not stored: its MSGID was tossed before
  std::size_t bad = 0;      // echomail of unknown areas, messages of refused packets
  std::size_t netmail = 0;  // netmail saved in the netmail folder
  TossCounts& operator+=(const TossCounts& other);
  // "tossed N, dupes N, bad N, netmail N"
  std::string Text() const;
};

// Where a toss can be watched from a test: the moments a kill must survive.
enum class TossPoint {
  kJournalled,  // the journal names the message about to be stored
  kStored,      // the message is in the base or the netmail folder
  kPacketDone,  // everything of the packet is on disk, the packet still there
};

struct TossOptions {
  // Runs the Unpack command; the system's when null.
  os::ProcessRunner* runner = nullptr;
  // Called at each TossPoint with the message's place in its packet.
  std::function<void(TossPoint point, std::size_t index)> watch;
};

// `zoltmail toss`: unpacks the bundles of the inbound, then tosses its
// packets in name order into the base and the netmail folder. Returns the
// program's exit code: 0 when all went well, 1 when anything was kept as
// bad or could not be written.
[[nodiscard]] int RunToss(MailJob& job, const TossOptions& options = {});

}  // namespace mail
