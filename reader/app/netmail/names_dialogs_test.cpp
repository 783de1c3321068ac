/*
 * Runs both recipient dialogs on a scripted 80 x 25 terminal and checks what they draw and return.
 * A test first queues keys and callbacks, then calls the dialog function, which uses up the script
 * until a key closes the dialog. The screen can therefore only be checked inside a Then callback,
 * while the returned value is checked after the call.
 */
#include "reader/app/netmail/names_dialogs.h"

#include <gtest/gtest.h>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"

namespace reader {
namespace {

using tv::testing::HeadlessTerminal;
using tv::testing::RecordingProgram;

struct NamesDialogsFixture : ::testing::Test {
  // The terminal takes the clock and the program takes both, so the order of these members must
  // stay as it is.
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock};
  const std::vector<nodelist::NameEntry> matches{
      {"Sysop One", 2, 280, 1, 0}, {"Sysop One", 2, 281, 7, 0}, {"Sysop Two", 2, 280, 2, 3}};
};

// The Names dialog, 66 x 16, centred on the desktop: its corner at (7, 4).
TEST_F(NamesDialogsFixture, NamesListsTheMatchesAndOkTakesTheFocusedOne) {
  term.Then([&] {
        EXPECT_TRUE(tv::testing::ShowsText(term, 7 + 29, 4, " Names "));
        EXPECT_TRUE(tv::testing::ShowsText(term, 7 + 2, 5, "Names found:"));
        // The address is set flush right in 44 columns: 9 for the name, 26 blanks and 9 for the
        // address.
        EXPECT_TRUE(tv::testing::ShowsText(term, 7 + 3, 6,
                                           "Sysop One" + std::string(26, ' ') + "2:280/1.0"));
        EXPECT_TRUE(tv::testing::ShowsText(term, 7 + 3, 8,
                                           "Sysop Two" + std::string(26, ' ') + "2:280/2.3"));
        EXPECT_TRUE(tv::testing::FindText(term, "OK").has_value());
        EXPECT_TRUE(tv::testing::FindText(term, "Cancel").has_value());
      })
      .Key(tv::kbDown)
      .Key(tv::kbEnter);
  const auto chosen = RunNamesDialog(app, matches);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->name, "Sysop One");
  EXPECT_EQ(chosen->address, "2:281/7.0");

  term.Key(tv::kbEnter);
  EXPECT_EQ(RunNamesDialog(app, matches)->address, "2:280/1.0");  // the first is focused
  term.Key(tv::kbEsc);
  EXPECT_FALSE(RunNamesDialog(app, matches).has_value());
  // Tab goes from the list to OK and then to Cancel, and a focused button takes Enter in place of
  // the default one.
  term.Key(tv::kbDown).Key(tv::kbTab).Key(tv::kbTab).Key(tv::kbEnter);  // Cancel
  EXPECT_FALSE(RunNamesDialog(app, matches).has_value());
}

// A 35-character name with the longest address shows the whole address,
// and a name with two blanks in a row comes back whole.
TEST_F(NamesDialogsFixture, LongNamesShowTheWholeAddressAndComeBackWhole) {
  const std::string long_name = "Kari Nordmann-" + std::string(16, 'x') + "Bakke";
  ASSERT_EQ(long_name.size(), 35u);
  const std::vector<nodelist::NameEntry> long_matches{{long_name, 2, 280, 71, 0},
                                                      {"A K  Lindeboom", 2, 280, 5, 0},
                                                      {"Sysop One", 65535, 65535, 65535, 65535}};
  term.Then([&] {
        EXPECT_TRUE(tv::testing::ShowsText(term, 7 + 3, 6, long_name + "  2:280/71.0 "))
            << term.Dump();
        // The same 44 columns hold 9 + 12 + 23 here. The 35-character name above does not fit
        // them: it keeps two blanks before its address and runs to 47.
        EXPECT_TRUE(tv::testing::ShowsText(
            term, 7 + 3, 8, "Sysop One" + std::string(12, ' ') + "65535:65535/65535.65535"));
      })
      .Key(tv::kbEnter);
  const auto first = RunNamesDialog(app, long_matches);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->name, long_name);
  EXPECT_EQ(first->address, "2:280/71.0");
  term.Key(tv::kbDown).Key(tv::kbEnter);
  const auto second = RunNamesDialog(app, long_matches);
  ASSERT_TRUE(second.has_value());
  // Splitting the item at its first pair of blanks would give "A K" here, so the split has to find
  // the address from the other end of the text.
  EXPECT_EQ(second->name, "A K  Lindeboom");
  EXPECT_EQ(second->address, "2:280/5.0");
}

// The "Name not found!" dialog, 35 x 10, centred: its corner at (22, 7).
TEST_F(NamesDialogsFixture, NameNotFoundAsksForTheAddress) {
  term.Then([&] {
        EXPECT_TRUE(tv::testing::ShowsText(term, 22 + 9, 7, " Name not found! "));
        EXPECT_TRUE(tv::testing::ShowsText(term, 22 + 2, 9, "Name:"));
        EXPECT_TRUE(tv::testing::ShowsText(term, 22 + 11, 9, "Nobody Known Here"));
        EXPECT_TRUE(tv::testing::ShowsText(term, 22 + 2, 11, "Address:"));
      })
      .Type("2:280/99")
      .Key(tv::kbEnter);
  EXPECT_EQ(RunNameNotFoundDialog(app, "Nobody Known Here"), "2:280/99");

  term.Key(tv::kbEnter);
  // An optional without a value is not equal to "", so this also shows that the dialog ended with
  // OK. The address typed in the run before is gone, as each call builds a new dialog.
  EXPECT_EQ(RunNameNotFoundDialog(app, "Nobody"), "");
  term.Type("1:2/3").Key(tv::kbEsc);
  EXPECT_FALSE(RunNameNotFoundDialog(app, "Nobody").has_value());
}

}  // namespace
}  // namespace reader
