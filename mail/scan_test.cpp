/*
 * Checks the scan from its inputs to the bytes in the outbound and the marks left behind. The
 * helpers at the top build the expected packet by hand, field by field, so the comparison does not
 * lean on the packet writer under test. The tests cover a full packet, flavours and attached
 * files, the two ways a packet can fail, an empty scan, and the sender's address. Failure tests
 * look at both sides: the messages keep their marks and the outbound keeps its files.
 */
#include "mail/scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ftn/msg/msg_file.h"
#include "ftn/packet/packet_reader.h"
#include "mail/outgoing_message.h"
#include "mail/scan_fixture.h"

namespace mail {
namespace {

using testing::ReadFile;
using testing::ScanPoint;

// The attributes of a posting written here and not yet sent; a successful scan leaves kAttrLocal
// alone.
constexpr uint8_t kNewPosting = hudson::kAttrLocal | hudson::kAttrUnmoved;

// Two bytes, low byte first, as packets store numbers: 280 is 0x0118 and becomes 0x18 0x01.
std::string Word(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// The packed message fields of FTS-0001, in their order.
std::string Packed(uint16_t orig_node, uint16_t dest_node, uint16_t orig_net, uint16_t dest_net,
                   uint16_t attribute, const std::string& date, const std::string& to,
                   const std::string& from, const std::string& subject, const std::string& text) {
  std::string date_field = date;
  // The date is a fixed field of 20 bytes. "04 Jan 27  10:30:00" has 19 characters, so one NUL
  // fills it up.
  date_field.resize(20, '\0');
  // The NULs are added as single characters, because a string literal holding one would end at it
  // and add nothing.
  return Word(2) + Word(orig_node) + Word(dest_node) + Word(orig_net) + Word(dest_net) +
         Word(attribute) + Word(0) + date_field + to + '\0' + from + '\0' + subject + '\0' + text +
         '\0';
}

// The type 2+ header from the point 2:280/1.7 to 2:280/1 made on
// 5 Jan 2027 07:08:09 with the password SECRET.
const std::string kPacketHeader =
    Word(1) + Word(1) + Word(2027) + Word(0) + Word(5) + Word(7) + Word(8) + Word(9) + Word(0) +
    Word(2) + Word(0xFFFF) + Word(280) + std::string("\xFE\x00", 2) + std::string("SECRET\0\0", 8) +
    Word(2) + Word(2) + Word(280) + Word(0x0100) + std::string(2, '\0') + Word(0x0001) + Word(2) +
    Word(2) + Word(7) + Word(0) + std::string(4, '\0');

const std::string kFirstText =
    "\x01MSGID: 2:280/1.7 00000001\rHello there.\r--- ZOLT\r"
    " * Origin: Lantern Point (2:280/1.7)\r";
// Unlike the first text this one does not end in a CR, so the packed form must gain one before the
// SEEN-BY line.
const std::string kSecondText =
    "\x01MSGID: 2:280/1.7 00000002\r\x01REPLY: 2:280/5 12345678\rYes, cake.";
// The literal is split after \x01 because F is a hex digit: written together, \x01F would be read
// as the single character 0x1F.
const std::string kNetmailText =
    "\x01"
    "FMPT 7\r\x01MSGID: 2:280/1.7 00000003\rHi there.\r";

// A netmail from 280/1 to 280/5; the header gives no point, which is why the text above has an
// FMPT line.
netmail::MsgFileHeader NetmailHeader(uint16_t attribute) {
  netmail::MsgFileHeader h;
  h.FromUserName = "Elin Vasko";
  h.ToUserName = "Test User";
  h.Subject = "Hi";
  h.DateTime = "04 Jan 27  12:00:00";
  h.OrigNet = 280;
  h.OrigNode = 1;
  h.DestNet = 280;
  h.DestNode = 5;
  h.Attribute = attribute;
  return h;
}

// Posts five messages, of which numbers 1 and 3 should go. The others each fail one condition: 2
// is not unmoved, 4 is deleted, and 5 is on a board without an area. Of the three netmails only
// number 2 should go.
TEST(Scan, PacksTwoPostingsAndANetmailForTheBoss) {
  ScanPoint p;
  p.Post({.subject = "Hello", .text = kFirstText, .date = "01-04-27", .time = "10:30"});
  p.Post({.subject = "Already sent", .msg_attr = hudson::kAttrLocal});
  p.Post({.to = "Test User", .subject = "Re: Cake", .text = kSecondText, .time = "11:00"});
  p.Post({.subject = "Deleted", .msg_attr = kNewPosting | hudson::kAttrDeleted});
  p.Post({.board = 2, .subject = "Not a configured area"});
  // Copies taken before the scan, for messages 2, 4 and 5 in that order, to show that their whole
  // headers stay the same.
  const hudson::MessageHeader untouched[] = {p.Header(2), p.Header(4), p.Header(5)};
  using netmail::kMsgKillSent, netmail::kMsgLocal, netmail::kMsgPrivate, netmail::kMsgSent;
  p.WriteNetmail(2, NetmailHeader(kMsgPrivate | kMsgLocal | kMsgKillSent), kNetmailText);
  p.WriteNetmail(3, NetmailHeader(kMsgLocal | kMsgSent), "Sent before.\r");
  p.WriteNetmail(4, NetmailHeader(kMsgPrivate), "Received mail.\r");
  const std::string received = ReadFile(p.Netmail(4));

  ASSERT_EQ(p.Scan(), 0) << p.log().All();

  // One packet holds everything, since all three messages are normal mail from the same address.
  // The postings come first, in base order. The netmail keeps Private but loses Local and
  // Kill/Sent, which concern this system alone. Two NUL bytes end the packet.
  const std::string expected =
      kPacketHeader +
      Packed(1, 1, 280, 280, 0, "04 Jan 27  10:30:00", "All", "Elin Vasko", "Hello",
             "AREA:LOCAL.CHAT\r" + kFirstText + "SEEN-BY: 280/1\r\x01PATH: 280/1\r") +
      Packed(1, 1, 280, 280, 0, "04 Jan 27  11:00:00", "Test User", "Elin Vasko", "Re: Cake",
             "AREA:LOCAL.CHAT\r" + kSecondText + "\rSEEN-BY: 280/1\r\x01PATH: 280/1\r") +
      Packed(1, 5, 280, 280, kMsgPrivate, "04 Jan 27  12:00:00", "Test User", "Elin Vasko", "Hi",
             kNetmailText) +
      std::string(2, '\0');
  // The name is the boss's net and node in hex: 280 is 0118 and 1 is 0001.
  EXPECT_EQ(ReadFile(p.Outbound("01180001.out")), expected);
  EXPECT_EQ(std::filesystem::exists(p.Outbound("01180001.bsy")), false);

  // Unmoved is cleared and Local stays.
  EXPECT_EQ(p.Header(1).MsgAttr, hudson::kAttrLocal);
  EXPECT_EQ(p.Header(3).MsgAttr, hudson::kAttrLocal);
  EXPECT_EQ(p.Header(2), untouched[0]);
  EXPECT_EQ(p.Header(4), untouched[1]);
  EXPECT_EQ(p.Header(5), untouched[2]);
  EXPECT_FALSE(std::filesystem::exists(p.Netmail(2)));  // Kill/Sent
  EXPECT_EQ(netmail::ReadMsgHeader(p.Netmail(3))->Attribute, kMsgLocal | kMsgSent);
  EXPECT_EQ(ReadFile(p.Netmail(4)), received);
  EXPECT_EQ(p.log().lines.back(), "2 echomail and 1 netmail sent to 2:280/1");

  // Everything is marked: a second scan finds nothing.
  ASSERT_EQ(p.Scan(), 0);
  EXPECT_EQ(p.log().lines.back(), "nothing to send");
  // The packet is still the same, so the second scan added no message twice.
  EXPECT_EQ(ReadFile(p.Outbound("01180001.out")), expected);
}

// Each case sends one netmail and checks the packet's extension, the packed subject and the flow
// file. In the cases with files, the packed subject has the bare file names while the flow file
// has full paths. A line starts with ^ when the file is to be deleted after sending, with # when
// it is to be truncated, and with neither when it is kept.
TEST(Scan, NetmailGoesByItsFlavourAndIsMarkedSent) {
  struct Case {
    const char* name;
    uint16_t attribute;
    std::string subject;
    std::string flags;  // the FLAGS line's value, empty for none
    std::string packet;
    std::string packed_subject;
    std::string flow;  // the reference flow file and its lines, empty for none
    std::string flow_lines;
  };
  using namespace netmail;
  const std::string folder = "/files";
  const std::vector<Case> cases = {
      {"normal", kMsgLocal, "Hi", "", "01180001.out", "Hi", "", ""},
      {"crash", kMsgLocal | kMsgCrash, "Hi", "", "01180001.cut", "Hi", "", ""},
      {"hold", kMsgLocal | kMsgHold, "Hi", "", "01180001.hut", "Hi", "", ""},
      {"file attach, kept", kMsgLocal | kMsgFileAttached, "/files/a.zip", "", "01180001.out",
       "a.zip", "01180001.flo", "/files/a.zip\n"},
      {"two files, deleted after sending", kMsgLocal | kMsgFileAttached | kMsgCrash,
       "/files/a.zip b.txt", "KFS", "01180001.cut", "a.zip b.txt", "01180001.clo",
       "^/files/a.zip\n^<cwd>/b.txt\n"},
      {"truncated after sending", kMsgLocal | kMsgFileAttached, "/files/a.zip", "TFS",
       "01180001.out", "a.zip", "01180001.flo", "#/files/a.zip\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new point for every case, so the outbound holds the files of that case alone.
    ScanPoint p;
    MsgFileHeader header = NetmailHeader(c.attribute);
    header.Subject = c.subject;
    const std::string text = (c.flags.empty() ? ""
                                              : "\x01"
                                                "FLAGS " +
                                                    c.flags + "\r") +
                             std::string("Hi.\r");
    p.WriteNetmail(7, header, text);
    ASSERT_EQ(p.Scan(), 0) << p.log().All();
    EXPECT_EQ(std::filesystem::exists(p.Netmail(7)), true);
    // Sent is added to the attributes the file had, and the text below is unchanged, so marking
    // rewrote nothing else.
    EXPECT_EQ(ReadMsgHeader(p.Netmail(7))->Attribute, c.attribute | kMsgSent);
    EXPECT_EQ(ReadMsgText(p.Netmail(7)).value(), text);
    const std::string packet = ReadFile(p.Outbound(c.packet));
    // The length 11 is given so that the NUL after the ten characters of the name is kept.
    // Searching for sender and subject together shows that the subject field is exactly this one.
    const std::string packed_subject = std::string("Elin Vasko\0", 11) + c.packed_subject + '\0';
    EXPECT_NE(packet.find(packed_subject), std::string::npos) << packet;
    EXPECT_NE(packet.find(text), std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(p.outbound())) {
      names.push_back(entry.path().filename().string());
    }
    std::vector<std::string> expected_names = {c.packet};
    if (!c.flow.empty()) expected_names.push_back(c.flow);
    // A folder is listed in no fixed order, so both lists are sorted. Comparing the complete list
    // also shows that no busy flag or unexpected flow file is left.
    std::sort(names.begin(), names.end());
    std::sort(expected_names.begin(), expected_names.end());
    EXPECT_EQ(names, expected_names);
    if (!c.flow.empty()) {
      std::string lines = c.flow_lines;
      // The current folder is known only when the test runs, so the case holds a mark of five
      // characters that is replaced here.
      const std::size_t at = lines.find("<cwd>");
      if (at != std::string::npos) lines.replace(at, 5, std::filesystem::current_path().string());
      EXPECT_EQ(ReadFile(p.Outbound(c.flow)), lines);
    }
  }
}

// Everything that should have gone is as it was before the scan.
void ExpectNothingMarked(ScanPoint& p) {
  // Expects the test to have posted message 1 with the default attributes and written netmail 2
  // with Local alone.
  EXPECT_EQ(p.Header(1).MsgAttr, kNewPosting);
  EXPECT_EQ(netmail::ReadMsgHeader(p.Netmail(2))->Attribute, netmail::kMsgLocal);
}

// Another program holds the flag for the whole wait. The posting and the netmail share one packet,
// so the wait is spent once.
TEST(Scan, WaitsForTheMailersBusyFlagAndThenLeavesEverythingUnsent) {
  ScanPoint p;
  p.Post({});
  p.WriteNetmail(2, NetmailHeader(netmail::kMsgLocal), "Hi.\r");
  std::ofstream(p.Outbound("01180001.bsy")) << "binkd";

  EXPECT_EQ(p.Scan(), 1);
  EXPECT_EQ(p.waiter().waits, kBusyWaitSeconds);
  ExpectNothingMarked(p);
  EXPECT_EQ(std::filesystem::exists(p.Outbound("01180001.out")), false);
  // The flag belongs to its holder: giving up must neither remove nor rewrite it.
  EXPECT_EQ(ReadFile(p.Outbound("01180001.bsy")), "binkd");
  const std::string log = p.log().All();
  EXPECT_NE(log.find("2:280/1 is busy"), std::string::npos) << log;
  // Both messages were in the failed group and none were left after it: 2 + 0.
  EXPECT_NE(log.find("2 messages stay unsent and unmarked"), std::string::npos) << log;
}

// A file that is no packet already stands under the packet's name. The scan must refuse to add to
// it and leave its bytes alone.
TEST(Scan, APacketThatCannotBeWrittenMarksNothing) {
  ScanPoint p;
  p.Post({});
  p.WriteNetmail(2, NetmailHeader(netmail::kMsgLocal), "Hi.\r");
  const std::string damaged = "not a packet";
  std::ofstream(p.Outbound("01180001.out")) << damaged;

  EXPECT_EQ(p.Scan(), 1);
  ExpectNothingMarked(p);
  EXPECT_EQ(ReadFile(p.Outbound("01180001.out")), damaged);
  EXPECT_NE(p.log().All().find("is damaged"), std::string::npos) << p.log().All();
}

// One posting and one netmail exist, but both have gone before, so the list stays empty and the
// outbound is not touched.
TEST(Scan, NothingToSendWritesNoPacket) {
  ScanPoint p;
  p.Post({.msg_attr = hudson::kAttrLocal});
  p.WriteNetmail(2, NetmailHeader(netmail::kMsgLocal | netmail::kMsgSent), "Hi.\r");

  EXPECT_EQ(p.Scan(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(p.outbound()));
  EXPECT_EQ(p.log().lines, std::vector<std::string>{"nothing to send"});
}

}  // namespace
}  // namespace mail

namespace mail {
namespace {

// A NUL ends the text field in a packet, so one left in the stored text would hide the lines added
// after it. The expected text shows it dropped and the letters around it joined.
TEST(EchomailForBoss, ANulInTheStoredTextDoesNotCutTheSeenByAndPath) {
  hudson::MessageHeader h;
  h.PostDate.Set("01-04-27");
  h.PostTime.Set("10:30");
  // The length 8 is given because the literal would otherwise end at its NUL, leaving just "Hel".
  const ftn::PackedMessage m = EchomailForBoss(h, std::string("Hel\0lo.\r", 8), "LOCAL.CHAT",
                                               {2, 280, 1, 7}, {2, 280, 1, 0}, {});
  EXPECT_EQ(m.text, "AREA:LOCAL.CHAT\rHello.\rSEEN-BY: 280/1\r\x01PATH: 280/1\r");
}

}  // namespace
}  // namespace mail

namespace mail {
namespace {

// An area of the second address: its postings go from that address, and
// the boss's SEEN-BY and PATH stay the boss's.
TEST(Scan, APostingGoesFromTheAddressOfItsArea) {
  ScanPoint p;
  config::AreaRecord& area = p.job().configuration.AreaTable[2];
  area.Name = std::string_view("OTHER.NET Another network");
  area.Board = 2;
  // Counts from 1 and so picks the second address, 2:281/2.7.
  area.AkaIndex = 2;
  p.job().configuration.AreaCount = 2;
  p.Post({.board = 2, .text = "Hi.\r"});

  ASSERT_EQ(p.Scan(), 0) << p.log().All();
  // The file is named after the boss, so another sender does not change the name.
  const auto packet = ftn::ReadPacketFile(p.Outbound("01180001.out"));
  ASSERT_TRUE(packet.ok());
  ASSERT_TRUE(packet->whole()) << packet->Description();
  EXPECT_EQ(packet->header->orig, (ftn::Address{2, 281, 2, 7}));
  EXPECT_EQ(packet->header->dest, (ftn::Address{2, 280, 1, 0}));
  ASSERT_EQ(packet->messages.size(), 1u);
  const ftn::PackedMessage& m = packet->messages[0];
  // The message itself carries the area's address too, not just the packet header.
  EXPECT_EQ(m.orig_net, 281);
  EXPECT_EQ(m.orig_node, 2);
  EXPECT_EQ(m.text, "AREA:OTHER.NET\rHi.\rSEEN-BY: 280/1\r\x01PATH: 280/1\r");
  EXPECT_EQ(p.Header(1).MsgAttr, hudson::kAttrLocal);
}

}  // namespace
}  // namespace mail
