/*
 * Pins down the reader's fixed tables and small text helpers: the commands enabled in each view
 * mode, the menu bar, the status-line ranges, command-line splitting and the texts of the About
 * box. The tests call the table functions directly, with no screen or running program, and share
 * no state. Several compare exact sizes or whole sets, so adding or removing a command or menu
 * item means updating the expected values here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "reader/app/about_texts.h"
#include "reader/app/command_sets.h"
#include "reader/app/menu_tables.h"
#include "reader/app/program_command.h"
#include "reader/common/commands.h"

namespace reader {
namespace {

TEST(CommandSets, EachViewModeHasItsOwnSet) {
  struct Case {
    uint16_t mode;
    std::vector<uint16_t> some_enabled;
    std::vector<uint16_t> some_disabled;
  };
  // The disabled samples are largely commands that another mode enables: cmMarkRead is on in the
  // echo list but off in the area list and in both message views.
  const Case cases[] = {
      {vmAreaList, {1, 36, cmNetmail, cmChangeColors, cmToss}, {12, 13, cmCloseView, cmMarkRead}},
      {vmEchoList, {cmCloseView, cmMarkRead, cmNewEchoMessage, cmSearchNext}, {cmNetmail, 36}},
      {vmEchoMessage, {21, cmNextReply, cmEchoReply, cmEditMessage}, {cmMarkRead, cmNetmail}},
      {vmNetmailList, {cmNewNetmail, cmChooseAka, cmOrigin}, {cmNewEchoMessage, cmNetmail}},
      {vmNetmailMessage, {cmNextNetmail, cmNetmailReply}, {cmEchoReply, cmMarkRead}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto set = EnabledCommands(c.mode);
    for (uint16_t cmd : {uint16_t{1}, uint16_t{5}, uint16_t{10}, uint16_t{11}, cmAbout,
                         cmShowHidden}) {
      EXPECT_NE(std::find(set.begin(), set.end(), cmd), set.end()) << cmd;
    }
    for (uint16_t cmd : c.some_enabled) {
      EXPECT_NE(std::find(set.begin(), set.end(), cmd), set.end()) << cmd;
    }
    for (uint16_t cmd : c.some_disabled) {
      EXPECT_EQ(std::find(set.begin(), set.end(), cmd), set.end()) << cmd;
    }
  }
  // The samples above name only part of each set; the exact sizes catch a command added or dropped
  // among the rest.
  EXPECT_EQ(EnabledCommands(vmAreaList).size(), 20u);
  EXPECT_EQ(EnabledCommands(vmEchoList).size(), 23u);
  EXPECT_EQ(EnabledCommands(vmEchoMessage).size(), 20u);
  EXPECT_EQ(EnabledCommands(vmNetmailList).size(), 24u);
  EXPECT_EQ(EnabledCommands(vmNetmailMessage).size(), 18u);
}

// Walks the menus depth first. An entry with a submenu contributes only what lies beneath it, and
// its own command is ignored. The set merges a command that is offered in more than one place.
void CollectCommands(const std::vector<MenuEntry>& entries, std::set<uint16_t>& out) {
  for (const MenuEntry& e : entries) {
    if (!e.submenu.empty()) CollectCommands(e.submenu, out);
    else if (!e.IsSeparator()) out.insert(e.command);
  }
}

TEST(MenuTables, MenuBarOffersEveryMenuCommand) {
  const auto& bar = MenuBarTable();
  ASSERT_EQ(bar.size(), 5u);
  EXPECT_EQ(bar[0].text, "~\xF0~");
  // The tildes enclose the shortcut letter, which is the first "a" here and not the "M".
  EXPECT_EQ(bar[1].text, "M~a~intenance");
  EXPECT_EQ(bar[4].submenu[0].key, tv::kbEsc);
  std::set<uint16_t> commands;
  CollectCommands(bar, commands);
  const std::set<uint16_t> expected = {1,   5,   36,  200, 201, 204, 205, 206, 208, 210, 212,
                                       213, 216, 217, 218, 219, 223, 224, 225, 226, 227, 228,
                                       229, 230, 236, 237, 238, 239, 240, 242};
  EXPECT_EQ(commands, expected);
  // Quit shows Alt-X but has no hot key of its own: Alt-X comes from the status line.
  const MenuEntry& quit = bar[0].submenu.back();
  EXPECT_EQ(quit.key_text, "Alt-X");
  EXPECT_EQ(quit.key, tv::kbNoKey);
}

TEST(MenuTables, StatusLinesCoverEveryContextOnce) {
  const auto& defs = StatusLineTable();
  // `next` is the lowest context not yet covered. Requiring each range to start exactly there
  // rules out gaps and overlaps and forces ascending order. It is 32 bits wide so that a last
  // maximum of 0xFFFF yields 0x10000 and does not wrap to 0.
  uint32_t next = 0;
  for (const StatusDefinition& d : defs) {
    EXPECT_EQ(d.min_context, next);
    next = d.max_context + 1u;
  }
  EXPECT_EQ(next, 0x10000u);
  // The first definition whose range holds the context decides alone: a key it lacks gives -1,
  // with no search of later ones. The int result keeps -1 distinct from every 16-bit command.
  auto command_for = [&](uint16_t context, tv::KeyCode key) -> int {
    for (const StatusDefinition& d : defs) {
      if (context < d.min_context || context > d.max_context) continue;
      for (const StatusEntry& e : d.entries) {
        if (e.key == key) return e.command;
      }
      return -1;
    }
    return -1;
  };
  EXPECT_EQ(command_for(hcAreaList, tv::kbAltN), cmNetmail);
  EXPECT_EQ(command_for(0, tv::kbAltN), cmNetmail);
  EXPECT_EQ(command_for(hcEchoList, tv::kbAltN), -1);  // left to the menu's Search Next
  EXPECT_EQ(command_for(hcEchoList, tv::kbIns), cmNewEchoMessage);
  EXPECT_EQ(command_for(hcNetmailList, tv::kbIns), cmNewNetmail);
  EXPECT_EQ(command_for(hcEchoMessage, tv::kbGrayPlus), cmNextReply);
  EXPECT_EQ(command_for(hcNetmailMessage, tv::kbGrayMinus), cmPrevNetmail);
  EXPECT_EQ(command_for(hcDialog, tv::kbAltX), -1);
  EXPECT_EQ(command_for(hcEditor, tv::kbAltN), cmIgnore);
}

TEST(ProgramCommand, SplitsAtTheFirstSpace) {
  struct Case {
    const char* line;
    const char* program;
    const char* arguments;
  };
  // Only the first space is consumed. With two spaces after PROG.EXE the split is at index 8, and
  // the second space stays at the front of the arguments.
  const Case cases[] = {
      {"PROG.EXE -a -b", "PROG.EXE", "-a -b"},
      {"PROG.EXE  -a", "PROG.EXE", " -a"},
      {"PROG.EXE", "PROG.EXE", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ProgramCommand pc = SplitCommandLine(c.line);
    EXPECT_EQ(pc.program, c.program);
    EXPECT_EQ(pc.arguments, c.arguments);
  }
  EXPECT_EQ(SpawnResultText(2), "File not found");
  EXPECT_EQ(SpawnResultText(18), "No more files");
  // A code without a text of its own still shows its number to the user.
  EXPECT_EQ(SpawnResultText(99), "Unknown result! [99]");
}

TEST(AboutTexts, FitTheDialog) {
  for (int i = 0; i < kInfoLineCount; ++i) EXPECT_LE(InfoLine(i).size(), 31u) << i;
  for (int i = 0; i < kCreditsLineCount; ++i) EXPECT_LE(CreditsLine(i).size(), 31u) << i;
  // One past the end and one before the start: both must give an empty text, not an out-of-range
  // access.
  EXPECT_EQ(InfoLine(kInfoLineCount), "");
  EXPECT_EQ(CreditsLine(-1), "");
}

}  // namespace
}  // namespace reader
