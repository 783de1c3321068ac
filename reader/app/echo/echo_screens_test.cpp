#include "reader/app/echo/echo_screens.h"

#include <gtest/gtest.h>

#include "platform/os/clock.h"
#include "platform/os/spawn.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/reader_app.h"
#include "platform/base/text.h"
#include "reader/app/test_point.h"

namespace reader {
namespace {

using reader::testing::Msg;
using reader::testing::Session;
using reader::testing::TestPoint;
using reader::testing::ThirtyMessages;
using tv::testing::FindText;
using tv::testing::HeadlessTerminal;
using tv::testing::RowIs;
using tv::testing::ShowsText;

// A thread of three on board 5 (1 <- 2 <- 3), a deleted message and one
// whose subject sorts first.
std::vector<tools::MessageSpec> Thread() {
  auto first = Msg(5, "Henk Bakkerveen", "Welcome");
  first.Body =
      "\x01MSGID: 2:280/1 12345678\r\n"
      "Hello all,\r\n"
      " OB> a quoted line\r\n"
      "--- \r\n";
  auto second = Msg(5, "Olaf Brink", "Re: Welcome");
  second.PrevReply = second.ReplyTo = 1;
  auto third = Msg(5, "Bas Terlouw", "Re: Welcome");
  third.PrevReply = third.ReplyTo = 2;
  auto deleted = Msg(5, "Wim Zandbergen", "Zzz", 0x11);
  return {first, second, third, deleted, Msg(5, "Ans Visser", "Apples")};
}

std::string Repeat(const char* glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

TEST(MessageViewer, HeaderBlockTextAndLineColours) {
  TestPoint point(Thread());
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbDown, tv::kbEnter});  // area, then message 1
  s.term.Then([&] {
    // The From and To texts are padded to 45 characters.
    EXPECT_TRUE(RowIs(s.term, 1,
                      base::PadRight("From   : Henk Bakkerveen (2:280/1)", 45) +
                          "Date  : 7 Mar 95 09:05"))
        << s.term.Dump();
    EXPECT_TRUE(RowIs(s.term, 2, base::PadRight("To     : All", 45) + "Status: None"));
    EXPECT_TRUE(RowIs(s.term, 3, "Subject: Welcome"));
    EXPECT_TRUE(RowIs(s.term, 4, Repeat("─", 74) + " 1►" + Repeat("─", 3)));
    EXPECT_TRUE(RowIs(s.term, 5, "Hello all,"));
    EXPECT_TRUE(RowIs(s.term, 6, " OB> a quoted line"));
    // Header, normal and quoted lines in their palette entries (80, 77, 78).
    EXPECT_EQ(s.term.AttrAt(0, 1), 0x1A);
    EXPECT_EQ(s.term.AttrAt(79, 4), 0x1A);
    EXPECT_EQ(s.term.AttrAt(0, 5), 0x1E);
    EXPECT_EQ(s.term.AttrAt(1, 6), 0x17);
    EXPECT_TRUE(ShowsText(s.term, 0, 24, " @X Exit"));
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(MessageViewer, HiddenLinesShowOnlyWhenSwitchedOn) {
  TestPoint point(Thread());
  Session s(point);
  s.term.Key(tv::kbAltE);  // Message menu: "Show hidden info"
  s.term.Type("h");
  s.term.Keys({tv::kbEnter, tv::kbDown, tv::kbEnter});
  s.term.Then([&] {
    EXPECT_TRUE(RowIs(s.term, 5, "MSGID: 2:280/1 12345678")) << s.term.Dump();
    EXPECT_EQ(s.term.AttrAt(0, 5), 0x1A);  // "Text Hidden"
    EXPECT_TRUE(RowIs(s.term, 6, "Hello all,"));
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(MessageViewer, ReplyChainAndReturnToTheList) {
  TestPoint point(Thread());
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbDown, tv::kbEnter, tv::kbGrayPlus});
  s.term.Then([&] { EXPECT_TRUE(ShowsText(s.term, 0, 1, "From   : Olaf Brink")) << s.term.Dump(); });
  s.term.Key(tv::kbRight);
  s.term.Then([&] { EXPECT_TRUE(ShowsText(s.term, 0, 1, "From   : Bas Terlouw")); });
  s.term.Key(tv::kbGrayMinus);
  s.term.Then([&] { EXPECT_TRUE(ShowsText(s.term, 0, 1, "From   : Olaf Brink")); });
  s.term.Key(tv::kbEsc);
  s.term.Then([&] {
    // Back on the list, the cursor on the row after the message shown.
    ASSERT_NE(s.app, nullptr);
    EXPECT_EQ(s.app->state().ViewMode, vmEchoList);
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 3);
    EXPECT_EQ(s.term.AttrAt(0, 4), 0x78) << s.term.Dump();  // message 3: "Mail Read Current"
    EXPECT_EQ(s.term.AttrAt(0, 3), 0x13);                   // message 2: "Mail Read Normal"
  });
  // The last message has no next reply: the window closes and the list advances.
  s.term.Keys({tv::kbEnter, tv::kbGrayPlus});
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmEchoList);
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 4);
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(MessageViewer, ShowingADeletedMessageChangesNoCount) {
  TestPoint point(Thread());
  Session s(point);
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbCtrlPgDn);  // the deleted message sorts last
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "Status: Deleted").has_value()) << s.term.Dump();
    const AreaRecord& counts = s.app->state().AreaTable[5];
    EXPECT_EQ(counts.UnreadCount, 4);
    EXPECT_EQ(counts.DeletedCount, 1);
    EXPECT_EQ(counts.ReadCount, 0);
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(MessageList, SortCommandsReorderTheOpenList) {
  TestPoint point(Thread());
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbDown});
  s.term.Then([&] {
    // By subject, threads in number order.
    EXPECT_TRUE(ShowsText(s.term, 0, 1, "    5│Ans")) << s.term.Dump();
    // The status line's last entry ends in the last column.
    EXPECT_TRUE(ShowsText(s.term, 66, 24, "INS Insert msg"));
    EXPECT_TRUE(ShowsText(s.term, 0, 2, "    1│Henk"));
    EXPECT_TRUE(ShowsText(s.term, 0, 5, "    4│Wim"));
  });
  // Options / Sort by / Number.
  s.term.Key(tv::kbAltO);
  s.term.Type("sn");
  s.term.Then([&] {
    for (int row = 0; row < 5; ++row) {
      EXPECT_TRUE(ShowsText(s.term, 4, 1 + row, std::to_string(row + 1))) << s.term.Dump();
    }
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 0);
    EXPECT_EQ(s.app->state().SortKey, kSortKeyNumber);
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

// The screen row (1..23) of the message list's row `row`.
int ScreenRow(const Session& s, int row) {
  return 1 + row - s.app->ListViewer(vmEchoList)->delta().y;
}

TEST(MessageList, PageAndEndKeysMoveTheCursorAndTheView) {
  TestPoint point(ThirtyMessages());
  Session s(point);
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbPgDn);  // from row 0 to the last visible row, the view as far down as it goes
  s.term.Then([&] {
    const ReaderState& st = s.app->state();
    EXPECT_EQ(st.CurrentRow[vmEchoList], 22);
    EXPECT_EQ(s.app->ListViewer(vmEchoList)->delta().y, 7);
    EXPECT_EQ(s.term.AttrAt(0, ScreenRow(s, 22)), 0x6F) << s.term.Dump();
  });
  s.term.Key(tv::kbCtrlPgDn);
  s.term.Key(tv::kbDown);  // on the last entry Down does nothing
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 29);
    EXPECT_EQ(ScreenRow(s, 29), 23);
    EXPECT_TRUE(tv::testing::ShowsText(s.term, 0, 23, "   30│Writer")) << s.term.Dump();
  });
  s.term.Key(tv::kbPgUp);
  s.term.Then([&] { EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 7); });
  s.term.Key(tv::kbCtrlPgUp);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 0);
    EXPECT_EQ(s.app->ListViewer(vmEchoList)->delta().y, 0);
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(AreaList, AMousePressOnARowOpensThatArea) {
  TestPoint point({Msg(12, "Test Robot", "Only one")});
  Session s(point);
  s.term.Click(10, 2);  // DEMO.TEST
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmEchoList);
    EXPECT_TRUE(tv::testing::ShowsText(s.term, 0, 1, "    1│Test Robot")) << s.term.Dump();
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(MessageViewer, KeysScrollTheTextUnderTheHeader) {
  auto long_message = Msg(5, "Henk Bakkerveen", "Long");
  long_message.Body.clear();
  for (int i = 1; i <= 60; ++i) long_message.Body += "Line " + std::to_string(i) + "\r\n";
  TestPoint point({long_message});
  Session s(point);
  // Lines 0..3 are the header; text line n ("Line n") is line n + 3.
  auto top = [&] { return s.app->ListViewer(vmEchoMessage)->delta().y; };
  s.term.Keys({tv::kbEnter, tv::kbEnter});
  s.term.Then([&] {
    EXPECT_TRUE(tv::testing::RowIs(s.term, 5, "Line 1")) << s.term.Dump();
    EXPECT_EQ(top(), 0);
  });
  s.term.Key(tv::kbPgDn);  // down by the view's height - 4
  s.term.Then([&] {
    EXPECT_EQ(top(), 19);
    // The header stays; row 5 of the screen shows line 19 + 4 = text line 20.
    EXPECT_TRUE(tv::testing::ShowsText(s.term, 0, 1, "From   : Henk")) << s.term.Dump();
    EXPECT_TRUE(tv::testing::RowIs(s.term, 5, "Line 20"));
  });
  s.term.Keys({tv::kbDown, tv::kbDown, tv::kbUp});
  s.term.Then([&] { EXPECT_EQ(top(), 20); });
  s.term.Key(tv::kbCtrlPgDn);  // the last line at the bottom
  s.term.Then([&] {
    EXPECT_EQ(top(), 64 - 23);
    EXPECT_TRUE(tv::testing::RowIs(s.term, 23, "Line 60")) << s.term.Dump();
  });
  s.term.Key(tv::kbEnter);  // as PgDn, already at the end
  s.term.Then([&] { EXPECT_EQ(top(), 64 - 23); });
  s.term.Key(tv::kbCtrlPgUp);
  s.term.Then([&] { EXPECT_EQ(top(), 0); });
  s.term.Key(tv::kbAltX);
  s.Run();
}

}  // namespace
}  // namespace reader
