#include "reader/compose/quote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/common/reader_state.h"

namespace compose {
namespace {

TEST(Quote, Initials) {
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"Peter Smith", "PS"},     {"Sysop", "S"}, {"Ann de Vries", "AdV"},
      {"Jan v.d. Berg", "Jvd "}, {"", ""},       {"Jan ", "J"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QuoteInitials(c.name), c.expected);
  }
  EXPECT_EQ(QuotePrefix("PS"), " PS> ");
  EXPECT_EQ(QuotePrefix(""), " > ");
}

// Display lines of a shown message: four header lines, the text, and the
// two last lines that are never quoted.
std::vector<std::string> Shown(std::vector<std::string> text) {
  std::vector<std::string> lines = {"h0", "h1", "h2", "h3"};
  lines.insert(lines.end(), text.begin(), text.end());
  lines.push_back("--- tear");
  lines.push_back(" * Origin: x");
  return lines;
}

std::vector<std::string> Quote(const std::vector<std::string>& lines,
                               std::vector<uint8_t> kinds = {},
                               QuoteOptions options = {true, false}) {
  kinds.resize(lines.size(), reader::lkNormal);
  return QuoteLines(lines, kinds, static_cast<int>(lines.size()), "Peter Smith", options);
}

TEST(Quote, LineRules) {
  struct Case {
    const char* name;
    std::string line;
    std::string expected;
  };
  const Case cases[] = {
      {"leading blanks go", "   hello", " PS> hello"},
      {"a > after a blank is new to quoting", "a > b", " PS> a > b"},
      {"a quote gets one more >", " JD> old text", " JD>> old text"},
      {"a line starting with > and a blank", "> text", ">> text"},
      {"> without any blank is new", "a>b", " PS> a>b"},
      {"one leading blank and no other blank", " JD>x", " PS>  JD>x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Quote(Shown({c.line})), (std::vector<std::string>{"", c.expected}));
  }
}

TEST(Quote, WithoutInitialsAndEmptyLines) {
  EXPECT_EQ(Quote(Shown({"hi", "", "there"}), {}, {false, false}),
            (std::vector<std::string>{"", " > hi", "", " > there"}));
}

TEST(Quote, ShortMessagesQuoteNothing) {
  // Fewer than 7 display lines: the header block and the last two only.
  const std::vector<std::string> six = {"h0", "h1", "h2", "h3", "tear", "origin"};
  EXPECT_EQ(Quote(six), (std::vector<std::string>{""}));
  // A count beyond the tables reads missing lines as empty ones.
  std::vector<std::string> lines = {"h0", "h1", "h2", "h3", "only"};
  EXPECT_EQ(QuoteLines(lines, {}, 9, "Peter Smith", {true, false}),
            (std::vector<std::string>{"", " PS> only", "", ""}));
}

TEST(Quote, ANetmailIsQuotedToItsLastLine) {
  // No tearline and origin: the last two lines are text too.
  const std::vector<std::string> netmail = {"h0", "h1", "h2", "h3", "one", "two", "three"};
  QuoteOptions options{true, false};
  options.to_last_line = true;
  EXPECT_EQ(Quote(netmail, {}, options),
            (std::vector<std::string>{"", " PS> one", " PS> two", " PS> three"}));
  const std::vector<std::string> one_line = {"h0", "h1", "h2", "h3", "only"};
  EXPECT_EQ(Quote(one_line, {}, options), (std::vector<std::string>{"", " PS> only"}));
}

TEST(Quote, ControlLinesDroppedOrMarked) {
  const std::vector<std::string> lines = Shown({"MSGID: 2:280/1 1234abcd", "Hello"});
  std::vector<uint8_t> kinds(lines.size(), reader::lkNormal);
  kinds[4] = reader::lkHidden;
  EXPECT_EQ(Quote(lines, kinds, {true, false}), (std::vector<std::string>{"", " PS> Hello"}));
  EXPECT_EQ(Quote(lines, kinds, {true, true}),
            (std::vector<std::string>{"", " PS> @MSGID: 2:280/1 1234abcd", " PS> Hello"}));
}

TEST(Quote, LongLinesSplitAtTheLastBlankWithin70) {
  // 80 characters of words: "wordya wordyb ..." cut in the twelfth word.
  std::string line;
  for (int i = 0; line.size() < 80; ++i) line += "wordy" + std::string(1, char('a' + i)) + " ";
  line.resize(80);
  const std::vector<std::string> quoted = Quote(Shown({line}));
  ASSERT_EQ(quoted.size(), 3u);
  // " PS> " and the words that end before column 70.
  EXPECT_EQ(quoted[1], " PS> wordya wordyb wordyc wordyd wordye wordyf wordyg wordyh wordyi");
  EXPECT_LE(quoted[1].size(), 70u);
  EXPECT_EQ(quoted[2], " PS> wordyj wordyk wor");

  // A re-quoted long line carries its own prefix over; the continuation is
  // not split again however long it is.
  std::string old = " JD> " + std::string(60, 'x') + " " + std::string(100, 'y');
  std::string kept = old;
  std::string continuation = SplitQuoteLine(kept);
  EXPECT_EQ(kept, " JD> " + std::string(60, 'x'));
  EXPECT_EQ(continuation, " JD> " + std::string(100, 'y'));

  std::string short_line(74, 'a');
  EXPECT_EQ(SplitQuoteLine(short_line), "");
  EXPECT_EQ(short_line, std::string(74, 'a'));
  // Nothing to cut at: the line stays whole rather than lose a character.
  std::string unbroken = ">>" + std::string(80, 'z') + " tail";
  EXPECT_EQ(SplitQuoteLine(unbroken), "");
  EXPECT_EQ(unbroken.size(), 87u);
}

// The text of a UTF-8 message is quoted by characters: its sender's
// initials are whole characters, and a line is split by its characters, not
// its bytes (a Cyrillic letter takes two).
TEST(Quote, Utf8TextCountsCharacters) {
  const std::string zhe = "\xD0\x96";  // Ж
  EXPECT_EQ(
      QuoteInitials("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80", true),
      "\xD0\x98\xD0\x9F");  // Иван Петр: ИП
  EXPECT_EQ(QuoteInitials("\xC3\x89mile Zola", true), "\xC3\x89Z");

  // 37 words of one letter: 73 characters, 110 bytes, with the prefix 78.
  std::string words;
  for (int i = 0; i < 37; ++i) words += (i == 0 ? "" : " ") + zhe;
  std::string line = " > " + words;
  EXPECT_EQ(SplitQuoteLine(line, true).substr(0, 5), " > " + zhe);
  // Cut at the last blank within 70 characters: " > " and 33 letters.
  EXPECT_EQ(line.size(), 3u + 33 * 2 + 32);
  std::string short_line = " > " + std::string(words, 0, 36 * 3 - 1);  // 36 letters, 74 characters
  EXPECT_EQ(SplitQuoteLine(short_line, true), "");
}

}  // namespace
}  // namespace compose
