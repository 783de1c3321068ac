// The message viewer on messages in other character sets than CP437: the
// text and the header block are shown in the set their CHRS line names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ftn/charset/charset_line.h"
#include "ftn/charset/converter.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/netmail/type2_packet.h"
#include "reader/app/test_point.h"

namespace reader {
namespace {

using reader::testing::Msg;
using reader::testing::Session;
using reader::testing::TestPoint;
using tv::testing::FindText;
using tv::testing::RowIs;
using tv::testing::ShowsText;

// The bytes of `utf8` in `set`.
std::string In(charset::Charset set, std::string_view utf8) {
  charset::Converter converter;
  const charset::Encoded encoded = converter.EncodeUtf8(set, utf8);
  EXPECT_TRUE(encoded.complete) << utf8;
  return encoded.bytes;
}

std::string Times(std::string_view piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

// No cell of the screen holds a control character for the terminal: the
// framework draws those as pictures or U+FFFD.
::testing::AssertionResult NothingRawOnScreen(const tv::testing::HeadlessTerminal& term) {
  for (int y = 0; y < term.rows(); ++y) {
    for (int x = 0; x < term.columns(); ++x) {
      const char32_t c = term.CellAt(x, y).code_point;
      if (c == tv::kWideRightHalf) continue;
      if ((c != 0 && c < 0x20) || (c >= 0x7F && c <= 0x9F)) {
        return ::testing::AssertionFailure() << "control U+" << std::hex << uint32_t(c) << " at "
                                             << std::dec << x << "," << y << "\n"
                                             << term.Dump();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Opens the only message of board 5 and runs `check` on the screen.
void ShowOnly(const tools::MessageSpec& message, const std::function<void(Session&)>& check) {
  TestPoint point({message});
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbEnter});
  s.term.Then([&] { check(s); });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(CharsetViewer, Cp866MessageShowsCyrillicWith8DhAnd8AhAsLetters) {
  auto m = Msg(5, In(charset::Charset::kCp866, "Иван Петров"),
               In(charset::Charset::kCp866, "Тема письма"));
  m.To = In(charset::Charset::kCp866, "Всем");
  // Н and К are 8Dh and 8Ah in CP866: letters there, not soft line ends.
  m.Body =
      "\x01MSGID: 2:5020/1 1234abcd\r\n\x01"
      "CHRS: CP866 2\r\n" +
      In(charset::Charset::kCp866, "Привет всем! НКВД\r\n> цитата\r\n");
  ShowOnly(m, [](Session& s) {
    EXPECT_TRUE(ShowsText(s.term, 0, 1, "From   : Иван Петров (2:5020/1)")) << s.term.Dump();
    EXPECT_TRUE(ShowsText(s.term, 45, 1, "Date  : 7 Mar 95 09:05"));
    EXPECT_TRUE(RowIs(s.term, 2, "To     : Всем" + std::string(45 - 13, ' ') + "Status: None"));
    EXPECT_TRUE(RowIs(s.term, 3, "Subject: Тема письма"));
    EXPECT_TRUE(RowIs(s.term, 4, Times("─", 74) + " 1 " + Times("─", 3)));
    EXPECT_TRUE(RowIs(s.term, 5, "Привет всем! НКВД"));
    EXPECT_TRUE(RowIs(s.term, 6, "> цитата"));
    EXPECT_EQ(s.term.AttrAt(0, 5), 0x1E);  // normal
    EXPECT_EQ(s.term.AttrAt(0, 6), 0x17);  // quoted
    // The control lines keep their bytes.
    EXPECT_EQ(s.app->state().MsgidValue, "2:5020/1 1234abcd");
    EXPECT_EQ(s.app->state().HiddenLines[1], "CHRS: CP866 2");
  });
}

TEST(CharsetViewer, Utf8LinesWrapByDisplayColumns) {
  // 80 columns exactly: two wide characters, an e with a combining acute
  // accent and 75 x.
  const std::string full = "日本e\u0301" + std::string(75, 'x');
  auto m = Msg(5, "Writer", "Wide");
  m.Body =
      "\x01"
      "CHRS: UTF-8 4\r\n" +
      full + "\r\n" +
      // 79 columns and a wide character: it goes to the next row whole.
      std::string(79, 'y') + "日z\r\n" +
      // 38 wide characters, a blank and two more: wrapped at the blank.
      Times("語", 38) + " 語語\r\nend\r\n";
  ShowOnly(m, [&](Session& s) {
    EXPECT_TRUE(RowIs(s.term, 5, full)) << s.term.Dump();
    EXPECT_EQ(s.term.CellAt(79, 5).code_point, 0u);  // the last x, a byte cell
    EXPECT_EQ(s.term.CellAt(79, 5).ch, 'x');
    EXPECT_TRUE(RowIs(s.term, 6, std::string(79, 'y')));
    EXPECT_TRUE(RowIs(s.term, 7, "日z"));
    EXPECT_TRUE(RowIs(s.term, 8, Times("語", 38)));
    EXPECT_TRUE(RowIs(s.term, 9, "語語"));
    EXPECT_TRUE(RowIs(s.term, 10, "end"));
    EXPECT_TRUE(NothingRawOnScreen(s.term));
  });
}

TEST(CharsetViewer, BrokenUtf8IsOneReplacementCharacterPerByte) {
  auto m = Msg(5, "Writer", "Broken");
  m.Body =
      "\x01"
      "CHRS: UTF-8 4\r\na\xFF\xFE"
      "b\xE2\x82|\r\n\xC3\xA9t\xC3\r\n";
  ShowOnly(m, [](Session& s) {
    EXPECT_TRUE(RowIs(s.term, 5, "a\uFFFD\uFFFDb\uFFFD\uFFFD|")) << s.term.Dump();
    EXPECT_TRUE(RowIs(s.term, 6, "ét\uFFFD"));
  });
}

TEST(CharsetViewer, Latin1HeaderBlock) {
  auto m = Msg(5, "Jos\xE9 M\xFCller",
               "\xDC"
               "ber caf\xE9",
               0, "Zo\xEB");
  m.Body =
      "\x01"
      "CHRS: LATIN-1 2\r\nGr\xFC\xDF"
      "e\r\n";
  ShowOnly(m, [](Session& s) {
    EXPECT_TRUE(RowIs(
        s.term, 1, "From   : José Müller" + std::string(45 - 20, ' ') + "Date  : 7 Mar 95 09:05"))
        << s.term.Dump();
    EXPECT_TRUE(RowIs(s.term, 2, "To     : Zoë" + std::string(45 - 12, ' ') + "Status: None"));
    EXPECT_TRUE(RowIs(s.term, 3, "Subject: Über café"));
    EXPECT_TRUE(RowIs(s.term, 5, "Grüße"));
  });
}

TEST(CharsetViewer, C1ControlsAreDrawnAsGlyphsAndRowsStayAligned) {
  struct Case {
    const char* chrs;
    std::string text;  // a|b| with a C1 byte or an undefined one between
    std::string shown;
  };
  const Case cases[] = {
      // 81h and 9Dh are undefined in CP1252, 80h is the euro sign.
      {"CP1252 2", "a\x81\x80|\x9D|", "a\uFFFD€|\uFFFD|"},
      // 85h and 9Bh are the C1 controls NEL and CSI in ISO 8859-1.
      {"LATIN-1 2", "a\x85\x9B|\x1B|", "a\uFFFD\uFFFD|←|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chrs);
    auto m = Msg(5, "Writer", "Controls");
    m.Body = std::string(
                 "\x01"
                 "CHRS: ") +
             c.chrs + "\r\n" + c.text + "\r\nnext\r\n";
    ShowOnly(m, [&](Session& s) {
      EXPECT_TRUE(RowIs(s.term, 5, c.shown)) << s.term.Dump();
      EXPECT_EQ(s.term.CellAt(3, 5).ch, '|');
      EXPECT_EQ(s.term.CellAt(5, 5).ch, '|');
      EXPECT_TRUE(RowIs(s.term, 6, "next"));
      EXPECT_TRUE(NothingRawOnScreen(s.term));
    });
  }
}

TEST(CharsetViewer, SearchFindsCharactersOfAnotherSetInEitherCase) {
  auto m = Msg(5, "Writer", "Search");
  // 日本 and the blank take five columns, "Grüße an " nine more.
  m.Body =
      "\x01"
      "CHRS: UTF-8 4\r\n"
      "first line\r\n"
      "日本 Grüße an MÜLLER!\r\n";
  TestPoint point({m});
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltS});
  s.term.Type("m\x81ller");  // ü as the search line holds it: CP437 81h
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().SearchHit, std::optional<uint16_t>(5)) << s.term.Dump();
    // The found text is marked from the column of its first character.
    const uint8_t normal = s.term.AttrAt(13, 6);
    const uint8_t found = s.term.AttrAt(14, 6);
    EXPECT_NE(found, normal);
    EXPECT_EQ(s.term.AttrAt(19, 6), found);
    EXPECT_EQ(s.term.AttrAt(20, 6), normal);
    EXPECT_TRUE(ShowsText(s.term, 14, 6, "MÜLLER!"));
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(CharsetViewer, SearchFindsACyrillicWordTypedInEitherCase) {
  auto m = Msg(5, "Writer", "Search");
  m.Body =
      "\x01"
      "CHRS: CP866 2\r\n" +
      In(charset::Charset::kCp866, "Первая строка\r\nВсем большой Привет!\r\n");
  for (const char* typed : {"привет", "ПРИВЕТ", "пРиВеТ"}) {
    SCOPED_TRACE(typed);
    TestPoint point({m});
    Session s(point);
    s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltS});
    s.term.TypeUtf8(typed);
    s.term.Key(tv::kbEnter);
    s.term.Then([&] {
      EXPECT_EQ(s.app->state().SearchHit, std::optional<uint16_t>(5)) << s.term.Dump();
      const uint8_t normal = s.term.AttrAt(12, 6);
      EXPECT_NE(s.term.AttrAt(13, 6), normal);
      EXPECT_NE(s.term.AttrAt(18, 6), normal);
      EXPECT_EQ(s.term.AttrAt(19, 6), normal);
    });
    s.term.Key(tv::kbAltX);
    s.Run();
  }
}

TEST(CharsetViewer, CyrillicSearchTextIsInNoCp437Message) {
  // A CP437 message holds no Cyrillic; what the search text has for it in
  // CP437 ("?") is not looked for.
  auto m = Msg(5, "Writer", "Question");
  m.Body = "?????? and more\r\n";
  TestPoint point({m});
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltS});
  s.term.TypeUtf8("привет");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_FALSE(s.app->state().SearchHit.has_value());
    EXPECT_TRUE(FindText(s.term, "Text not found!").has_value()) << s.term.Dump();
  });
  s.term.Keys({tv::kbEnter, tv::kbAltX});
  s.Run();
}

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) { return reader::testing::ReadText(path.string()); }

TEST(CharsetViewer, RussianMessagesOfRealPackets) {
  const fs::path packets = fs::path(ZOLT_SHARED_TESTDATA) / "msg/pkt/fido4java-2011";
  if (!fs::is_directory(packets)) GTEST_SKIP() << packets << " is not there";
  struct Case {
    const char* file;
    std::string subject;
    std::string first_line;
  };
  const Case cases[] = {
      {"BFE3702F.PKT", "Соль", "Здpавствуй, All!"},
      {"C0DF930C.PKT", "http://bash.org.ru/quote/413101", "Доброго времени суток, All!"},
      {"C04B424C.PKT", "<Присоединение Луны>", "Hello All!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::optional<reader::testing::Packet> packet =
        reader::testing::ReadType2Packet(ReadFile(packets / c.file));
    ASSERT_TRUE(packet.has_value());
    const auto cp866 =
        std::find_if(packet->messages.begin(), packet->messages.end(), [](const auto& message) {
          return charset::CharsetOfText(message.text) == charset::Charset::kCp866;
        });
    ASSERT_NE(cp866, packet->messages.end());
    const reader::testing::PackedMessage& packed = *cp866;
    auto m = Msg(5, packed.from, packed.subject, 0, packed.to);
    // The tosser keeps the area in the base, not in the text.
    m.Body = packed.text.substr(packed.text.find('\r') + 1);
    ShowOnly(m, [&](Session& s) {
      EXPECT_TRUE(RowIs(s.term, 3, "Subject: " + c.subject)) << s.term.Dump();
      EXPECT_TRUE(RowIs(s.term, 5, c.first_line));
      EXPECT_TRUE(NothingRawOnScreen(s.term));
    });
  }
}

}  // namespace
}  // namespace reader
