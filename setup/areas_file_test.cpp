/*
 * Tests the reading of area lists in both formats and the adding of the listed areas to a
 * configuration, up to the full table.
 */
#include "setup/areas_file.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

// Puts the listings into one string, so that a case can state count, order and contents together.
// An empty description shows as "INTL.CAFE=|".
std::string Listed(const std::vector<AreaListing>& listings) {
  std::string text;
  for (const AreaListing& l : listings) text += l.tag + "=" + l.description + "|";
  return text;
}

TEST(ReadAreaListings, TagsWithDescriptionsOrAnAreasBbs) {
  struct Case {
    const char* name;
    const char* text;
    const char* listed;
  };
  const Case cases[] = {
      {"tags and descriptions", "LOCAL.CHAT Local chat\r\nINTL.CAFE\r\n\r\n; a comment\r\n",
       "LOCAL.CHAT=Local chat|INTL.CAFE=|"},
      {"blanks around", "  DEMO.TEST \t Test messages  \n# comment\n", "DEMO.TEST=Test messages|"},
      {"an AREAS.BBS: the origin line first, then path, tag and nodes",
       "Lamplight point\n/var/msg/chat LOCAL.CHAT 2:280/1\nP INTL.CAFE 2:280/1 280/2 .7\n",
       "LOCAL.CHAT=|INTL.CAFE=|"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Listed(ReadAreaListings(c.text)), c.listed);
  }
}

TEST(AddListedAreas, NewTagsOnTheFreeBoardsInOrder) {
  config::Configuration control;
  control.AreaTable[1] = {"LOCAL.CHAT Local", 1, 1, 1};
  // Boards 1 and 3 are in use, so the new areas must fill the gap at 2 first and then go on with 4
  // and 5.
  control.AreaTable[2] = {"OTHER", 1, 3, 1};
  control.AreaCount = 2;
  control.OriginLines[1] = "Lamplight";
  // "local.chat" differs from the stored tag in letter case alone, so it is not added and its
  // description "again" is not taken over.
  const int added = AddListedAreas(
      control, {{"local.chat", "again"}, {"A.NEW", "First new"}, {"B.NEW", ""}, {"C.NEW", ""}});
  EXPECT_EQ(added, 3);
  ASSERT_EQ(control.AreaCount, 5);
  EXPECT_EQ(control.AreaTable[1].Name, "LOCAL.CHAT Local") << "a known tag stays as it is";
  EXPECT_EQ(control.AreaTable[3].Name, "A.NEW First new");
  EXPECT_EQ(control.AreaTable[3].Board, 2);
  EXPECT_EQ(control.AreaTable[4].Board, 4);
  EXPECT_EQ(control.AreaTable[5].Board, 5);
  EXPECT_EQ(control.AreaTable[5].AkaIndex, 1);
  EXPECT_EQ(control.AreaTable[5].OriginIndex, 1);

  std::vector<AreaListing> many;
  // 300 tags are more than the table holds. With 5 slots in use, 195 of them are added and the
  // rest are left out.
  for (int i = 0; i < 300; ++i) many.push_back({"AREA." + std::to_string(i), ""});
  EXPECT_EQ(AddListedAreas(control, many), config::kMaxAreas - 5) << "stops at 200 areas";
  EXPECT_EQ(control.AreaCount, config::kMaxAreas);
}

}  // namespace
}  // namespace setup
