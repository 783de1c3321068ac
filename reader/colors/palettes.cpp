/*
 * Holds the three built-in palettes, the tables by which a colour dialog names their entries, and
 * the code that keeps one palette in ZOLT.COL. Saving turns a palette into a fixed 256-byte record
 * and writes it; loading goes the other way and changes the caller's palette only after every
 * check has passed. The dialog tables refer to entries by number, so palette bytes and item
 * numbers have to be changed together.
 */
#include "reader/colors/palettes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/byte_io.h"
#include "platform/os/file_lookup.h"

namespace colors {
namespace {

// Entries 1..63 are the framework views' roles, sixteen per row; 64..80 are
// the reader's (deleted, read, unread and for-me mail normal/current,
// searching, echo list, message text).
constexpr Palette kColorPalette = {
    0x71, 0x70, 0x78, 0x74, 0x20, 0x28, 0x24, 0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1F, 0x37,
    0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F, 0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x7E, 0x70,
    0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F, 0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70, 0x30, 0x3F,
    0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x00,
    // 64..80
    0x18, 0x78, 0x13, 0x78, 0x1E, 0x6F, 0x2F, 0x6F, 0x1A, 0x17, 0x1A, 0x1E, 0x6F, 0x1E, 0x17, 0x1A,
    0x1A};

// Three rows of 16 and one of 15 make 63 values, so entry 64 starts right after the marker. A
// std::array fills missing initialisers with 0, so a dropped byte would shift all later entries
// without a compile error.
constexpr Palette kBlackWhitePalette = {
    0x70, 0x70, 0x78, 0x7F, 0x07, 0x07, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x07, 0x0F, 0x70,
    0x7F, 0x7F, 0x70, 0x07, 0x70, 0x70, 0x7F, 0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x78, 0x07, 0x0F,
    0x0F, 0x0F, 0x70, 0x0F, 0x07, 0x70, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x78, 0x00,
    // 64..80
    0x18, 0x78, 0x13, 0x78, 0x1E, 0x6F, 0x2F, 0x6F, 0x1A, 0x17, 0x1A, 0x1E, 0x6F, 0x1E, 0x17, 0x1A,
    0x1A};

// Entries 55 and 56 (the history list's scroll bar) take the values of the
// dialog scroll bar, entries 35 and 36, of the same palette.
constexpr Palette kMonochromePalette = {
    0x70, 0x07, 0x07, 0x0F, 0x70, 0x70, 0x70, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00, 0x70, 0x70, 0x70, 0x07, 0x07, 0x70, 0x07, 0x00, 0x70,
    0x70, 0x70, 0x07, 0x07, 0x70, 0x70, 0x70, 0x0F, 0x07, 0x07, 0x0F, 0x70, 0x0F, 0x70, 0x07, 0x0F,
    0x0F, 0x07, 0x07, 0x70, 0x07, 0x07, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x70, 0x00,
    // 64..80
    0x02, 0x01, 0x0A, 0x09, 0x70, 0x09, 0x29, 0x09, 0x1A, 0x17, 0x1A, 0x0A, 0x09, 0x1E, 0x17, 0x1A,
    0x1A};

// Numbers in the item tables count from 1, so 32 stands for the byte at index 31.
constexpr ColorItem kDesktopItems[] = {{"Color", 32}};

constexpr ColorItem kMenuItems[] = {
    {"Normal", 2},   {"Disabled", 3},          {"Shortcut", 4},
    {"Selected", 5}, {"Selected disabled", 6}, {"Shortcut selected", 7},
};

constexpr ColorItem kDialogItems[] = {
    {"Frame/background", 33}, {"Frame icons", 34},      {"Scroll bar page", 35},
    {"Scroll bar icons", 36}, {"Static text", 37},      {"Label normal", 38},
    {"Label selected", 39},   {"Label shortcut", 40},   {"Button normal", 41},
    {"Button default", 42},   {"Button selected", 43},  {"Button disabled", 44},
    {"Button shortcut", 45},  {"Button shadow", 46},    {"Cluster normal", 47},
    {"Cluster selected", 48}, {"Cluster shortcut", 49}, {"Input normal", 50},
    {"Input selected", 51},   {"Input arrow", 52},      {"History button", 53},
    {"History sides", 54},    {"History bar page", 55}, {"History bar icons", 56},
    {"List normal", 57},      {"List focused", 58},     {"List selected", 59},
    {"List divider", 60},     {"Information pane", 61},
};

constexpr ColorItem kViewerItems[] = {
    {"Frame passive", 8},    {"Frame active", 9},      {"Frame icons", 10},
    {"Scroll bar page", 11}, {"Scroll bar icons", 12}, {"Text", 13},
};

// The items are ordered for reading, not by number: 75 and 76 come first, then 68. A position in
// the list therefore cannot stand in for an entry number.
constexpr ColorItem kReaderItems[] = {
    {"Echolist Normal", kEcholistNormal},
    {"Echolist Current", kEcholistCurrent},
    {kColorSeparator, 0},
    {"Mail Unread Normal", kMailUnreadNormal},
    {"Mail Unread Current", kMailUnreadCurrent},
    {"Mail For Me Normal", kMailForMeNormal},
    {"Mail For Me Current", kMailForMeCurrent},
    {"Mail Read Normal", kMailReadNormal},
    {"Mail Read Current", kMailReadCurrent},
    {"Mail Deleted Normal", kMailDeletedNormal},
    {"Mail Deleted Curren", kMailDeletedCurrent},
    {kColorSeparator, 0},
    {"Text Header", kTextHeader},
    {"Text Normal", kTextNormal},
    {"Text Quoted", kTextQuoted},
    {"Text Hidden", kTextHidden},
    {kColorSeparator, 0},
    {"Searching Read", kSearchingRead},
    {"Searching Unread", kSearchingUnread},
    {"Searching Deleted", kSearchingDeleted},
};

// The groups hold spans over the arrays above, not copies, so those arrays need static storage.
// Entries 1, 14 to 31, 62 and 63 appear in no group and cannot be picked through these tables.
constexpr ColorGroup kGroups[] = {
    {"Desktop", kDesktopItems}, {"Menus", kMenuItems},  {"Dialogs", kDialogItems},
    {"Viewer", kViewerItems},   {"ZOLT", kReaderItems},
};

// Takes the error number as a parameter because errno may be overwritten between the failure and
// this call. The number also becomes the status code.
base::Status FileError(const char* what, int error) {
  return base::Status::Error(error, std::string(what) + " ZOLT.COL: " + std::strerror(error));
}

}  // namespace

const Palette& DefaultPalette(PaletteMode mode) {
  switch (mode) {
    case PaletteMode::kBlackWhite:
      return kBlackWhitePalette;
    case PaletteMode::kMonochrome:
      return kMonochromePalette;
    // Leaving the switch here, with no default label, lets a value outside the enumeration fall
    // back to the colour palette, while compilers can still warn about an unhandled new mode.
    case PaletteMode::kColor:
      break;
  }
  return kColorPalette;
}

// The order must follow the PaletteMode values 0, 1 and 2, as callers index by mode. The result is
// a copy, so editing it leaves the built-in palettes unchanged.
std::array<Palette, kPaletteModeCount> DefaultPalettes() {
  return {kColorPalette, kBlackWhitePalette, kMonochromePalette};
}

uint8_t PaletteEntry(const Palette& palette, std::size_t index) {
  // Index 0 has to be refused before the subtraction, which would wrap around in an unsigned type.
  // Index 1 reads palette[0], 80 reads palette[79], and 81 gives 0.
  return index >= 1 && index <= kPaletteSize ? palette[index - 1] : 0;
}

std::span<const ColorGroup> ColorDialogGroups() { return kGroups; }

ColorRecord EncodeColorRecord(const Palette& palette) {
  ColorRecord record{};
  base::ByteWriter writer(record);
  writer.U8(static_cast<uint8_t>(kPaletteSize));
  for (uint8_t entry : palette) writer.U8(entry);
  // 256 - 1 - 80 leaves 175 zero bytes, which fills the record exactly.
  writer.Zeros(kColorRecordSize - 1 - kPaletteSize);
  return record;
}

base::Result<Palette> DecodeColorRecord(const ColorRecord& record) {
  base::ByteReader reader(record);
  uint8_t length = reader.U8();
  if (length != kPaletteSize) {
    // The code -1 marks bad content, as opposed to the errno values used for failed file
    // operations.
    return base::Status::Error(-1, "ZOLT.COL holds " + std::to_string(length) + " colours, not " +
                                       std::to_string(kPaletteSize));
  }
  Palette palette{};
  // The length byte and 80 entries take 81 of the 256 bytes, so the reader cannot run out; the
  // remaining bytes are not checked.
  for (uint8_t& entry : palette) entry = reader.U8();
  return palette;
}

base::Status SaveColors(std::string_view directory, const Palette& palette) {
  std::string path = os::FindFile(directory, kColorFileName);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return FileError("Cannot write", errno);
  ColorRecord record = EncodeColorRecord(palette);
  bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size();
  // errno is saved before fclose can change it. Buffered bytes may reach the disk only in fclose,
  // so a full disk can first show there; its error is used only if fwrite had succeeded, which
  // keeps the first failure as the one reported.
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  // The C standard does not require a failed fwrite to set errno, so EIO stands in for 0 and a
  // failure never carries the code 0.
  if (!written) return FileError("Cannot write", error != 0 ? error : EIO);
  return base::Status::Ok();
}

base::Status LoadColors(std::string_view directory, Palette& palette) {
  std::string path = os::FindFile(directory, kColorFileName);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    // A missing file gets its own text and ENOENT, so a caller can tell "no colours saved yet"
    // from a real read error.
    if (errno == ENOENT) return base::Status::Error(ENOENT, "ZOLT.COL not found");
    return FileError("Cannot read", errno);
  }
  ColorRecord record{};
  std::size_t got = std::fread(record.data(), 1, record.size(), file);
  // A short file also ends fread early, without an error, so errno is consulted only when ferror
  // confirms one, and before fclose can change it.
  int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0) return FileError("Cannot read", error);
  // Only a shorter file is refused: at most 256 bytes are read, so anything after them goes
  // unnoticed.
  if (got < record.size()) {
    return base::Status::Error(-1, "ZOLT.COL is too short: " + std::to_string(got) + " of " +
                                       std::to_string(kColorRecordSize) + " bytes");
  }
  base::Result<Palette> loaded = DecodeColorRecord(record);
  if (!loaded.ok()) return loaded.status();
  palette = *loaded;
  return base::Status::Ok();
}

}  // namespace colors
