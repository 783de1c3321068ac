/*
 * Takes one table to the dialog texts and stores edited texts twice, the second time on top of
 * what the first store left.
 */
#include "reader/config/origin_lines.h"

#include <gtest/gtest.h>

namespace config {
namespace {

TEST(OriginLines, DialogRoundTrip) {
  OriginTable table{};
  table[1] = "First";
  table[2] = std::string(70, 'L');
  table[9] = "Ninth";
  OriginInputs inputs = OriginDialogTexts(table);
  EXPECT_EQ(inputs[0], "First");
  EXPECT_EQ(inputs[1], std::string(60, 'L'));
  EXPECT_EQ(inputs[8], "Ninth");
  EXPECT_EQ(inputs[9], "");

  inputs[0] = "Changed";
  inputs[3] = "New fourth";
  inputs[8] = "";
  inputs[9] = "tenth line, not kept";
  StoreOriginDialogTexts(inputs, table);
  EXPECT_EQ(table[0], "");
  EXPECT_EQ(table[1], "Changed");
  EXPECT_EQ(table[2], std::string(70, 'L'));  // untouched: not cut to 60
  EXPECT_EQ(table[4], "New fourth");
  EXPECT_EQ(table[9], "");

  // 59 characters no longer match the 60 that were shown, so the stored 70-character origin is
  // replaced as a whole.
  inputs[1] = std::string(59, 'L');  // edited: stored as typed
  StoreOriginDialogTexts(inputs, table);
  EXPECT_EQ(table[2], std::string(59, 'L'));
}

}  // namespace
}  // namespace config
