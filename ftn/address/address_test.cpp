/*
 * Checks the config side of the address code: partial input completed from the current address,
 * the text written for an address, and the upper-case form. The parse cases sit in one table, and
 * the loop after it gives each a fresh RecordingReporter, so that the result, the stored fields
 * and the box shown are checked together.
 */
#include "ftn/address/address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftn/common/recording_reporter.h"

namespace config {
namespace {

using ftn::RecordingReporter;

// One call of ParseAddress: the two texts it gets and what it must leave behind. The name serves
// to label a failure.
struct ParseCase {
  const char* name;
  const char* input;
  const char* current_aka;
  bool ok;
  Address expected;  // on failure: the fields parsed before the failing one, the rest 99
  const char* box;   // the box text after the centring mark, "" when no box
};

TEST(ParseAddress, Cases) {
  // A text is split at the first separator found, which explains the less obvious rows. "2:3:4/5"
  // gives its "2" to the zone and leaves "3:4" as the net; "2:1/1.2.3" has node "1" and point
  // "2.3". The digit check then refuses both, and the box quotes the part as it was split.
  const ParseCase cases[] = {
      {"empty input is the current address", "", "2:280/1.3", true, {2, 280, 1, 3}, ""},
      {"net and node", "281/5", "2:280/1.3", true, {2, 281, 5, 0}, ""},
      {"node only", "5", "2:280/1.3", true, {2, 280, 5, 0}, ""},
      {"point only", ".7", "2:280/1.3", true, {2, 280, 1, 7}, ""},
      {"zone and node, net from default", "3:5", "2:280/1.3", true, {3, 280, 5, 0}, ""},
      {"spaces removed first", "2 : 281 / 5 . 1", "2:280/1.3", true, {2, 281, 5, 1}, ""},
      {"full address", "1:2/3.4", "2:280/1.3", true, {1, 2, 3, 4}, ""},
      {"empty zone before colon", ":281/5", "2:280/1.3", true, {2, 281, 5, 0}, ""},
      {"empty net before slash", "3:/5", "2:280/1.3", true, {3, 280, 5, 0}, ""},
      {"empty node before point", "3:4/.5", "2:280/1.3", true, {3, 4, 1, 5}, ""},
      {"current address without point", "", "2:280/1", true, {2, 280, 1, 0}, ""},
      {"leading zeros", "002:0280/01.003", "2:280/1.3", true, {2, 280, 1, 3}, ""},
      {"largest values",
       "255:65535/65535.65535",
       "2:280/1.3",
       true,
       {255, 65535, 65535, 65535},
       ""},
      {"zeros", "0:0/0.0", "2:280/1.3", true, {0, 0, 0, 0}, ""},
      {"empty node after slash",
       "2:281/",
       "2:280/1.3",
       false,
       {2, 281, 99, 99},
       "Invalid node-address (in \"\")"},
      {"empty point after full stop",
       "2:281/5.",
       "2:280/1.3",
       false,
       {2, 281, 5, 99},
       "Invalid point-address (in \"\")"},
      {"letter as zone",
       "x:281/5",
       "2:280/1.3",
       false,
       {99, 99, 99, 99},
       "Invalid zone-address (in \"x\")"},
      {"default without point gives empty node",
       ".7",
       "2:280/1",
       false,
       {2, 280, 99, 99},
       "Invalid node-address (in \"\")"},
      {"default without zone",
       "281/5",
       "280/1",
       false,
       {99, 99, 99, 99},
       "Invalid zone-address (in \"\")"},
      {"no current address at all",
       "",
       "",
       false,
       {99, 99, 99, 99},
       "Invalid zone-address (in \"\")"},
      {"zone above 255",
       "256:1/1",
       "2:280/1.3",
       false,
       {99, 99, 99, 99},
       "Invalid zone-address (in \"256\")"},
      {"net above 65535",
       "2:65536/1",
       "2:280/1.3",
       false,
       {2, 99, 99, 99},
       "Invalid net-address (in \"65536\")"},
      {"negative node",
       "2:1/-1",
       "2:280/1.3",
       false,
       {2, 1, 99, 99},
       "Invalid node-address (in \"-1\")"},
      {"signed node",
       "2:1/+5",
       "2:280/1.3",
       false,
       {2, 1, 99, 99},
       "Invalid node-address (in \"+5\")"},
      {"point overflowing any integer",
       "2:1/1.99999999999999999999",
       "2:280/1.3",
       false,
       {2, 1, 1, 99},
       "Invalid point-address (in \"99999999999999999999\")"},
      {"second full stop",
       "2:1/1.2.3",
       "2:280/1.3",
       false,
       {2, 1, 1, 99},
       "Invalid point-address (in \"2.3\")"},
      {"second colon lands in the net",
       "2:3:4/5",
       "2:280/1.3",
       false,
       {2, 99, 99, 99},
       "Invalid net-address (in \"3:4\")"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingReporter reporter;
    // 99 marks a field as untouched; it fits the 8-bit Zone, and no input in the table uses it.
    // After "2:65536/1" the zone is 2 and the other three fields are still 99, which shows that
    // fields are stored one by one up to the first bad part.
    Address address{99, 99, 99, 99};
    EXPECT_EQ(ParseAddress(c.input, c.current_aka, reporter, address), c.ok);
    EXPECT_EQ(address, c.expected);
    // Success must be silent, and a failure must show exactly one box, so a second report for the
    // same input would fail the test as well.
    if (c.ok) {
      EXPECT_TRUE(reporter.boxes.empty());
    } else {
      // This has to be an ASSERT: with no box recorded, the lines below would read an element that
      // does not exist.
      ASSERT_EQ(reporter.boxes.size(), 1u);
      EXPECT_EQ(reporter.boxes[0].text, std::string(1, ftn::kCentre) + c.box);
      EXPECT_EQ(reporter.boxes[0].kind, ftn::BoxKind::kConfirmation);
      EXPECT_EQ(reporter.boxes[0].buttons, ftn::BoxButtons::kNone);
    }
  }
}

TEST(FormatAddress, PointShownOnlyWhenNotZero) {
  EXPECT_EQ(FormatAddress({2, 280, 1, 3}), "2:280/1.3");
  EXPECT_EQ(FormatAddress({2, 280, 1, 0}), "2:280/1");
  // 255 is the largest zone this Address type holds; 256 in these braces would not compile.
  EXPECT_EQ(FormatAddress({255, 65535, 65535, 65535}), "255:65535/65535.65535");
}

TEST(UpperCase, OnlyAsciiLettersChange) {
  // The brace is the byte after z and the backquote the byte before a, so the two texts test both
  // edges of the letter range.
  EXPECT_EQ(UpperCase("Re: hello World 1z{"), "RE: HELLO WORLD 1Z{");
  // Code page letters (a-umlaut 84h, e-acute 82h) and control bytes stay.
  EXPECT_EQ(UpperCase("\x84\x82\x01`a"), "\x84\x82\x01`A");
}

}  // namespace
}  // namespace config
