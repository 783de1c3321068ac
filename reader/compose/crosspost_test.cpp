#include "reader/compose/crosspost.h"

#include <gtest/gtest.h>

#include "reader/compose/test_support.h"

namespace compose {
namespace {

using testing::PointState;

TEST(Crosspost, ListLines) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(CrosspostListLines(""), Lines{});
  EXPECT_EQ(CrosspostListLines("A"), Lines{"A"});
  EXPECT_EQ(CrosspostListLines("A\r\nB\r\n"), (Lines{"A", "B"}));
  EXPECT_EQ(CrosspostListLines("A\r\n\r\nB"), (Lines{"A", "", "B"}));
  EXPECT_EQ(CrosspostListLines("A\rB\n"), (Lines{"A", "B\n"}));
}

TEST(Crosspost, AreasByNameAndBoard) {
  reader::ReaderState s = PointState();
  s.AreaTable[3] = {"SECOND.FIVE", 1, 5, 1};  // shares board 5
  EXPECT_EQ(InitialCrosspostList(s, 5), "SECOND.FIVE");
  EXPECT_EQ(InitialCrosspostList(s, 12), "Demo.Test");
  EXPECT_EQ(InitialCrosspostList(s, 7), "");
  s.AreaTable[4] = {"NEWS.LOCAL Local news", 1, 7, 1};
  EXPECT_EQ(FindAreaBoard(s, "news.local local NEWS"), 7);  // the whole name
  EXPECT_EQ(FindAreaBoard(s, "NEWS.LOCAL"), 7);             // or the tag
  EXPECT_EQ(FindAreaBoard(s, "NEWS.LOCAL Local"), 0);
  EXPECT_EQ(FindAreaBoard(s, "local.chat"), 5);
  EXPECT_EQ(FindAreaBoard(s, "DEMO.TEST"), 12);
  EXPECT_EQ(FindAreaBoard(s, "NO.SUCH"), 0);
  // Blanks around a typed line are not seen on the screen: they do not count.
  EXPECT_EQ(FindAreaBoard(s, "demo.test "), 12);
  EXPECT_EQ(FindAreaBoard(s, "  NEWS.LOCAL  "), 7);
  EXPECT_EQ(FindAreaBoard(s, "   "), 0);
  // Empty slots have no name to match.
  EXPECT_EQ(FindAreaBoard(s, ""), 0);
}

}  // namespace
}  // namespace compose
