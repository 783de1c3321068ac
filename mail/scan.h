#pragma once

#include "ftn/outbound/busy_flag.h"
#include "mail/mail_job.h"
#include "platform/os/clock.h"

namespace mail {

// How long the scan waits for the mailer to let go of the boss's busy flag.
inline constexpr int kBusyWaitSeconds = 60;

// What the scan takes from outside besides the job: the clock that dates
// the packet and the wait between two tries for the busy flag.
struct ScanEnvironment {
  const os::Clock& clock;
  ftn::Waiter& waiter;
  int busy_wait_seconds = kBusyWaitSeconds;
};

// `zoltmail scan`: sends the point's new mail to the boss. Every posting
// of a configured area still marked unmoved, and every netmail of the
// netmail folder with Local set and Sent clear, goes into a type 2+ packet
// in the boss's outbound (one per flavour: normal, Crash, Hold), file
// attaches into the boss's reference flow file. Only once a packet is on
// disk are its postings' unmoved bits cleared and its netmails marked Sent
// (or deleted when Kill/Sent). A packet that cannot be written, the busy
// flag included, leaves its messages and those after it unsent and
// unmarked. Returns the exit code: 0, or 1 when anything stayed unsent.
int Scan(const MailJob& job, const ScanEnvironment& environment);

// The same with the system clock and a real one-second wait.
int RunScan(const MailJob& job);

}  // namespace mail
