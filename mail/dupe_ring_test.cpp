/*
 * Checks the ring in memory, through a real file and from damaged text. Encode serves as the view
 * of the contents throughout, since its text shows the tags, the order and what was dropped in one
 * comparison.
 */
#include "mail/dupe_ring.h"

#include <gtest/gtest.h>

#include "ftn/outbound/temp_folder.h"

namespace mail {
namespace {

TEST(DupeRing, KeepsTheLastMsgIdsOfEachArea) {
  DupeRing ring(3);
  // Four MSGIDs go into room for three, so "2:1/1 1" is pushed out. The same MSGID added to TEST
  // stays, as each area has its own queue.
  for (const char* id : {"2:1/1 1", "2:1/1 2", "2:1/1 3", "2:1/1 4"}) ring.Add("RU.GOLDED", id);
  ring.Add("ru.golded", "2:1/1 4");  // there already: nothing changes
  ring.Add("TEST", "2:1/1 1");
  EXPECT_FALSE(ring.Contains("RU.GOLDED", "2:1/1 1"));  // the oldest went
  EXPECT_TRUE(ring.Contains("ru.golded", "2:1/1 2"));
  EXPECT_TRUE(ring.Contains("RU.GOLDED", "2:1/1 4"));
  // One trailing space is enough to make it another MSGID.
  EXPECT_FALSE(ring.Contains("RU.GOLDED", "2:1/1 4 "));
  EXPECT_TRUE(ring.Contains("TEST", "2:1/1 1"));
  EXPECT_FALSE(ring.Contains("OTHER", "2:1/1 1"));
  EXPECT_EQ(ring.Size("RU.GOLDED"), 3u);
  EXPECT_EQ(ring.Encode(), std::string(kDupeRingSignature) +
                               "\nRU.GOLDED\t2:1/1 2\nRU.GOLDED\t2:1/1 3\nRU.GOLDED\t2:1/1 4\n"
                               "TEST\t2:1/1 1\n");
}

TEST(DupeRing, SavesAndLoadsTheFile) {
  ftn::testing::TempFolder folder;
  DupeRing ring(10);
  ring.Add("TEST", "21:1/2 5fa3c1d2");
  ring.Add("TEST", "21:1/2 5fa3c1d3");
  ASSERT_TRUE(ring.Save(folder.File(kDupeRingFileName)).ok());
  // The durable write may leave nothing else in the folder, such as a temporary file.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{kDupeRingFileName});
  std::vector<std::string> problems;
  const DupeRing loaded = DupeRing::Load(folder.File(kDupeRingFileName), 10, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(loaded.Encode(), ring.Encode());
  // No file yet: an empty ring, nothing wrong.
  const DupeRing none = DupeRing::Load(folder.File("none"), 10, problems);
  // `problems` is still the list of the first load, so this covers both.
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(none.Encode(), std::string(kDupeRingSignature) + "\n");
}

TEST(DupeRing, LoadsWhatItCanOfADamagedFile) {
  const std::string signature = std::string(kDupeRingSignature) + "\n";
  struct Case {
    const char* name;
    std::string text;
    std::size_t capacity;
    std::vector<std::string> kept;  // "AREA id" of the loaded ring, in file order
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"empty file", "", 10, {}, {}},
      {"whole", signature + "A\t1\nA\t2\n", 10, {"A\t1", "A\t2"}, {}},
      {"last line without its line end", signature + "A\t1\nA\t2", 10, {"A\t1", "A\t2"}, {}},
      {"damaged lines",
       signature + "A\t1\ngarbage\n\tx\nA\t\nB C\t3\nA\t2\n",
       10,
       {"A\t1", "A\t2"},
       {"the dupe ring has 4 damaged lines (the first is line 3); they were skipped"}},
      {"NUL bytes",
       signature + std::string("A\t1\0x\nA\t2\n", 10),
       10,
       {"A\t2"},
       {"the dupe ring has 1 damaged line (line 2); it was skipped"}},
      {"no signature",
       "A\t1\n",
       10,
       {"A\t1"},
       {"the dupe ring does not start with its signature line"}},
      {"more than the ring holds", signature + "A\t1\nA\t2\nA\t3\n", 2, {"A\t2", "A\t3"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> problems;
    const DupeRing ring = DupeRing::Decode(c.text, c.capacity, problems);
    // Encode writes the signature whatever was read, so it is expected even in the case whose
    // input had none.
    std::string expected(signature);
    for (const std::string& line : c.kept) expected += line + "\n";
    EXPECT_EQ(ring.Encode(), expected);
    EXPECT_EQ(problems, c.problems);
  }
}

}  // namespace
}  // namespace mail
