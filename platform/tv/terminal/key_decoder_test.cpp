/*
 * Checks the decoder by feeding it raw terminal bytes and comparing the events that come out, each
 * rendered as a short string, with the strings expected. Most tests are tables: each row gets new
 * decoders, is fed whole and then byte by byte, and ends with the Esc timeout so that unfinished
 * input is settled. Rows therefore share no pending bytes or held mouse buttons, while sequences
 * within one row do. The code point tests use a longer rendering in a loop of their own, and the
 * last two tests drive one decoder by hand to check waiting and dropping.
 */
#include "platform/tv/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tv {
namespace {

// An event written compactly: "K:xxxx/s" a key with shift state,
// "D:x,y/b" a press, "U:x,y/b" a release, "M:x,y/b" a move.
std::string Describe(const InputEvent& e) {
  // Room for the longest form: three ints of up to 11 characters, four characters of punctuation
  // and the terminator make 38.
  char buf[48];
  switch (e.kind) {
    case InputKind::kKey:
      std::snprintf(buf, sizeof buf, "K:%04X/%X", e.key, e.shift_state);
      break;
    case InputKind::kMouseDown:
      std::snprintf(buf, sizeof buf, "D:%d,%d/%d", e.position.x, e.position.y, e.buttons);
      break;
    case InputKind::kMouseUp:
      std::snprintf(buf, sizeof buf, "U:%d,%d/%d", e.position.x, e.position.y, e.buttons);
      break;
    case InputKind::kMouseMove:
      std::snprintf(buf, sizeof buf, "M:%d,%d/%d", e.position.x, e.position.y, e.buttons);
      break;
    default:
      std::snprintf(buf, sizeof buf, "other");
  }
  return buf;
}

// Empties the event queue but leaves pending bytes alone, so a test can drain in the middle of a
// sequence and go on feeding the same decoder.
std::vector<std::string> Drain(KeyDecoder& d) {
  std::vector<std::string> out;
  while (auto e = d.Next()) out.push_back(Describe(*e));
  return out;
}

// Feeds the bytes in one piece, then lets the Esc timeout pass.
std::vector<std::string> Decode(const std::string& bytes) {
  KeyDecoder d;
  d.Feed(bytes);
  // One wait of the full timeout makes the decoder settle whatever is still pending; with nothing
  // pending it does nothing.
  d.Elapsed(KeyDecoder::kEscTimeoutMs);
  return Drain(d);
}

using Events = std::vector<std::string>;

// An empty `expected` means the bytes must be swallowed without an event. `bytes` is a std::string
// so that a row can give an explicit length.
struct Case {
  const char* name;
  std::string bytes;
  Events expected;
};

void RunTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.expected);
    // Fed one byte at a time, quickly, the result is the same.
    KeyDecoder d;
    for (char b : c.bytes) {
      d.Feed(std::string(1, b));
      // Each Feed sets the wait back to 0, so these single milliseconds never add up to the
      // timeout, however long the row is.
      d.Elapsed(1);
    }
    d.Elapsed(KeyDecoder::kEscTimeoutMs);
    EXPECT_EQ(Drain(d), c.expected) << "byte by byte";
  }
}

// A key is the scan code in the high byte and the character in the low one: '7' is the seventh key
// of the top row, 02h + 6 = 08h, with ASCII 37h, hence 0837.
TEST(KeyDecoder, PlainKeysAndCharacters) {
  // The euro sign and the "a" after it are separate literals because a hex escape takes every hex
  // digit that follows; joined, "\xac" would run on into the "a".
  RunTable({
      {"letter with scan code", "a", {"K:1E61/0"}},
      {"capital", "X", {"K:2D58/0"}},
      {"digit", "7", {"K:0837/0"}},
      {"main-keyboard plus and minus are characters", "+-", {"K:0D2B/0", "K:0C2D/0"}},
      {"space", " ", {"K:3920/0"}},
      {"CR is Enter", "\r", {"K:1C0D/0"}},
      {"LF is Enter", "\n", {"K:1C0D/0"}},
      {"Tab", "\t", {"K:0F09/0"}},
      {"DEL is Backspace", "\x7f", {"K:0E08/0"}},
      {"BS is Backspace", "\x08", {"K:0E08/0"}},
      {"Ctrl-A", "\x01", {"K:1E01/4"}},
      {"Ctrl-Y", "\x19", {"K:1519/4"}},
      {"Ctrl-Z", "\x1a", {"K:2C1A/4"}},
      {"UTF-8 e acute to its code-page byte", "\xc3\xa9", {"K:0082/0"}},
      {"UTF-8 box glyph", "\xe2\x95\x94", {"K:00C9/0"}},
      {"UTF-8 outside the code page is a key of its own",
       "\xe2\x82\xac"
       "a",
       {"K:FF00/0", "K:1E61/0"}},
      {"UTF-8 glyph of a control byte is dropped", "\xe2\x98\xba", {}},
  });
}

// A key event with the character it carries: "K:xxxx/s U+cccc", or
// "K:xxxx/s" when it carries none.
std::string DescribeCharacter(const InputEvent& e) {
  std::string out = Describe(e);
  // Code point 0 stands for "no character", which is what keys emitted by code alone carry.
  if (e.kind == InputKind::kKey && e.code_point != 0) {
    char buf[16];
    // The width of 4 is only a minimum, so U+1F600 prints all five digits. The cast gives the
    // variadic call the unsigned type that %X expects.
    std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(e.code_point));
    out += buf;
  }
  return out;
}

// In the CSI u rows 1078 is the decimal code point of U+0436. Modifier 5 means Ctrl (5 - 1 = 4),
// and a character beyond ASCII has no Ctrl form, so that row yields nothing.
TEST(KeyDecoder, TypedCharactersCarryTheirCodePoint) {
  const std::vector<Case> cases = {
      {"ASCII letter", "a", {"K:1E61/0 U+0061"}},
      {"e acute keeps its code-page byte", "\xc3\xa9", {"K:0082/0 U+00E9"}},
      {"euro sign, not in the code page", "\xe2\x82\xac", {"K:FF00/0 U+20AC"}},
      {"Cyrillic letters", "\xd0\x96\xd1\x8f", {"K:FF00/0 U+0416", "K:FF00/0 U+044F"}},
      {"wide character", "\xe4\xb8\xad", {"K:FF00/0 U+4E2D"}},
      {"character beyond the BMP", "\xf0\x9f\x98\x80", {"K:FF00/0 U+1F600"}},
      {"combining mark", "\xcc\x81", {"K:FF00/0 U+0301"}},
      {"CSI u form of a Cyrillic letter", "\x1b[1078u", {"K:FF00/0 U+0436"}},
      {"Ctrl with a Cyrillic letter is dropped", "\x1b[1078;5u", {}},
      {"C1 control is dropped", "\xc2\x85", {}},
      {"format character (zero-width joiner) is dropped", "\xe2\x80\x8d", {}},
      {"noncharacter is dropped", "\xef\xbf\xbe", {}},
      {"glyph of a control byte is still dropped", "\xe2\x98\xba", {}},
      {"house glyph of DEL is still dropped", "\xe2\x8c\x82", {}},
      {"control keys carry no character", "\x01\x7f\r", {"K:1E01/4", "K:0E08/0", "K:1C0D/0"}},
      {"Alt-X carries no character", "\x1bx", {"K:2D00/8"}},
  };
  // RunTable compares without code points, so these rows need their own loop; they are fed in one
  // piece only.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder d;
    d.Feed(c.bytes);
    d.Elapsed(KeyDecoder::kEscTimeoutMs);
    Events got;
    while (auto e = d.Next()) got.push_back(DescribeCharacter(*e));
    EXPECT_EQ(got, c.expected);
  }
}

TEST(KeyDecoder, CharacterKeyMatchesTheDecoder) {
  EXPECT_EQ(CharacterKey(U'\u20AC')->key, kbUnicodeChar);
  EXPECT_EQ(CharacterKey(U'z')->key, 0x2C7A);
  EXPECT_EQ(CharacterKey(U'\u00E9')->key, 0x0082);
  // Carriage return gives no character key here; the decoder makes Enter from it on a separate
  // path.
  EXPECT_FALSE(CharacterKey(0x0D).has_value());
  EXPECT_FALSE(CharacterKey(0x263A).has_value());
}

// Top-row Alt codes are the scan code plus 76h: '1' is 02h, giving 78h, and '-' is 0Ch, giving
// 82h. A meta byte loses its top bit: F8h becomes 78h, 'x'. E1h could start a three-byte UTF-8
// character, so it turns into Alt-A only when the timeout passes or a byte that cannot continue it
// arrives.
TEST(KeyDecoder, EscAndAlt) {
  RunTable({
      {"lone Esc after the timeout", "\x1b", {"K:011B/0"}},
      {"Esc twice stays two Escs", "\x1b\x1b", {"K:011B/0", "K:011B/0"}},
      {"Alt-X by Esc prefix", "\x1bx", {"K:2D00/8"}},
      {"Alt-shift-X", "\x1bX", {"K:2D00/8"}},
      {"Alt-1 and Alt-0",
       "\x1b"
       "1\x1b"
       "0",
       {"K:7800/8", "K:8100/8"}},
      {"Alt-minus", "\x1b-", {"K:8200/8"}},
      {"Alt-Backspace", "\x1b\x7f", {"K:0E00/8"}},
      {"Alt-Space", "\x1b ", {"K:0200/8"}},
      {"Esc then Ctrl-A", "\x1b\x01", {"K:011B/0", "K:1E01/4"}},
      {"meta byte Alt-X", "\xf8", {"K:2D00/8"}},
      {"meta byte that starts UTF-8 but is cut off", "\xe1", {"K:1E00/8"}},
      {"meta byte followed by ASCII", "\xe1z", {"K:1E00/8", "K:2C7A/0"}},
      {"Alt-O alone is not SS3", "\x1bO", {"K:1800/8"}},
      {"Alt-[ alone is not CSI", "\x1b[", {"K:1A00/8"}},
  });
}

// Codes are a base plus the key's index: F10 has index 9, so Shift gives 54h + 9 = 5Dh and Alt 68h
// + 9 = 71h. After the slash, 3 is Shift, 4 Ctrl and 8 Alt. Number 25 implies Shift-F3 without any
// modifier parameter.
TEST(KeyDecoder, FunctionKeysInEveryForm) {
  RunTable({
      {"F1 SS3", "\x1bOP", {"K:3B00/0"}},
      {"F4 SS3", "\x1bOS", {"K:3E00/0"}},
      {"F1 vt220", "\x1b[11~", {"K:3B00/0"}},
      {"F5 xterm", "\x1b[15~", {"K:3F00/0"}},
      {"F6 and F10", "\x1b[17~\x1b[21~", {"K:4000/0", "K:4400/0"}},
      {"F1 Linux console", "\x1b[[A", {"K:3B00/0"}},
      {"F5 Linux console", "\x1b[[E", {"K:3F00/0"}},
      {"Shift-F1 xterm", "\x1b[1;2P", {"K:5400/3"}},
      {"Ctrl-F1 xterm", "\x1b[1;5P", {"K:5E00/4"}},
      {"Alt-F3 xterm", "\x1b[1;3R", {"K:6A00/8"}},
      {"Alt-F3 old SS3 form", "\x1bO3R", {"K:6A00/8"}},
      {"Shift-F10 xterm", "\x1b[21;2~", {"K:5D00/3"}},
      {"Alt-F10 xterm", "\x1b[21;3~", {"K:7100/8"}},
      {"Shift-F3 Linux console", "\x1b[25~", {"K:5600/3"}},
      {"Shift-F10 rxvt", "\x1b[34~", {"K:5D00/3"}},
      {"Ctrl-F1 rxvt", "\x1b[11^", {"K:5E00/4"}},
      {"F11 and F12", "\x1b[23~\x1b[24~", {"K:8500/0", "K:8600/0"}},
  });
}

// Ctrl is tested before Shift when the code is picked, so modifier 6 (bits 5, Shift and Ctrl)
// gives the Ctrl-Left code 7300 with state 7. The lower-case rxvt arrows mean Shift after ESC [
// but Ctrl after ESC O.
TEST(KeyDecoder, CursorKeysAndModifiers) {
  RunTable({
      {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {"K:4800/0", "K:5000/0", "K:4D00/0", "K:4B00/0"}},
      {"arrows SS3", "\x1bOA\x1bOD", {"K:4800/0", "K:4B00/0"}},
      {"Home End CSI letters", "\x1b[H\x1b[F", {"K:4700/0", "K:4F00/0"}},
      {"Home End SS3", "\x1bOH\x1bOF", {"K:4700/0", "K:4F00/0"}},
      {"Home End vt220", "\x1b[1~\x1b[4~", {"K:4700/0", "K:4F00/0"}},
      {"Home End rxvt", "\x1b[7~\x1b[8~", {"K:4700/0", "K:4F00/0"}},
      {"PgUp PgDn", "\x1b[5~\x1b[6~", {"K:4900/0", "K:5100/0"}},
      {"Ins Del", "\x1b[2~\x1b[3~", {"K:5200/0", "K:5300/0"}},
      {"Shift-Ins Ctrl-Ins Shift-Del",
       "\x1b[2;2~\x1b[2;5~\x1b[3;2~",
       {"K:0500/3", "K:0400/4", "K:0700/3"}},
      {"Shift-Ins rxvt", "\x1b[2$", {"K:0500/3"}},
      {"Ctrl-PgDn Ctrl-PgUp", "\x1b[6;5~\x1b[5;5~", {"K:7600/4", "K:8400/4"}},
      {"Ctrl-PgDn rxvt", "\x1b[6^", {"K:7600/4"}},
      {"Shift-Up keeps the code, carries the shift", "\x1b[1;2A", {"K:4800/3"}},
      {"Shift-Left rxvt", "\x1b[d", {"K:4B00/3"}},
      {"Ctrl-Left Ctrl-Right", "\x1b[1;5D\x1b[1;5C", {"K:7300/4", "K:7400/4"}},
      {"Ctrl-Right rxvt", "\x1bOc", {"K:7400/4"}},
      {"Ctrl-Home Ctrl-End", "\x1b[1;5H\x1b[1;5F", {"K:7700/4", "K:7500/4"}},
      {"Ctrl-Shift-Left", "\x1b[1;6D", {"K:7300/7"}},
      {"Alt-Up", "\x1b[1;3A", {"K:9800/8"}},
      {"Shift-Tab", "\x1b[Z", {"K:0F00/3"}},
  });
}

// Ctrl keeps the low five bits: 'i' is 105, or 69h, giving 09h under its own scan code 17h, so
// 1709 differs from Tab's 0F09. Shift-a arrives as 'A' with state 0, since the shift is already in
// the character. A missing modifier counts as 1, meaning none.
TEST(KeyDecoder, ModifiersReportedApart) {
  RunTable({
      {"Ctrl-I is not Tab", "\x1b[27;5;105~\x1b[105;5u", {"K:1709/4", "K:1709/4"}},
      {"Ctrl-J is not Enter", "\x1b[27;5;106~\x1b[106;5u", {"K:240A/4", "K:240A/4"}},
      {"Ctrl-H and Ctrl-M", "\x1b[104;5u\x1b[109;5u", {"K:2308/4", "K:320D/4"}},
      {"Ctrl-Shift-I", "\x1b[73;6u", {"K:1709/7"}},
      {"Ctrl-A", "\x1b[27;5;97~", {"K:1E01/4"}},
      {"Tab, Enter, Esc, Backspace unmodified",
       "\x1b[9u\x1b[13u\x1b[27u\x1b[127u",
       {"K:0F09/0", "K:1C0D/0", "K:011B/0", "K:0E08/0"}},
      {"Shift-Tab", "\x1b[27;2;9~\x1b[9;2u", {"K:0F00/3", "K:0F00/3"}},
      {"Alt-X", "\x1b[27;3;120~\x1b[120;3u", {"K:2D00/8", "K:2D00/8"}},
      {"Shift-a is A", "\x1b[97;2u", {"K:1E41/0"}},
      {"Ctrl-]", "\x1b[93;5u", {"K:1B1D/4"}},
      {"beyond ASCII dropped", "\x1b[233;5u", {}},
  });
}

// The digit's final byte counts from 'p': 'x' is 8, so scan code 48h joins ASCII 38h. Gray plus
// must stay 4E2B, distinct from the main keyboard's 0D2B.
TEST(KeyDecoder, KeypadGrayKeys) {
  RunTable({
      {"gray plus in application mode", "\x1bOk", {"K:4E2B/0"}},
      {"gray minus in application mode", "\x1bOm", {"K:4A2D/0"}},
      {"keypad Enter", "\x1bOM", {"K:1C0D/0"}},
      {"keypad digit", "\x1bOx", {"K:4838/0"}},
      {"gray star", "\x1bOj", {"K:372A/0"}},
  });
}

// Reported positions count from 1 and events from 0. In the X10 form '#' is 35 - 32 = 3, a release
// that names no button, so the reported 1 comes from the press before it in the same row. The raw
// bytes C3h and A9h are 195 - 33 = 162 and 169 - 33 = 136.
TEST(KeyDecoder, Mouse) {
  RunTable({
      {"SGR left press and release", "\x1b[<0;10;5M\x1b[<0;10;5m", {"D:9,4/1", "U:9,4/1"}},
      {"SGR right press", "\x1b[<2;1;1M", {"D:0,0/2"}},
      {"SGR drag", "\x1b[<0;3;3M\x1b[<32;4;3M\x1b[<0;4;3m", {"D:2,2/1", "M:3,2/1", "U:3,2/1"}},
      {"SGR wheel is ignored", "\x1b[<64;3;3M", {}},
      {"SGR far column", "\x1b[<0;300;60M", {"D:299,59/1"}},
      {"X10 press and release", "\x1b[M !!\x1b[M#!!", {"D:0,0/1", "U:0,0/1"}},
      {"X10 raw high bytes are positions, not keys",
       std::string("\x1b[M \xc3\xa9", 6),
       {"D:162,136/1"}},
  });
}

// The trailing "q" shows that swallowing stops at the final byte. The cursor reports fail the
// modified-F3 test by row 12, by column 1 and by column 80, as only 1 followed by 2..16 passes. A
// control byte inside a sequence discards what came before it and is then decoded itself.
TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  RunTable({
      {"unknown CSI final", "\x1b[99zq", {"K:1071/0"}},
      {"unknown tilde number", "\x1b[99~q", {"K:1071/0"}},
      {"terminal reply", "\x1b[?62;c", {}},
      {"cursor-position report", "\x1b[12;40R\x1b[1;1R\x1b[1;80R", {}},
      {"focus event", "\x1b[I", {}},
      {"bracketed paste markers", "\x1b[200~a\x1b[201~", {"K:1E61/0"}},
      {"unknown SS3", "\x1bOz", {}},
      {"partial sequence at the timeout", "\x1b[1;5", {}},
      {"sequence broken by a control byte", "\x1b[1;\r", {"K:1C0D/0"}},
      {"keypad 5", "\x1b[E\x1b[G", {}},
  });
}

TEST(KeyDecoder, EscWaitsForTheRestUntilTheTimeout) {
  KeyDecoder d;
  d.Feed("\x1b");
  EXPECT_FALSE(d.HasEvent());
  EXPECT_TRUE(d.WaitingForMore());
  EXPECT_EQ(d.MsUntilTimeout(), KeyDecoder::kEscTimeoutMs);
  d.Elapsed(KeyDecoder::kEscTimeoutMs - 1);
  EXPECT_FALSE(d.HasEvent());
  EXPECT_EQ(d.MsUntilTimeout(), 1);
  // The rest arrives in time: an arrow, not Esc and "[A".
  d.Feed("[");
  // The "[" restarted the wait, so these 30 ms do not add to the earlier 49; otherwise the
  // sequence would time out here.
  d.Elapsed(30);
  d.Feed("A");
  EXPECT_EQ(Drain(d), Events({"K:4800/0"}));
  EXPECT_FALSE(d.WaitingForMore());

  // A lone Esc becomes kbEsc once the timeout has passed, and a letter that
  // follows later is a plain letter.
  d.Feed("\x1b");
  d.Elapsed(20);
  // Silent waits do add up: 20 + 30 reaches the 50 ms limit.
  d.Elapsed(KeyDecoder::kEscTimeoutMs - 20);
  EXPECT_EQ(Drain(d), Events({"K:011B/0"}));
  d.Feed("x");
  EXPECT_EQ(Drain(d), Events({"K:2D78/0"}));

  // Keys before an incomplete sequence come out at once.
  d.Feed("ab\x1b[1;");
  EXPECT_EQ(Drain(d), Events({"K:1E61/0", "K:3062/0"}));
  d.Feed("5A");
  // The held ESC [ 1 ; and the new "5A" join into one sequence, Ctrl-Up.
  EXPECT_EQ(Drain(d), Events({"K:8D00/4"}));
}

TEST(KeyDecoder, OverlongSequenceIsDropped) {
  KeyDecoder d;
  // The 2 + 74 = 76 bytes exceed the limit of 64 with no final byte, so this one Feed drops them
  // at once, without any Elapsed call.
  d.Feed("\x1b[" + std::string(KeyDecoder::kMaxSequenceLength + 10, '1'));
  EXPECT_FALSE(d.WaitingForMore());
  d.Feed("q");
  EXPECT_EQ(Drain(d), Events({"K:1071/0"}));
}

}  // namespace
}  // namespace tv
