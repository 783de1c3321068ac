/*
 * Collects a point's unsent postings and netmails, packs them for the boss and marks them once
 * their packet is queued. Scanner makes one pass: it parses the point's addresses first, both
 * collectors then append to one list of Outgoing entries, and SendAll splits that list into
 * packets. An entry carries what marking needs later: a record and number for a posting, a path
 * and header for a netmail. Fail logs a problem and turns the exit code to 1, usually without
 * stopping the pass.
 */
#include "mail/scan.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ftn/config/configuration.h"
#include "ftn/hudson/message_base.h"
#include "ftn/msg/msg_file.h"
#include "ftn/msg/msg_folder.h"
#include "ftn/outbound/boss_outbound.h"
#include "ftn/packet/control_lines.h"
#include "ftn/packet/packet_writer.h"
#include "mail/log_reporter.h"
#include "mail/outgoing_message.h"
#include "mail/stored_message.h"
#include "mail/toss_route.h"
#include "platform/base/text.h"
#include "platform/os/file_lookup.h"

namespace mail {
namespace {

// One message on its way out, and how to mark it once its packet is on disk.
struct Outgoing {
  ftn::PackedMessage packed;
  ftn::Flavour flavour = ftn::Flavour::kNormal;
  ftn::Address from;  // the packet's sender
  // A posting: its header record and number.
  std::optional<uint16_t> record;
  // Compared with the record's header again before marking, so that another message in that record
  // is not marked by mistake.
  uint16_t number = 0;
  // A netmail: its file, header and attached files.
  std::string path;
  netmail::MsgFileHeader header;
  std::vector<ftn::FileToSend> files;
};

// Where a file attach named without a folder is looked for: the folder the
// reader and zoltmail run in.
std::string CurrentFolder() {
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

// Good for one Run: the address list, the outgoing list and the counters are filled but not reset.
class Scanner {
 public:
  Scanner(const MailJob& job, const ScanEnvironment& environment)
      : job_(job),
        environment_(environment),
        log_(*job.log),
        reporter_(*job.log),
        base_(reporter_) {}

  // ReadAkas must come first, since both collectors look addresses up in akas_. Postings are
  // collected before netmail, so they also come first within a packet they share.
  int Run() {
    ReadAkas();
    CollectPostings();
    CollectNetmail();
    if (outgoing_.empty()) {
      log_.Line("nothing to send");
      // An empty list is not yet a success: messages may have been skipped with an error, and then
      // the code is 1.
      return failed_ || reporter_.shown() > 0 ? 1 : 0;
    }
    SendAll();
    log_.Line(std::to_string(sent_postings_) + " echomail and " + std::to_string(sent_netmail_) +
              " netmail sent to " + ftn::FormatAddress(job_.settings.boss));
    // A base that could not be read or written whole has said why.
    return failed_ || reporter_.shown() > 0 ? 1 : 0;
  }

 private:
  // Keeps one entry per configured slot, also for a blank or invalid address, so that positions
  // still match the configuration. With slots valid, blank, valid the list has three entries, and
  // index 3 still finds the third.
  void ReadAkas() {
    for (const auto& aka : job_.configuration.Config.Akas) {
      const std::string_view text = base::TrimBlanks(aka.view());
      akas_.push_back(text.empty() ? std::nullopt : ftn::ParseAddress(text));
    }
  }

  // The index counts from 1, as areas store it: 1 gives akas_[0]. Zero, a negative number or one
  // past the end gives none, as does a slot without a valid address.
  std::optional<ftn::Address> Aka(int index) const {
    if (index < 1 || static_cast<std::size_t>(index) > akas_.size()) return std::nullopt;
    return akas_[static_cast<std::size_t>(index - 1)];
  }

  void CollectPostings() {
    const config::Configuration& configuration = job_.configuration;
    // Without areas the base is not opened at all, so a missing base is no error then.
    if (configuration.AreaCount == 0) return;
    base_.Open(config::RemoveTrailingSeparator(configuration.Config.MsgBaseDir.view()));
    if (!base_.IsOpen()) {
      Fail("the message base cannot be opened; its postings stay unsent");
      return;
    }
    const os::LocalTime now = environment_.clock.Now();
    std::set<int> boards;
    for (uint16_t slot = 1; slot <= configuration.AreaCount; ++slot) {
      const config::AreaRecord& area = configuration.AreaTable[slot];
      const std::string tag = AreaTagOfName(area.Name.view());
      if (tag.empty() || area.Board == 0) continue;
      // The first area on a board wins. Taking the board again would put its postings into the
      // list twice.
      if (!boards.insert(area.Board).second) continue;  // two areas on one board
      const std::optional<ftn::Address> aka = Aka(area.AkaIndex);
      // LiveRecordsOnBoard takes no board itself; it works on the one set here.
      base_.SetBoard(area.Board);
      const std::vector<uint32_t> records = base_.LiveRecordsOnBoard();
      const std::vector<hudson::MessageHeader> headers = base_.ReadHeaders(records);
      for (std::size_t i = 0; i < headers.size(); ++i) {
        const hudson::MessageHeader& h = headers[i];
        if ((h.MsgAttr & hudson::kAttrUnmoved) == 0 || (h.MsgAttr & hudson::kAttrDeleted)) {
          continue;
        }
        // Checked for each unsent message and not once per area, so an area with a bad address but
        // no new mail raises no error.
        if (!aka) {
          Fail("area " + tag + " has no valid address (AKA " + std::to_string(area.AkaIndex) +
               "); message " + std::to_string(h.MsgNum) + " stays unsent");
          continue;
        }
        // In a read-only base the unmoved bit could not be cleared, and the posting would go out
        // again with the next scan.
        if (base_.ReadOnly()) {
          Fail("the message base is read-only; message " + std::to_string(h.MsgNum) + " of " + tag +
               " stays unsent");
          continue;
        }
        Outgoing out;
        out.packed = EchomailForBoss(h, StoredText(base_, h), tag, *aka, job_.settings.boss, now);
        out.from = *aka;
        // Relies on headers[i] being the header of records[i]; marking goes back to this record.
        out.record = static_cast<uint16_t>(records[i]);
        out.number = h.MsgNum;
        outgoing_.push_back(std::move(out));
      }
    }
  }

  void CollectNetmail() {
    const std::string folder =
        config::RemoveTrailingSeparator(job_.configuration.Config.NetmailDir.view());
    if (folder.empty()) return;
    std::vector<netmail::ListedMessage> listed = netmail::ListMessages(folder);
    // Gives the netmails a fixed order by message number within their packets, whatever order the
    // listing has.
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    const std::optional<ftn::Address> main_aka = Aka(1);
    for (const netmail::ListedMessage& message : listed) {
      const std::string path = os::JoinPath(folder, message.name);
      auto header = netmail::ReadMsgHeader(path);
      if (!header.ok()) {
        Fail(header.status().message());
        continue;
      }
      // Local without Sent means written here and not yet gone. Received mail lacks Local and is
      // passed over.
      if ((header->Attribute & netmail::kMsgLocal) == 0 ||
          (header->Attribute & netmail::kMsgSent) != 0) {
        continue;
      }
      auto text = netmail::ReadMsgText(path);
      if (!text.ok()) {
        Fail(text.status().message());
        continue;
      }
      Outgoing out;
      out.packed = NetmailForBoss(*header, *text);
      out.flavour = NetmailFlavour(header->Attribute);
      // The boss's zone is handed in as the default for the addresses read from the packed
      // message.
      const ftn::Address orig = ftn::NetmailAddressesOf(out.packed, job_.settings.boss.zone).orig;
      const bool ours = std::find(akas_.begin(), akas_.end(), orig) != akas_.end();
      // The first address is needed only as a stand-by, so a netmail that already comes from one
      // of the point's addresses goes even when the first is invalid.
      if (!ours && !main_aka) {
        Fail("the first address of ZOLT.CTL is not valid; " + path + " stays unsent");
        continue;
      }
      out.from = ours ? orig : *main_aka;
      out.path = path;
      out.header = *header;
      out.files = AttachedFiles(*header, *text, CurrentFolder());
      outgoing_.push_back(std::move(out));
    }
  }

  // One packet per flavour and sender, normal mail first; a packet that
  // cannot be queued ends the scan, so that a busy boss is waited for once.
  void SendAll() {
    ftn::BossOutbound outbound(job_.settings.outbound, job_.settings.boss,
                               environment_.busy_wait_seconds, environment_.waiter);
    // One time for the whole scan, so all its packets carry the same date.
    const os::LocalTime now = environment_.clock.Now();
    std::vector<bool> done(outgoing_.size(), false);
    for (ftn::Flavour flavour :
         {ftn::Flavour::kNormal, ftn::Flavour::kCrash, ftn::Flavour::kHold}) {
      for (std::size_t first = 0; first < outgoing_.size(); ++first) {
        if (done[first] || outgoing_[first].flavour != flavour) continue;
        const ftn::Address from = outgoing_[first].from;
        std::vector<std::size_t> group;
        // Gathers the rest of the packet in list order. Starting at first is enough, as earlier
        // entries of this flavour are already done. Normal mail from A, crash from A, normal from
        // B and normal from A, in that order, make three packets: entries 0 and 3, then 2, then 1.
        for (std::size_t i = first; i < outgoing_.size(); ++i) {
          if (!done[i] && outgoing_[i].flavour == flavour && outgoing_[i].from == from) {
            group.push_back(i);
            done[i] = true;
          }
        }
        if (!SendGroup(outbound, flavour, from, group, now)) {
          // The failed group is already flagged done, so its size is added to the untouched rest.
          // Of five messages, one sent and a group of two failing leaves 2 + 2 = 4 unsent.
          const auto left = static_cast<std::size_t>(std::count(done.begin(), done.end(), false));
          Fail(std::to_string(group.size() + left) + " messages stay unsent and unmarked");
          return;
        }
      }
    }
  }

  // Returns false only while nothing of the group is marked yet. Once the packet is queued the
  // result is true, even if marking or attaching fails, because the messages are on their way.
  bool SendGroup(ftn::BossOutbound& outbound, ftn::Flavour flavour, const ftn::Address& from,
                 const std::vector<std::size_t>& group, const os::LocalTime& now) {
    auto header = ftn::MakePacketHeader(from, job_.settings.boss, job_.settings.password, now);
    if (!header.ok()) {
      log_.Line(header.status().message());
      return false;
    }
    ftn::PacketWriter packet(*header);
    for (std::size_t i : group) packet.Add(outgoing_[i].packed);
    // The turning point: a failure up to here leaves the whole group for the next scan, and
    // marking starts only after success.
    const base::Status queued = outbound.QueuePacket(packet, flavour);
    if (!queued.ok()) {
      log_.Line(queued.message());
      return false;
    }
    std::vector<ftn::FileToSend> files;
    for (std::size_t i : group) {
      const Outgoing& out = outgoing_[i];
      files.insert(files.end(), out.files.begin(), out.files.end());
      if (out.record) {
        MarkPostingSent(out);
      } else {
        MarkNetmailSent(out);
      }
    }
    if (!files.empty()) {
      // The messages are already marked here, so a failure cannot hold them back. The log names
      // the files instead, and the scan goes on with the next packet.
      const base::Status attached = outbound.AttachFiles(files, flavour);
      if (!attached.ok()) {
        std::string names;
        for (const ftn::FileToSend& file : files) names += " " + file.path;
        Fail(attached.message() + "; the message went, its files did not:" + names);
      }
    }
    return true;
  }

  void MarkPostingSent(const Outgoing& out) {
    // Read afresh and not kept from the collecting pass, so the header written back is the one the
    // record has now.
    std::optional<hudson::MessageHeader> h = base_.TryReadHeader(*out.record);
    if (!h || h->MsgNum != out.number) {
      Fail("message " + std::to_string(out.number) +
           " went out but could not be marked; it would go again");
      return;
    }
    // The complement is computed as an int and cast back to the byte; every other attribute bit
    // stays as it was.
    h->MsgAttr &= static_cast<uint8_t>(~hudson::kAttrUnmoved);
    base_.WriteHeader(*out.record, *h);
    ++sent_postings_;
  }

  void MarkNetmailSent(const Outgoing& out) {
    // Counted before marking, since the netmail is in the queued packet whether or not its file
    // can be updated.
    ++sent_netmail_;
    // Kill/Sent removes the file, so there is no header left to mark.
    if (out.header.Attribute & netmail::kMsgKillSent) {
      if (::unlink(out.path.c_str()) != 0) {
        Fail(out.path + " went out but cannot be deleted: " + std::strerror(errno));
      }
      return;
    }
    netmail::MsgFileHeader header = out.header;
    header.Attribute |= netmail::kMsgSent;
    const base::Status written = netmail::WriteMsgHeader(out.path, header);
    if (!written.ok()) {
      Fail(out.path + " went out but cannot be marked sent: " + written.message());
    }
  }

  void Fail(const std::string& line) {
    log_.Line(line);
    failed_ = true;
  }

  const MailJob& job_;
  const ScanEnvironment& environment_;
  MailLog& log_;
  // Must stay declared before base_, which is constructed with a reference to it; members are
  // built in declaration order.
  LogReporter reporter_;
  hudson::MessageBase base_;
  std::vector<std::optional<ftn::Address>> akas_;
  std::vector<Outgoing> outgoing_;
  std::size_t sent_postings_ = 0;
  std::size_t sent_netmail_ = 0;
  bool failed_ = false;
};

}  // namespace

int Scan(const MailJob& job, const ScanEnvironment& environment) {
  return Scanner(job, environment).Run();
}

int RunScan(const MailJob& job) {
  // Clock and waiter are passed by reference and outlive the call, as Scan returns only when the
  // pass is over.
  const os::SystemClock clock;
  ftn::SleepingWaiter waiter;
  return Scan(job, {clock, waiter});
}

}  // namespace mail
