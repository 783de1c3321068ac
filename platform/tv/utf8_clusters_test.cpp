#include "platform/tv/utf8_clusters.h"

#include <gtest/gtest.h>

namespace tv::utf8 {
namespace {

// "a", "Ж", "中" (two columns), "e" with two combining marks, a stray
// continuation byte, "z".
constexpr std::string_view kText =
    "a\xd0\x96\xe4\xb8\xad"
    "e\xcc\x81\xcc\x88\x96z";

TEST(Utf8Clusters, StepsGoOverWholeCharactersWithTheirMarks) {
  const int boundaries[] = {0, 1, 3, 6, 11, 12, 13};
  for (std::size_t i = 0; i + 1 < std::size(boundaries); ++i) {
    SCOPED_TRACE(boundaries[i]);
    EXPECT_EQ(NextCluster(kText, boundaries[i]), boundaries[i + 1]);
    EXPECT_EQ(PrevCluster(kText, boundaries[i + 1]), boundaries[i]);
  }
  EXPECT_EQ(ClusterStart(kText, 4), 3) << "inside the wide character";
  EXPECT_EQ(ClusterStart(kText, 9), 6) << "inside the second mark";
}

TEST(Utf8Clusters, ColumnsAndCuts) {
  struct Case {
    int from, to, columns;
  };
  const Case columns[] = {{0, 1, 1}, {1, 3, 1}, {3, 6, 2}, {6, 11, 1}, {11, 12, 1}, {0, 13, 7}};
  for (const Case& c : columns) EXPECT_EQ(Columns(kText, c.from, c.to), c.columns) << c.from;
  // Two columns from "Ж" reach into the wide character: it stays out.
  EXPECT_EQ(PosAtColumns(kText, 1, 2), 3);
  EXPECT_EQ(PosAtColumns(kText, 1, 3), 6);
  EXPECT_EQ(PosAtColumns(kText, 0, 99), 13);
  // A cut falls between characters, a mark possibly cut off its letter.
  EXPECT_EQ(CutAtCharacter(kText, 2), 1);
  EXPECT_EQ(CutAtCharacter(kText, 5), 3);
  EXPECT_EQ(CutAtCharacter(kText, 9), 9);
  EXPECT_EQ(CutAtCharacter(kText, 99), 13);
}

TEST(Utf8Clusters, DecodeAndAppendRoundTrip) {
  EXPECT_EQ(Decode("\xd0\x96\x96"), (std::u32string{0x416, 0xFFFD}));
  std::string out;
  for (char32_t c : {U'a', U'\u0416', U'\u20AC', U'\U0001F600'}) Append(c, out);
  EXPECT_EQ(out, "a\xd0\x96\xe2\x82\xac\xf0\x9f\x98\x80");
  out.clear();
  Append(0xD800, out);
  EXPECT_EQ(out, "\xef\xbf\xbd") << "a surrogate has no UTF-8 form";
}

}  // namespace
}  // namespace tv::utf8
