/*
 * Pins the default palettes, the groups of the colour dialog and the colour file down to single
 * bytes. Entries are numbered from 1 while a Palette is indexed from 0, so a test that writes to a
 * palette directly subtracts one. The ColorFile tests share a fixture that gives each its own
 * temporary directory; they save or plant a file there, then load it into a palette whose earlier
 * contents differ, so that the comparison shows whether the load changed it.
 */
#include "reader/colors/palettes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace colors {
namespace {

TEST(Palettes, GoldenEntries) {
  const struct {
    std::size_t entry;
    uint8_t color, black_white, monochrome;
  } cases[] = {
      {1, 0x71, 0x70, 0x70},  {2, 0x70, 0x70, 0x07},  {16, 0x37, 0x07, 0x07},
      {32, 0x70, 0x70, 0x70}, {33, 0x7F, 0x7F, 0x70}, {49, 0x3E, 0x0F, 0x0F},
      {54, 0x72, 0x70, 0x07}, {57, 0x30, 0x07, 0x07}, {62, 0x38, 0x78, 0x70},
      {63, 0x00, 0x00, 0x00}, {64, 0x18, 0x18, 0x02}, {65, 0x78, 0x78, 0x01},
      {68, 0x1E, 0x1E, 0x70}, {70, 0x2F, 0x2F, 0x29}, {76, 0x6F, 0x6F, 0x09},
      {80, 0x1A, 0x1A, 0x1A},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(PaletteEntry(DefaultPalette(PaletteMode::kColor), c.entry), c.color);
    EXPECT_EQ(PaletteEntry(DefaultPalette(PaletteMode::kBlackWhite), c.entry), c.black_white);
    EXPECT_EQ(PaletteEntry(DefaultPalette(PaletteMode::kMonochrome), c.entry), c.monochrome);
  }
  // Entry numbers outside 1..80 read as 0. Entry 63 is 0 in all three palettes as well, so a 0
  // alone does not tell a bad number from a real entry.
  EXPECT_EQ(PaletteEntry(DefaultPalette(PaletteMode::kColor), 0), 0);
  EXPECT_EQ(PaletteEntry(DefaultPalette(PaletteMode::kColor), 81), 0);
  // The array is indexed by the integer value of PaletteMode, so the order of the enum and of the
  // array must stay the same.
  auto all = DefaultPalettes();
  EXPECT_EQ(all[static_cast<int>(PaletteMode::kMonochrome)],
            DefaultPalette(PaletteMode::kMonochrome));
}

TEST(ColorDialog, GroupsAndItems) {
  std::span<const ColorGroup> groups = ColorDialogGroups();
  ASSERT_EQ(groups.size(), 5u);
  const struct {
    std::string_view name;
    std::size_t items;
    std::string_view first;
    uint8_t first_entry;
  } expected[] = {
      {"Desktop", 1, "Color", 32},
      {"Menus", 6, "Normal", 2},
      {"Dialogs", 29, "Frame/background", 33},
      {"Viewer", 6, "Frame passive", 8},
      {"ZOLT", 20, "Echolist Normal", 75},
  };
  // One set spans all the groups, so an entry offered by two different groups is caught as well as
  // one repeated within a group.
  std::set<int> entries;
  int separators = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    SCOPED_TRACE(expected[g].name);
    EXPECT_EQ(groups[g].name, expected[g].name);
    // Must be an ASSERT: items[0] below and the fixed indices into groups[4] after the loop are
    // only in range when the sizes match.
    ASSERT_EQ(groups[g].items.size(), expected[g].items);
    EXPECT_EQ(groups[g].items[0].text, expected[g].first);
    EXPECT_EQ(groups[g].items[0].entry, expected[g].first_entry);
    for (const ColorItem& item : groups[g].items) {
      // Entry 0 marks a separator line, which has no colour of its own. It stays out of the set,
      // or the second separator would be reported as a duplicate.
      if (item.entry == 0) {
        ++separators;
        EXPECT_EQ(item.text, std::string(19, '\xC4'));
      } else {
        EXPECT_TRUE(entries.insert(item.entry).second) << "entry twice: " << int(item.entry);
      }
    }
  }
  // The sizes add up: 1 + 6 + 29 + 6 + 20 = 62 items, less 3 separators, leaves 59 entries, which
  // is 80 less the 21 unnamed ones.
  EXPECT_EQ(separators, 3);
  // Every entry is offered once but 1 (the application background), 14..31
  // and 62..63, which no group names.
  for (int e = 1; e <= 80; ++e) {
    bool unnamed = e == 1 || (e >= 14 && e <= 31) || e == 62 || e == 63;
    EXPECT_EQ(entries.count(e), unnamed ? 0u : 1u) << e;
  }
  const ColorItem& last = groups[4].items[19];
  EXPECT_EQ(last.text, "Searching Deleted");
  EXPECT_EQ(last.entry, kSearchingDeleted);
  EXPECT_EQ(groups[4].items[10].text, "Mail Deleted Curren");
  EXPECT_EQ(groups[4].items[10].entry, 65);
  EXPECT_EQ(groups[4].items[12].text, "Text Header");
  EXPECT_EQ(groups[4].items[12].entry, 80);
}

class ColorFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X's in place and returns a pointer to this same
    // buffer; dir_ keeps a copy after it goes out of scope.
    char tmpl[] = "/tmp/zolt-colors-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  std::vector<uint8_t> ReadBytes(const std::string& name) {
    // A file that cannot be opened gives an empty vector, so the size assertions of the tests stop
    // them before they index any byte.
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    // Opening truncates an existing file, and the temporary stream is closed at the end of the
    // statement, so the bytes are in the file before the test goes on.
    std::ofstream(dir_ + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::string dir_;
};

TEST_F(ColorFile, SavedInColourLoadedInMonochrome) {
  auto palettes = DefaultPalettes();
  // References, not copies: the load further down must change the array itself, so that the check
  // of the black-and-white palette means something.
  Palette& color = palettes[static_cast<int>(PaletteMode::kColor)];
  Palette& mono = palettes[static_cast<int>(PaletteMode::kMonochrome)];
  // The file check below finds this entry at byte 78, so it is index 77 of the palette.
  color[kTextQuoted - 1] = 0x4E;  // a changed colour travels too
  ASSERT_TRUE(SaveColors(dir_, color).ok());

  std::vector<uint8_t> bytes = ReadBytes("ZOLT.COL");
  ASSERT_EQ(bytes.size(), 256u);
  // Byte 0 holds the number of entries, which puts entry n at byte n. The record is 1 + 80 used
  // bytes and 175 zero bytes, 256 in all.
  EXPECT_EQ(bytes[0], 80);
  EXPECT_EQ(bytes[1], 0x71);   // entry 1
  EXPECT_EQ(bytes[32], 0x70);  // entry 32
  EXPECT_EQ(bytes[63], 0x00);  // entry 63
  EXPECT_EQ(bytes[64], 0x18);  // entry 64
  EXPECT_EQ(bytes[78], 0x4E);  // entry 78, as changed
  EXPECT_EQ(bytes[80], 0x1A);  // entry 80
  for (std::size_t i = 81; i < 256; ++i) EXPECT_EQ(bytes[i], 0) << i;

  // Loading goes into the monochrome palette although the file was saved from the colour one: the
  // file does not tie its contents to a mode.
  ASSERT_TRUE(LoadColors(dir_, mono).ok());
  EXPECT_EQ(mono, color);
  EXPECT_EQ(palettes[static_cast<int>(PaletteMode::kBlackWhite)],
            DefaultPalette(PaletteMode::kBlackWhite));
}

TEST_F(ColorFile, SaveReplacesAFileOfAnyCase) {
  // Longer than a record and in lower case: a save that did not truncate would leave 300 bytes,
  // and one that made a second file under the upper-case name would leave 0xEE here.
  WriteBytes("zolt.col", std::vector<uint8_t>(300, 0xEE));
  ASSERT_TRUE(SaveColors(dir_, DefaultPalette(PaletteMode::kMonochrome)).ok());
  std::vector<uint8_t> bytes = ReadBytes("zolt.col");
  ASSERT_EQ(bytes.size(), 256u);
  EXPECT_EQ(bytes[64], 0x02);
  // Starts from another palette, so the equality below can only come from the load.
  Palette loaded = DefaultPalette(PaletteMode::kColor);
  ASSERT_TRUE(LoadColors(dir_, loaded).ok());
  EXPECT_EQ(loaded, DefaultPalette(PaletteMode::kMonochrome));
}

TEST_F(ColorFile, BadFilesKeepThePalette) {
  // The record is monochrome and the palette under test is colour, so even a partly applied load
  // would show up as a difference.
  const ColorRecord record = EncodeColorRecord(DefaultPalette(PaletteMode::kMonochrome));
  const std::vector<uint8_t> good(record.begin(), record.end());
  std::vector<uint8_t> length79 = good;
  length79[0] = 79;
  std::vector<uint8_t> length255 = good;
  length255[0] = 255;
  // The short case has 81 bytes, enough for the count and all 80 entries, and is still refused
  // because the full 256 are required. The two length cases are full-size records in which only
  // byte 0 is wrong.
  const struct {
    const char* name;
    std::optional<std::vector<uint8_t>> bytes;  // nothing: no file
    bool directory;                             // a directory in the file's place
    std::string message;
  } cases[] = {
      {"missing", std::nullopt, false, "ZOLT.COL not found"},
      {"unreadable", std::nullopt, true, "Cannot read ZOLT.COL: Is a directory"},
      {"empty", std::vector<uint8_t>(), false, "ZOLT.COL is too short: 0 of 256 bytes"},
      {"short", std::vector<uint8_t>(good.begin(), good.begin() + 81), false,
       "ZOLT.COL is too short: 81 of 256 bytes"},
      {"length 79", length79, false, "ZOLT.COL holds 79 colours, not 80"},
      {"length 255", length255, false, "ZOLT.COL holds 255 colours, not 80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left. The directory of the second case would otherwise keep
    // the third from writing its file.
    std::system(("rm -rf " + dir_ + "/ZOLT.COL").c_str());
    if (c.directory) {
      // A directory fails to read for every user, whereas permission bits would not stop root.
      ASSERT_EQ(std::system(("mkdir " + dir_ + "/ZOLT.COL").c_str()), 0);
    }
    // No value writes nothing, while an empty vector makes a file of 0 bytes; the two must give
    // different messages.
    if (c.bytes) WriteBytes("ZOLT.COL", *c.bytes);
    Palette palette = DefaultPalette(PaletteMode::kColor);
    base::Status status = LoadColors(dir_, palette);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), c.message);
    EXPECT_EQ(palette, DefaultPalette(PaletteMode::kColor));
  }
}

TEST_F(ColorFile, WriteFailureIsReported) {
  base::Status status = SaveColors(dir_ + "/no/such/dir", DefaultPalette(PaletteMode::kColor));
  EXPECT_FALSE(status.ok());
  // The message names the file without its directory.
  EXPECT_EQ(status.message(), "Cannot write ZOLT.COL: No such file or directory");
}

}  // namespace
}  // namespace colors
