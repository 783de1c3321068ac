/*
 * Checks the flow file names and the reference lines against tables of fixed strings. No folder or
 * file is needed, as the functions under test only build text.
 */
#include "ftn/outbound/flow_names.h"

#include <gtest/gtest.h>

namespace ftn {
namespace {

TEST(FlowNames, NamesTheFlowFilesOfANode) {
  struct Case {
    Address node;
    Flavour flavour;
    const char* netmail;
    const char* reference;
  };
  // Net 467 is 0x1d3 and node 70 is 0x46, hence "01d30046". The rows with 0 and 65535 hold both
  // ends of the 16-bit range to eight digits.
  const Case cases[] = {
      {{2, 467, 70, 0}, Flavour::kNormal, "01d30046.out", "01d30046.flo"},
      {{2, 467, 70, 0}, Flavour::kCrash, "01d30046.cut", "01d30046.clo"},
      {{2, 467, 70, 0}, Flavour::kHold, "01d30046.hut", "01d30046.hlo"},
      {{1, 104, 36, 0}, Flavour::kNormal, "00680024.out", "00680024.flo"},
      {{2, 65535, 65535, 0}, Flavour::kNormal, "ffffffff.out", "ffffffff.flo"},
      {{2, 0, 0, 0}, Flavour::kNormal, "00000000.out", "00000000.flo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.netmail);
    EXPECT_EQ(NetmailFlowName(c.node, c.flavour), c.netmail);
    EXPECT_EQ(ReferenceFlowName(c.node, c.flavour), c.reference);
  }
  EXPECT_EQ(BusyFlagName({2, 467, 70, 0}), "01d30046.bsy");
}

TEST(FlowNames, WritesTheLinesOfAReferenceFile) {
  struct Case {
    const char* path;
    AfterSending after;
    bool ok;
    const char* expected;
  };
  // The "#odd.txt" row shows that a "#" inside the path is left as it is, since only the first
  // character of a line can be a mark. The last three rows expect the error text in place of a
  // line.
  const Case cases[] = {
      {"/var/spool/ftn/out/0000ff8f.mo0", AfterSending::kTruncate, true,
       "#/var/spool/ftn/out/0000ff8f.mo0"},
      {"/home/point/files/a.zip", AfterSending::kDelete, true, "^/home/point/files/a.zip"},
      {"/home/point/files/#odd.txt", AfterSending::kKeep, true, "/home/point/files/#odd.txt"},
      {"files/a.zip", AfterSending::kKeep, false,
       "a file to send needs its full path: files/a.zip"},
      {"", AfterSending::kKeep, false, "a file to send needs its full path: "},
      {"/a\nb", AfterSending::kKeep, false, "a file to send has a line break in its name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto line = FlowLine(c.path, c.after);
    // Must stop the test on a mismatch: the next line reads the value or the error according to
    // `c.ok`, and the wrong one may not be there.
    ASSERT_EQ(line.ok(), c.ok);
    EXPECT_EQ(c.ok ? *line : line.status().message(), c.expected);
  }
}

}  // namespace
}  // namespace ftn
