#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/tv/palette.h"
#include "platform/tv/testing/headless_terminal.h"

namespace tv {

// How a failing test shows a cell.
void PrintTo(const Cell& cell, std::ostream* os);

}  // namespace tv

namespace tv::testing {

// Whether the screen shows `text` (UTF-8) at (x, y); the failure message
// shows what is there and the whole screen.
::testing::AssertionResult ShowsText(const HeadlessTerminal& term, int x, int y,
                                     std::string_view text);
// Whether the row, with trailing blanks removed, is exactly `text`.
::testing::AssertionResult RowIs(const HeadlessTerminal& term, int y, std::string_view text);
// Whether the attributes from (x, y) follow a legend: one letter per cell,
// each letter standing for the attribute `legend` gives it ("aaabbb" with
// {{'a', 0x1F}, {'b', 0x70}}); a '.' skips a cell.
::testing::AssertionResult AttrsAre(const HeadlessTerminal& term, int x, int y,
                                    std::string_view pattern,
                                    const std::map<char, uint8_t>& legend);
// The first position of `text` on the screen, searching row by row.
std::optional<Point> FindText(const HeadlessTerminal& term, std::string_view text);

// The screen as Dump shows it, with the cells of the memory figure and of
// the clock on the top line (HeapViewBounds, ClockViewBounds) as '~': they
// change by themselves, so two screens are compared without them.
std::string DumpWithoutGadgets(const HeadlessTerminal& term);

// An application palette whose entry i holds i, so that a cell's attribute
// names the palette entry it was drawn with.
AppPalette IndexPalette();

}  // namespace tv::testing
