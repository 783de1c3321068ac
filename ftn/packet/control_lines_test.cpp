/*
 * Checks AREA lines, MSGID lines and netmail addresses on short texts written out byte for byte,
 * with CR line ends and the 0x01 mark. Each table row has a name, which a failure reports through
 * SCOPED_TRACE.
 */
#include "ftn/packet/control_lines.h"

#include <gtest/gtest.h>

namespace ftn {
namespace {

TEST(ControlLines, FindsTheAreaTag) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<std::string> tag;
    const char* after;
  };
  // Each text goes through both functions, as they have to agree on where the first line ends.
  // They part only on the empty tag: no tag is returned, but the line is still removed.
  const Case cases[] = {
      {"plain", "AREA:RU.GOLDED\r\x01MSGID: 1\rHi\r", "RU.GOLDED", "\x01MSGID: 1\rHi\r"},
      {"blanks around the tag", "AREA: TEST \rHi\r", "TEST", "Hi\r"},
      {"lower case keyword", "area:test\rHi\r", "test", "Hi\r"},
      {"CR LF line end", "AREA:TEST\r\nHi\r", "TEST", "Hi\r"},
      {"only the line", "AREA:TEST", "TEST", ""},
      {"netmail", "\x01INTL 2:1/1 2:1/2\rHi\r", std::nullopt, "\x01INTL 2:1/1 2:1/2\rHi\r"},
      {"not on the first line", "Hi\rAREA:TEST\r", std::nullopt, "Hi\rAREA:TEST\r"},
      {"empty tag", "AREA:\rHi\r", std::nullopt, "Hi\r"},
      {"empty text", "", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AreaTag(c.text), c.tag);
    EXPECT_EQ(TextAfterAreaLine(c.text), c.after);
  }
}

TEST(ControlLines, FindsTheMsgId) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<std::string> msgid;
  };
  // The "none" row has the right word without the 0x01 mark, and the "MSGIDX" row has the mark
  // with a longer name; neither may match.
  const Case cases[] = {
      {"after the area line", "AREA:X\r\x01MSGID: 2:467/70 4e5f6a7b\rHi\r", "2:467/70 4e5f6a7b"},
      {"CR LF", "\x01MSGID: 2:467/70 1\r\n\x01PID: x\r", "2:467/70 1"},
      {"at the end without CR", "Hi\r\x01MSGID: 21:1/2 abc", "21:1/2 abc"},
      {"none", "AREA:X\rMSGID: not a control line\r", std::nullopt},
      {"a longer name is not it", "\x01MSGIDX: 1\r", std::nullopt},
      {"empty value", "\x01MSGID:\r", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MsgId(c.text), c.msgid);
  }
}

TEST(ControlLines, GivesTheAddressesOfANetmail) {
  PackedMessage m;
  m.orig_net = 5020;
  m.orig_node = 830;
  m.dest_net = 467;
  m.dest_node = 70;
  struct Case {
    const char* name;
    const char* text;
    NetmailAddresses expected;
  };
  // "\x01" stands apart from "FMPT" because a hex escape takes in all hex digits that follow, and
  // F is one. "TOPT" and "INTL" start with other letters and need no split. In the INTL row both
  // addresses differ from the header's zone or net, which shows which side each one lands on.
  const Case cases[] = {
      {"no control lines", "Hi\r", {{2, 5020, 830, 0}, {2, 467, 70, 0}}},
      {"points",
       "\x01"
       "FMPT 830\r\x01TOPT 113\rHi\r",
       {{2, 5020, 830, 830}, {2, 467, 70, 113}}},
      {"INTL across zones",
       "\x01INTL 1:123/4 2:5020/830\r\x01"
       "FMPT 7\r",
       {{2, 5020, 830, 7}, {1, 123, 4, 0}}},
      {"INTL that does not parse", "\x01INTL 1:123/4\r", {{2, 5020, 830, 0}, {2, 467, 70, 0}}},
      {"point that does not parse", "\x01TOPT x\r", {{2, 5020, 830, 0}, {2, 467, 70, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the text changes from row to row; the header words set above serve as the fallback in
    // all of them.
    m.text = c.text;
    EXPECT_EQ(NetmailAddressesOf(m, 2), c.expected);
  }
}

}  // namespace
}  // namespace ftn
