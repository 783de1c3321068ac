/*
 * Drives a program with a menu bar through a scripted terminal, then checks the cells on the
 * screen and the commands the program recorded. A test first queues keys and `Then` callbacks;
 * nothing happens until `app.Run()` plays them in order, so a callback sees the screen as the keys
 * before it left it. Alt-X is queued last because it ends the run; the quit command does not
 * appear in `app.commands`. That list grows across runs, so a test that runs twice must start the
 * second run with it empty.
 */
#include "platform/tv/menu_bar.h"

#include <gtest/gtest.h>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::IndexPalette;
using testing::RecordingProgram;

constexpr uint16_t cmAbout = 212;
constexpr uint16_t cmInfo = 213;
constexpr uint16_t cmPurge = 208;
constexpr uint16_t cmSearch = 204;
constexpr uint16_t cmSortName = 217;
constexpr uint16_t cmCloseView = 200;

// The entries cover the cases the tests need: a separator between entries, a submenu inside a
// menu, entry hot keys that differ from the title hot keys, and an entry whose hot key is Esc, the
// key that also closes an open menu.
std::vector<MenuItem> Menus() {
  return {
      MenuItem::Submenu(
          "~\xF0~", {MenuItem::Item("~A~bout", cmAbout), MenuItem::Item("~S~ystem Info", cmInfo),
                     MenuItem::Separator(), MenuItem::Item("~Q~uit", cmQuit, kbNoKey, "Alt-X")}),
      MenuItem::Submenu("M~a~intenance", {MenuItem::Item("Purge messages ~d~eleted", cmPurge)}),
      MenuItem::Submenu("~O~ptions",
                        {MenuItem::Submenu("~S~ort by", {MenuItem::Item("~N~umber", 216),
                                                         MenuItem::Item("~F~rom", cmSortName)}),
                         MenuItem::Item("~S~earch text", cmSearch, kbAltS, "@S")}),
      MenuItem::Submenu("~W~indow", {MenuItem::Item("Close Window", cmCloseView, kbEsc, "ESC"),
                                     MenuItem::Item("Zoom Window", cmZoom, kbF5, "F5")}),
  };
}

struct MenuFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  // With IndexPalette an attribute read from the screen is the application palette entry itself,
  // so the expected numbers 2..7 are the bar's colours 1..6 plus one.
  RecordingProgram app{term, clock, Menus(), {}, IndexPalette()};
};

// The pattern marks hot keys at columns 2, 6 and 18. Maintenance starts at column 5 and its hot
// key is its second letter; it ends at column 15, and two blanks put the O of Options at 18.
TEST_F(MenuFixture, BarShowsTitlesWithHotKeysInTheirColours) {
  app.Flush();
  EXPECT_TRUE(testing::ShowsText(term, 0, 0, "  ≡  Maintenance  Options  Window "));
  // Normal text is entry 2, the hot key entry 4.
  EXPECT_TRUE(testing::AttrsAre(term, 0, 0, "aabaaabaaaaaaaaaaab", {{'a', 2}, {'b', 4}}));
}

TEST_F(MenuFixture, AltLetterArrowsAndEnterChooseAnEnabledEntry) {
  // Alt-A drops Maintenance; Right moves to Options, whose first entry is
  // a submenu: Enter opens it, Down and Enter choose "From".
  term.Key(kbAltA)
      .Then([&] {
        // The callback runs inside `app.Run()`, between Alt-A and Right, while the box is still
        // open.
        EXPECT_TRUE(testing::FindText(term, "Purge messages deleted").has_value()) << term.Dump();
      })
      .Key(kbRight)
      .Key(kbEnter)
      .Then([&] { EXPECT_TRUE(testing::FindText(term, "Number").has_value()) << term.Dump(); })
      .Key(kbDown)
      .Key(kbEnter)
      .Key(kbAltX);
  app.Run();
  // Right and the Enter that opened the submenu leave no command behind; the one recorded comes
  // from the last Enter.
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmSortName});
  // The menu closed: nothing is left over the desktop.
  EXPECT_FALSE(testing::FindText(term, "Number").has_value()) << term.Dump();
}

// Tries both ways to choose the entry, Enter and its letter, and expects neither to give a command
// or close the menu. The second half proves that the same keys do work once the command is
// enabled.
TEST_F(MenuFixture, DisabledEntryIsDrawnDisabledAndGivesNothing) {
  app.DisableCommand(cmPurge);
  term.Key(kbAltA)
      .Then([&] {
        // The match starts at the entry's first letter, and the 22 marks span the whole text. The
        // hot key d is at offset 15; on an enabled entry it would show 7 there and the rest 5.
        auto at = testing::FindText(term, "Purge");
        ASSERT_TRUE(at.has_value()) << term.Dump();
        // Highlighted and disabled: entry 6 (selected disabled), the hot key
        // without its own colour.
        EXPECT_TRUE(testing::AttrsAre(term, at->x, at->y, "bbbbbbbbbbbbbbbbbbbbbb", {{'b', 6}}));
      })
      .Key(kbEnter)  // nothing happens; the menu stays open
      .Key(KeyCodeOfChar('d'))
      .Then([&] { EXPECT_TRUE(testing::FindText(term, "Purge").has_value()) << term.Dump(); })
      .Key(kbEsc)
      .Then([&] { EXPECT_FALSE(testing::FindText(term, "Purge").has_value()) << term.Dump(); })
      .Key(kbAltX);
  app.Run();
  EXPECT_TRUE(app.commands.empty());

  // Enabled again, the same keys deliver it.
  app.EnableCommand(cmPurge);
  // The same program can run again after Alt-X ended the first run, with the enabled command set
  // carried over.
  term.Key(kbAltA).Key(kbEnter).Key(kbAltX);
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmPurge});
}

// No menu is opened here: Alt-S is no title's hot key, so it reaches the entry in Options
// directly, as F5 does the one in Window.
TEST_F(MenuFixture, HotKeysOfEntriesWorkOnlyWhileEnabled) {
  term.Key(kbAltS).Key(kbF5).Key(kbAltX);
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmSearch, cmZoom}));

  // Without this the commands of the first run would still be in the list, and the check for an
  // empty one would fail.
  app.commands.clear();
  app.DisableCommand(cmSearch);
  term.Key(kbAltS).Key(kbAltX);
  app.Run();
  EXPECT_TRUE(app.commands.empty());
}

// F5 belongs to Window while Maintenance is open, so the search for a hot key must cover the whole
// menu tree and not just the open box. Alt-S is then tried with the bar active and no box dropped.
TEST_F(MenuFixture, EntryHotKeyWorksWhileAMenuIsOpen) {
  term.Key(kbAltA).Key(kbF5).Key(kbF10).Key(kbAltS).Key(kbAltX);
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmZoom, cmSearch}));
}

// The box's corner is at (1,1), so its entries begin on row 2: About on 2, System Info on 3, the
// separator on 4. The letter s chooses at once, without Enter.
TEST_F(MenuFixture, SystemMenuOpensWithAltSpaceAndShowsKeyTexts) {
  term.Key(kbAltSpace)
      .Then([&] {
        EXPECT_TRUE(testing::ShowsText(term, 1, 1, "┌")) << term.Dump();
        auto at = testing::FindText(term, "Quit");
        ASSERT_TRUE(at.has_value());
        EXPECT_NE(term.RowText(at->y).find("Alt-X"), std::string::npos) << term.Dump();
        // The separator row.
        EXPECT_TRUE(testing::ShowsText(term, 1, 4, "├")) << term.Dump();
      })
      .Key(KeyCodeOfChar('s'))
      .Key(kbAltX);
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmInfo});
}

// Three Rights go from title 0 to title 3, Window, moving just the highlight. The first Down drops
// the box with Close Window current, the second moves to Zoom Window.
TEST_F(MenuFixture, F10ActivatesTheBarWithoutDroppingAMenu) {
  term.Key(kbF10)
      .Then([&] {
        // The first title is highlighted (entry 5), no box is open.
        EXPECT_EQ(term.AttrAt(1, 0), 5);
        // Column 2 holds the title's hot key, which has its own colour while selected.
        EXPECT_EQ(term.AttrAt(2, 0), 7);
        EXPECT_FALSE(testing::FindText(term, "About").has_value());
      })
      .Key(kbRight)
      .Key(kbRight)
      .Key(kbRight)
      .Key(kbDown)
      .Key(kbDown)
      .Key(kbEnter)
      .Key(kbAltX);
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmZoom});
}

// The first entry of Window has Esc as its hot key, yet no command may arrive: in an open menu Esc
// closes it. Alt-X then has to end the run with Options still open, and the box must be gone from
// the screen afterwards.
TEST_F(MenuFixture, EscClosesAndAStatusKeyStillWorksWhileOpen) {
  term.Key(kbAltW).Key(kbEsc).Key(kbAltO).Key(kbAltX);
  app.Run();
  EXPECT_TRUE(app.commands.empty());
  EXPECT_FALSE(testing::FindText(term, "Search").has_value());
}

TEST_F(MenuFixture, MouseClickOnTitleAndEntry) {
  // Draws the bar before the run starts, as the title's column is read from the screen while the
  // script is being built.
  app.Flush();
  auto title = testing::FindText(term, "Window");
  ASSERT_TRUE(title.has_value());
  term.Click(title->x, 0).Then([&] {}).Idle();
  // The box of Window: its second entry is one row below the first.
  term.Then([&] {
    // The entry's position is not known until the box is on the screen, so this callback adds the
    // second click to the script while it is playing. Alt-X has to be added here too; queued
    // outside, it would come before the click.
    auto zoom = testing::FindText(term, "Zoom Window");
    ASSERT_TRUE(zoom.has_value()) << term.Dump();
    term.Click(zoom->x, zoom->y).Key(kbAltX);
  });
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmZoom});
}

// The first definition covers context 2000 alone and the second covers every value. Both match
// while About is highlighted, so the narrow one must be listed first to win. Quit is given no
// context of its own and falls through to the second.
TEST(MenuHelpContext, StatusLineFollowsTheHighlightedEntry) {
  os::FakeClock clock;
  HeadlessTerminal term;
  constexpr uint16_t hcAbout = 2000;
  std::vector<MenuItem> menus{
      MenuItem::Submenu("~F~ile", {MenuItem::Item("~A~bout", cmAbout, kbNoKey, "", hcAbout),
                                   MenuItem::Item("~Q~uit", cmQuit)})};
  std::vector<StatusDef> defs{{hcAbout, hcAbout, {{"~Enter~ Show the box", kbNoKey, 300}}},
                              {0, 0xFFFF, {{"~Alt-X~ Exit", kbAltX, cmQuit}}}};
  RecordingProgram app{term, clock, menus, defs};
  term.Key(kbAltF)
      .Then([&] { EXPECT_TRUE(testing::RowIs(term, 24, " Enter Show the box")); })
      .Key(kbDown)
      .Then([&] { EXPECT_TRUE(testing::RowIs(term, 24, " Alt-X Exit")); })
      .Key(kbEsc)
      .Key(kbAltX);
  app.Run();
  EXPECT_TRUE(app.commands.empty());
}

}  // namespace
}  // namespace tv
