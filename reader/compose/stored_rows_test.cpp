/*
 * Builds rows from raw message text with AssembleTextLines and checks that RowsAsStored gives back
 * the message's own bytes, first alone and then as input to QuoteLines.
 */
#include "reader/compose/stored_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/compose/quote.h"
#include "reader/compose/test_support.h"
#include "reader/echo/message_text.h"

namespace compose {
namespace {

using hudson::testing::RecordingReporter;

TEST(RowsAsStored, TextRowsInTheBytesOfTheMessage) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> stored;  // text rows
  };
  // The literals are split after \x01 because a hex escape takes every hex digit that follows, and
  // the C of CHRS is one.
  const Case cases[] = {
      // "Привет НК": 8Dh 8Ah are letters in CP866 and come back as they were.
      {"CP866",
       "\x01"
       "CHRS: CP866 2\r\x8F\xE0\xA8\xA2\xA5\xE2 \x8D\x8A\r",
       {"\x8F\xE0\xA8\xA2\xA5\xE2 \x8D\x8A"}},
      {"UTF-8",
       "\x01"
       "CHRS: UTF-8 4\r\xD0\x96\r",
       {"\xD0\x96"}},
      {"CP437", "caf\x82\r", {"caf\x82"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = std::make_unique<reader::ReaderState>();
    RecordingReporter reporter;
    ASSERT_TRUE(echo::AssembleTextLines(*state, reader::vmEchoMessage, c.text, {}, reporter));
    const std::vector<std::string> rows = RowsAsStored(*state, reader::vmEchoMessage);
    // The header rows come first and a CHRS line makes no row, so only the text rows add to the
    // count.
    ASSERT_EQ(rows.size(), echo::kHeaderLineCount + c.stored.size());
    EXPECT_EQ(std::vector<std::string>(rows.begin() + echo::kHeaderLineCount, rows.end()),
              c.stored);
  }
}

TEST(RowsAsStored, AQuoteOfACp866MessageHasItsBytes) {
  auto state = std::make_unique<reader::ReaderState>();
  RecordingReporter reporter;
  ASSERT_TRUE(echo::AssembleTextLines(*state, reader::vmEchoMessage,
                                      "\x01"
                                      "CHRS: CP866 2\r\x8D\x8A\rtwo\rthree\r",
                                      {}, reporter));
  const std::vector<std::string> rows = RowsAsStored(*state, reader::vmEchoMessage);
  const std::vector<std::string> quote =
      QuoteLines(rows, state->LineKind, state->RowCount[reader::vmEchoMessage], "Ivan Petrov",
                 QuoteOptions{.initials = true});
  // Four header rows and three text rows make a count of 7, and quoting stops at row 7 - 3 = 4. So
  // "two" and "three", standing where a tearline and origin would, are left out.
  EXPECT_EQ(quote, (std::vector<std::string>{"", " IP> \x8D\x8A"}));
}

}  // namespace
}  // namespace compose
