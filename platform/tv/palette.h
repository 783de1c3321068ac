#pragma once

#include <array>
#include <cstdint>
#include <span>

// Palettes map a view's colour index (1-based) to an index of its owner's
// palette, and so on up to the application palette, whose entries are text
// attributes (background in the high nibble, foreground in the low one).
// A view with an empty palette passes its indices through unchanged.
//
// The application palette has 80 entries. 1..63 are the framework's own
// views, laid out as follows:
//   1        desktop background
//   2..7     menus and status line: normal, disabled, shortcut, selected,
//            selected disabled, shortcut selected
//   8..15    blue window    (frame passive, frame active, frame icons,
//   16..23   cyan window     scroll bar page, scroll bar icons, scroller
//   24..31   gray window     normal, scroller selected, reserved)
//   32..63   gray dialog: frame passive 32, frame active 33, frame icons 34,
//            scroll bar page 35, scroll bar icons 36, static text 37,
//            label normal 38, selected 39, shortcut 40, button normal 41,
//            default 42, selected 43, disabled 44, shortcut 45, shadow 46,
//            cluster normal 47, selected 48, shortcut 49, input normal 50,
//            selected 51, arrow 52, history button 53, sides 54, bar page 55,
//            bar icons 56, list normal 57, focused 58, selected 59,
//            divider 60, information pane 61, reserved 62, 63
// Entries 64..80 belong to the program. Its views reach them either with a
// palette of their own whose entries hold 64..80 (mapped through owners whose
// palettes are empty or reach that far), or directly with
// View::GetAppColor(entry), which skips the owners' palettes.
namespace tv {

using PaletteView = std::span<const uint8_t>;

inline constexpr int kAppPaletteSize = 80;
using AppPalette = std::array<uint8_t, kAppPaletteSize>;

// The application-palette setting.
inline constexpr int apColor = 0;
inline constexpr int apBlackWhite = 1;
inline constexpr int apMonochrome = 2;

// What an index outside a palette, or an entry 0, draws in.
inline constexpr uint8_t kErrorAttr = 0xCF;
// The attribute a shadow leaves on the cells it falls on.
inline constexpr uint8_t kShadowAttr = 0x08;

// The framework's standard application palettes for apColor, apBlackWhite
// and apMonochrome; entries 64..80 are 07h placeholders for the program.
const AppPalette& StandardAppPalette(int setting);

}  // namespace tv
