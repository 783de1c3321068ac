/*
 * Runs whole tosses in a folder of its own and checks what they leave behind. Each test sets up a
 * PointFolder, puts packet bytes in its inbound and calls Toss(), then reads back the stored
 * messages, the netmail folder, the names left in the inbound or the log. The packets are built in
 * memory, so a test can also cut or patch their bytes before the toss sees them. The later tests
 * cover damaged packets, a locked inbound and a base that fills up halfway.
 */
#include "mail/tosser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "ftn/msg/msg_file.h"
#include "ftn/packet/packet_reader.h"
#include "mail/toss_test_support.h"

namespace mail {
namespace {

using testing::Echo;
using testing::kBoss;
using testing::kOurAka;
using testing::Netmail;
using testing::Packet;
using testing::PointFolder;
using testing::PointSetup;

// The packet as a type 2 header has it: no capability word, so no points.
std::string Type2(std::string packet) {
  // The header holds the word twice. Both copies are cleared, so that neither can still tell the
  // reader that point numbers are present.
  for (std::size_t offset :
       {ftn::packet_offset::kCapabilityCopy, ftn::packet_offset::kCapability}) {
    // The word is two bytes wide and both become zero, so its byte order does not matter here. The
    // packet must hold at least a full header, as the index is not checked.
    packet[offset] = packet[offset + 1] = 0;
  }
  return packet;
}

// One message the base must hold after a toss. Its place in the list also gives its number: the
// first is message 1.
struct Expected {
  uint8_t board;
  std::string subject;
};

// Runs a table of packets through a toss, with a new folder for each case, so that no MSGID
// remembered in one case can make a dupe in the next.
TEST(Toss, PutsEachMessageWhereItBelongs) {
  const ftn::Address other_point{2, 280, 1, 9};
  struct Case {
    const char* name;
    bool bad_board;
    std::vector<std::string> packets;
    std::vector<Expected> base;  // board and subject, in base order
    std::size_t netmail_files;
    std::vector<std::string> inbound;  // what stays in the inbound
    int exit_code;
    const char* log;  // a line the log must hold
  };
  // In these cases LOCAL.CHAT is board 1, FIDOTEST is board 2 and 200 is the bad board. The dupe
  // case has three messages with one MSGID: the second repeats it within the packet, the third in
  // a later packet with the area tag in lower case. That gives 1 tossed and 2 dupes, and since
  // dupes are no failure the exit code stays 0.
  const std::vector<Case> cases = {
      {"area found",
       true,
       {Packet({Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "one")})},
       {{1, "one"}},
       0,
       {},
       0,
       "tossed 1, dupes 0, bad 0, netmail 0"},
      {"area tag in another letter case",
       true,
       {Packet({Echo("fidoTest", "2:5020/2 1", "Hi", "one")})},
       {{2, "one"}},
       0,
       {},
       0,
       "tossed 1, dupes 0, bad 0, netmail 0"},
      {"unknown area with BadBoard",
       true,
       {Packet({Echo("NOT.HERE", "2:5020/2 1", "Hi", "one")})},
       {{200, "one"}},
       0,
       {},
       1,
       "tossed 0, dupes 0, bad 1, netmail 0"},
      {"unknown area without BadBoard",
       false,
       {Packet({Echo("NOT.HERE", "2:5020/2 1", "Hi", "one"),
                Echo("LOCAL.CHAT", "2:5020/2 2", "Hi", "two")})},
       {{1, "two"}},
       0,
       {"bad"},
       1,
       "1 of unknown areas kept in bad/0001.pkt"},
      {"dupe in the same area",
       true,
       {Packet({Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "one"),
                Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "again")}),
        Packet({Echo("local.chat", "2:5020/2 1", "Hi", "later")})},
       {{1, "one"}},
       0,
       {},
       0,
       "tossed 1, dupes 2, bad 0, netmail 0"},
      {"the same MSGID in another area is no dupe",
       true,
       {Packet({Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "one"),
                Echo("FIDOTEST", "2:5020/2 1", "Hi", "two")})},
       {{1, "one"}, {2, "two"}},
       0,
       {},
       0,
       "tossed 2, dupes 0, bad 0, netmail 0"},
      {"without MSGID never a dupe",
       true,
       {Packet({Echo("LOCAL.CHAT", "", "Hi", "one"), Echo("LOCAL.CHAT", "", "Hi", "one")})},
       {{1, "one"}, {1, "one"}},
       0,
       {},
       0,
       "tossed 2, dupes 0, bad 0, netmail 0"},
      {"netmail for us",
       true,
       {Packet({Netmail(kOurAka, "For Jane")})},
       {},
       1,
       {},
       0,
       "tossed 0, dupes 0, bad 0, netmail 1"},
      {"netmail for another",
       true,
       {Packet({Netmail(other_point, "For Bob")})},
       {},
       1,
       {},
       0,
       "is not for us (a point passes no mail on); kept as 2.msg"},
      {"wrong password",
       true,
       {Packet({Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "one")}, kBoss, kOurAka, "WRONG")},
       {},
       0,
       {"0001.bad"},
       1,
       "0001.pkt: wrong password \"WRONG\", not tossed; renamed 0001.bad"},
      {"packet for another node",
       true,
       {Packet({Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "one")}, kBoss, {2, 280, 5, 0})},
       {},
       0,
       {"0001.bad"},
       1,
       "0001.pkt: addressed to 2:280/5, not to us, not tossed; renamed 0001.bad"},
      {"type 2 packet, which names no points",
       true,
       {Type2(Packet({Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "one")}))},
       {{1, "one"}},
       0,
       {},
       0,
       "0001.pkt from 2:280/1: tossed 1, dupes 0, bad 0, netmail 0"},
      {"packet not from the boss",
       true,
       {Packet({Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "one")}, {2, 5020, 2, 0}, kOurAka)},
       {},
       0,
       {"0001.bad"},
       1,
       "0001.pkt: from 2:5020/2, not from the boss 2:280/1, not tossed; renamed 0001.bad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointSetup setup;
    setup.bad_board = c.bad_board;
    PointFolder point(setup);
    // Packets are tossed in name order, so the names must sort as the list does. This holds for up
    // to nine packets: a tenth would be 00010.pkt, which sorts before 0002.pkt.
    for (std::size_t i = 0; i < c.packets.size(); ++i) {
      point.AddToInbound("000" + std::to_string(i + 1) + ".pkt", c.packets[i]);
    }
    EXPECT_EQ(point.Toss(), c.exit_code);
    std::vector<testing::StoredMessage> stored = point.Messages();
    // Must stop here on a mismatch, because the loop below indexes c.base by the place in
    // `stored`.
    ASSERT_EQ(stored.size(), c.base.size()) << point.log.All();
    for (std::size_t i = 0; i < stored.size(); ++i) {
      EXPECT_EQ(stored[i].header.Board, c.base[i].board);
      EXPECT_EQ(stored[i].header.Subject.view(), c.base[i].subject);
      // Numbers run from 1 without a gap, so a dupe or a refused message uses none up.
      EXPECT_EQ(stored[i].header.MsgNum, i + 1);
    }
    EXPECT_EQ(point.NetmailNames().size(), c.netmail_files);
    // The whole list is compared, so this also proves that a packet tossed in full is gone from
    // the inbound.
    EXPECT_EQ(point.InboundNames(), c.inbound);
    EXPECT_NE(point.log.All().find(c.log), std::string::npos) << point.log.All();
    EXPECT_EQ(tools::CheckBase(point.Base()), std::vector<std::string>{});
  }
}

// Two messages in one packet show both date forms and both states of the private bit, and the
// first one's text is compared byte for byte.
TEST(Toss, FillsTheHeaderAndStoresTheTextAsHudsonTossersDo) {
  PointFolder point;
  ftn::PackedMessage message = Echo("LOCAL.CHAT", "2:5020/2 7", "Line one\r\nLine two");
  message.attribute = 0x0001;  // private
  ftn::PackedMessage open = Echo("LOCAL.CHAT", "2:5020/2 8", "Open");
  // The other date form found in packets: weekday first and no seconds. It must give the same
  // fields as the usual form.
  open.date_time = "Tue 5 Jan 27 06:31";
  point.AddToInbound("0001.pkt", Packet({message, open}));
  ASSERT_EQ(point.Toss(), 0) << point.log.All();
  std::vector<testing::StoredMessage> stored = point.Messages();
  ASSERT_EQ(stored.size(), 2u);
  const hudson::MessageHeader& h = stored[0].header;
  EXPECT_EQ(h.WhoFrom.view(), "Ann Sender");
  EXPECT_EQ(h.WhoTo.view(), "All");
  EXPECT_EQ(h.Subject.view(), "Hello");
  // The base keeps the month first, so 5 Jan 27 becomes 01-05-27.
  EXPECT_EQ(h.PostDate.view(), "01-05-27");
  EXPECT_EQ(h.PostTime.view(), "06:30");
  EXPECT_EQ(h.Board, 1);
  EXPECT_EQ(h.OrigNet, 5020);
  EXPECT_EQ(h.OrigNode, 2);
  EXPECT_EQ(h.DestNet, 280);
  EXPECT_EQ(h.DestNode, 1);
  EXPECT_EQ(h.MsgAttr, hudson::kAttrPrivate);
  EXPECT_EQ(h.NetAttr, 0);
  // The AREA line goes, the control lines, SEEN-BY and PATH stay; line
  // feeds are dropped as the base's writer drops them.
  EXPECT_EQ(stored[0].text,
            "\x01MSGID: 2:5020/2 7\rLine one\rLine two\r--- test\r * Origin: a test "
            "(2:5020/2)\rSEEN-BY: 280/1\r\x01PATH: 5020/2\r");
  EXPECT_EQ(stored[1].header.MsgAttr, 0);
  EXPECT_EQ(stored[1].header.PostDate.view(), "01-05-27");
  EXPECT_EQ(stored[1].header.PostTime.view(), "06:31");
}

// On its own board the AREA line is removed, but the bad board is shared by all unknown areas, and
// there the line is what still tells which area the message came from.
TEST(Toss, KeepsTheAreaLineOfAMessageOnTheBadBoard) {
  PointFolder point;
  point.AddToInbound("0001.pkt", Packet({Echo("NOT.HERE", "2:5020/2 7", "Hi")}));
  EXPECT_EQ(point.Toss(), 1);
  std::vector<testing::StoredMessage> stored = point.Messages();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].header.Board, 200);
  // rfind() with position 0 can match only at the very start, so a result of 0 means the text
  // begins with this string.
  EXPECT_EQ(stored[0].text.rfind("AREA:NOT.HERE\r\x01MSGID: 2:5020/2 7\rHi\r", 0), 0u);
}

TEST(Toss, SavesNetmailAsTheReaderWritesIt) {
  PointFolder point;
  const ftn::PackedMessage message = Netmail(kOurAka, "For Jane");
  point.AddToInbound("0001.pkt", Packet({message}));
  // A file numbered 5 is already there. The new netmail must become 6.msg, one above the highest
  // number, and not fill a gap below it.
  point.dir().Write("netmail/5.msg", std::string(190, '\0'));
  ASSERT_EQ(point.Toss(), 0) << point.log.All();
  base::Result<netmail::MsgFileHeader> header =
      netmail::ReadMsgHeader(point.dir().File("netmail/6.msg"));
  ASSERT_TRUE(header.ok()) << header.status().message();
  EXPECT_EQ(header->FromUserName, "Ann Sender");
  EXPECT_EQ(header->ToUserName, "Jane Point");
  EXPECT_EQ(header->Subject, "Personal");
  EXPECT_EQ(header->DateTime, "05 Jan 27  07:00:00");
  EXPECT_EQ(header->OrigNet, 5020);
  EXPECT_EQ(header->OrigNode, 2);
  EXPECT_EQ(header->DestNet, 280);
  EXPECT_EQ(header->DestNode, 1);
  EXPECT_EQ(header->Attribute, netmail::kMsgPrivate);  // Local cleared
  base::Result<std::string> text = netmail::ReadMsgText(point.dir().File("netmail/6.msg"));
  ASSERT_TRUE(text.ok());
  // Unlike echomail in the base, the netmail text must come back exactly as the packet had it.
  EXPECT_EQ(*text, message.text);
}

// Each case damages the packet at another place. Messages ahead of the damage are stored, the
// packet is renamed to .bad and the exit code is 1, even when something was tossed.
TEST(Toss, TossesWhatCanBeReadOfADamagedPacketAndKeepsItAsBad) {
  const std::string whole = Packet({Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "one"),
                                    Echo("LOCAL.CHAT", "2:5020/2 2", "Hi", "two")});
  const std::string header_only = whole.substr(0, ftn::kPacketHeaderSize);
  std::string first_message;
  // The first message is packed alone only to learn its length. Header size plus that length is
  // the offset where the second message starts in `whole`.
  ftn::AppendPackedMessage(Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "one"), first_message);
  const std::size_t second = ftn::kPacketHeaderSize + first_message.size();
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t tossed;
  };
  // Cutting 20 bytes off the end harms only the second message, so one is still stored. In the
  // third case the first message is left whole and is followed by a message start and 40 letters
  // without a NUL. The length 2 given to std::string keeps the zero byte, which would otherwise
  // end the literal.
  const std::vector<Case> cases = {
      {"truncated", whole.substr(0, whole.size() - 20), 1},
      {"garbage after the header", header_only + "garbage, not a message", 0},
      {"a message without its NULs",
       whole.substr(0, second) + std::string("\x02\x00", 2) + std::string(40, 'x'), 1},
      {"a 0-byte file", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointFolder point;
    point.AddToInbound("0001.pkt", c.bytes);
    EXPECT_EQ(point.Toss(), 1);
    EXPECT_EQ(point.Messages().size(), c.tossed) << point.log.All();
    EXPECT_EQ(point.InboundNames(), std::vector<std::string>{"0001.bad"});
    // The same bytes are read directly to get the reader's own description of the damage, so the
    // test does not repeat its wording.
    const ftn::PacketContents contents = ftn::ReadPacket(c.bytes);
    ASSERT_FALSE(contents.whole());
    EXPECT_NE(point.log.All().find(contents.Description()), std::string::npos) << point.log.All();
    EXPECT_EQ(tools::CheckBase(point.Base()), std::vector<std::string>{});
  }
}

TEST(Toss, LeavesTheInboundToATossAlreadyRunning) {
  PointFolder point;
  const std::string packet = Packet({Echo("LOCAL.CHAT", "", "Hi", "one")});
  point.AddToInbound("0001.pkt", packet);
  // flock() locks belong to the open file description, not to the process. A lock held through
  // this descriptor therefore shuts out the toss, though both run in the same process.
  const int held = ::open(point.Inbound().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // The toss must give up at once. If it waited for the lock, the test would hang here, as the
  // lock is released only further down.
  EXPECT_EQ(point.Toss(), 1);
  EXPECT_EQ(point.log.All(), "toss: the inbound " + point.Inbound() +
                                 " is being tossed by another run; nothing tossed\n");
  EXPECT_EQ(point.dir().Read("in/0001.pkt"), packet);
  ::close(held);
  // Closing the only descriptor released the lock, so the same packet is now tossed with nothing
  // to clean up first.
  EXPECT_EQ(point.Toss(), 0);
  EXPECT_EQ(point.Messages().size(), 1u);
}

TEST(Toss, StopsAtAFullBaseAndKeepsThePacketWithTheRest) {
  PointFolder point;
  // HighMsg 32766: one number is left.
  std::string info = point.dir().Read("base/MSGINFO.BBS");
  // The number is patched as 16 bits, low byte first, at offset 2: 32766 is 0x7FFE, so the bytes
  // are 0xFE and 0x7F.
  info[2] = static_cast<char>(32766 & 0xFF);
  info[3] = static_cast<char>(32766 >> 8);
  point.dir().Write("base/MSGINFO.BBS", info);
  // Three messages for one free number. None has a MSGID, so the dupe check can have no part in
  // the result.
  point.AddToInbound(
      "0001.pkt", Packet({Echo("LOCAL.CHAT", "", "Hi", "one"), Echo("LOCAL.CHAT", "", "Hi", "two"),
                          Echo("LOCAL.CHAT", "", "Hi", "three")}));
  EXPECT_EQ(point.Toss(), 1);
  std::vector<testing::StoredMessage> stored = point.Messages();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].header.MsgNum, 32767);
  EXPECT_NE(point.log.All().find("0001.pkt: the message base is full"), std::string::npos)
      << point.log.All();
  // The packet keeps its name, not .bad, because nothing is wrong with it. The .tossing file stays
  // beside it.
  EXPECT_EQ(point.InboundNames(), (std::vector<std::string>{"0001.pkt", "0001.pkt.tossing"}));
  EXPECT_NE(point.log.All().find("0001.pkt from 2:280/1: tossed 1, dupes 0, bad 0, netmail 0; "
                                 "stopped, the packet is kept\n"
                                 "tossed 1, dupes 0, bad 0, netmail 0 (stopped)\n"),
            std::string::npos)
      << point.log.All();

  // Run again on the full base: the stored one is not stored again.
  point.log.lines.clear();
  // Without a MSGID the first message cannot be known as a dupe. That it is not stored twice rests
  // on the place reached in the packet, which the second run takes up after message 1.
  EXPECT_EQ(point.Toss(), 1);
  EXPECT_EQ(point.Messages().size(), 1u);
  EXPECT_NE(point.log.All().find("0001.pkt: going on after message 1"), std::string::npos)
      << point.log.All();
}

}  // namespace
}  // namespace mail
