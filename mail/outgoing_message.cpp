/*
 * Turns stored postings and *.msg netmails into messages for a packet, and works out from a
 * netmail's attribute, subject and FLAGS line how it and its files are sent. The functions share
 * no state. NetmailForBoss cuts an attach's subject down to bare names while AttachedFiles takes
 * the paths from that same subject, so both need the header as it was stored.
 */
#include "mail/outgoing_message.h"

#include "ftn/packet/control_lines.h"
#include "ftn/packet/packed_date.h"
#include "platform/base/text.h"
#include "platform/os/file_lookup.h"

namespace mail {
namespace {

// The files a file attach's subject names, the flags of a FLAGS line.
std::vector<std::string_view> Words(std::string_view text) { return base::SplitWords(text, " ,"); }

// Both kinds of slash count, so "C:\OUT\A.ZIP" gives "A.ZIP"; a name without a slash comes back
// whole.
std::string_view NameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Zone and point are left out: 2:280/1.5 gives "280/1".
std::string TwoD(const ftn::Address& address) {
  return std::to_string(address.net) + "/" + std::to_string(address.node);
}

}  // namespace

ftn::PackedMessage EchomailForBoss(const hudson::MessageHeader& header,
                                   std::string_view stored_text, std::string_view tag,
                                   const ftn::Address& aka, const ftn::Address& boss,
                                   const os::LocalTime& now) {
  ftn::PackedMessage m;
  m.orig_net = aka.net;
  m.orig_node = aka.node;
  m.dest_net = boss.net;
  m.dest_node = boss.node;
  const std::optional<ftn::MessageDate> date =
      ftn::ParseHudsonDateTime(header.PostDate.view(), header.PostTime.view());
  m.date_time = ftn::FormatPackedDate(date.value_or(
      ftn::MessageDate{now.year, now.month, now.day, now.hour, now.minute, now.second}));
  m.to = header.WhoTo.str();
  m.from = header.WhoFrom.str();
  m.subject = header.Subject.str();
  m.text = "AREA:" + std::string(tag) + "\r";
  // A NUL would end the packed text before the SEEN-BY and PATH lines.
  for (char c : stored_text) {
    if (c != '\0') m.text += c;
  }
  // Without this CR the SEEN-BY line would run on from the last line of the text. For an empty
  // text the CR of the AREA line already meets the test.
  if (!m.text.ends_with('\r')) m.text += '\r';
  m.text += "SEEN-BY: " + TwoD(boss) + "\r";
  m.text += "\x01PATH: " + TwoD(boss) + "\r";
  return m;
}

ftn::PackedMessage NetmailForBoss(const netmail::MsgFileHeader& header, std::string_view text) {
  ftn::PackedMessage m;
  m.orig_net = header.OrigNet;
  m.orig_node = header.OrigNode;
  m.dest_net = header.DestNet;
  m.dest_node = header.DestNode;
  m.attribute = header.Attribute & kPackedNetmailAttributes;
  m.cost = header.Cost;
  m.date_time = header.DateTime;
  m.to = header.ToUserName;
  m.from = header.FromUserName;
  m.subject = header.Subject;
  if (header.Attribute & netmail::kMsgFileAttached) {
    m.subject.clear();
    // The words come from the header's subject, as the packed one is being rebuilt:
    // "/out/a.zip,/out/b.zip" becomes "a.zip b.zip".
    for (std::string_view file : Words(header.Subject)) {
      if (!m.subject.empty()) m.subject += ' ';
      m.subject += NameOf(file);
    }
  }
  // With no NUL in the text, find gives npos and substr takes all of it.
  m.text = std::string(text.substr(0, text.find('\0')));
  return m;
}

ftn::Flavour NetmailFlavour(uint16_t attribute) {
  if (attribute & netmail::kMsgCrash) return ftn::Flavour::kCrash;
  if (attribute & netmail::kMsgHold) return ftn::Flavour::kHold;
  return ftn::Flavour::kNormal;
}

std::vector<ftn::FileToSend> AttachedFiles(const netmail::MsgFileHeader& header,
                                           std::string_view text, std::string_view folder) {
  std::vector<ftn::FileToSend> files;
  if ((header.Attribute & netmail::kMsgFileAttached) == 0) return files;
  ftn::AfterSending after = ftn::AfterSending::kKeep;
  // The upper-case copy needs a name of its own because the words below are views into it.
  const std::string flags = base::UpperAscii(ftn::ControlLineValue(text, "FLAGS").value_or(""));
  for (std::string_view flag : Words(flags)) {
    if (flag == "KFS") after = ftn::AfterSending::kDelete;
    // KFS wins in either order: after "KFS TFS" this test keeps kDelete, and in "TFS KFS" the line
    // above overwrites kTruncate.
    if (flag == "TFS" && after == ftn::AfterSending::kKeep) after = ftn::AfterSending::kTruncate;
  }
  for (std::string_view file : Words(header.Subject)) {
    std::string path(file);
    if (!path.starts_with('/')) path = os::JoinPath(folder, path);
    files.push_back({path, after});
  }
  return files;
}

}  // namespace mail
