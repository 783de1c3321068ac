/*
 * Checks the strict ftn parser and formatter with full addresses, 16-bit zones and texts that must
 * give nothing.
 */
#include <gtest/gtest.h>

#include "ftn/address/address.h"

namespace ftn {
namespace {

TEST(FullAddress, ParsesFullAddresses) {
  struct Case {
    const char* text;
    std::optional<Address> expected;
  };
  // Unlike the config parser, this one fills in no missing part and removes no spaces, so "467/70"
  // and "2:4 67/70" give nothing. A trailing full stop or at sign must be followed by something.
  const Case cases[] = {
      {"2:467/70", Address{2, 467, 70, 0}},
      {"2:467/70.113", Address{2, 467, 70, 113}},
      {"2:467/70.0", Address{2, 467, 70, 0}},
      {"21:1/2@fsxnet", Address{21, 1, 2, 0}},
      {"65535:65535/65535.65535", Address{65535, 65535, 65535, 65535}},
      {"467/70", std::nullopt},
      {"0:467/70", std::nullopt},
      {"2:467", std::nullopt},
      {"2:467/", std::nullopt},
      {"2:467/70.", std::nullopt},
      {"2:65536/1", std::nullopt},
      {"2:-1/1", std::nullopt},
      {"2:4 67/70", std::nullopt},
      {"2:467/70@", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseAddress(c.text), c.expected);
  }
}

TEST(FullAddress, FormatsWithThePointOnlyWhenThereIsOne) {
  EXPECT_EQ(FormatAddress({2, 467, 70, 0}), "2:467/70");
  EXPECT_EQ(FormatAddress({2, 467, 70, 113}), "2:467/70.113");
}

}  // namespace
}  // namespace ftn
