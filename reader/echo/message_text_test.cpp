/*
 * Exercises the quote test, the cutting of a reply address and the splitting of text blocks into
 * display rows. Most assembly tests pass their blocks through one helper, which runs them on a new
 * reader state and hands back the rows after the header with their kinds, the warning boxes and
 * the block numbers asked for. Tests that need a slot taken beforehand, or that look at the row
 * tables by mode, set up the state themselves. Comparing whole row lists catches extra rows as
 * well as wrong ones.
 */
#include "reader/echo/message_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "reader/echo/test_support.h"

namespace echo {
namespace {

using reader::lkHidden;
using reader::lkNormal;
using reader::lkQuoted;
using reader::ReaderState;
using testing::Recorder;

TEST(IsQuoteLine, FirstQuoteMarkBeforeFirstSpace) {
  struct Case {
    const char* line;
    bool expected;
  };
  // One leading space is dropped before the first ">" and the first space are compared. In "  >
  // two leading spaces" a space is still in front after that, so it wins. " AB>no_space" has no
  // space left after the drop, and that case is a quote only when nothing was dropped.
  const Case cases[] = {
      {"AB> quoted text", true},   // initials, then the mark before the first space
      {" AB> quoted text", true},  // the same with one leading space
      {"> quoted text", true},     // the mark first, then a space
      {"Hello > there", false},    // a space before the first mark
      {"AB>no_space", true},       // a mark and no space at all
      {" AB>no_space", false},     // ... with one leading space added
      {"plain text", false},       // no mark
      {"", false},
      {">", true},
      {"  > two leading spaces", false},
      {" > one leading space", true},
      {"a>b>c d", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(IsQuoteLine(c.line), c.expected);
  }
}

TEST(ReplyAddressOf, FirstWordCutAtTheDomain) {
  EXPECT_EQ(ReplyAddressOf("2:5020/1@fidonet 1234abcd"), "2:5020/1");
  // Without an "@" nothing cuts the address, so the space that ended the word stays in the result.
  EXPECT_EQ(ReplyAddressOf("2:5020/1.5 1234abcd"), "2:5020/1.5 ");
  // The space is what marks the end of the address: a value without one gives an empty string,
  // even when it looks like a full address.
  EXPECT_EQ(ReplyAddressOf("2:5020/1"), "");
  EXPECT_EQ(ReplyAddressOf(""), "");
}

using Line = std::pair<std::string, uint8_t>;

struct Assembled {
  ReaderState state;
  std::vector<Line> lines;  // from line 4
  bool complete = true;
  std::vector<std::string> boxes;
  // In the order asked for, so a test can show that reading stopped early and not merely that rows
  // were dropped.
  std::vector<uint16_t> blocks_read;
};

// The state is new for each call because assembly takes the first free control-line slots and does
// not empty slots filled earlier. Block numbers start at 1, hence the i - 1; at() throws if a
// block outside the list is asked for.
Assembled Assemble(const std::vector<std::string>& blocks, bool show_hidden = false) {
  Assembled a;
  a.state.ShowHidden = show_hidden;
  Recorder ui;
  a.complete = AssembleMessageText(
      a.state, static_cast<uint16_t>(blocks.size()),
      [&](uint16_t i) {
        a.blocks_read.push_back(i);
        return blocks.at(i - 1);
      },
      ui);
  for (int i = kHeaderLineCount; i < a.state.RowCount[reader::vmEchoMessage]; ++i) {
    // LineKind is indexed by row alone, with no view mode, so it belongs to whichever text was
    // assembled last.
    a.lines.emplace_back(a.state.Rows(reader::vmEchoMessage)[i], a.state.LineKind[i]);
  }
  a.boxes = ui.boxes;
  return a;
}

TEST(AssembleMessageText, SplitsWrapsAndClassifiesLines) {
  // 75 letters, a space and 4 letters make exactly 80. An added "c" is the 81st character: the row
  // is cut at the space at index 75, and "bbbb" is carried over to become "bbbbc".
  const std::string line80 = std::string(75, 'a') + " bbbb";
  struct Case {
    const char* name;
    std::vector<std::string> blocks;
    std::vector<Line> expected;
  };
  // The literals with soft returns are split after \x8D and \x8A because the "c" and "d" that
  // follow are hex digits and would be read as part of the escape.
  const Case cases[] = {
      {"CR LF gives an empty line after each",
       {"Hello\r\nWorld\r\n"},
       {{"Hello", lkNormal}, {"", lkNormal}, {"World", lkNormal}, {"", lkNormal}}},
      {"CR alone", {"Hello\rWorld\r"}, {{"Hello", lkNormal}, {"World", lkNormal}}},
      {"LF alone", {"Hello\nWorld\n"}, {{"Hello", lkNormal}, {"World", lkNormal}}},
      {"soft returns are skipped",
       {"ab\x8D"
        "c\x8A"
        "d\r"},
       {{"abcd", lkNormal}}},
      {"a last line without a line end is not shown", {"One\rTwo"}, {{"One", lkNormal}}},
      {"lines run across blocks", {"Hel", "lo\r", "\r"}, {{"Hello", lkNormal}, {"", lkNormal}}},
      {"quoted lines", {"JD> yes\rno\r"}, {{"JD> yes", lkQuoted}, {"no", lkNormal}}},
      {"80 characters stay one line", {line80 + "\r"}, {{line80, lkNormal}}},
      {"an 81st character wraps at the last space",
       {line80 + "c\r"},
       {{std::string(75, 'a'), lkNormal}, {"bbbbc", lkNormal}}},
      {"a word over 80 is cut hard",
       {std::string(85, 'x') + "\r"},
       {{std::string(80, 'x'), lkNormal}, {std::string(5, 'x'), lkNormal}}},
      {"a wrapped quote takes its kind from the whole line",
       {"JD>" + std::string(76, 'q') + " tail\r"},
       {{"JD>" + std::string(76, 'q'), lkQuoted}, {"tail", lkNormal}}},
      {"a control line is hidden; the empty line after it is ordinary",
       {"\x01PID: Test 1\r\rBody\r"},
       {{"", lkNormal}, {"Body", lkNormal}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Assembled a = Assemble(c.blocks);
    EXPECT_EQ(a.lines, c.expected);
    EXPECT_TRUE(a.complete);
    EXPECT_TRUE(a.boxes.empty());
  }
}

TEST(AssembleMessageText, ControlLinesAreStoredAndShownOnlyWithShowHidden) {
  const std::vector<std::string> blocks = {
      "\x01MSGID: 2:5020/1@fidonet 1234abcd\r\x01PID: X\r\rHi\r"};
  for (bool show : {false, true}) {
    SCOPED_TRACE(show);
    const Assembled a = Assemble(blocks, show);
    EXPECT_EQ(a.state.MsgidValue, "2:5020/1@fidonet 1234abcd");
    EXPECT_EQ(a.state.ReplyAddress, "2:5020/1");
    EXPECT_EQ(a.state.HiddenLines[0], "MSGID: 2:5020/1@fidonet 1234abcd");
    EXPECT_EQ(a.state.HiddenLines[1], "PID: X");
    EXPECT_TRUE(a.state.HiddenLineUsed[1]);
    EXPECT_FALSE(a.state.HiddenLineUsed[2]);
    std::vector<Line> expected = {{"", lkNormal}, {"Hi", lkNormal}};
    // ShowHidden changes only the rows: the slots, MsgidValue and ReplyAddress checked above are
    // the same either way.
    if (show) {
      expected.insert(expected.begin(),
                      {{"MSGID: 2:5020/1@fidonet 1234abcd", lkHidden}, {"PID: X", lkHidden}});
    }
    EXPECT_EQ(a.lines, expected);
  }

  const Assembled plain = Assemble({"\x01MSGID: 2:5020/1.5 1234abcd\r"});
  EXPECT_EQ(plain.state.MsgidValue, "2:5020/1.5 1234abcd");
  EXPECT_EQ(plain.state.ReplyAddress, "2:5020/1.5 ");
}

TEST(AssembleMessageText, ControlLineStoreTakesTheFirstFreeSlotsUpTo100) {
  std::string text;
  for (int i = 0; i < 101; ++i) text += "\x01VIA " + std::to_string(i) + "\r";
  ReaderState state;
  state.ShowHidden = true;
  state.HiddenLineUsed[0] = true;  // still taken
  state.HiddenLines[0] = "kept";
  Recorder ui;
  std::vector<std::string> blocks;
  // Cutting every 255 bytes makes some control lines run over a block boundary, so the unfinished
  // line has to survive from one block to the next.
  for (std::size_t i = 0; i < text.size(); i += 255) blocks.push_back(text.substr(i, 255));
  EXPECT_TRUE(AssembleMessageText(
      state, static_cast<uint16_t>(blocks.size()), [&](uint16_t i) { return blocks[i - 1]; }, ui));
  EXPECT_EQ(state.HiddenLines[0], "kept");
  EXPECT_EQ(state.HiddenLines[1], "VIA 0");
  // Slot 0 is taken, so "VIA 0" goes to slot 1 and "VIA 98" to slot 99; "VIA 99" and "VIA 100"
  // find no free slot.
  EXPECT_EQ(state.HiddenLines[99], "VIA 98");
  // Beyond the store the lines are still shown.
  EXPECT_EQ(state.RowCount[reader::vmEchoMessage], kHeaderLineCount + 101);
  EXPECT_EQ(state.Rows(reader::vmEchoMessage)[kHeaderLineCount + 100], "VIA 100");
}

TEST(AssembleMessageText, LongControlLinesStayWholeAndHidden) {
  // 6 + 110 = 116 characters, so with ShowHidden it is shown as pieces of 80 and 36, cut by length
  // and not at the space.
  const std::string path = "PATH: " + std::string(110, '9');
  const Assembled hidden = Assemble({"\x01" + path + "\rText\r"});
  EXPECT_EQ(hidden.state.HiddenLines[0], path);
  EXPECT_EQ(hidden.lines, (std::vector<Line>{{"Text", lkNormal}}));

  const Assembled shown = Assemble({"\x01" + path + "\rText\r"}, true);
  EXPECT_EQ(shown.lines,
            (std::vector<Line>{
                {path.substr(0, 80), lkHidden}, {path.substr(80), lkHidden}, {"Text", lkNormal}}));

  // The first block already brings the line to the limit of 255, its 01h included, so the 100
  // letters of the second are dropped. The slot holds 254 because the 01h is not stored.
  const Assembled huge = Assemble({"\x01" + std::string(254, 'z'), std::string(100, 'z') + "\r"});
  EXPECT_EQ(huge.state.HiddenLines[0], std::string(kMaxControlLine - 1, 'z'));
}

TEST(AssembleMessageText, ASetNamedByAControlLineMakesTheWholeTextInIt) {
  struct Case {
    const char* name;
    std::vector<std::string> blocks;
    std::vector<Line> expected;
  };
  // "Дом" and "НК" in CP866 (8Dh and 8Ah are letters there).
  const std::string dom = "\x84\xAE\xAC";
  // "\x01" stands apart from "CHRS" and "CODEPAGE" since C is a hex digit. In the first case the
  // CP437 pass skips 8Dh and 8Ah and makes an empty row, which must be taken back once the CHRS
  // line is complete. In the UTF-8 case 79 columns plus a character two columns wide make 81, so
  // that character moves whole to the next row.
  const Case cases[] = {
      {"the CHRS line across two blocks, after text",
       {"\x8D\x8A\r\x01" "CH", "RS: CP866 2\r" + dom + "\r"},
       {{"НК", lkNormal}, {"Дом", lkNormal}}},
      {"IBMPC with the code page it means",
       {"\x01" "CHRS: IBMPC 2\r\x01" "CODEPAGE: 866\r" + dom + "\r"},
       {{"Дом", lkNormal}}},
      {"IBMPC alone is CP437",
       {"\x01" "CHRS: IBMPC 2\r" + dom + "\x8D\r"},
       {{dom, lkNormal}}},
      {"UTF-8 wraps by columns",
       {"\x01" "CHRS: UTF-8 4\r" + std::string(79, 'x') + "\xE6\x97\xA5\r"},
       {{std::string(79, 'x'), lkNormal}, {"\xE6\x97\xA5", lkNormal}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Assembled a = Assemble(c.blocks);
    EXPECT_EQ(a.lines, c.expected);
    EXPECT_TRUE(a.complete);
  }
}

TEST(AssembleMessageText, MadeAgainInItsSetTheControlLinesAreStoredOnce) {
  ReaderState state;
  state.ShowHidden = true;
  state.HiddenLineUsed[0] = true;  // taken before
  state.HiddenLines[0] = "kept";
  Recorder ui;
  // The first block is split as CP437 to its end before the named set is acted on, so all three
  // control lines are already in slots 1 to 3 when that pass is undone.
  const std::vector<std::string> blocks = {
      "\x01MSGID: 2:5020/1 1234abcd\r\x01" "CHRS: KOI8-R 2\r\x01PID: \xE4\xCF\xCD\r",
      "\xE4\xCF\xCD\r"};
  EXPECT_TRUE(AssembleMessageText(
      state, 2, [&](uint16_t i) { return blocks[i - 1]; }, ui));
  EXPECT_EQ(state.HiddenLines[0], "kept");
  EXPECT_EQ(state.HiddenLines[1], "MSGID: 2:5020/1 1234abcd");
  EXPECT_EQ(state.HiddenLines[2], "CHRS: KOI8-R 2");
  // The control line keeps its bytes in the store and is decoded to be shown.
  EXPECT_EQ(state.HiddenLines[3], "PID: \xE4\xCF\xCD");
  // The undo frees only the slots its own pass filled, so the second pass uses 1 to 3 again and
  // leaves "kept" alone. Without it the lines would be stored a second time from slot 4.
  EXPECT_FALSE(state.HiddenLineUsed[4]);
  EXPECT_EQ(state.MsgidValue, "2:5020/1 1234abcd");
  EXPECT_EQ(state.RowCharset[reader::vmEchoMessage], charset::Charset::kKoi8R);
  const reader::RowTable& rows = state.Rows(reader::vmEchoMessage);
  // Three control lines and one text line: rows left over from the first pass would make this
  // larger.
  EXPECT_EQ(state.RowCount[reader::vmEchoMessage], kHeaderLineCount + 4);
  EXPECT_EQ(rows[kHeaderLineCount + 2], "PID: Дом");
  EXPECT_EQ(state.LineKind[kHeaderLineCount + 2], lkHidden);
  EXPECT_EQ(rows[kHeaderLineCount + 3], "Дом");
}

TEST(AssembleMessageText, StopsAt1000LinesWithAWarningWhenBlocksRemain) {
  // 100 lines per block; the header's 4 lines count, so block 10 fills the
  // table at its 96th line and block 11 is not read.
  const std::string block = [] {
    std::string b;
    for (int i = 0; i < 100; ++i) b += "x\r";
    return b;
  }();
  // Nine blocks bring the count to 4 + 900 = 904 and the tenth takes it to 1000. The table is
  // found full before block 11 is asked for, which gives the warning and the false result.
  const Assembled cut = Assemble(std::vector<std::string>(12, block));
  EXPECT_FALSE(cut.complete);
  EXPECT_EQ(cut.state.RowCount[reader::vmEchoMessage], reader::kMaxLines);
  EXPECT_EQ(cut.lines.size(), 996u);
  EXPECT_EQ(cut.blocks_read, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(cut.boxes,
            (std::vector<std::string>{"warning: \x03There are too many lines in this "
                                      "message, only the first 1000 will be displayed"}));
  // The index just past the last row: adding a row does nothing once the count has reached the
  // limit.
  EXPECT_TRUE(cut.state.RowTables[reader::vmEchoMessage][reader::kMaxLines].empty());

  // Filled by the last block: no box.
  const Assembled full = Assemble(std::vector<std::string>(10, block));
  // The full table is noticed only when another block is about to be read, and here there is none.
  EXPECT_TRUE(full.complete);
  EXPECT_EQ(full.state.RowCount[reader::vmEchoMessage], reader::kMaxLines);
  EXPECT_TRUE(full.boxes.empty());
}

// The row count is set to the header's four lines before any block is read, so it holds even when
// the loop never runs.
TEST(AssembleMessageText, NoBlocksGiveNoLines) {
  const Assembled a = Assemble({});
  EXPECT_TRUE(a.lines.empty());
  EXPECT_EQ(a.state.RowCount[reader::vmEchoMessage], kHeaderLineCount);
}

}  // namespace
}  // namespace echo
