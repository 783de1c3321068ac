#include "platform/tv/editor_buffer.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(EditorBufferTest, InsertsAndDeletesAtBothEndsAndAcrossTheGap) {
  EditorBuffer b(16);
  ASSERT_TRUE(b.Insert(0, "cdef"));
  ASSERT_TRUE(b.Insert(0, "ab"));  // at the front, the gap moves back
  ASSERT_TRUE(b.Insert(6, "gh"));  // at the end, the gap moves forward
  EXPECT_EQ(b.Text(), "abcdefgh");
  b.MoveGap(3);
  // Reads and slices on both sides of the gap and across it.
  EXPECT_EQ(b.At(2), 'c');
  EXPECT_EQ(b.At(3), 'd');
  EXPECT_EQ(b.Slice(1, 6), "bcdef");
  EXPECT_EQ(b.At(8), 0);
  EXPECT_EQ(b.At(-1), 0);
  b.Erase(2, 5);  // a range that holds the gap
  EXPECT_EQ(b.Text(), "abfgh");
  b.Erase(0, 1);
  b.Erase(3, 4);
  EXPECT_EQ(b.Text(), "bfg");
  ASSERT_TRUE(b.Insert(1, "XY"));
  EXPECT_EQ(b.Text(), "bXYfg");
  EXPECT_EQ(b.gap(), 3);
  EXPECT_EQ(b.length(), 5);
}

TEST(EditorBufferTest, AFullBufferRefusesMoreText) {
  EditorBuffer b(5);
  ASSERT_TRUE(b.Insert(0, "abcd"));
  EXPECT_FALSE(b.Insert(2, "xy"));
  EXPECT_EQ(b.Text(), "abcd");
  ASSERT_TRUE(b.Insert(2, "x"));
  EXPECT_EQ(b.Text(), "abxcd");
  EXPECT_FALSE(b.Insert(0, "z"));
  b.Erase(-3, 99);  // clamped to the text
  EXPECT_EQ(b.length(), 0);
  EXPECT_EQ(b.capacity(), 5);
}

}  // namespace
}  // namespace tv
