#include "mail/tosser.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "ftn/common/reporter.h"
#include "ftn/hudson/base_records.h"
#include "ftn/hudson/index_stream.h"
#include "ftn/hudson/message_base.h"
#include "ftn/msg/msg_file.h"
#include "ftn/msg/msg_folder.h"
#include "ftn/packet/control_lines.h"
#include "ftn/packet/packed_date.h"
#include "ftn/packet/packet_reader.h"
#include "ftn/packet/packet_writer.h"
#include "mail/bundle_unpacker.h"
#include "mail/dupe_ring.h"
#include "mail/inbound_files.h"
#include "mail/toss_journal.h"
#include "mail/toss_route.h"
#include "mail/tossed_message.h"
#include "platform/base/text.h"
#include "platform/os/file_lookup.h"

namespace mail {

TossCounts& TossCounts::operator+=(const TossCounts& other) {
  tossed += other.tossed;
  dupes += other.dupes;
  bad += other.bad;
  netmail += other.netmail;
  return *this;
}

std::string TossCounts::Text() const {
  return "tossed " + std::to_string(tossed) + ", dupes " + std::to_string(dupes) + ", bad " +
         std::to_string(bad) + ", netmail " + std::to_string(netmail);
}

namespace {

constexpr const char* kBaseFiles[] = {"MSGINFO.BBS", "MSGIDX.BBS", "MSGTOIDX.BBS", "MSGHDR.BBS",
                                      "MSGTXT.BBS"};
constexpr const char* kKeptFolder = "bad";
// The files a message is appended to, in the order of JournalStep::sizes.
constexpr const char* kAppendedFiles[] = {"MSGTXT.BBS", "MSGHDR.BBS", "MSGTOIDX.BBS", "MSGIDX.BBS"};
// The bytes one message adds to each of them; its text is as long as it is.
constexpr uintmax_t kAppendedRecordSizes[] = {0, hudson::kMessageHeaderSize,
                                              hudson::kToIndexRecordSize, hudson::kIndexRecordSize};

// The base's error boxes as log lines; counted, since a box means a write
// or a read went wrong.
class LogReporter final : public ftn::Reporter {
 public:
  explicit LogReporter(MailLog& log) : log_(log) {}
  uint16_t Show(ftn::BoxKind, std::string_view text, ftn::BoxButtons) override {
    std::string line;
    for (char c : text) {
      if (c == ftn::kCentre) continue;
      line += c == '\r' || c == '\n' ? ' ' : c;
    }
    log_.Line("message base: " + base::Printable(line));
    ++errors_;
    return 10;  // cmOK
  }
  int errors() const { return errors_; }

 private:
  MailLog& log_;
  int errors_ = 0;
};

// A packet is for us when its destination is one of our addresses. A
// type 2 header has no points and old ones no zone: there the parts it has
// must match.
bool AddressedTo(const ftn::PacketHeader& header, const TossTargets& targets) {
  for (const ftn::Address& aka : targets.akas) {
    const ftn::Address& dest = header.dest;
    const bool zone = dest.zone == aka.zone || dest.zone == 0;
    const bool point = dest.point == aka.point || (!header.type2plus && dest.point == 0);
    if (zone && dest.net == aka.net && dest.node == aka.node && point) return true;
  }
  return false;
}

bool FromBoss(const ftn::PacketHeader& header, const ftn::Address& boss) {
  const ftn::Address& orig = header.orig;
  return (orig.zone == boss.zone || orig.zone == 0) && orig.net == boss.net &&
         orig.node == boss.node && orig.point == 0;
}

// Why the packet is not tossed at all, if it is not.
std::optional<std::string> RefusalOf(const ftn::PacketHeader& header, const TossTargets& targets,
                                     const MailSettings& settings) {
  if (!AddressedTo(header, targets)) {
    return "addressed to " + ftn::FormatAddress(header.dest) + ", not to us";
  }
  if (!FromBoss(header, settings.boss)) {
    return "from " + ftn::FormatAddress(header.orig) + ", not from the boss " +
           ftn::FormatAddress(settings.boss);
  }
  if (!settings.password.empty() &&
      base::UpperAscii(header.password) != base::UpperAscii(settings.password)) {
    return "wrong password \"" + base::Printable(header.password) + "\"";
  }
  return std::nullopt;
}

enum class PacketOutcome { kDone, kKeptBad, kStop };

class Tosser {
 public:
  ~Tosser() {
    if (lock_fd_ >= 0) ::close(lock_fd_);
  }
  Tosser(const Tosser&) = delete;
  Tosser& operator=(const Tosser&) = delete;
  Tosser(MailJob& job, const TossOptions& options)
      : job_(job),
        log_(*job.log),
        options_(options),
        reporter_(log_),
        base_(reporter_),
        targets_(TossTargets::From(job.configuration, job.settings)),
        base_dir_(config::RemoveTrailingSeparator(job.configuration.Config.MsgBaseDir.view())),
        netmail_dir_(config::RemoveTrailingSeparator(job.configuration.Config.NetmailDir.view())),
        inbound_(job.settings.inbound),
        ring_(job.settings.dupe_ring) {}

  int Run() {
    // Two tosses of one inbound would store the same packets twice: the
    // folder itself is locked, so that no lock file is left behind.
    lock_fd_ = ::open(inbound_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_fd_ < 0 || ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
      log_.Line("toss: the inbound " + inbound_ +
                (lock_fd_ < 0 ? std::string(" cannot be opened: ") + std::strerror(errno)
                              : std::string(" is being tossed by another run")) +
                "; nothing tossed");
      return 1;
    }
    RemoveStaleJournals();
    CutBackInterruptedAppends();
    base_.Open(base_dir_);
    if (!base_.IsOpen() || base_.ReadOnly() || reporter_.errors() > 0) {
      log_.Line("toss: the message base in " + base_dir_ + " cannot be written; nothing tossed");
      return 1;
    }
    for (std::size_t i = 0; i < std::size(kAppendedFiles); ++i) {
      appended_paths_[i] = os::FindFile(base_dir_, kAppendedFiles[i]);
    }
    ring_path_ = os::JoinPath(base_dir_, kDupeRingFileName);
    std::vector<std::string> problems;
    ring_ = DupeRing::Load(ring_path_, job_.settings.dupe_ring, problems);
    for (const std::string& problem : problems) log_.Line(ring_path_ + ": " + problem);

    UnpackBundles();
    TossCounts total;
    bool stopped = false;
    for (const std::string& name : ListPackets(inbound_)) {
      TossCounts counts;
      const PacketOutcome outcome = TossPacket(name, counts);
      total += counts;
      if (outcome == PacketOutcome::kKeptBad) failed_ = true;
      if (outcome == PacketOutcome::kStop) {
        failed_ = stopped = true;
        break;
      }
    }
    base_.Close();
    if (reporter_.errors() > 0) failed_ = true;
    if (total.bad > 0) failed_ = true;
    log_.Line(total.Text() + (stopped ? " (stopped)" : ""));
    return failed_ ? 1 : 0;
  }

 private:
  void Watch(TossPoint point, std::size_t index) {
    if (options_.watch) options_.watch(point, index);
  }

  // A journal whose packet is gone belongs to a toss stopped after the
  // packet was removed: it is finished.
  void RemoveStaleJournals() {
    for (const std::string& name : os::ListFiles(inbound_, std::string("*") + kJournalExtension)) {
      const std::string packet = name.substr(0, name.size() - std::strlen(kJournalExtension));
      if (IsPacketName(packet) && !std::filesystem::exists(os::JoinPath(inbound_, packet))) {
        TossJournal journal(os::JoinPath(inbound_, name));
        (void)journal.Remove();
      }
    }
  }

  // A toss stopped while it was appending a message to the base (HighMsg
  // not yet passed, which the base writes last) may have left some of the
  // message's records at the ends of the files: they are cut away, so that
  // the message is stored again whole and the base stays consistent. Only
  // when the base is as the journal line found it (the same HighMsg, at
  // most one message's records more): a base packed or written since is
  // left alone.
  void CutBackInterruptedAppends() {
    std::optional<uint16_t> high_msg;
    for (const std::string& name : os::ListFiles(inbound_, std::string("*") + kJournalExtension)) {
      const std::optional<JournalStep> last = TossJournal(os::JoinPath(inbound_, name)).LastStep();
      if (!last || last->kind != JournalStep::Kind::kEcho) continue;
      if (!high_msg) high_msg = ReadHighMsg();
      if (!high_msg || *high_msg != last->mark) continue;
      std::array<uintmax_t, std::size(kAppendedFiles)> sizes{};
      bool one_message_more = true;
      for (std::size_t i = 0; i < sizes.size(); ++i) {
        std::error_code error;
        sizes[i] = std::filesystem::file_size(os::FindFile(base_dir_, kAppendedFiles[i]), error);
        if (error || sizes[i] < last->sizes[i] ||
            (kAppendedRecordSizes[i] != 0 && sizes[i] - last->sizes[i] > kAppendedRecordSizes[i])) {
          one_message_more = false;
        }
      }
      if (!one_message_more) continue;
      for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i] <= last->sizes[i]) continue;
        const std::string path = os::FindFile(base_dir_, kAppendedFiles[i]);
        std::error_code error;
        std::filesystem::resize_file(path, last->sizes[i], error);
        log_.Line(name + ": " + kAppendedFiles[i] + " cut back to " +
                  std::to_string(last->sizes[i]) +
                  " bytes, before the message whose writing was stopped" +
                  (error ? " failed: " + error.message() : std::string()));
      }
    }
  }

  std::optional<uint16_t> ReadHighMsg() const {
    std::ifstream in(os::FindFile(base_dir_, "MSGINFO.BBS"), std::ios::binary);
    std::array<uint8_t, hudson::kMessageBaseInfoSize> bytes{};
    if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
    return hudson::DecodeMessageBaseInfo(bytes).HighMsg;
  }

  void UnpackBundles() {
    os::SystemProcessRunner system_runner;
    os::ProcessRunner& runner = options_.runner != nullptr ? *options_.runner : system_runner;
    for (const std::string& name : ListBundles(inbound_)) {
      const std::string path = os::JoinPath(inbound_, name);
      std::error_code error;
      if (std::filesystem::file_size(path, error) == 0 && !error) {
        log_.Line(name + ": empty bundle, removed");
        (void)std::filesystem::remove(path, error);
        continue;
      }
      base::Result<UnpackedBundle> unpacked =
          UnpackBundle(path, inbound_, job_.settings.unpack, runner);
      if (!unpacked.ok()) {
        KeepAsBad(name, unpacked.status().message());
        failed_ = true;
        continue;
      }
      std::string line = name + ": " + std::to_string(unpacked->packets.size()) + " packet" +
                         (unpacked->packets.size() == 1 ? "" : "s");
      if (!unpacked->skipped.empty()) {
        line += ", " + std::to_string(unpacked->skipped.size()) + " other file" +
                (unpacked->skipped.size() == 1 ? "" : "s") + " left out";
      }
      // The packets are on disk under their names before the bundle goes.
      if (base::Status synced = SyncFolder(inbound_); !synced.ok()) {
        log_.Line(name + ": " + synced.message() + "; the bundle is kept");
        failed_ = true;
        continue;
      }
      if (::unlink(path.c_str()) != 0) {
        log_.Line(name + ": cannot remove the bundle: " + std::strerror(errno));
        failed_ = true;
      }
      log_.Line(line);
    }
  }

  std::string KeepAsBad(const std::string& name, const std::string& why) {
    base::Result<std::string> renamed =
        RenameToFreeName(inbound_, name, WithExtension(name, ".bad"));
    if (!renamed.ok()) {
      log_.Line(name + ": " + why + "; " + renamed.status().message());
      return name;
    }
    log_.Line(name + ": " + why + "; renamed " + *renamed);
    return *renamed;
  }

  // Where to go on in a packet whose journal is there: after the last
  // message begun when it was stored, else with it. Stored means found
  // where it was to go, as it was to be stored, so that a message another
  // program wrote meanwhile is never taken for it.
  std::size_t ResumeIndex(const TossJournal& journal, const ftn::PacketContents& contents) {
    const std::optional<JournalStep> last = journal.LastStep();
    if (!last) return 0;
    if (last->index >= contents.messages.size()) return contents.messages.size();
    const ftn::PackedMessage& message = contents.messages[last->index];
    bool stored = true;
    if (last->kind == JournalStep::Kind::kEcho) {
      stored = EchoStoredAt(*last, message);
    } else if (last->kind == JournalStep::Kind::kNetmail) {
      stored = NetmailStoredFrom(last->mark, message);
    }
    return last->index + (stored ? 1 : 0);
  }

  // The header record the message took, when its append got as far as
  // HighMsg: numbered one above the journal's HighMsg, with its names and
  // subject.
  bool EchoStoredAt(const JournalStep& step, const ftn::PackedMessage& message) {
    if (base_.HighestNumber() <= step.mark) return false;
    const uint64_t record = step.sizes[1] / hudson::kMessageHeaderSize;
    if (record >= base_.HeaderCount()) return false;
    const std::optional<hudson::MessageHeader> header =
        base_.TryReadHeader(static_cast<uint16_t>(record));
    const hudson::MessageHeader expected = EchoHeader(message, 0);
    return header && header->MsgNum == step.mark + 1 && header->WhoFrom == expected.WhoFrom &&
           header->WhoTo == expected.WhoTo && header->Subject == expected.Subject;
  }

  // A *.msg numbered from `first` on (the number it was to get, or one the
  // save moved on to) with the message's header.
  bool NetmailStoredFrom(uint32_t first, const ftn::PackedMessage& message) {
    base::Result<uint16_t> next = netmail::NextFreeNumber(netmail_dir_);
    if (!next.ok()) return false;
    const netmail::MsgFileHeader expected = NetmailHeader(message);
    for (uint32_t number = first; number < *next; ++number) {
      base::Result<netmail::MsgFileHeader> header =
          netmail::ReadMsgHeader(netmail::MsgFilePath(netmail_dir_, static_cast<uint16_t>(number)));
      if (header.ok() && header->FromUserName == expected.FromUserName &&
          header->ToUserName == expected.ToUserName && header->Subject == expected.Subject &&
          header->DateTime == expected.DateTime) {
        return true;
      }
    }
    return false;
  }

  PacketOutcome TossPacket(const std::string& name, TossCounts& counts) {
    const std::string path = os::JoinPath(inbound_, name);
    base::Result<ftn::PacketContents> read = ftn::ReadPacketFile(path);
    if (!read.ok()) {
      log_.Line(name + ": " + read.status().message());
      return PacketOutcome::kKeptBad;
    }
    ftn::PacketContents& contents = *read;
    if (!contents.header) {
      KeepAsBad(name, "not a packet (" + contents.Description() + ")");
      return PacketOutcome::kKeptBad;
    }
    const ftn::PacketHeader& header = *contents.header;
    if (std::optional<std::string> refusal = RefusalOf(header, targets_, job_.settings)) {
      counts.bad += contents.messages.size();
      KeepAsBad(name, *refusal + ", not tossed");
      return PacketOutcome::kKeptBad;
    }

    TossJournal journal(path + kJournalExtension);
    const std::size_t start = ResumeIndex(journal, contents);
    if (start > 0) {
      log_.Line(name + ": going on after message " + std::to_string(start) +
                ", where an earlier toss stopped");
    }
    const uint16_t zone = header.orig.zone != 0   ? header.orig.zone
                          : targets_.akas.empty() ? 0
                                                  : targets_.akas.front().zone;
    ftn::PacketWriter kept(header);
    bool netmail_written = false;
    for (std::size_t i = 0; i < contents.messages.size(); ++i) {
      const ftn::PackedMessage& message = contents.messages[i];
      const Route route = RouteMessage(message, zone, targets_);
      const bool echo = route.destination == Destination::kArea ||
                        route.destination == Destination::kBadBoard ||
                        route.destination == Destination::kKept;
      const std::optional<std::string> msgid = echo ? ftn::MsgId(message.text) : std::nullopt;
      const bool dupe = msgid && ring_.Contains(route.area, *msgid);
      if (i < start) {
        // Stored (or counted) by the toss that stopped: only what it held in
        // memory is built again, by the same decisions.
        if (dupe) continue;
        if (msgid) ring_.Add(route.area, *msgid);
        if (route.destination == Destination::kKept) kept.Add(message);
        continue;
      }
      if (dupe) {
        ++counts.dupes;
        continue;
      }
      switch (route.destination) {
        case Destination::kKept:
          kept.Add(message);
          ++counts.bad;
          if (msgid) ring_.Add(route.area, *msgid);
          continue;
        case Destination::kArea:
        case Destination::kBadBoard:
          if (!StoreEcho(name, i, message, route, journal)) return Stop(name, header, counts);
          if (msgid) ring_.Add(route.area, *msgid);
          ++(route.destination == Destination::kArea ? counts.tossed : counts.bad);
          break;
        case Destination::kNetmailForUs:
        case Destination::kNetmailForOther:
          if (!StoreNetmail(name, i, message, route, journal)) {
            return Stop(name, header, counts);
          }
          netmail_written = true;
          ++counts.netmail;
          break;
      }
      Watch(TossPoint::kStored, i);
    }

    if (!FinishPacket(name, kept, netmail_written)) return PacketOutcome::kStop;
    Watch(TossPoint::kPacketDone, contents.messages.size());
    std::string line = name + " from " + ftn::FormatAddress(header.orig) + ": " + counts.Text();
    if (kept.MessageCount() > 0) {
      line +=
          "; " + std::to_string(kept.MessageCount()) + " of unknown areas kept in " + kept_name_;
    }
    if (!contents.whole()) {
      log_.Line(line);
      (void)KeepAsBad(name, "damaged (" + contents.Description() + ")");
      (void)journal.Remove();
      return PacketOutcome::kKeptBad;
    }
    if (::unlink(path.c_str()) != 0) {
      log_.Line(name + ": cannot remove the packet: " + std::strerror(errno));
      return PacketOutcome::kStop;
    }
    (void)SyncFolder(inbound_);
    (void)journal.Remove();
    log_.Line(line);
    return PacketOutcome::kDone;
  }

  // The toss stops in the middle of a packet: what was stored of it goes to
  // the disk, the packet and its journal stay for the next run to go on.
  PacketOutcome Stop(const std::string& name, const ftn::PacketHeader& header,
                     const TossCounts& counts) {
    for (const std::string& path : appended_paths_) (void)SyncFile(path);
    (void)SyncFile(os::FindFile(base_dir_, "MSGINFO.BBS"));
    (void)SyncFolder(netmail_dir_);
    if (base::Status saved = ring_.Save(ring_path_); !saved.ok()) log_.Line(saved.message());
    log_.Line(name + " from " + ftn::FormatAddress(header.orig) + ": " + counts.Text() +
              "; stopped, the packet is kept");
    return PacketOutcome::kStop;
  }

  bool BaseFull(const std::string& name) {
    if (base_.HighestNumber() < hudson::kHighestMessageNumber &&
        base_.HeaderCount() < hudson::kMaxIndexRecords) {
      return false;
    }
    log_.Line(name + ": the message base is full (" + std::to_string(base_.HeaderCount()) +
              " headers, highest number " + std::to_string(base_.HighestNumber()) +
              "); the toss stops, the packet is kept with the rest");
    return true;
  }

  bool StoreEcho(const std::string& name, std::size_t index, const ftn::PackedMessage& message,
                 const Route& route, TossJournal& journal) {
    if (BaseFull(name)) return false;
    hudson::MessageHeader header = EchoHeader(message, route.board);
    header.MsgNum = static_cast<uint16_t>(base_.HighestNumber() + 1);
    JournalStep step{index, JournalStep::Kind::kEcho, base_.HighestNumber()};
    for (std::size_t i = 0; i < std::size(kAppendedFiles); ++i) {
      std::error_code error;
      step.sizes[i] = std::filesystem::file_size(appended_paths_[i], error);
      if (error) {
        log_.Line(name + ": " + kAppendedFiles[i] + ": " + error.message() + "; the toss stops");
        return false;
      }
    }
    if (base::Status begun = journal.Begin(step); !begun.ok()) {
      log_.Line(name + ": " + begun.message() + "; the toss stops");
      return false;
    }
    Watch(TossPoint::kJournalled, index);
    // A message of an unknown area keeps its AREA line on the bad board, so
    // that the area it came in can be seen.
    const std::string_view text = route.destination == Destination::kBadBoard
                                      ? std::string_view(message.text)
                                      : ftn::TextAfterAreaLine(message.text);
    base::Status appended = base_.AppendMessageText(
        header, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!appended.ok()) {
      log_.Line(name + ": message " + std::to_string(index + 1) + ": " + appended.message() +
                " The toss stops; the packet is kept with the rest.");
      return false;
    }
    return true;
  }

  bool StoreNetmail(const std::string& name, std::size_t index, const ftn::PackedMessage& message,
                    const Route& route, TossJournal& journal) {
    base::Result<uint16_t> next = netmail::NextFreeNumber(netmail_dir_);
    if (!next.ok()) {
      log_.Line(name + ": " + next.status().message() + " The toss stops.");
      return false;
    }
    if (base::Status begun = journal.Begin({index, JournalStep::Kind::kNetmail, *next});
        !begun.ok()) {
      log_.Line(name + ": " + begun.message() + "; the toss stops");
      return false;
    }
    Watch(TossPoint::kJournalled, index);
    base::Result<uint16_t> saved =
        netmail::SaveNewMessageText(netmail_dir_, NetmailHeader(message), message.text);
    if (!saved.ok()) {
      log_.Line(name + ": " + saved.status().message() + " The toss stops.");
      return false;
    }
    if (route.destination == Destination::kNetmailForOther) {
      log_.Line(name + ": netmail from " + base::Printable(message.from) + " to " +
                base::Printable(message.to) + " at " + ftn::FormatAddress(route.netmail_to) +
                " is not for us (a point passes no mail on); kept as " + std::to_string(*saved) +
                ".msg");
    }
    return true;
  }

  // Everything tossed from the packet to the disk: the base's files, the
  // netmail folder, the dupe ring, the packet of kept messages.
  bool FinishPacket(const std::string& name, const ftn::PacketWriter& kept, bool netmail_written) {
    std::vector<base::Status> steps;
    for (const char* file : kBaseFiles) steps.push_back(SyncFile(os::FindFile(base_dir_, file)));
    if (netmail_written) steps.push_back(SyncFolder(netmail_dir_));
    steps.push_back(ring_.Save(ring_path_));
    kept_name_.clear();
    if (kept.MessageCount() > 0) {
      const std::string folder = os::JoinPath(inbound_, kKeptFolder);
      std::error_code error;
      std::filesystem::create_directories(folder, error);
      base::Result<std::string> placed = PlaceFile(folder, name, kept.Bytes());
      if (placed.ok()) {
        kept_name_ = std::string(kKeptFolder) + "/" + *placed;
      } else {
        steps.push_back(placed.status());
      }
    }
    for (const base::Status& step : steps) {
      if (!step.ok()) {
        log_.Line(name + ": " + step.message() + "; the packet is kept");
        return false;
      }
    }
    return true;
  }

  MailJob& job_;
  MailLog& log_;
  const TossOptions& options_;
  LogReporter reporter_;
  hudson::MessageBase base_;
  TossTargets targets_;
  std::string base_dir_;
  std::string netmail_dir_;
  std::string inbound_;
  std::string ring_path_;
  std::array<std::string, std::size(kAppendedFiles)> appended_paths_;
  DupeRing ring_;
  std::string kept_name_;
  bool failed_ = false;
  int lock_fd_ = -1;  // closed (and the lock let go) with the process or the tosser
};

}  // namespace

int RunToss(MailJob& job, const TossOptions& options) { return Tosser(job, options).Run(); }

}  // namespace mail
