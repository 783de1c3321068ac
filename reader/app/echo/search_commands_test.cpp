#include "reader/app/echo/search_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/test_point.h"

namespace reader {
namespace {

using reader::testing::Msg;
using reader::testing::Session;
using reader::testing::TestPoint;
using tv::testing::FindText;
using tv::testing::ShowsText;

// Board 5, by subject: Apples (unread), Re: Bananas (unread), RE: Cherries
// (read), Zzz (deleted); on screen rows 1 to 4.
std::vector<tools::MessageSpec> Fruit() {
  auto apples = Msg(5, "Ans Visser", "Apples");
  apples.Body = "Hello all,\r\nthe word apples, and Apples again\r\n";
  return {apples, Msg(5, "Olaf Brink", "Re: Bananas"), Msg(5, "Bas Terlouw", "RE: Cherries", 0x10),
          Msg(5, "Wim Zandbergen", "Zzz", 0x11)};
}

// Attributes of the colour palette: Mail Unread / Read / Deleted Normal, the
// Searching colours of an unread and a read row.
constexpr uint8_t kUnreadNormal = 0x1E;
constexpr uint8_t kReadNormal = 0x13;
constexpr uint8_t kSearchingUnread = 0x17;
constexpr uint8_t kSearchingRead = 0x1A;

TEST(SearchText, HitRowsOfAMessageListInTheSearchingColours) {
  TestPoint point(Fruit());
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbAltS});
  s.term.Then([&] {
    // The 42 x 11 dialog centred on the desktop: its corner at (19, 7).
    const auto title = FindText(s.term, " Search for a text ");
    ASSERT_TRUE(title.has_value()) << s.term.Dump();
    EXPECT_EQ(title->y, 7);
    EXPECT_TRUE(ShowsText(s.term, 19 + 9, 7 + 3, "Enter text to search for"));
  });
  s.term.Type("re:");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    // Re: Bananas is the hit, padded to the width; the other rows, the
    // cursor row too, are written unpadded in their normal colours.
    EXPECT_EQ(s.term.AttrAt(6, 2), kSearchingUnread) << s.term.Dump();
    EXPECT_EQ(s.term.AttrAt(79, 2), kSearchingUnread);
    EXPECT_EQ(s.term.AttrAt(6, 1), kUnreadNormal);
    EXPECT_EQ(s.term.AttrAt(6, 3), kReadNormal);
    EXPECT_EQ(s.term.AttrAt(79, 3), kUnreadNormal);  // the blank line behind
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 0);
    EXPECT_EQ(s.app->state().SearchRow, 2);
  });
  s.term.Key(tv::kbAltN);
  s.term.Then([&] {
    EXPECT_EQ(s.term.AttrAt(79, 3), kSearchingRead) << s.term.Dump();
    EXPECT_EQ(s.term.AttrAt(79, 2), kUnreadNormal);
  });
  s.term.Key(tv::kbAltN);
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "Text not found!").has_value()) << s.term.Dump();
    EXPECT_EQ(s.app->state().SearchRow, 4);
  });
  s.term.Keys({tv::kbEnter, tv::kbAltX});
  s.Run();
}

TEST(SearchText, TextLimitCancelAndSearchNextWithoutAText) {
  TestPoint point(Fruit());
  Session s(point);
  // Search Next straight after start-up has no text: every row is looked
  // at, and nothing found.
  s.term.Keys({tv::kbEnter, tv::kbAltN});
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "Text not found!").has_value()) << s.term.Dump();
    EXPECT_EQ(s.app->state().SearchRow, 4);
  });
  s.term.Keys({tv::kbEnter, tv::kbAltS});
  s.term.Type(std::string(45, 'x'));
  s.term.Keys({tv::kbEnter, tv::kbEnter});  // the search, then the box
  s.term.Then([&] { EXPECT_EQ(s.app->state().SearchText, std::string(40, 'X')); });
  s.term.Key(tv::kbAltS);
  s.term.Type("apples");
  s.term.Keys({tv::kbEnter, tv::kbAltS, tv::kbEsc});
  s.term.Then([&] {
    // Cancel keeps the row but not the text.
    EXPECT_EQ(s.app->state().SearchRow, 1);
    EXPECT_EQ(s.app->state().SearchText, "");
    EXPECT_FALSE(s.app->state().SearchActive);
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(SearchText, MessageViewMarksTheFoundTextAndTheRowStaysAcrossViews) {
  TestPoint point(Fruit());
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltS});
  s.term.Type("APPLES");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    // The first hit is the header's subject line, which is not marked.
    EXPECT_EQ(s.app->state().SearchHit, 2) << s.term.Dump();
    EXPECT_EQ(s.term.AttrAt(9, 3), 0x1A);
  });
  s.term.Key(tv::kbAltN);
  s.term.Then([&] {
    EXPECT_TRUE(ShowsText(s.term, 0, 6, "the word apples, and Apples again")) << s.term.Dump();
    EXPECT_EQ(s.term.AttrAt(8, 6), 0x1E);
    for (int x = 9; x < 15; ++x) EXPECT_EQ(s.term.AttrAt(x, 6), 0x70) << x;
    EXPECT_EQ(s.term.AttrAt(15, 6), 0x1E);
    EXPECT_EQ(s.app->state().SearchRow, 6);
  });
  // Back in the list of four rows, the next search starts at row 6.
  s.term.Keys({tv::kbEsc, tv::kbAltN});
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmEchoList);
    EXPECT_TRUE(FindText(s.term, "Text not found!").has_value()) << s.term.Dump();
  });
  s.term.Keys({tv::kbEnter, tv::kbAltX});
  s.Run();
}

}  // namespace
}  // namespace reader
