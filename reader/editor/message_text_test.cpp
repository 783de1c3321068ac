/*
 * Sets three place markers in a fresh twelve-character text, applies one replacement per table row
 * and compares where the markers end up.
 */
#include "reader/editor/message_text.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

// Markers 1..3 at 2, 5 and 9 in "0123456789ab"; one edit; where they are.
TEST(MessageTextMarkers, FollowInsertionsAndDeletions) {
  struct Case {
    const char* name;
    int start, end;  // replaced range
    const char* text;
    std::array<int, 3> markers;
  };
  // A marker past the replaced range shifts by inserted minus removed characters, so deleting 3 to
  // 5 takes 9 to 7. One standing on the range's end survives, as 5 becomes 3.
  const Case cases[] = {
      {"insert before all", 0, 0, "xy", {4, 7, 11}},
      {"insert at a marker moves it", 5, 5, "x", {2, 6, 10}},
      {"insert after all", 11, 11, "x", {2, 5, 9}},
      {"delete before", 0, 2, "", {0, 3, 7}},  // the one at 2 would reach 0: not set
      {"delete a marked character", 4, 6, "", {2, 0, 7}},
      {"delete ending at a marker", 3, 5, "", {2, 3, 7}},
      {"replace over markers", 1, 10, "Z", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tv::EditorText text(100);
    text.SetText("0123456789ab");
    MessageText message(text);
    for (int n = 1; n <= 3; ++n) {
      text.SetCursor(n == 1 ? 2 : n == 2 ? 5 : 9, false);
      message.SetMarker(n);
    }
    text.SetCursor(c.start, false);
    ASSERT_TRUE(text.Replace(c.start, c.end, c.text));
    EXPECT_EQ((std::array<int, 3>{message.marker(1), message.marker(2), message.marker(3)}),
              c.markers);
    // An unset marker stays 0 even when an insertion at 0 pushes the others along.
    EXPECT_EQ(message.marker(4), 0);
  }
}

}  // namespace
}  // namespace editor
