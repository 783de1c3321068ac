/*
 * Compares the cells of a HeadlessTerminal with expected text or attributes and, on a mismatch,
 * returns a gtest failure that ends with the whole Dump(). Positions are screen columns while the
 * texts are UTF-8 bytes, so Utf8Width stands between the two: it tells ShowsText how many cells to
 * read and turns the byte offset found by FindText into a column. The functions keep no state, so
 * checks can run in any order on one terminal.
 */
#include "platform/tv/testing/screen_matchers.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/utf8.h"
#include "platform/tv/gadgets.h"
#include "platform/tv/terminal/char_width.h"

namespace tv {

void PrintTo(const Cell& cell, std::ostream* os) {
  char b[64];
  // Tested first, so that the marker of a wide character's second cell is named in words instead
  // of printed as a number by the branches below.
  if (cell.code_point == kWideRightHalf) {
    std::snprintf(b, sizeof b, "{right half, %02X}", cell.attr);
  } else if (cell.code_point != 0) {
    std::snprintf(b, sizeof b, "{U+%04X, %02X}", static_cast<unsigned>(cell.code_point), cell.attr);
  } else {
    std::snprintf(b, sizeof b, "{%02X, %02X}", cell.ch, cell.attr);
  }
  *os << b;
  // The mark is added after the cell's own form, so a letter with an accent prints both: {U+0065,
  // 1F} + U+0301.
  if (cell.mark != 0) {
    std::snprintf(b, sizeof b, " + U+%04X", cell.mark);
    *os << b;
  }
}

}  // namespace tv

namespace tv::testing {
namespace {

std::string Hex(uint8_t v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02X", v);
  return b;
}

// The columns of UTF-8 text (a byte of no whole sequence counts as one).
int Utf8Width(std::string_view text) {
  int width = 0;
  for (size_t at = 0; at < text.size();) {
    const std::optional<base::Utf8Char> c = base::DecodeUtf8At(text, at);
    // An undecodable byte moves on by one byte and one column, so the walk gets past broken text.
    width += c ? CodePointWidth(c->code) : 1;
    at += c ? c->length : 1;
  }
  return width;
}

}  // namespace

::testing::AssertionResult ShowsText(const HeadlessTerminal& term, int x, int y,
                                     std::string_view text) {
  // The expected text is UTF-8; it covers as many cells as it has columns.
  std::string expected(text);
  const std::string actual = term.Text(x, y, Utf8Width(expected));
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << x << "," << y << ") expected \"" << expected
                                       << "\" but the screen shows \"" << actual << "\"\n"
                                       << term.Dump();
}

::testing::AssertionResult RowIs(const HeadlessTerminal& term, int y, std::string_view text) {
  int length = term.columns();
  // The cell is compared with a space in its own attribute, so a blank counts as trailing whatever
  // its colour. A wholly blank row ends with length 0.
  while (length > 0 && term.CellAt(length - 1, y) == Cell{' ', term.AttrAt(length - 1, y)}) {
    --length;
  }
  const std::string actual = term.Text(0, y, length);
  if (actual == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row " << y << " expected \"" << text << "\" but is \"" << actual << "\"\n"
         << term.Dump();
}

::testing::AssertionResult AttrsAre(const HeadlessTerminal& term, int x, int y,
                                    std::string_view pattern,
                                    const std::map<char, uint8_t>& legend) {
  std::string actual;
  bool ok = true;
  std::string detail;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const uint8_t attr = term.AttrAt(x + static_cast<int>(i), y);
    char shown = '?';
    for (const auto& [letter, value] : legend) {
      // When two letters share an attribute, the first in map order is shown. This affects only
      // the message: the check below looks up the pattern's own letter.
      if (value == attr) {
        shown = letter;
        break;
      }
    }
    actual.push_back(shown);
    // The skip comes after the push, so the message shows the real attribute under a '.' too.
    if (pattern[i] == '.') continue;
    auto it = legend.find(pattern[i]);
    // A pattern letter that the legend lacks fails the match, whatever the cell holds.
    if (it == legend.end() || it->second != attr) {
      if (ok) {
        detail = "first difference at column " + std::to_string(x + static_cast<int>(i)) +
                 ": attribute " + Hex(attr);
      }
      ok = false;
    }
  }
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row " << y << " from column " << x << ": expected \"" << pattern << "\" but is \""
         << actual << "\" (" << detail << ")\n"
         << term.Dump();
}

std::optional<Point> FindText(const HeadlessTerminal& term, std::string_view text) {
  for (int y = 0; y < term.rows(); ++y) {
    const std::string row = term.RowText(y);
    // The search covers one row at a time, so text that wraps onto the next row is not found.
    const size_t p = row.find(text);
    if (p == std::string::npos) continue;
    // find gives bytes, the caller wants columns: in a row starting with the two-byte "Ж", text
    // right after it is at byte 2 but column 1.
    return Point{Utf8Width(row.substr(0, p)), y};
  }
  return std::nullopt;
}

AppPalette IndexPalette() {
  AppPalette p{};
  // Palette lookups are 1-based (View::GetColor reads pal[color - 1]), so element 4 holds 5 and
  // index 5 comes back as 5.
  for (int i = 0; i < kAppPaletteSize; ++i) p[i] = static_cast<uint8_t>(i + 1);
  return p;
}

std::string DumpWithoutGadgets(const HeadlessTerminal& term) {
  const std::string dump = term.Dump();
  if (term.rows() == 0) return dump;
  const Rect extent(0, 0, term.columns(), term.rows());
  std::string top;
  int x = 0;
  for (const Rect& gadget : {HeapViewBounds(extent), ClockViewBounds(extent)}) {
    // x is the first column not yet copied. Starting no further left keeps the line's length when
    // areas overlap: with x at 10, an area of 8..14 adds four '~', for columns 10 to 13.
    const int from = std::max(gadget.a.x, x);
    const int to = std::min(gadget.b.x, term.columns());
    if (from >= to) continue;
    top += term.Text(x, 0, from - x);
    top.append(static_cast<size_t>(to - from), '~');
    x = to;
  }
  top += term.Text(x, 0, term.columns() - x);
  // Row 0 is the first line of the dump: " 0|" the row's text "|".
  const size_t end = dump.find('\n');
  std::string out = " 0|";
  // The rest of the dump is taken from the newline on, so the rows below stay byte for byte as
  // Dump gave them.
  out.append(top).append("|").append(dump, end, std::string::npos);
  return out;
}

}  // namespace tv::testing
