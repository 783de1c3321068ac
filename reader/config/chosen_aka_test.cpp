/*
 * Checks the address chosen for filled, empty and out-of-range slots.
 */
#include "reader/config/chosen_aka.h"

#include <gtest/gtest.h>

#include <string_view>

namespace config {
namespace {

TEST(ChosenAka, EmptySlotSelectsAddressOne) {
  std::array<reader::Name35, reader::kMaxAkas> akas{};
  akas[0] = std::string_view("2:280/1.3");
  akas[1] = std::string_view("2:280/1");
  akas[9] = std::string_view("1:1/1");
  EXPECT_EQ(ChosenAka(akas, 0), 1);
  EXPECT_EQ(ChosenAka(akas, 1), 2);
  // The result is 1-based, so slot 9 gives 9 + 1 = 10.
  EXPECT_EQ(ChosenAka(akas, 9), 10);
  EXPECT_EQ(ChosenAka(akas, 2), 1);   // empty slot
  EXPECT_EQ(ChosenAka(akas, 10), 1);  // no such slot
}

}  // namespace
}  // namespace config
