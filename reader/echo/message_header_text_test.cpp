/*
 * Compares the header lines, status words and window title with their exact text, column by column
 * where padding matters. Headers come from MakeHeader, whose defaults supply the author,
 * addressee, subject and date seen in the expected lines, so each test sets only the fields it is
 * about.
 */
#include "reader/echo/message_header_text.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "reader/common/commands.h"
#include "reader/echo/test_support.h"

namespace echo {
namespace {

using testing::MakeHeader;

TEST(BuildHeaderLines, FourLinesInTheirColumns) {
  const auto lines = BuildHeaderLines(MakeHeader({.number = 123}), reader::esUnread, "");
  EXPECT_EQ(lines[0], base::PadRight("From   : Joe Point", 45) + "Date  : 7 Mar 95 12:34");
  EXPECT_EQ(lines[1], base::PadRight("To     : All", 45) + "Status: None");
  EXPECT_EQ(lines[2], "Subject: Hello");
  // 72 rule characters and the five of " 123 " end in column 77, and three more make 80.
  EXPECT_EQ(lines[3], std::string(72, '\xC4') + " 123 " + std::string(3, '\xC4'));
  EXPECT_EQ(lines[3].size(), 80u);
}

TEST(BuildHeaderLines, ReplyMarksAndMsgidAddress) {
  const auto lines = BuildHeaderLines(MakeHeader({.number = 7, .prev = 3, .next = 9}),
                                      reader::esUnread, "2:5020/1@fidonet 1234abcd");
  EXPECT_EQ(lines[0].substr(0, 45), base::PadRight("From   : Joe Point (2:5020/1)", 45));
  // Both marks replace the blanks around the 7, so 74 + 3 + 3 is again 80. The literal is split
  // because the digit 7 would otherwise be read as part of the escape \x11.
  EXPECT_EQ(lines[3], std::string(74, '\xC4') +
                          "\x11"
                          "7\x10" +
                          std::string(3, '\xC4'));

  // Without an "@" the address ends at the space; the next check has neither and keeps the whole
  // value.
  EXPECT_EQ(
      BuildHeaderLines(MakeHeader({}), reader::esUnread, "2:5020/1.5 1234abcd")[0].substr(0, 31),
      "From   : Joe Point (2:5020/1.5)");
  EXPECT_EQ(MsgidAddress("2:5020/1.5"), "2:5020/1.5");

  // A name longer than the column pushes the date on; nothing is cut.
  const std::string long_name(35, 'N');
  // The prefix and 35 letters take 44 columns, and the address brings the text to 52, beyond the
  // 45 of the column.
  const auto wide = BuildHeaderLines(MakeHeader({.from = long_name}), reader::esUnread, "1:2/3 ab");
  EXPECT_EQ(wide[0], "From   : " + long_name + " (1:2/3)Date  : 7 Mar 95 12:34");
}

// Read comes from the state alone: the received bit in the attributes adds no word while the state
// is esUnread.
TEST(StatusText, WordsInOrder) {
  struct Case {
    const char* name;
    uint8_t state, attr, net;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing", reader::esUnread, 0, 0, "Status: None"},
      {"for me is no word", reader::esForMe, 0, 0, "Status: None"},
      {"read", reader::esRead, 0, 0, "Status: Read"},
      {"deleted", reader::esDeleted, 0, 0, "Status: Deleted"},
      {"received bit alone is no word", reader::esUnread, hudson::kAttrReceived, 0, "Status: None"},
      {"all of them", reader::esDeleted, 0x08 | 0x20 | 0x40, 0x03,
       "Status: Deleted Private Unmoved Local Kill/Sent Sent"},
      {"read and private", reader::esRead, 0x08, 0, "Status: Private Read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = MakeHeader({.attr = c.attr});
    h.NetAttr = c.net;
    EXPECT_EQ(StatusText(h, c.state), c.expected);
  }
}

// Without replies the title has no marks, yet keeps its outer blanks.
TEST(MessageWindowTitle, NumberWithReplyMarks) {
  EXPECT_EQ(MessageWindowTitle(MakeHeader({.number = 12})), " Message #12 ");
  EXPECT_EQ(MessageWindowTitle(MakeHeader({.number = 12, .prev = 1, .next = 2})),
            "\x11 Message #12 \x10");
}

}  // namespace
}  // namespace echo
