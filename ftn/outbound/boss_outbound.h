#pragma once

#include <span>
#include <string>

#include "ftn/address/address.h"
#include "ftn/outbound/busy_flag.h"
#include "ftn/outbound/flow_names.h"
#include "ftn/packet/packet_writer.h"
#include "platform/base/status.h"

namespace ftn {

// A file for the boss's reference flow file.
struct FileToSend {
  std::string path;  // full path
  AfterSending after = AfterSending::kKeep;
};

// The point's outbound in the BinkleyTerm style: the folder of the boss's
// zone, where the flow files of the boss (a node) wait for the mailer.
// Every change is made under the boss's busy flag and replaces the flow
// file whole (see WriteFileDurably), so the mailer never sees half of one.
class BossOutbound {
 public:
  BossOutbound(std::string folder, Address boss, int busy_wait_seconds, Waiter& waiter)
      : folder_(std::move(folder)), boss_(boss), wait_(busy_wait_seconds), waiter_(waiter) {}

  // Adds the packet's messages to the boss's netmail packet of `flavour`.
  // With no such packet there, the new one becomes it. With one there (the
  // mailer has not sent it yet), its messages are kept, its header too, and
  // the new messages go after them: one packet per flavour, as the mailer
  // expects. A packet there that is damaged is left as it is and nothing
  // is added: the caller keeps its mail and says why.
  base::Status QueuePacket(const PacketWriter& packet, Flavour flavour);

  // Adds lines for `files` to the boss's reference flow file of `flavour`.
  base::Status AttachFiles(std::span<const FileToSend> files, Flavour flavour);

  const std::string& folder() const { return folder_; }

 private:
  base::Result<std::string> ReadIfThere(const std::string& name, bool& there) const;

  std::string folder_;
  Address boss_;
  int wait_;
  Waiter& waiter_;
};

}  // namespace ftn
