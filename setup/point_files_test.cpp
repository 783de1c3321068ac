/*
 * Checks LineChanges with a table of small text pairs, covering equal texts, a changed line, an
 * added one, a removed one and an empty old text.
 */
#include "setup/point_files.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

// The bar after each line makes line borders visible in one string, and no changes give "".
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "|";
  return text;
}

TEST(LineChanges, TheLinesThatGoAndCome) {
  struct Case {
    const char* name;
    const char* old_text;
    const char* new_text;
    const char* changes;
  };
  // The cases with \r\n expect results without \r. The changed line fixes the order for a tie: the
  // new line comes before the old one.
  const Case cases[] = {
      {"the same", "a\r\nb\r\n", "a\r\nb\r\n", ""},
      {"one line changed", "a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n", "+ B|- b|"},
      {"a line added at the end", "a\n", "a\nb\n", "+ b|"},
      {"a line gone in the middle", "a\nb\nc\n", "a\nc\n", "- b|"},
      {"all new", "", "x\ny\n", "+ x|+ y|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Joined(LineChanges(c.old_text, c.new_text)), c.changes);
  }
}

}  // namespace
}  // namespace setup
