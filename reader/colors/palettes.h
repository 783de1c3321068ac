#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/status.h"

namespace colors {

// An application palette: 80 PC text attributes (background in the high
// nibble, foreground in the low one). Entry i (1..80) is at index i - 1.
// Entries 1..63 belong to the framework's views, 64..80 to the reader.
inline constexpr std::size_t kPaletteSize = 80;
using Palette = std::array<uint8_t, kPaletteSize>;

// The application-palette setting: which of the three palettes is in use.
enum class PaletteMode : uint8_t { kColor = 0, kBlackWhite = 1, kMonochrome = 2 };
inline constexpr std::size_t kPaletteModeCount = 3;

// The reader's own entries.
inline constexpr uint8_t kMailDeletedNormal = 64;
inline constexpr uint8_t kMailDeletedCurrent = 65;
inline constexpr uint8_t kMailReadNormal = 66;
inline constexpr uint8_t kMailReadCurrent = 67;
inline constexpr uint8_t kMailUnreadNormal = 68;
inline constexpr uint8_t kMailUnreadCurrent = 69;
inline constexpr uint8_t kMailForMeNormal = 70;
inline constexpr uint8_t kMailForMeCurrent = 71;
inline constexpr uint8_t kSearchingRead = 72;
inline constexpr uint8_t kSearchingUnread = 73;
inline constexpr uint8_t kSearchingDeleted = 74;
inline constexpr uint8_t kEcholistNormal = 75;
inline constexpr uint8_t kEcholistCurrent = 76;
inline constexpr uint8_t kTextNormal = 77;
inline constexpr uint8_t kTextQuoted = 78;
inline constexpr uint8_t kTextHidden = 79;
inline constexpr uint8_t kTextHeader = 80;

// The palette the program starts with for `mode`.
const Palette& DefaultPalette(PaletteMode mode);
// All three, indexed by PaletteMode: the working set an application owns.
std::array<Palette, kPaletteModeCount> DefaultPalettes();

// Entry `index` (1..80) of `palette`; 0 for any other index, so that a
// separator of the colour dialog (entry 0) names no colour.
uint8_t PaletteEntry(const Palette& palette, std::size_t index);

// The colour dialog's groups and items. An item with entry 0 is a
// separator: it shows kColorSeparator and must change nothing.
struct ColorItem {
  std::string_view text;
  uint8_t entry;
};
struct ColorGroup {
  std::string_view name;
  std::span<const ColorItem> items;
};
inline constexpr std::string_view kColorSeparator =
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";
std::span<const ColorGroup> ColorDialogGroups();

// ZOLT.COL: one 256-byte record, byte 0 the palette length (80), bytes 1..80
// the entries, the rest zero. It does not say which mode it was saved in.
inline constexpr std::string_view kColorFileName = "ZOLT.COL";
inline constexpr std::size_t kColorRecordSize = 256;
using ColorRecord = std::array<uint8_t, kColorRecordSize>;

ColorRecord EncodeColorRecord(const Palette& palette);
// Fails (with a text for the user) unless the length byte is 80.
[[nodiscard]] base::Result<Palette> DecodeColorRecord(const ColorRecord& record);

// Writes `palette` to ZOLT.COL in `directory` (empty: the current one),
// replacing the file (an existing one is found in any letter case).
[[nodiscard]] base::Status SaveColors(std::string_view directory, const Palette& palette);
// Replaces `palette` with the one in ZOLT.COL. A missing, unreadable or short
// file, or a length byte other than 80, gives an error status and leaves
// `palette` as it was.
[[nodiscard]] base::Status LoadColors(std::string_view directory, Palette& palette);

}  // namespace colors
