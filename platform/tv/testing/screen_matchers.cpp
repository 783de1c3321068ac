/*
 * Compares parts of a headless screen with expected text or attributes and puts the whole screen
 * into the failure message. Texts are UTF-8 while positions count cells, so ShowsText and FindText
 * count characters by skipping UTF-8 continuation bytes, those of the form 10xxxxxx.
 */
#include "platform/tv/testing/screen_matchers.h"

#include <cstdio>

#include "platform/base/cp437.h"

namespace tv::testing {
namespace {

std::string Hex(uint8_t v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02X", v);
  return b;
}

}  // namespace

::testing::AssertionResult ShowsText(const HeadlessTerminal& term, int x, int y,
                                     std::string_view text) {
  // Compare glyph by glyph: the expected text is UTF-8, each glyph one cell.
  std::string expected(text);
  // For example, "═←a" has seven bytes but three cells, so three cells are read from the screen.
  int cells = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    if ((static_cast<uint8_t>(expected[i]) & 0xC0) != 0x80) ++cells;
  }
  const std::string actual = term.Text(x, y, cells);
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << x << "," << y << ") expected \"" << expected
                                       << "\" but the screen shows \"" << actual << "\"\n"
                                       << term.Dump();
}

::testing::AssertionResult RowIs(const HeadlessTerminal& term, int y, std::string_view text) {
  // Blanks are trimmed from the screen side alone, so an expected text that ends in a space can
  // never match.
  std::string bytes = term.RowBytes(y);
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  const std::string actual = base::Cp437ToUtf8(bytes);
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
    // This letter serves the failure message only. If two letters share an attribute, the first in
    // map order is shown, while the check below uses the letter of the pattern.
    for (const auto& [letter, value] : legend) {
      if (value == attr) {
        shown = letter;
        break;
      }
    }
    actual.push_back(shown);
    // Skipped after the cell was added to the actual string, so the message still shows what is
    // there.
    if (pattern[i] == '.') continue;
    auto it = legend.find(pattern[i]);
    // A pattern letter that the legend lacks counts as a difference.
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
    // Each row is searched alone, so text that runs on into the next row is not found.
    const size_t p = row.find(text);
    if (p == std::string::npos) continue;
    // Count glyphs before the match to get the column.
    int x = 0;
    // The match position is in bytes: after two box glyphs of three bytes each it is 6, but the
    // column is 2.
    for (size_t i = 0; i < p; ++i) {
      if ((static_cast<uint8_t>(row[i]) & 0xC0) != 0x80) ++x;
    }
    return Point{x, y};
  }
  return std::nullopt;
}

AppPalette IndexPalette() {
  AppPalette p{};
  // Palette entries are numbered from 1 when colours are looked up, so entry 1 lies at index 0 and
  // holds 1.
  for (int i = 0; i < kAppPaletteSize; ++i) p[i] = static_cast<uint8_t>(i + 1);
  return p;
}

}  // namespace tv::testing
