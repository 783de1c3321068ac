// Tosses the real packets of the shared test data into a fresh base and
// reads every message back as the packet had it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "ftn/packet/control_lines.h"
#include "ftn/packet/packed_date.h"
#include "ftn/packet/packet_reader.h"
#include "mail/inbound_files.h"
#include "mail/toss_test_support.h"
#include "platform/base/text.h"

namespace mail {
namespace {

namespace fs = std::filesystem;

// The expected text is compared without line feeds, as the base is to hold it.
std::string WithoutLineFeeds(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\n') out += c;
  }
  return out;
}

TEST(RealPackets, TossIntoAFreshBaseAsThePacketsHadThem) {
  const fs::path root = fs::path(ZOLT_SHARED_TESTDATA) / "msg" / "pkt";
  // Absent test data skips the test, but a data folder without a single packet fails it at the
  // last check.
  if (!fs::is_directory(root)) GTEST_SKIP() << root << " is not there";
  std::size_t folders = 0;
  for (const fs::directory_entry& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    SCOPED_TRACE(folder.path().filename().string());
    std::vector<fs::path> files;
    for (const fs::directory_entry& file : fs::directory_iterator(folder.path())) {
      if (IsPacketName(file.path().filename().string())) files.push_back(file.path());
    }
    // Directory order is unspecified, while the comparison below walks the packets in step with
    // the stored messages, so they are put in name order first.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    if (files.empty()) continue;
    ++folders;

    // The point is the packets' destination, its boss their sender, and
    // ZOLT.CTL has an area for every tag they carry.
    std::vector<ftn::PacketContents> packets;
    std::map<std::string, int> boards;
    for (const fs::path& file : files) {
      base::Result<ftn::PacketContents> read = ftn::ReadPacketFile(file.string());
      ASSERT_TRUE(read.ok()) << read.status().message();
      ASSERT_TRUE(read->header.has_value());
      for (const ftn::PackedMessage& m : read->messages) {
        // Tags are compared in upper case, so two spellings of one tag share a board.
        if (auto tag = ftn::AreaTag(m.text); tag && !boards.count(base::UpperAscii(*tag))) {
          // The number is taken before the tag is added, so the boards run 1, 2, 3 in the order
          // the tags first appear.
          const int board = static_cast<int>(boards.size()) + 1;
          boards[base::UpperAscii(*tag)] = board;
        }
      }
      packets.push_back(std::move(*read));
    }
    // The first packet's addresses and password stand for the whole folder, so its packets must
    // all belong to one link.
    const ftn::PacketHeader& first = *packets.front().header;
    testing::PointSetup setup;
    setup.aka = ftn::FormatAddress(first.dest);
    setup.boss = ftn::FormatAddress(first.orig);
    setup.password = first.password;
    // The areas PointSetup comes with are dropped, leaving only the tags of these packets.
    setup.areas.clear();
    for (const auto& [tag, board] : boards) {
      char line[16];
      // Board 7 gives "  7 1 1 ", with the tag and a description added behind it.
      std::snprintf(line, sizeof line, "%3d 1 1 ", board);
      setup.areas += line + tag + " an area of the test data\n";
    }
    testing::PointFolder point(setup);
    for (const fs::path& file : files)
      fs::copy_file(file, point.Inbound() + "/" + file.filename().string());

    // Exit code 0 means that no packet or message was kept as bad; otherwise the log is shown.
    EXPECT_EQ(point.Toss(), 0) << point.log.All();

    std::vector<testing::StoredMessage> stored = point.Messages();
    std::set<std::pair<std::string, std::string>> seen;  // area and MSGID
    std::size_t at = 0;
    for (const ftn::PacketContents& packet : packets) {
      for (const ftn::PackedMessage& m : packet.messages) {
        // The data must be echomail throughout, as a message without an AREA line has no tag to
        // look up.
        const std::string tag = base::UpperAscii(*ftn::AreaTag(m.text));
        // A second message with the same MSGID in the same area is a duplicate and not expected in
        // the base, so `at` stays put. The same MSGID in another area counts anew, and a message
        // without one is always expected.
        if (auto msgid = ftn::MsgId(m.text); msgid && !seen.insert({tag, *msgid}).second) continue;
        // Stops before stored[at] would read past the end when fewer messages were stored than
        // expected.
        ASSERT_LT(at, stored.size());
        const hudson::MessageHeader& h = stored[at].header;
        // The header fields are shorter than what a packet can carry: names are cut at 35
        // characters, the subject at 72.
        EXPECT_EQ(h.WhoFrom.view(), m.from.substr(0, 35));
        EXPECT_EQ(h.WhoTo.view(), m.to.substr(0, 35));
        EXPECT_EQ(h.Subject.view(), m.subject.substr(0, 72));
        const std::optional<ftn::MessageDate> date = ftn::ParsePackedDate(m.date_time);
        ASSERT_TRUE(date.has_value()) << m.date_time;
        EXPECT_EQ(h.PostDate.view(), ftn::HudsonDate(*date));
        EXPECT_EQ(h.PostTime.view(), ftn::HudsonTime(*date));
        EXPECT_EQ(h.Board, boards.at(tag));
        EXPECT_EQ(h.OrigNet, m.orig_net);
        EXPECT_EQ(h.OrigNode, m.orig_node);
        EXPECT_EQ(h.DestNet, m.dest_net);
        EXPECT_EQ(h.DestNode, m.dest_node);
        // Only the lowest attribute bit, Private, is carried over; other bits in the packet must
        // not show up in the base.
        EXPECT_EQ(h.MsgAttr, (m.attribute & 1) != 0 ? hudson::kAttrPrivate : 0);
        EXPECT_EQ(stored[at].text, WithoutLineFeeds(ftn::TextAfterAreaLine(m.text)));
        ++at;
      }
    }
    // The loop finds missing messages; this finds stored ones that no packet accounts for.
    EXPECT_EQ(at, stored.size());
    // A packet that has been tossed must be gone from the inbound.
    EXPECT_EQ(point.InboundNames(), std::vector<std::string>{});
    EXPECT_EQ(tools::CheckBase(point.Base()), std::vector<std::string>{});
  }
  EXPECT_GT(folders, 0u);
}

}  // namespace
}  // namespace mail
