/*
 * Checks that a Names list item is laid out as expected and can be split back into name and
 * address. Each case gives the entry and its exact text, and the one table serves both directions.
 */
#include "reader/nodelist/name_item.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace nodelist {
namespace {

// Built field by field: g++ 12 at -O3 warns falsely (maybe-uninitialized) on a
// table of nested aggregates holding strings.
NameEntry Entry(std::string name, uint16_t zone, uint16_t net, uint16_t node, uint16_t point) {
  // The string is taken by value and moved in, so a temporary name is not copied again.
  NameEntry entry;
  entry.Name = std::move(name);
  entry.Zone = zone;
  entry.Net = net;
  entry.Node = node;
  entry.Point = point;
  return entry;
}

TEST(NameItem, TextAndSplitBack) {
  const std::string name35(35, 'N');
  struct Case {
    const char* what;
    NameEntry entry;
    std::string item;
  };
  // Blanks fill up to 44 columns but never drop below two. A 33-character name and a 9-character
  // address make 42 and get exactly two; with 34 characters the item grows to 45.
  const Case cases[] = {
      {"right-aligned to 44", Entry("Sysop One", 2, 280, 1, 0),
       "Sysop One" + std::string(26, ' ') + "2:280/1.0"},
      {"the point", Entry("Pointy", 2, 280, 1, 7), "Pointy" + std::string(29, ' ') + "2:280/1.7"},
      {"large numbers", Entry("A B", 65535, 65535, 65535, 65535),
       "A B" + std::string(18, ' ') + "65535:65535/65535.65535"},
      {"42 together", Entry(std::string(33, 'N'), 2, 280, 1, 0),
       std::string(33, 'N') + "  2:280/1.0"},
      {"43 together keep two blanks", Entry(std::string(34, 'N'), 2, 280, 1, 0),
       std::string(34, 'N') + "  2:280/1.0"},
      {"44 and more keep two blanks", Entry(name35, 2, 280, 10, 0), name35 + "  2:280/10.0"},
      {"an empty name", Entry("", 1, 2, 3, 4), std::string(37, ' ') + "1:2/3.4"},
      {"a name with two blanks in a row", Entry("A K  Lindeboom", 2, 280, 5, 0),
       "A K  Lindeboom" + std::string(21, ' ') + "2:280/5.0"},
      {"two blanks in a long name", Entry("Anne  " + std::string(29, 'B'), 2, 280, 71, 0),
       "Anne  " + std::string(29, 'B') + "  2:280/71.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NameItemText(c.entry), c.item);
    // Splits the expected text, not the result of NameItemText, so a fault in one function cannot
    // hide one in the other. The names here must not end in a blank, as SplitNameItem strips
    // blanks before the address; two blanks inside a name survive.
    const NameAndAddress back = SplitNameItem(c.item);
    EXPECT_EQ(back.name, c.entry.Name);
    EXPECT_EQ(back.address, EntryAddressText(c.entry));
  }
}

}  // namespace
}  // namespace nodelist
