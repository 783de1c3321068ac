#include "reader/app/maintenance/maintenance_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ftn/hudson/test_support.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/test_point.h"
#include "tools/base_check.h"

namespace reader {
namespace {

using hudson::testing::Bytes;
using hudson::testing::kBaseFiles;
using hudson::testing::ReadFileBytes;
using reader::testing::Msg;
using reader::testing::Session;
using reader::testing::TestPoint;
using tv::testing::FindText;
using tv::testing::ShowsText;

// Board 5 of the point (the first area) holds, by subject: Alpha for the
// user, unread; Bravo unread; Charlie read; Delta deleted, a reply to
// Charlie; Foxtrot a reply to Delta. Board 12 holds Echo. In record order:
// 0 Alpha, 1 Bravo, 2 Charlie, 3 Delta, 4 Echo, 5 Foxtrot.
std::vector<tools::MessageSpec> Board5() {
  auto delta = Msg(5, "Wim Zandbergen", "Delta", 0x11);
  delta.PrevReply = delta.ReplyTo = 3;
  auto foxtrot = Msg(5, "Ans Visser", "Foxtrot");
  foxtrot.PrevReply = foxtrot.ReplyTo = 4;
  return {Msg(5, "The Sysop", "Alpha", 0, "Elin Vasko"),
          Msg(5, "Olaf Brink", "Bravo"),
          Msg(5, "Bas Terlouw", "Charlie", 0x10),
          delta,
          Msg(12, "Henk Bakkerveen", "Echo"),
          foxtrot};
}

std::map<std::string, Bytes> BaseFiles(const TestPoint& point) {
  std::map<std::string, Bytes> files;
  for (const char* name : kBaseFiles) files[name] = ReadFileBytes(point.base_dir() + "/" + name);
  return files;
}

// Byte offsets in the records: a header's PrevReply, NextReply and MsgAttr;
// board b's ActiveMsgs in the info record.
constexpr std::size_t kHeader = 187;
constexpr std::size_t kPrevReply = 2;
constexpr std::size_t kNextReply = 4;
constexpr std::size_t kMsgAttr = 24;
constexpr std::size_t ActiveMsgsOf(int board) { return 6 + 2 * (board - 1); }

// The offset of the first byte where `a` and `b` differ (or where one ends),
// -1 when they are equal: a failure then names the field.
long FirstDifference(const Bytes& a, const Bytes& b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end() && ib == b.end()) return -1;
  return static_cast<long>(ia - a.begin());
}

struct Patch {
  const char* file;
  std::size_t offset;
  Bytes bytes;
};

TEST(Purge, FilesAfterwardsByteForByte) {
  struct Case {
    const char* name;
    std::vector<tv::KeyCode> keys;  // after the area is open
    std::vector<Patch> patches;     // to the files as the tool made them
    int rows_after;
    // Board 5's unread, read, deleted and total counts on the area list
    // afterwards: a removed message counts as deleted, as at start-up.
    const char* counts;
  };
  const Case cases[] = {
      {"deleted, after Bravo was marked",
       {tv::kbDown, tv::kbDel, tv::kbAltA, 'd'},
       {
           {"MSGHDR.BBS", 1 * kHeader + kMsgAttr, {0x11}},    // written back, then removed
           {"MSGHDR.BBS", 2 * kHeader + kNextReply, {6, 0}},  // Charlie -> Foxtrot
           {"MSGHDR.BBS", 5 * kHeader + kPrevReply, {3, 0}},  // Foxtrot -> Charlie
           {"MSGIDX.BBS", 1 * 3, {0xFF, 0xFF}},
           {"MSGIDX.BBS", 3 * 3, {0xFF, 0xFF}},
           {"MSGINFO.BBS", ActiveMsgsOf(5), {3, 0}},
       },
       3,
       "│   2│   1│   2│   5│"},
      {"read and deleted",
       {tv::kbAltA, 'r'},
       {
           {"MSGHDR.BBS", 2 * kHeader + kMsgAttr, {0x11}},
           // Charlie goes first and takes Delta's back link with it; Delta
           // then passes its (now empty) back link on to Foxtrot.
           {"MSGHDR.BBS", 3 * kHeader + kPrevReply, {0, 0}},
           {"MSGHDR.BBS", 5 * kHeader + kPrevReply, {0, 0}},
           {"MSGIDX.BBS", 2 * 3, {0xFF, 0xFF}},
           {"MSGIDX.BBS", 3 * 3, {0xFF, 0xFF}},
           {"MSGINFO.BBS", ActiveMsgsOf(5), {3, 0}},
       },
       3,
       "│   3│   0│   2│   5│"},
      {"read and deleted after unmarking all: nothing removed",
       {tv::kbAltA, 'u', tv::kbAltA, 'r'},
       {
           {"MSGHDR.BBS", 2 * kHeader + kMsgAttr, {0x00}},
           {"MSGHDR.BBS", 3 * kHeader + kMsgAttr, {0x00}},
       },
       5,
       "│   5│   0│   0│   5│"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPoint point(Board5());
    std::map<std::string, Bytes> expected = BaseFiles(point);
    for (const Patch& p : c.patches) {
      Bytes& file = expected[p.file];
      ASSERT_LE(p.offset + p.bytes.size(), file.size());
      std::copy(p.bytes.begin(), p.bytes.end(), file.begin() + static_cast<long>(p.offset));
    }

    Session s(point);
    s.term.Key(tv::kbEnter);
    for (tv::KeyCode k : c.keys) s.term.Key(k);
    s.term.Then([&] {
      EXPECT_EQ(s.app->state().ViewMode, vmEchoList);
      EXPECT_EQ(s.app->state().RowCount[vmEchoList], c.rows_after) << s.term.Dump();
      // The new list starts unchanged, so leaving it writes nothing more.
      for (int i = 0; i < s.app->state().RowCount[vmEchoList]; ++i) {
        EXPECT_FALSE(s.app->state().EntryStates[i].Changed);
      }
      // The purge is in the files already, not only once the base is closed:
      // the index no longer names the removed messages, and the base agrees
      // with itself for a tosser or a check run now.
      EXPECT_EQ(FirstDifference(ReadFileBytes(point.base_dir() + "/MSGIDX.BBS"),
                                expected.at("MSGIDX.BBS")),
                -1);
      EXPECT_EQ(tools::CheckBase(point.base_dir()), std::vector<std::string>{});
    });
    s.term.Key(tv::kbEsc);
    s.term.Then([&] {
      EXPECT_EQ(s.app->state().ViewMode, vmAreaList);
      EXPECT_TRUE(ShowsText(s.term, 58, 1, c.counts)) << s.term.Dump();
    });
    s.term.Key(tv::kbAltX);
    s.Run();
    const std::map<std::string, Bytes> after = BaseFiles(point);
    for (const char* name : kBaseFiles) {
      EXPECT_EQ(FirstDifference(after.at(name), expected.at(name)), -1) << name;
    }
  }
}

TEST(Purge, TheLastMessagesGoneBackToTheAreaList) {
  TestPoint point({Msg(12, "Olaf Brink", "Only one")});
  Session s(point);
  s.term.Keys({tv::kbDown, tv::kbEnter, tv::kbDel, tv::kbAltA});
  s.term.Type("d");
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "No messages in this area").has_value()) << s.term.Dump();
  });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmAreaList);
    // Its counts drawn afresh: the message stays counted as deleted.
    EXPECT_TRUE(ShowsText(s.term, 0, 2, "  DEMO.TEST Test area")) << s.term.Dump();
    EXPECT_TRUE(ShowsText(s.term, 58, 2, "│   0│   0│   1│   1│"));
  });
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_EQ(s.Header(0).MsgAttr, 0x11);
}

TEST(DeleteGlobal, DialogMarksTheRowsItCatches) {
  TestPoint point(Board5());
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbAltA});
  s.term.Type("g");
  s.term.Then([&] {
    const auto title = FindText(s.term, " Delete Global ");
    ASSERT_TRUE(title.has_value()) << s.term.Dump();
    // The 61 x 9 dialog centred on the desktop: its corner at (9, 8).
    EXPECT_EQ(*title, (tv::Point{9 + 23, 8}));
    EXPECT_TRUE(ShowsText(s.term, 9 + 1, 8 + 2, " From:"));
    EXPECT_TRUE(ShowsText(s.term, 9 + 1, 8 + 3, " Subject:"));
    EXPECT_TRUE(ShowsText(s.term, 9 + 1, 8 + 4, " Date:"));
    EXPECT_TRUE(ShowsText(s.term, 9 + 12, 8 + 4, "YY-MM-DD"));
    for (int y = 2; y <= 4; ++y) EXPECT_TRUE(ShowsText(s.term, 9 + 54, 8 + y, " [ ] "));
    EXPECT_EQ(s.term.RowText(24).find("Exit"), std::string::npos);  // the dialog's status line
  });
  // The focus starts in From:; five Tabs reach the boxes, whose top one is
  // the sender's.
  s.term.Type("SySoP");
  for (int i = 0; i < 5; ++i) s.term.Key(tv::kbTab);
  s.term.Keys({' ', tv::kbEnter});
  s.term.Then([&] {
    const ReaderState& state = s.app->state();
    // Alpha (from The Sysop) is caught; Delta was deleted already.
    const uint8_t expected[] = {esDeleted, esUnread, esRead, esDeleted, esUnread};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(state.EntryStates[i].State, expected[i]) << i;
    EXPECT_TRUE(state.EntryStates[0].Changed);
    EXPECT_FALSE(state.EntryStates[3].Changed);
    // The area's counters are not changed by it.
    EXPECT_EQ(state.AreaTable[5].UnreadCount, 3);
  });
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_EQ(s.Header(0).MsgAttr, 0x11);
}

}  // namespace
}  // namespace reader
