// A real tosser (Debian's crashmail) scans the netmail folder the reader
// wrote and packs what it finds; the packets must carry the addresses,
// control lines and text as the reader wrote them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/os/spawn.h"
#include "reader/app/netmail/netmail_test_point.h"
#include "reader/app/netmail/type2_packet.h"
#include "platform/os/testing/peers.h"

namespace reader {
namespace {

using testing::NetmailPoint;
using testing::NewNetmailDialog;
using testing::PackedMessage;
using testing::PacketAddress;
using testing::ReadText;
using testing::Session;

// The settings of a point 2:280/1.7 whose boss is 2:280/1.0. The ROUTE line sends netmail for any
// address to the boss, and the NETMAIL line makes the reader's own netmail folder the one that is
// scanned. The inbound, outbound and tmp folders named here are created by each test before the
// tosser runs.
std::string Prefs(const std::string& dir) {
  return "SYSOP \"Elin Vasko\"\n"
         "LOGFILE \"" +
         dir +
         "/crashmail.log\"\nLOGLEVEL 6\n"
         "STATSFILE \"" +
         dir +
         "/crashmail.stats\"\n"
         "DUPEFILE \"" +
         dir +
         "/crashmail.dupes\" 200\n"
         "INBOUND \"" +
         dir + "/inbound\"\nOUTBOUND \"" + dir +
         "/outbound\"\n"
         "TEMPDIR \"" +
         dir + "/tmp\"\nCREATEPKTDIR \"" + dir +
         "/tmp\"\n"
         "PACKETDIR \"" +
         dir +
         "/outbound\"\nDEFAULTZONE 2\n"
         "AKA 2:280/1.7\nDOMAIN \"FidoNet\"\n"
         "NODE 2:280/1.0 \"\" \"\" PACKNETMAIL\n"
         "ROUTE \"*:*/*.*\" \"2:280/1.0\" 2:280/1.7\n"
         "NETMAIL \"NETMAIL\" 2:280/1.7 MSG \"" +
         dir + "/netmail\"\n";
}

// The MSGID line of a message text, the key that pairs written and packed.
std::string Msgid(const std::string& text) {
  // Gives an empty string when there is no MSGID line, so two such texts would share one key in
  // the maps below. The closing \r is left out of the key.
  const std::size_t at = text.find("\x01MSGID: ");
  return at == std::string::npos ? "" : text.substr(at, text.find('\r', at) - at);
}

// Four netmails go through the reader's dialog, are read back from the folder and then packed by
// the tosser. Both sides are keyed by MSGID, because which packet a message ends up in, and in
// what order, is up to the tosser.
TEST(CrashmailInterop, TheTosserPacksWhatTheReaderWrote) {
  int missing = 0;
  const std::string crashmail = os::LocateProgram("", "crashmail", &missing);
  if (missing != 0) {
    if (os::testing::PeersRequired()) FAIL() << "crashmail is not installed (ZOLT_REQUIRE_PEERS=1)";
    GTEST_SKIP() << "crashmail is not installed: the tosser interop is not tried";
  }

  NetmailPoint point;
  // The file to attach must exist in the point's directory before the reader runs.
  std::ofstream(point.dir() + "/a.zip") << "zip";
  Session s(point);
  testing::SetEditor(s);
  NewNetmailDialog(s, "Test User", "2:280/5", "our zone");
  s.term.Key(tv::kbEnter).Key(tv::kbEsc);
  NewNetmailDialog(s, "Far Away", "1:2/3", "another zone");
  s.term.Key(tv::kbEnter).Key(tv::kbEsc);
  NewNetmailDialog(s, "Point Person", "2:281/5.3", "to a point");
  s.term.Key(tv::kbEnter).Key(tv::kbEsc);
  // The subject stays empty here: the name of the attached file takes its place, and the check on
  // the attach below finds the message by it.
  NewNetmailDialog(s, "Test User", "2:280/5", "");
  s.term.Keys({tv::kbAltC, tv::kbAltA, tv::kbEnter});
  s.term.Type("a.zip").Key(tv::kbEnter).Key(tv::kbAltD);  // delete it after sending
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();

  // What the reader wrote, before the tosser marks or removes it.
  std::map<std::string, PackedMessage> written;
  for (uint16_t number = 2; number <= 5; ++number) {
    ASSERT_TRUE(point.Has(number)) << number;
    const netmail::MsgFileHeader h = point.Header(number);
    // Filled by position, so the order must match the fields of PackedMessage: node before net,
    // origin before destination, to before from. Numbers swapped among themselves would still
    // compile.
    PackedMessage m{h.OrigNode, h.DestNode,   h.OrigNet,      h.DestNet, h.Attribute,
                    h.DateTime, h.ToUserName, h.FromUserName, h.Subject, point.Text(number)};
    written[Msgid(m.text)] = m;
  }
  // Fewer than four entries would mean that a MSGID is missing or used twice, as the later netmail
  // overwrites the earlier one.
  ASSERT_EQ(written.size(), 4u);

  for (const char* sub : {"inbound", "outbound", "tmp"}) {
    std::filesystem::create_directory(point.dir() + "/" + sub);
  }
  std::ofstream(point.dir() + "/crashmail.prefs") << Prefs(point.dir());
  // The cd makes the relative crashmail.out land in the point's directory, where the failure
  // message reads it.
  const std::string command = "cd '" + point.dir() + "' && '" + crashmail + "' SETTINGS '" +
                              point.dir() + "/crashmail.prefs' SCAN >crashmail.out 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(point.dir() + "/crashmail.out");
  const std::string log = ReadText(point.dir() + "/crashmail.log");
  // The space after the number keeps #20 and the like from matching.
  EXPECT_NE(log.find("Exporting message #2 "), std::string::npos) << log;

  // Every packet the tosser left, whatever its flavour, and its flow files.
  std::map<std::string, std::pair<PacketAddress, PackedMessage>> packed;
  std::string flow_files;
  std::vector<std::filesystem::path> outbound;
  for (const auto& folder : std::filesystem::directory_iterator(point.dir())) {
    if (folder.path().filename().string().starts_with("outbound")) {  // zones in outbound.001 ...
      for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        outbound.push_back(entry.path());
      }
    }
  }
  for (const std::filesystem::path& path : outbound) {
    const std::string name = path.filename().string();
    const std::string extension = path.extension().string();
    if (extension == ".flo" || extension == ".clo") flow_files += ReadText(path);
    if (extension != ".pkt" && extension != ".cut" && extension != ".out") continue;
    std::optional<testing::Packet> packet = testing::ReadType2Packet(ReadText(path));
    ASSERT_TRUE(packet.has_value()) << name;
    EXPECT_EQ(packet->orig, (PacketAddress{2, 280, 1, 7})) << name;
    // The destination in the packet header is kept beside the message, since the two can differ: a
    // routed netmail for 2:280/5 travels in a packet for the boss.
    for (const PackedMessage& m : packet->messages) packed[Msgid(m.text)] = {packet->dest, m};
  }

  for (const auto& [msgid, ours] : written) {
    SCOPED_TRACE(ours.subject);
    // Must come before the lookup with [], which would insert an empty message for an unknown
    // MSGID.
    ASSERT_TRUE(packed.count(msgid)) << msgid << "\n" << log;
    const auto& [dest, m] = packed[msgid];
    EXPECT_EQ(m.to, ours.to);
    EXPECT_EQ(m.from, "Elin Vasko");
    EXPECT_EQ(m.date_time, ours.date_time);
    // The message header holds only net and node, 280/1; our point number 7 travels in the FMPT
    // line.
    EXPECT_EQ(m.orig_net, 280);
    EXPECT_EQ(m.orig_node, 1);
    EXPECT_EQ(m.dest_net, ours.dest_net);
    EXPECT_EQ(m.dest_node, ours.dest_node);
    // Our lines as we wrote them; the tosser only adds its Via line.
    EXPECT_EQ(m.text.substr(0, ours.text.size()), ours.text);
    // The prefix check above would also pass if the reader had written no body at all, so the body
    // is looked for by itself.
    EXPECT_NE(m.text.find("My text.\r"), std::string::npos);
  }
  // Returns the first match in MSGID order, so it suits only names used once; "Test User" has two
  // netmails. The pointer refers into packed.
  auto packed_to = [&](const std::string& to) -> const PackedMessage* {
    for (const auto& [msgid, p] : packed) {
      if (p.second.to == to) return &p.second;
    }
    return nullptr;
  };
  const PackedMessage* far = packed_to("Far Away");
  ASSERT_NE(far, nullptr);
  // INTL gives the destination first and then the origin, both without points. The literal is
  // split before FMPT because F is a hex digit and would be read as part of the \x01 escape.
  EXPECT_TRUE(
      far->text.starts_with("\x01INTL 1:2/3 2:280/1\r\x01"
                            "FMPT 7\r\x01MSGID: "));
  const PackedMessage* point_person = packed_to("Point Person");
  ASSERT_NE(point_person, nullptr);
  // Both ends are in zone 2, so no INTL line is expected; TOPT 3 is the point of 2:281/5.3.
  EXPECT_TRUE(
      point_person->text.starts_with("\x01TOPT 3\r\x01"
                                     "FMPT 7\r\x01MSGID: "));
  // The attach travels by its file name; the flow file sends the file.
  bool attach_found = false;
  for (const auto& [msgid, p] : packed) {
    if (p.second.subject != "a.zip") continue;
    attach_found = true;
    // KFS asks for the file to be deleted once it is sent, as chosen in the dialog.
    EXPECT_NE(p.second.text.find("\x01"
                                 "FLAGS KFS\r"),
              std::string::npos);
    EXPECT_EQ(p.first, (PacketAddress{2, 280, 5, 0}));  // crash: straight to the node
  }
  EXPECT_TRUE(attach_found);
  EXPECT_NE(flow_files.find("a.zip"), std::string::npos) << flow_files;
}

// A netmail written without Kill/Sent: the tosser packs it, sets Sent and
// keeps the file, and the reader keeps it too when its list is left.
TEST(CrashmailInterop, OurSentNetmailWithoutKillSentStaysInTheFolder) {
  int missing = 0;
  const std::string crashmail = os::LocateProgram("", "crashmail", &missing);
  if (missing != 0) {
    if (os::testing::PeersRequired()) FAIL() << "crashmail is not installed (ZOLT_REQUIRE_PEERS=1)";
    GTEST_SKIP() << "crashmail is not installed: the tosser interop is not tried";
  }

  NetmailPoint point;
  {
    // The inner scope ends this session before the tosser works on the folder.
    Session s(point);
    testing::SetEditor(s);
    NewNetmailDialog(s, "Test User", "2:280/5", "keep this one");
    s.term.Keys({tv::kbAltS, tv::kbEnter});  // Kill/Sent off
    s.term.Key(tv::kbAltX);
    s.term.Key(tv::kbEsc);  // no scan
    s.Run();
  }
  ASSERT_TRUE(point.Has(2));
  EXPECT_EQ(point.Header(2).Attribute & netmail::kMsgKillSent, 0);

  for (const char* sub : {"inbound", "outbound", "tmp"}) {
    std::filesystem::create_directory(point.dir() + "/" + sub);
  }
  std::ofstream(point.dir() + "/crashmail.prefs") << Prefs(point.dir());
  const std::string command = "cd '" + point.dir() + "' && '" + crashmail + "' SETTINGS '" +
                              point.dir() + "/crashmail.prefs' SCAN >crashmail.out 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(point.dir() + "/crashmail.out");
  ASSERT_TRUE(point.Has(2)) << ReadText(point.dir() + "/crashmail.log");
  // Taken after the scan, so that the Sent bit the tosser sets is part of the bytes compared at
  // the end.
  const std::string tossed = ReadText(point.Netmail(2));
  // Without Sent the reader would have no reason to drop the netmail, and its staying would prove
  // nothing.
  ASSERT_TRUE(point.Header(2).Attribute & netmail::kMsgSent);

  {
    Session s(point);
    // Opens the netmail list and leaves it again, the moment at which rows listed as deleted are
    // purged.
    s.term.Keys({tv::kbAltN, tv::kbEsc, tv::kbAltX});
    s.Run();
  }
  ASSERT_TRUE(point.Has(2));
  // Compares every byte, so a rewritten header would fail as well as a lost file.
  EXPECT_EQ(ReadText(point.Netmail(2)), tossed);
}

}  // namespace
}  // namespace reader
