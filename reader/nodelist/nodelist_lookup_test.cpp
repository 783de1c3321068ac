/*
 * Checks the sysop name search against index files in temporary folders. Most are compiled from
 * small nodelists, while the damaged one and the one of a million records are written byte by
 * byte. A test makes the index, gives its path to a NodelistLookup, calls IsValid and then reads
 * matches(), name() or ErrorText(), which reflect the latest search.
 */
#include "reader/nodelist/nodelist_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ftn/nodelist/index_record.h"
#include "ftn/nodelist/key_table.h"
#include "reader/nodelist/name_item.h"
#include "reader/nodelist/test_index.h"

namespace nodelist {
namespace {

using testing::IndexDir;

// Sorted by the compiler's keys: J\x9aRGEN M\x9aLLER, NET HOST, OTHER HOST,
// POINT KEEPER, SYSOP ONE (twice), SYSOP TWO, ZONE COORD.
constexpr std::string_view kNodelist =
    "Zone,2,Zone_Two,Town,Zone_Coord,-,300,\r\n"
    "Host,280,Net_280,Town,Net_Host,-,300,\r\n"
    ",1,Sys,Town,Sysop_One,-,300,\r\n"
    ",2,Sys,Town,Sysop.Two,-,300,\r\n"
    ",3,Sys,Town,Point_Keeper,-,300,\r\n"
    ",4,Sys,Town,J\x81rgen_M\x81ller,-,300,\r\n"
    "Host,281,Net_281,Town,Other_Host,-,300,\r\n"
    ",7,Sys,Town,Sysop_One,-,300,\r\n";

// "name zone:net/node.point" of each match, sorted: records with equal keys
// come in no defined order.
std::vector<std::string> Found(const NodelistLookup& lookup) {
  std::vector<std::string> found;
  for (const NameEntry& e : lookup.matches()) {
    // EntryAddressText writes the point even when it is 0, so the expected strings end in ".0" for
    // a node.
    found.push_back(e.Name + " " + EntryAddressText(e));
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(NodelistLookup, FindsEveryNameBeginningWithTheTypedText) {
  IndexDir dir;
  ASSERT_TRUE(dir.Compile(kNodelist));
  struct Case {
    const char* name;
    std::string typed;
    std::vector<std::string> found;
  };
  // The cases cover each place the binary search can stop. "sysx" stops at ZONE COORD and "a" at
  // the first record, and neither record begins with the typed text; "zz" ends behind the last
  // record, where nothing is left to read. The empty text has no key below it, so it starts at
  // record 0 and takes all eight.
  const Case cases[] = {
      {"two of one name", "sysop o", {"Sysop One 2:280/1.0", "Sysop One 2:281/7.0"}},
      {"a shorter beginning",
       "sysop",
       {"Sysop One 2:280/1.0", "Sysop One 2:281/7.0", "Sysop Two 2:280/2.0"}},
      {"no such name", "sysx", {}},
      {"the whole name", "Point Keeper", {"Point Keeper 2:280/3.0"}},
      {"longer than the name", "Point Keepers", {}},
      {"the first record, code page letters in lower case",
       "j\x81rgen m\x81",
       {"J\x81rgen M\x81ller 2:280/4.0"}},
      {"code page capitals", "J\x9ARGEN", {"J\x81rgen M\x81ller 2:280/4.0"}},
      {"the last record", "zone", {"Zone Coord 2:2/0.0"}},
      {"behind the last record", "zz", {}},
      {"before the first record", "a", {}},
      {"the empty text matches all",
       "",
       {"J\x81rgen M\x81ller 2:280/4.0", "Net Host 2:280/0.0", "Other Host 2:281/0.0",
        "Point Keeper 2:280/3.0", "Sysop One 2:280/1.0", "Sysop One 2:281/7.0",
        "Sysop Two 2:280/2.0", "Zone Coord 2:2/0.0"}},
  };
  // One object serves all cases, which also shows that a search drops the matches of the one
  // before.
  NodelistLookup lookup(dir.IndexPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lookup.IsValid(c.typed), !c.found.empty());
    EXPECT_EQ(Found(lookup), c.found);
    // The name is kept as typed; capitals are used for comparing only.
    EXPECT_EQ(lookup.name(), c.typed);
  }
}

TEST(NodelistLookup, MatchesComeInIndexOrder) {
  IndexDir dir;
  ASSERT_TRUE(dir.Compile(kNodelist));
  NodelistLookup lookup(dir.IndexPath());
  ASSERT_TRUE(lookup.IsValid("s"));
  // Stops the test on a wrong count, before the elements are accessed by index.
  ASSERT_EQ(lookup.matches().size(), 3u);
  // Both records of Sysop One have the same key and may come in either order, so just their names
  // are compared; the third match is compared with its address.
  EXPECT_EQ(lookup.matches()[0].Name, "Sysop One");
  EXPECT_EQ(lookup.matches()[1].Name, "Sysop One");
  EXPECT_EQ(lookup.matches()[2], (NameEntry{"Sysop Two", 2, 280, 2, 0}));
}

TEST(NodelistLookup, SmallEmptyMissingAndDamagedIndexes) {
  IndexDir one;
  ASSERT_TRUE(one.Compile(",1,Sys,Town,Only_Sysop,-,300,\r\n"));
  NodelistLookup single(one.IndexPath());
  EXPECT_TRUE(single.IsValid("only"));
  // The nodelist has no Zone or Host line above the entry, so zone and net are 0.
  EXPECT_EQ(Found(single), std::vector<std::string>{"Only Sysop 0:0/1.0"});
  EXPECT_FALSE(single.IsValid("other"));
  EXPECT_TRUE(single.matches().empty());

  IndexDir empty;
  ASSERT_TRUE(empty.Compile(";A\r\n"));
  // A nodelist of one comment line compiles to an index of zero bytes. The empty text would match
  // any record, so a false result shows that there is none.
  ASSERT_EQ(std::filesystem::file_size(empty.IndexPath()), 0u);
  EXPECT_FALSE(NodelistLookup(empty.IndexPath()).IsValid(""));

  IndexDir missing;
  EXPECT_FALSE(NodelistLookup(missing.IndexPath()).IsValid(""));
  EXPECT_FALSE(NodelistLookup(missing.path()).IsValid(""));  // a folder, not a file

  // A partial record at the end is not read; a name length above 35 reads
  // as 35 characters.
  IndexDir damaged;
  // One record of 44 bytes: the address in the first eight, left 0, the name length at 8 and 35
  // name characters from 9 on. The length of 200 points far beyond the record and has to be cut to
  // 35.
  std::string bytes(44, '\0');
  bytes[8] = static_cast<char>(200);
  std::fill(bytes.begin() + 9, bytes.end(), 'A');
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is searched. The three bytes behind the record make 47, which still counts as one record.
  std::ofstream(damaged.IndexPath(), std::ios::binary) << bytes << "ABC";
  NodelistLookup lookup(damaged.IndexPath());
  ASSERT_TRUE(lookup.IsValid("a"));
  ASSERT_EQ(lookup.matches().size(), 1u);
  EXPECT_EQ(lookup.matches()[0].Name, std::string(35, 'A'));
}

TEST(NodelistLookup, IndexFoundInAnyLetterCase) {
  IndexDir dir;
  ASSERT_TRUE(dir.Compile(kNodelist));
  std::filesystem::rename(dir.IndexPath(), dir.path() + "/zoltname.nl");
  // IndexPathIn has to run after the renaming, since it looks for the name as it stands in the
  // folder.
  EXPECT_TRUE(NodelistLookup(IndexPathIn(dir.path())).IsValid("Sysop Two"));
}

TEST(NodelistLookup, ErrorNamesTheSearchedName) {
  IndexDir dir;
  NodelistLookup lookup(dir.IndexPath());
  // No index was compiled here. IsValid stores the name before it opens the file, so the warning
  // can name it even then.
  EXPECT_FALSE(lookup.IsValid("Nobody Here"));
  EXPECT_EQ(lookup.ErrorText(), "\x03Name is not known in the nodelist\r(Nobody Here)");
}

// A million records of distinct names in the compiler's record layout and key
// order (compiling a nodelist of that size would take the test most of a
// minute): every sampled name is found, alone or with the names it begins.
TEST(NodelistLookup, MillionRecordIndex) {
  constexpr int kPerFirstName = 100000;
  // First names over the alphabet and the code page's letters, put in key
  // order; behind each, fixed-width numbers keep that order.
  std::vector<std::string> first = {"Ann",         "Bj\x94rn", "Carl", "Dmitry", "\x90mile",
                                    "fran\x87ois", "Gerd",     "hans", "Ivan",   "J\x81rgen"};
  const std::array<uint8_t, 256> upper = BuildUpperCaseTable();
  // Repeats the capitalising of NodelistLookup, whose own Key is private. The names must be in
  // this order, as the binary search relies on it; sorted by raw bytes, "hans" would come behind
  // "Ivan".
  auto key = [&](std::string text) {
    for (char& c : text) c = static_cast<char>(upper[static_cast<uint8_t>(c)]);
    return text;
  };
  std::sort(first.begin(), first.end(),
            [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  // Record 123456 gets the second first name and "Sysop 23456". Without leading zeros "Sysop 1"
  // would also be the beginning of "Sysop 10", and a search for it would find more than one
  // record.
  auto name_of = [&](int record) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05d", record % kPerFirstName);
    return first[record / kPerFirstName] + " Sysop " + digits;
  };
  // Spreads the records over nets and nodes so that an address belongs to one record: 123456 gives
  // net 124, node 457. The name is filled in later.
  auto address_of = [](int record) {
    return IndexRecord{2,
                       static_cast<uint16_t>(1 + record / 1000),
                       static_cast<uint16_t>(1 + record % 1000),
                       0,
                       {}};
  };

  constexpr int kRecords = 1000000;
  IndexDir dir;
  {
    // The inner block frees this buffer of 44 million bytes before the searches start.
    std::vector<uint8_t> bytes(std::size_t{kRecords} * kIndexRecordSize);
    for (int r = 0; r < kRecords; ++r) {
      IndexRecord record = address_of(r);
      record.name = SysopName(name_of(r));
      EncodeIndexRecord(record,
                        std::span<uint8_t, kIndexRecordSize>(
                            bytes.data() + std::size_t(r) * kIndexRecordSize, kIndexRecordSize));
    }
    std::ofstream(dir.IndexPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  ASSERT_EQ(std::filesystem::file_size(dir.IndexPath()), std::size_t{kRecords} * kIndexRecordSize);

  NodelistLookup lookup(dir.IndexPath());
  std::vector<std::string> missed;
  for (int sample = 0; sample < 1000; ++sample) {
    // 7919 shares no factor with 1000000, so the thousand samples are different records spread
    // over the whole index.
    const int r = static_cast<int>((sample * 7919LL + 13) % kRecords);
    const std::string name = name_of(r);
    const IndexRecord address = address_of(r);
    // The count is tested before matches()[0] is used, so an empty result is noted as missed and
    // not accessed.
    if (!lookup.IsValid(name) || lookup.matches().size() != 1 ||
        lookup.matches()[0] != NameEntry{name, 2, address.net, address.node, 0}) {
      missed.push_back(name);
    }
  }
  // The first and the last record too, in lower case.
  for (int r : {0, kRecords - 1}) {
    std::string name = name_of(r);
    // The cast is needed because code page letters can be negative as char, which tolower does not
    // accept.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!lookup.IsValid(name) || lookup.matches().size() != 1) missed.push_back(name);
  }
  // The message is put together only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(missed.empty()) << missed.size() << " missed, the first: " << missed.front();
}

}  // namespace
}  // namespace nodelist
