/*
 * Runs the whole compiler on nodelists in temporary folders and checks the index bytes, the screen
 * text, the exit codes and the files left behind. The tests go through Compile, which captures the
 * console output along with the outcome; only the memory size test calls its function directly.
 * Expected records come from Golden, and SyntheticList supplies enough entries to make the sort
 * page or a disk fill up. Failures are provoked through the file system itself: a directory in the
 * place of a file, a link to /dev/full, or a small mounted disk. Tests that need a mount or the
 * shared nodelists skip themselves where these are not available.
 */
#include "nodelist-compiler/nodelist_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ftn/nodelist/index_record.h"
#include "nodelist-compiler/buffered_file.h"
#include "nodelist-compiler/external_sort.h"
#include "nodelist-compiler/test_support.h"
#include "platform/base/cp437.h"
#include "platform/os/clock.h"
#include "platform/os/testing/mounts.h"

namespace nodelist {
namespace {

struct Compiled {
  CompileOutcome outcome;
  std::string output;
};

// The inner block ends the life of the compiler and the console before the sink's text is copied,
// so nothing can write to it afterwards. The clock is a fake one, which keeps real time out of the
// result.
Compiled Compile(const std::string& directory, const std::vector<std::string>& files,
                 std::size_t sort_memory = kDefaultSortMemory) {
  StringSink sink;
  Compiled compiled;
  {
    Console console(sink, false);
    os::FakeClock clock;
    NodelistCompiler compiler({directory, sort_memory}, console, clock);
    compiled.outcome = compiler.Run(files);
  }
  compiled.output = sink.text;
  return compiled;
}

Compiled Compile(const TempDir& dir, const std::vector<std::string>& files,
                 std::size_t sort_memory = kDefaultSortMemory) {
  return Compile(dir.path(), files, sort_memory);
}

// The files the compiler may leave in a folder while it runs.
const char* const kWorkFiles[] = {kWorkFileName, kSortWorkFileName, kNameIndexWorkName,
                                  kAddressIndexWorkName};

// One index record written out by hand from the layout: four little-endian
// words, the length byte, the name, zeros.
std::string Golden(int zone, int net, int node, int point, const std::string& name) {
  std::string bytes;
  // Low byte first: net 280 is 0x0118 and becomes the bytes 18 01.
  for (int word : {zone, net, node, point}) {
    bytes += static_cast<char>(word & 0xFF);
    bytes += static_cast<char>(word >> 8);
  }
  bytes += static_cast<char>(name.size());
  bytes += name;
  // Zero padding up to 44 bytes: 8 for the address, 1 for the length and 35 for the name. A longer
  // name would be cut here while its length byte stayed too large, so callers pass names already
  // cut.
  bytes.resize(kIndexRecordSize, '\0');
  return bytes;
}

TEST(NodelistCompiler, IndexFilesByteByByte) {
  // A Zone line makes an entry whose net equals the zone, here 2:2/0, and a Host line makes node 0
  // of its net, 2:280/0. The plain line after them takes both numbers from above and becomes
  // 2:280/1.
  const std::string zone2 =
      "Zone,2,Z,T,ZC2,-,300,\r\nHost,280,H,T,ZH280,-,300,\r\n,1,Sys,Town,First_Sysop,-,300,\r\n";
  const std::string zone1 =
      "Zone,1,Z,T,ZC1,-,300,\r\nHost,123,H,T,ZH123,-,300,\r\n,4,Sys,Town,Second.Sysop,-,300,\r\n";
  // Sorted by name across both zones; the underscore and the dot of the input have become spaces.
  const std::string both_names = Golden(2, 280, 1, 0, "First Sysop") +
                                 Golden(1, 123, 4, 0, "Second Sysop") + Golden(1, 1, 0, 0, "ZC1") +
                                 Golden(2, 2, 0, 0, "ZC2") + Golden(1, 123, 0, 0, "ZH123") +
                                 Golden(2, 280, 0, 0, "ZH280");
  // Sorted by zone, then net, node and point, so 1:123/4 comes after its host 1:123/0 and before
  // everything in zone 2.
  const std::string both_addresses = Golden(1, 1, 0, 0, "ZC1") + Golden(1, 123, 0, 0, "ZH123") +
                                     Golden(1, 123, 4, 0, "Second Sysop") +
                                     Golden(2, 2, 0, 0, "ZC2") + Golden(2, 280, 0, 0, "ZH280") +
                                     Golden(2, 280, 1, 0, "First Sysop");
  // Longer than the name field: the first 35 characters end at "Ef", and the length byte must say
  // 35 as well.
  const std::string forty = "Abcdefghij Klmnopqrst Uvwxyzabcd Efghijklm";
  struct Case {
    const char* name;
    std::string nodelist;
    std::string names, addresses;
  };
  // In the code page case \x94 has \x99 as its upper-case form, so the first two names compare as
  // \x99X and \x99Y. "Oz" goes before both because 'O' is 0x4F. The address index of the same case
  // keeps node order 1, 2, 3.
  const Case cases[] = {
      {"First_Sysop and Second.Sysop", zone2 + zone1, both_names, both_addresses},
      {"the same in the other order", zone1 + zone2, both_names, both_addresses},
      {"AB before ab c", ",1,S,T,ab_c,-,300,\r\n,2,S,T,AB,-,300,\r\n",
       Golden(0, 0, 2, 0, "AB") + Golden(0, 0, 1, 0, "ab c"),
       Golden(0, 0, 1, 0, "ab c") + Golden(0, 0, 2, 0, "AB")},
      {"40 characters cut to 35", ",1,S,T," + forty + ",-,300,\r\n",
       Golden(0, 0, 1, 0, forty.substr(0, 35)), Golden(0, 0, 1, 0, forty.substr(0, 35))},
      {"upper-case key of the code page's letters",
       ",1,S,T,\x94x,-,300,\r\n,2,S,T,\x99y,-,300,\r\n,3,S,T,Oz,-,300,\r\n",
       Golden(0, 0, 3, 0, "Oz") + Golden(0, 0, 1, 0, "\x94x") + Golden(0, 0, 2, 0, "\x99y"),
       Golden(0, 0, 1, 0, "\x94x") + Golden(0, 0, 2, 0, "\x99y") + Golden(0, 0, 3, 0, "Oz")},
      {"no entry lines", ";A Nodelist\r\n;S\r\n\x1a", "", ""},
      {"an empty file", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Compiled compiled = Compile(dir, {dir.Put("NODELIST", c.nodelist)});
    EXPECT_EQ(compiled.outcome.exit_code, 0);
    // Input without entries must still produce both index files, with a size of zero.
    ASSERT_TRUE(dir.Has(kNameIndexFileName));
    ASSERT_TRUE(dir.Has(kAddressIndexFileName));
    EXPECT_EQ(dir.Read(kNameIndexFileName), c.names);
    EXPECT_EQ(dir.Read(kAddressIndexFileName), c.addresses);
    EXPECT_FALSE(dir.Has(kWorkFileName));
    EXPECT_FALSE(dir.Has(kSortWorkFileName));
  }
}

TEST(NodelistCompiler, ScreenOfARun) {
  TempDir dir;
  std::string list = dir.Put("LIST", ",1,S,T,,-,300,\r\n");
  Compiled compiled = Compile(dir, {list});
  // The empty name is reported three times: by the parser with its line number, then once in each
  // pass as the record is written. A stage text ends in a space and the next begins with a
  // backspace and a space, which leaves a single space here. After a line break there is nothing
  // to take back, so " Done" keeps its leading space.
  EXPECT_EQ(compiled.output,
            "Converting " + list + "... [HUH?] Zero-length sysopname in line #1\n Done\n" +
                "Pass 1 of 2: Reading... Sorting... Writing... HUH? Zero-length sysopname! \n"
                " Done!\n"
                "Pass 2 of 2: Reading... Sorting... Writing... HUH? Zero-length sysopname! \n"
                " Done!\n");
  // An empty name is only reported, not dropped: the entry is in the index with length 0.
  EXPECT_EQ(dir.Read(kNameIndexFileName), Golden(0, 0, 1, 0, ""));

  Compiled usage = Compile(dir, {});
  EXPECT_EQ(usage.output, "Usage: ZOLTNC <nodelistfile>\n");
  EXPECT_EQ(usage.outcome.exit_code, 0);
}

TEST(NodelistCompiler, FilesAreReadLastFirstAndShareTheirState) {
  TempDir dir;
  std::string a = dir.Put("A", ",7,S,T,In_A,-,300,\r\nZone,x,Z,T,Q,-,300,\r\n");
  std::string b = dir.Put("B", "Zone,2,Z,T,Zc,-,300,\r\nHost,50,H,T,Hc,-,300,\r\n");
  Compiled compiled = Compile(dir, {a, b});
  EXPECT_EQ(compiled.outcome.exit_code, 0);
  // B first; A's node is in B's net, and the line numbers go on from B's.
  EXPECT_EQ(
      compiled.output.substr(0, compiled.output.find("Pass 1")),
      "Converting " + b + "... Done\nConverting " + a + "... [ZONE] Error in line #4\n Done\n");
  EXPECT_EQ(dir.Read(kAddressIndexFileName), Golden(0, 0, 0, 0, "Q") + Golden(2, 2, 0, 0, "Zc") +
                                                 Golden(2, 50, 0, 0, "Hc") +
                                                 Golden(2, 50, 7, 0, "In A"));
}

// A nodelist of a few thousand entries with many equal names.
std::string SyntheticList(int nets, int nodes_per_net) {
  // The result has 1 + nets * (1 + nodes_per_net) entries: the zone line, then each net's host and
  // nodes.
  std::string list = ";A synthetic list\r\nZone,2,Z,T,Zone_Coordinator,-,300,\r\n";
  // No two of these names differ only in case, so names that tie in the sort are also equal byte
  // for byte. The paging test relies on this when it compares name fields.
  const char* names[] = {"Ann_Smith", "bob.jones", "Carl_\x81ller", "dora", "Ed_Ng"};
  for (int net = 1; net <= nets; ++net) {
    list +=
        "Host," + std::to_string(net * 10) + ",H,T,Host_" + std::to_string(net % 7) + ",-,300,\r\n";
    for (int node = 1; node <= nodes_per_net; ++node) {
      // Every ninth node has a keyword in the first field and the others have none; both kinds
      // count as entries. The index steps through the five names by 7 % 5 = 2 per node, so any
      // five consecutive nodes of a net use each name once.
      list += (node % 9 == 0 ? "Pvt," : ",") + std::to_string(node) + ",S,T," +
              names[(net * 31 + node * 7) % 5] + ",-,300,CM\r\n";
    }
  }
  return list + "\x1a";
}

TEST(NodelistCompiler, WorkFileSortGivesTheInMemoryResult) {
  TempDir in_memory;
  TempDir paged;
  // 1 + 40 * (1 + 90) = 3641.
  std::string list = SyntheticList(40, 90);  // 3641 entries
  Compiled a = Compile(in_memory, {in_memory.Put("LIST", list)});
  Compiled b = Compile(paged, {paged.Put("LIST", list)}, 3696);  // three 512-byte pages
  ASSERT_EQ(a.outcome.exit_code, 0);
  ASSERT_EQ(b.outcome.exit_code, 0);
  // A 512-byte page takes six records of 80 bytes, and three pages make 18. With 3641 records the
  // second run has to go through the sort's work file.
  EXPECT_EQ(ComputeSortSizing(3696, 80).pages * ComputeSortSizing(3696, 80).items_per_page, 18);

  std::string names_a = in_memory.Read(kNameIndexFileName);
  std::string names_b = paged.Read(kNameIndexFileName);
  ASSERT_EQ(names_a.size(), 3641 * kIndexRecordSize);
  // Addresses in the list are unique, so there are no ties and the two files must match exactly.
  EXPECT_EQ(paged.Read(kAddressIndexFileName), in_memory.Read(kAddressIndexFileName));

  // Equal names may come in either order: compare the names, then the sets.
  ASSERT_EQ(names_b.size(), names_a.size());
  std::vector<std::string> records_a, records_b;
  for (std::size_t at = 0; at < names_a.size(); at += kIndexRecordSize) {
    // Offset 8 is the length byte and the 35 name bytes follow it, which makes 36; the address
    // before it may differ among equal names.
    EXPECT_EQ(names_a.substr(at + 8, 36), names_b.substr(at + 8, 36)) << "record " << at / 44;
    records_a.push_back(names_a.substr(at, kIndexRecordSize));
    records_b.push_back(names_b.substr(at, kIndexRecordSize));
  }
  // Once sorted, the lists are equal only if no record was lost or doubled, whatever order the
  // ties came in.
  std::sort(records_a.begin(), records_a.end());
  std::sort(records_b.begin(), records_b.end());
  EXPECT_EQ(records_a, records_b);

  EXPECT_FALSE(paged.Has(kWorkFileName));
  EXPECT_FALSE(paged.Has(kSortWorkFileName));
}

TEST(NodelistCompiler, SortFailureIsReportedAndKeepsTheOldIndexes) {
  TempDir dir;
  dir.Put(kNameIndexFileName, "old names");
  dir.Put(kAddressIndexFileName, "old addresses");
  std::filesystem::create_directory(dir.File(kSortWorkFileName));  // cannot be created as a file
  // 1 + 2 * (1 + 20) = 43 entries do not fit in the 18 record places, so the sort needs its work
  // file and runs into the directory.
  Compiled compiled = Compile(dir, {dir.Put("LIST", SyntheticList(2, 20))}, 3696);
  // The sort's error code becomes the exit code unchanged.
  EXPECT_EQ(compiled.outcome.exit_code, 12);
  EXPECT_EQ(compiled.outcome.error,
            "sort error 12: " + dir.File(kSortWorkFileName) + ": Is a directory");
  // The output procedure still runs to its "Done!" line before the sort's result is looked at, so
  // the error message comes after it.
  EXPECT_NE(compiled.output.find("Pass 1 of 2: Reading... Sorting... Writing... Done!\n"
                                 "\nSome error has occured during sorting!\n"),
            std::string::npos);
  EXPECT_EQ(compiled.output.find("Pass 2"), std::string::npos);
  // The failed pass wrote only to the work name, and Install was not reached.
  EXPECT_EQ(dir.Read(kNameIndexFileName), "old names");
  EXPECT_EQ(dir.Read(kAddressIndexFileName), "old addresses");
  // The sort's work name is left out of these checks because unlink does not remove the directory
  // standing there.
  EXPECT_FALSE(dir.Has(kWorkFileName));
  EXPECT_FALSE(dir.Has(kNameIndexWorkName));
}

TEST(NodelistCompiler, IoErrorsNameTheFile) {
  TempDir dir;
  // Convert creates the work file before it opens the first nodelist, so even this early failure
  // has something to remove.
  Compiled missing = Compile(dir, {dir.File("NODELIST.999")});
  EXPECT_EQ(missing.outcome.exit_code, kRunTimeFileNotFound);
  EXPECT_EQ(missing.outcome.error,
            "run-time error 2: " + dir.File("NODELIST.999") + ": No such file or directory");
  EXPECT_FALSE(dir.Has(kWorkFileName));

  TempDir other;
  // A directory under the final name does no harm to the passes; it stops the rename, after both
  // indexes are complete.
  std::filesystem::create_directory(other.File(kNameIndexFileName));
  Compiled blocked = Compile(other, {other.Put("LIST", ",1,S,T,A,-,300,\r\n")});
  EXPECT_EQ(blocked.outcome.exit_code, kRunTimeAccessDenied);
  EXPECT_EQ(blocked.outcome.error,
            "run-time error 5: " + other.File(kNameIndexFileName) + ": Is a directory");

  // A full disk, for the work file and for an index file.
  for (const char* name : {kWorkFileName, kAddressIndexWorkName}) {
    SCOPED_TRACE(name);
    TempDir full;
    // /dev/full refuses every write with "No space left on device", and the link leads the
    // compiler's own file name to it. The first name fails in Convert, the second in pass 2.
    std::filesystem::create_symlink("/dev/full", full.File(name));
    Compiled compiled = Compile(full, {full.Put("LIST", ",1,S,T,A,-,300,\r\n")});
    EXPECT_EQ(compiled.outcome.exit_code, kRunTimeWriteFault);
    EXPECT_EQ(compiled.outcome.error,
              "run-time error 101: " + full.File(name) + ": No space left on device");
  }
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A disk that fills up during a run: the free space decides whether the
// work file, the name index or the address index is the first to fail.
// Each time the old index pair is left byte for byte, and no work file.
TEST(NodelistCompiler, FullDiskKeepsTheOldIndexPairAndLeavesNoWorkFile) {
  struct Case {
    const char* failing;
    // What is left free for the large run. 22 pages take the 20 of the work file but not 11 more;
    // 33 pages take 20 + 11 = 31, and the remaining 2 are too few for the second index.
    std::size_t free_bytes;
  };
  // 1,000 entries: a work file of 80,000 bytes (20 pages), indexes of
  // 44,000 bytes (11 pages) each.
  const Case cases[] = {
      {"work file", 0},
      {"name index", 22 * 4096},
      {"address index", 33 * 4096},
  };
  // The nodelists lie outside the small disk, so they take none of its space.
  TempDir lists;
  const std::string small = lists.Put("SMALL", SyntheticList(1, 5));
  // 1 + 10 * (1 + 100) = 1011 entries, which is 80,880 bytes or 20 pages in the work file and
  // 44,484 bytes or 11 pages in each index. The default sort memory holds them all, so no sort
  // work file adds to the count.
  const std::string large = lists.Put("LARGE", SyntheticList(10, 100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    os::testing::SmallFileSystem disk(1024 * 1024);
    if (!disk.ok()) GTEST_SKIP() << "needs the right to mount a tmpfs";
    ASSERT_EQ(Compile(disk.path(), {small}).outcome.exit_code, 0);
    const std::string names = ReadAll(disk.File(kNameIndexFileName));
    const std::string addresses = ReadAll(disk.File(kAddressIndexFileName));
    // 1 + 1 * (1 + 5) = 7 entries; this old pair must differ from the large one for the later
    // comparison to mean anything.
    ASSERT_EQ(names.size(), 7 * kIndexRecordSize);
    // Filled only now, because the run that makes the old pair needs room itself.
    ASSERT_TRUE(disk.Fill(c.free_bytes));

    Compiled compiled = Compile(disk.path(), {large});
    EXPECT_EQ(compiled.outcome.exit_code, kRunTimeWriteFault) << compiled.outcome.error;
    EXPECT_NE(compiled.outcome.error.find("No space left on device"), std::string::npos);
    EXPECT_EQ(ReadAll(disk.File(kNameIndexFileName)), names);
    EXPECT_EQ(ReadAll(disk.File(kAddressIndexFileName)), addresses);
    for (const char* name : kWorkFiles) {
      EXPECT_FALSE(std::filesystem::exists(disk.File(name))) << name;
    }
    // The number of the last pass that starts: 0 when the work file fails, 1 with 22 pages and 2
    // with 33. The limit of 30 merely separates the last two.
    const std::size_t passes = c.free_bytes == 0 ? 0 : c.free_bytes < 30 * 4096 ? 1 : 2;
    EXPECT_EQ(compiled.output.find("Pass " + std::to_string(passes + 1)), std::string::npos);
    if (passes > 0) {
      EXPECT_NE(compiled.output.find("Pass " + std::to_string(passes)), std::string::npos);
    }
  }
}

TEST(NodelistCompiler, MemorySizeFromTheEnvironment) {
  struct Case {
    const char* text;
    std::optional<std::size_t> bytes;
  };
  // "5 M" fails because two characters follow the digits, "12X" because of its suffix, and the
  // long number because it stops before the value would overflow.
  const Case cases[] = {
      {"3696", 3696},       {"64K", 65536},        {"128m", 128u << 20},
      {"1G", 1u << 30},     {"", std::nullopt},    {"12X", std::nullopt},
      {"-5", std::nullopt}, {"5 M", std::nullopt}, {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseMemorySize(c.text), c.bytes);
  }
}

// Every real nodelist and point list of the test data compiles; the counts
// are the entry lines of each file.
TEST(NodelistCompiler, RealNodelists) {
  const std::string root = std::string(ZOLT_SHARED_TESTDATA) + "/nodelist";
  if (!std::filesystem::exists(root)) GTEST_SKIP() << "no test data at " << root;
  struct Case {
    const char* file;
    std::size_t entries;
  };
  const Case cases[] = {
      {"fidonet/NODELIST.276", 1209},  {"fidonet/NODELIST.216", 6169},
      {"fidonet/NODELIST.362", 33699}, {"fidonet/NODELIST.003", 33583},
      {"fidonet/NODELIST.002", 6066},  {"fidonet/NODELIST.122", 2687},
      {"fidonet/NODELIST.299", 1216},  {"othernets/FSXNET.050", 278},
      {"othernets/TQWNET.233", 167},   {"othernets/RETROX.070", 7},
      {"pointlist/R48PNT", 1},         {"pointlist/pntlist1.004", 34},
      {"pointlist/pntlist2.005", 34},  {"pointlist/pntlist3.006", 16},
  };
  // Rebuilds the sort key from a record: the length byte at 8 says how many characters from 9 on
  // count, and each is folded to upper case. On the raw bytes a name in small letters would seem
  // out of order after one in capitals, since 'a' is above 'Z'.
  const auto upper = [](const std::string& record) {
    std::string key = record.substr(9, static_cast<uint8_t>(record[8]));
    for (char& c : key) c = static_cast<char>(base::Cp437UpperCase(static_cast<uint8_t>(c)));
    return key;
  };
  const auto address = [](const std::string& r) {
    return r.substr(0, 8);  // compared word by word below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    Compiled compiled = Compile(dir, {root + "/" + c.file});
    ASSERT_EQ(compiled.outcome.exit_code, 0);
    // Nothing to report on these lists: no "Huh?", no number errors.
    EXPECT_EQ(compiled.output.find('\n'), compiled.output.find(" Done\n") + 5);
    // One line for the file and one for each pass; any message would add another.
    EXPECT_EQ(std::count(compiled.output.begin(), compiled.output.end(), '\n'), 3);
    std::string names = dir.Read(kNameIndexFileName);
    std::string addresses = dir.Read(kAddressIndexFileName);
    // Must hold before the loop below, which cuts both strings at the same offsets.
    ASSERT_EQ(names.size(), c.entries * kIndexRecordSize);
    ASSERT_EQ(addresses.size(), names.size());
    std::vector<std::string> by_name, by_address;
    for (std::size_t at = 0; at < names.size(); at += kIndexRecordSize) {
      by_name.push_back(names.substr(at, kIndexRecordSize));
      by_address.push_back(addresses.substr(at, kIndexRecordSize));
    }
    for (std::size_t k = 1; k < by_name.size(); ++k) {
      // Less or equal, because several entries may have the same sysop name.
      ASSERT_LE(upper(by_name[k - 1]), upper(by_name[k])) << "name record " << k;
      auto word = [](const std::string& r, int i) {
        // The casts keep bytes from 0x80 up from turning negative where char is signed. The bytes
        // 18 01 give 0x18 + 0x100 = 280.
        return static_cast<uint8_t>(r[2 * i]) | static_cast<uint8_t>(r[2 * i + 1]) << 8;
      };
      // Arrays compare element by element, zone first. Comparing the raw bytes would be wrong for
      // little-endian words: 256 is stored as 00 01 and would come before 1, stored as 01 00.
      std::array<int, 4> before{}, after{};
      for (int i = 0; i < 4; ++i) {
        before[i] = word(address(by_address[k - 1]), i);
        after[i] = word(address(by_address[k]), i);
      }
      ASSERT_LE(before, after) << "address record " << k;
    }
    // Put into the same order, the two indexes must hold exactly the same records.
    std::sort(by_name.begin(), by_name.end());
    std::sort(by_address.begin(), by_address.end());
    EXPECT_EQ(by_name, by_address);
  }
}

}  // namespace
}  // namespace nodelist
