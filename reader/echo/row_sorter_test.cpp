#include "reader/echo/row_sorter.h"

#include <gtest/gtest.h>

#include <vector>

#include "reader/echo/message_rows.h"
#include "reader/echo/test_support.h"

namespace echo {
namespace {

using reader::ReaderState;
using testing::HeaderSpec;
using testing::MakeHeader;
using testing::Recorder;

// Loads headers into the echo list as a scan would; each entry's state and
// header record are derived from its number so a test can check that they
// followed their row.
ReaderState ListOf(const std::vector<HeaderSpec>& specs) {
  ReaderState state;
  state.RowCount[reader::vmEchoList] = static_cast<uint16_t>(specs.size());
  for (std::size_t i = 0; i < specs.size(); ++i) {
    state.Rows(reader::vmEchoList)[i] = BuildMessageRow(MakeHeader(specs[i]));
    state.EntryStates[i] = {static_cast<uint8_t>(specs[i].number % 4), specs[i].number,
                            specs[i].number % 2 == 0, static_cast<uint16_t>(specs[i].number + 500)};
  }
  return state;
}

std::vector<uint16_t> NumbersInOrder(const ReaderState& state) {
  std::vector<uint16_t> numbers;
  for (int i = 0; i < state.RowCount[reader::vmEchoList]; ++i) {
    const reader::EntryState& e = state.EntryStates[i];
    const std::string& row = state.RowTables[reader::vmEchoList][i];
    EXPECT_EQ(std::stoi(row.substr(0, 5)), e.MsgNum) << "row " << i << " lost its entry";
    EXPECT_EQ(e, (reader::EntryState{static_cast<uint8_t>(e.MsgNum % 4), e.MsgNum,
                                     e.MsgNum % 2 == 0, static_cast<uint16_t>(e.MsgNum + 500)}));
    numbers.push_back(e.MsgNum);
  }
  return numbers;
}

const std::vector<HeaderSpec> kThreads = {
    {.number = 1, .from = "Zed", .subject = "Modems", .date = "03-01-95", .next = 2},
    {.number = 100, .from = "bob", .subject = "apples", .date = "12-31-94"},
    {.number = 2, .from = "amy", .subject = "Re: modems", .date = "01-15-95", .prev = 1},
    {.number = 3, .from = "Bob", .subject = "Apples", .date = "02-01-94"},
    {.number = 7, .from = "Carl", .subject = "Zebra", .date = "03-01-95"},
    {.number = 10, .from = "Amy", .subject = "RE:MODEMS", .date = "01-15-95"},
    {.number = 8, .from = "Dora", .subject = "\x8Epfel", .date = "03-02-95"},
};

TEST(SortRows, EachKey) {
  struct Case {
    const char* name;
    uint8_t key;
    std::vector<uint16_t> expected;
  };
  const Case cases[] = {
      // Right-aligned numbers sort numerically whatever their digit count.
      {"number", reader::kSortKeyNumber, {1, 2, 3, 7, 8, 10, 100}},
      // Threads together, in number order, whatever the case and reply prefix;
      // bytes above 7Fh come after the letters.
      {"subject", reader::kSortKeySubject, {3, 100, 1, 2, 10, 7, 8}},
      // Equal author, date and subject end in number order.
      {"from", reader::kSortKeyFrom, {2, 10, 3, 100, 7, 8, 1}},
      // The second pass puts the run of "modems" rows, 2 and 10 of January
      // and 1 of March, in number order.
      {"date", reader::kSortKeyDate, {3, 100, 1, 2, 10, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderState state = ListOf(kThreads);
    state.SortKey = c.key;
    Recorder ui;
    EXPECT_EQ(SortRows(state, reader::vmEchoList, ui, nullptr, ui), SortOutcome::kSorted);
    EXPECT_EQ(NumbersInOrder(state), c.expected);
    EXPECT_EQ(state.SortKey, c.key);
    EXPECT_TRUE(ui.boxes.empty());
  }
}

TEST(SortRows, DateKeyKeepsDateOrderAcrossDifferentSubjects) {
  ReaderState state = ListOf({
      {.number = 5, .subject = "B", .date = "01-02-95"},
      {.number = 4, .subject = "A", .date = "01-03-95"},
      {.number = 6, .subject = "C", .date = "01-01-95"},
  });
  state.SortKey = reader::kSortKeyDate;
  Recorder ui;
  EXPECT_EQ(SortRows(state, reader::vmEchoList, ui, nullptr, ui), SortOutcome::kSorted);
  EXPECT_EQ(NumbersInOrder(state), (std::vector<uint16_t>{6, 5, 4}));
}

TEST(SortRows, DateKeyOrdersByTheCalendar) {
  // The two-digit years 80..99 are 19xx, 00..79 are 20xx; a date that is
  // not one ("??-??-??") comes after every date.
  ReaderState state = ListOf({
      {.number = 1, .subject = "A", .date = "12-31-99"},
      {.number = 2, .subject = "B", .date = "01-05-27"},
      {.number = 3, .subject = "C", .date = "?\?-?\?-?\?"},
      {.number = 4, .subject = "D", .date = "01-01-00"},
      {.number = 5, .subject = "E", .date = "06-30-94"},
      {.number = 6, .subject = "F", .date = "01-01-80"},
  });
  state.SortKey = reader::kSortKeyDate;
  Recorder ui;
  EXPECT_EQ(SortRows(state, reader::vmEchoList, ui, nullptr, ui), SortOutcome::kSorted);
  EXPECT_EQ(NumbersInOrder(state), (std::vector<uint16_t>{6, 5, 1, 4, 2, 3}));
}

TEST(SortRows, ProgressBoxesOfBothPasses) {
  ReaderState state = ListOf(kThreads);
  Recorder ui;
  EXPECT_EQ(SortRows(state, reader::vmEchoList, ui, nullptr, ui), SortOutcome::kSorted);
  EXPECT_EQ(ui.progress, (std::vector<std::string>{"show Sorting pass 1/2 6", "close",
                                                   "show Sorting pass 2/2 6", "close"}));
  EXPECT_EQ(ui.steps.back(), 6);

  state.SortKey = reader::kSortKeyNumber;
  Recorder by_number;
  EXPECT_EQ(SortRows(state, reader::vmEchoList, by_number, nullptr, by_number),
            SortOutcome::kSorted);
  EXPECT_EQ(by_number.progress, (std::vector<std::string>{"show Sorting pass 1/2 6", "close"}));
}

TEST(SortRows, OneRowAndNoRows) {
  ReaderState state = ListOf({{.number = 42, .subject = "Lonely"}});
  const std::string row = state.Rows(reader::vmEchoList)[0];
  Recorder ui;
  EXPECT_EQ(SortRows(state, reader::vmEchoList, ui, nullptr, ui), SortOutcome::kSorted);
  EXPECT_EQ(state.Rows(reader::vmEchoList)[0], row);
  EXPECT_EQ(NumbersInOrder(state), (std::vector<uint16_t>{42}));
  EXPECT_EQ(ui.progress, (std::vector<std::string>{"show Sorting pass 1/2 0", "close",
                                                   "show Sorting pass 2/2 0", "close"}));

  ReaderState empty;
  Recorder none;
  EXPECT_EQ(SortRows(empty, reader::vmEchoList, none, nullptr, none), SortOutcome::kSorted);
  EXPECT_TRUE(none.progress.empty());
}

TEST(SortRows, OutOfMemoryLeavesTheListAsItWas) {
  std::vector<HeaderSpec> specs;
  for (uint16_t n = 15; n >= 1; --n) specs.push_back({.number = n, .subject = "Same"});
  // The low-memory test runs after rows 0 and 10 of the upper-cased copies,
  // then after rows 0 and 10 of the plain copies.
  for (int failing_test : {1, 2, 3, 4}) {
    SCOPED_TRACE(failing_test);
    ReaderState state = ListOf(specs);
    const auto rows_before = state.Rows(reader::vmEchoList);
    const auto entries_before = state.EntryStates;
    Recorder ui;
    int tests = 0;
    EXPECT_EQ(SortRows(
                  state, reader::vmEchoList, ui, [&] { return ++tests == failing_test; }, ui),
              SortOutcome::kOutOfMemory);
    EXPECT_EQ(tests, failing_test);
    EXPECT_EQ(state.Rows(reader::vmEchoList), rows_before);
    EXPECT_EQ(state.EntryStates, entries_before);
    EXPECT_EQ(ui.boxes, (std::vector<std::string>{"error: \x03Out of memory while sorting "
                                                  "messageheaders.Messages will not be sorted"}));
  }
}

TEST(SortRows, SortsTheNetmailListOfItsOwnMode) {
  ReaderState state;
  state.RowCount[reader::vmNetmailList] = 3;
  state.Rows(reader::vmNetmailList)[0] = "    3";
  state.Rows(reader::vmNetmailList)[1] = "   12";
  state.Rows(reader::vmNetmailList)[2] = "    1";
  for (uint16_t i = 0; i < 3; ++i) state.EntryStates[i].HeaderRec = i;
  state.SortKey = reader::kSortKeyNumber;
  Recorder ui;
  EXPECT_EQ(SortRows(state, reader::vmNetmailList, ui, nullptr, ui), SortOutcome::kSorted);
  EXPECT_EQ(state.Rows(reader::vmNetmailList)[0], "    1");
  EXPECT_EQ(state.Rows(reader::vmNetmailList)[2], "   12");
  EXPECT_EQ(state.EntryStates[0].HeaderRec, 2);
  EXPECT_EQ(state.EntryStates[2].HeaderRec, 1);
}

}  // namespace
}  // namespace echo
