/*
 * Runs the write-back of a left echo list against an empty base for 0, 1 and 3 rows, and checks
 * the recorded progress events, the row count left behind and that nothing was reported.
 */
#include "reader/app/list_write_back.h"

#include <gtest/gtest.h>

#include "ftn/hudson/test_support.h"

namespace reader {
namespace {

using hudson::testing::RecordingProgress;

TEST(WriteBackLeftList, ShowsTheBarOverTheRowsAndNoneForAnEmptyList) {
  hudson::testing::TempDir dir;
  hudson::testing::MakeEmptyBase(dir);
  hudson::testing::RecordingReporter reporter;
  hudson::MessageBase base(reporter);
  base.Open(dir.path());

  // The bar's maximum is the last row; what it shows between is the writer's.
  struct Case {
    const char* name;
    uint16_t rows;
    const char* shown;
  };
  const Case cases[] = {
      {"an empty list", 0, nullptr},
      {"one row", 1, "Updating messagebase 0"},
      {"three rows", 3, "Updating messagebase 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderState state;
    state.ViewMode = vmEchoList;
    state.RowCount[vmEchoList] = c.rows;
    RecordingProgress progress;
    WriteBackLeftList(state, base, progress);
    if (c.shown == nullptr) {
      EXPECT_TRUE(progress.events.empty());
    } else {
      // Stops the test here when no event came, since front() and back() on an empty container are
      // undefined.
      ASSERT_FALSE(progress.events.empty());
      EXPECT_EQ(progress.events.front(), c.shown);
      EXPECT_EQ(progress.events.back(), "close");
    }
    // The write-back also empties the list: three rows go in, zero remain.
    EXPECT_EQ(state.RowCount[vmEchoList], 0);
  }
  EXPECT_TRUE(reporter.texts.empty());
}

}  // namespace
}  // namespace reader
