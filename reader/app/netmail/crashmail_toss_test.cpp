// A real tosser writes the netmail folder: packets of our own making are
// tossed by Debian's crashmail into it, and the reader must list and show
// what the tosser wrote, and leave it in place when the list is closed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "ftn/msg/msg_file_header.h"
#include "platform/base/text.h"
#include "platform/os/spawn.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/netmail/type2_packet.h"
#include "reader/app/reader_app.h"
#include "reader/app/test_point.h"
#include "platform/os/testing/peers.h"

namespace reader {
namespace {

using reader::testing::PacketWriter;
using reader::testing::ReadText;
using reader::testing::Session;
using reader::testing::TestPoint;
using tv::testing::RowIs;

std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadText(entry.path().string());
  }
  return files;
}

// crashmail's configuration for a point 2:280/1.7 whose tosser imports all
// netmail (it routes none) into `netmail`, a *.msg folder.
std::string Prefs(const std::string& spool, const std::string& netmail) {
  return "SYSOP \"Elin Vasko\"\n"
         "LOGFILE \"" +
         spool +
         "/crashmail.log\"\nLOGLEVEL 5\n"
         "DUPEFILE \"" +
         spool +
         "/dupes\" 200\nDUPEMODE BAD\nDEFAULTZONE 2\n"
         "INBOUND \"" +
         spool + "/inb\"\nOUTBOUND \"" + spool +
         "/outb\"\n"
         "TEMPDIR \"" +
         spool + "/tmp\"\nCREATEPKTDIR \"" + spool +
         "/tmp\"\n"
         "PACKETDIR \"" +
         spool + "/outb\"\nSTATSFILE \"" + spool +
         "/stats\"\n"
         "NOROUTE\nMSG_HIGHWATER\n"
         "AKA 2:280/1.7\nDOMAIN \"FidoNet\"\nNODE 2:280/1.0 \"\" \"\"\n"
         "NETMAIL \"NETMAIL\" 2:280/1.7 MSG \"" +
         netmail +
         "\"\n"
         "AREA \"BAD\" 2:280/1.7 MSG \"" +
         spool + "/bad\"\n";
}

// Three netmails in one packet from the boss node 2:280/1: interzone with
// a MSGID that has a domain; from another point of the same boss, without
// a MSGID and dated in the form with the weekday; and one for another
// point, with a line longer than the screen.
std::string Packet() {
  PacketWriter packet({2, 280, 1, 0}, {2, 280, 1, 7});
  packet.Add({.orig_node = 22,
              .dest_node = 1,
              .orig_net = 130,
              .dest_net = 280,
              .attribute = 0x0001,
              .date_time = "14 Dec 94  23:05:09",
              .to = "Elin Vasko",
              .from = "Dale Whitcombe",
              .subject = "Nodelist question",
              .text =
                  "\x01INTL 2:280/1 1:130/22\r\x01TOPT 7\r\x01MSGID: 1:130/22@fidonet 5d21a9e0\r"
                  "Hi Elin,\r\rWhich nodelist does your boss send out?\r"});
  packet.Add({.orig_node = 1,
              .dest_node = 1,
              .orig_net = 280,
              .dest_net = 280,
              .attribute = 0x0001,
              .date_time = "Sun 11 Dec 94 06:30",
              .to = "Elin Vasko",
              .from = "Marijke Dalstra",
              .subject = "Re: Cake",
              .text = "\x01INTL 2:280/1 2:280/1\r\x01"
                      "FMPT 3\r\x01TOPT 7\r MD> apple cake\rYes!\r"});
  packet.Add({.orig_node = 1,
              .dest_node = 1,
              .orig_net = 280,
              .dest_net = 280,
              .attribute = 0x0001,
              .date_time = "03 Dec 94  12:02:55",
              .to = "Bas Terlouw",
              .from = "Henk Bakkerveen",
              .subject = "Meeting",
              .text = "\x01TOPT 9\r\x01MSGID: 2:280/1 3a1f0d87\r" + std::string(9, 'x') + " " +
                      std::string(100, 'y') + "\rend\r"});
  return packet.Bytes();
}

TEST(CrashmailToss, TheReaderListsShowsAndKeepsWhatTheTosserWrote) {
  int missing = 0;
  const std::string crashmail = os::LocateProgram("", "crashmail", &missing);
  if (missing != 0) {
    if (os::testing::PeersRequired()) FAIL() << "crashmail is not installed (ZOLT_REQUIRE_PEERS=1)";
    GTEST_SKIP() << "crashmail is not installed: the toss by a real tosser is not tried";
  }
  TestPoint point({});
  const std::string spool = point.dir() + "/spool";
  const std::string netmail = point.dir() + "/netmail";
  for (const char* sub : {"inb", "outb", "tmp", "bad"}) {
    std::filesystem::create_directories(spool + "/" + sub);
  }
  std::ofstream(spool + "/crashmail.prefs") << Prefs(spool, netmail);
  std::ofstream(spool + "/inb/0badcafe.pkt", std::ios::binary) << Packet();
  const std::string toss = "cd '" + spool + "' && '" + crashmail + "' SETTINGS '" + spool +
                           "/crashmail.prefs' TOSS NOSECURITY >'" + spool + "/toss.log' 2>&1";
  ASSERT_EQ(std::system(toss.c_str()), 0) << ReadText(spool + "/toss.log");
  const auto tossed = FolderBytes(netmail);
  ASSERT_EQ(tossed.size(), 3u) << ReadText(spool + "/toss.log");
  for (const auto& [name, bytes] : tossed) {
    ASSERT_GE(bytes.size(), netmail::kMsgFileHeaderSize) << name;
    // The tosser marks what it brings in as sent, so that it is not sent
    // again; it is not our own mail.
    const std::size_t at = netmail::kAttributeOffset;
    const uint16_t attribute =
        static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8);
    EXPECT_TRUE(attribute & netmail::kMsgSent) << name;
    EXPECT_FALSE(attribute & netmail::kMsgLocal) << name;
  }

  Session s(point);
  s.term.Key(tv::kbAltN);
  // By subject, the reply prefix aside: Cake (3), Meeting (4), Nodelist question (2).
  s.term.Then([&] {
    EXPECT_TRUE(RowIs(s.term, 1, "    3│Marijke Dalstra    │94-12-11│  │Re: Cake"))
        << s.term.Dump();
    EXPECT_TRUE(RowIs(s.term, 2, "    4│Henk Bakkerveen    │94-12-03│  │    Meeting"));
    EXPECT_TRUE(RowIs(s.term, 3, "    2│Dale Whitcombe     │94-12-14│  │    Nodelist question"));
    const EntryState* e = s.app->state().EntryStates.data();
    EXPECT_EQ(e[0].State, esForMe);
    EXPECT_EQ(e[1].State, esUnread);
    EXPECT_EQ(e[2].State, esForMe);
  });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_TRUE(RowIs(
        s.term, 1,
        base::PadRight("From   : Marijke Dalstra (2:280/1.3)", 45) + "Date  : Sun 11 Dec 94 06:30"))
        << s.term.Dump();
    EXPECT_TRUE(RowIs(
        s.term, 2, base::PadRight("To     : Elin Vasko (2:280/1.7)", 45) + "Status: Private Sent"));
    EXPECT_TRUE(RowIs(s.term, 5, " MD> apple cake"));
    EXPECT_EQ(s.term.AttrAt(1, 5), 0x17);  // a quoted line
    EXPECT_TRUE(RowIs(s.term, 6, "Yes!"));
  });
  s.term.Keys({tv::kbEsc, tv::kbEnter});
  s.term.Then([&] {
    EXPECT_TRUE(RowIs(
        s.term, 1,
        base::PadRight("From   : Henk Bakkerveen (2:280/1)", 45) + "Date  : 03 Dec 94  12:02:55"))
        << s.term.Dump();
    EXPECT_TRUE(RowIs(
        s.term, 2, base::PadRight("To     : Bas Terlouw (280/1.9)", 45) + "Status: Private Sent"));
    EXPECT_TRUE(RowIs(s.term, 5, "xxxxxxxxx"));
    EXPECT_TRUE(RowIs(s.term, 6, std::string(100, 'y').substr(0, 80)));
    EXPECT_TRUE(RowIs(s.term, 7, std::string(20, 'y')));
    EXPECT_TRUE(RowIs(s.term, 8, "end"));
  });
  s.term.Keys({tv::kbEsc, tv::kbEnter});
  s.term.Then([&] {
    EXPECT_TRUE(RowIs(
        s.term, 1,
        base::PadRight("From   : Dale Whitcombe (1:130/22)", 45) + "Date  : 14 Dec 94  23:05:09"))
        << s.term.Dump();
    EXPECT_TRUE(RowIs(
        s.term, 2, base::PadRight("To     : Elin Vasko (2:280/1.7)", 45) + "Status: Private Sent"));
    EXPECT_TRUE(RowIs(s.term, 3, "Subject: Nodelist question"));
    EXPECT_TRUE(RowIs(s.term, 5, "Hi Elin,"));
    EXPECT_TRUE(RowIs(s.term, 7, "Which nodelist does your boss send out?"));
  });
  s.term.Keys({tv::kbEsc, tv::kbEsc});
  s.term.Then([&] { EXPECT_EQ(s.app->state().ViewMode, vmAreaList); });
  s.term.Key(tv::kbAltX);
  s.Run();

  // Every message stays; each differs only in its Received bit.
  const auto after = FolderBytes(netmail);
  ASSERT_EQ(after.size(), tossed.size());
  for (const auto& [name, bytes] : tossed) {
    std::string expected = bytes;
    expected[netmail::kAttributeOffset] =
        static_cast<char>(expected[netmail::kAttributeOffset] | netmail::kMsgReceived);
    EXPECT_EQ(after.at(name), expected) << name;
  }
}

}  // namespace
}  // namespace reader
