/*
 * Drives the full-screen setup with scripted keys and then looks at the files it left on disk. A
 * test first queues keys and screen checks in the headless terminal and only then calls RunApp,
 * which plays them in order, so the script has to be complete before the app starts. Tests of an
 * existing point create it with MakePoint, outside the screen. Results are judged by reading the
 * files back or by comparing folder snapshots taken before and after.
 */
#include "setup/setup_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ftn/config/configuration.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/screen_matchers.h"
#include "setup/test_support.h"

namespace setup {
namespace {

using testing::ReadText;
using tv::testing::FindText;
using tv::testing::HeadlessTerminal;

// Every file under `folder` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  // A folder that does not exist gives an empty map; the directory iterator would throw on it.
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Folders get an entry too, so a stray empty folder makes two snapshots differ.
    files[entry.path().string()] = entry.is_regular_file() ? ReadText(entry.path()) : "<folder>";
  }
  return files;
}

struct SetupScreens : ::testing::Test {
  // Declared before the terminal, which is built with its address.
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  testing::TempDir dir;
  std::string folder = dir.File("point");

  SetupEnd RunApp() {
    SetupApp app(term, clock, folder, "nano");
    const SetupEnd end = app.RunSetup();
    // Keys left over mean that the app ended earlier than the script expected; the dump shows
    // where it stopped.
    EXPECT_TRUE(term.ScriptDone()) << term.Dump();
    return end;
  }
  void MakePoint() {
    // Goes through the command-line route, so it takes no keys from the script. The point gets one
    // area, LOCAL.CHAT on board 5, which later tests rely on.
    testing::Run made = testing::RunNonInteractiveSetup(
        folder, testing::Joined(testing::BasicArgs(), {"--area", "LOCAL.CHAT:5"}));
    ASSERT_EQ(made.code, 0) << made.err;
  }
  // The screen shows `text` somewhere.
  void ExpectShown(const std::string& text) {
    // The check runs when the script reaches it, long after this call has returned, so the text is
    // captured by value.
    term.Then([this, text] {
      EXPECT_TRUE(FindText(term, text).has_value()) << text << "\n" << term.Dump();
    });
  }
  void Enters(int count) {
    for (int i = 0; i < count; ++i) term.Key(tv::kbEnter);
  }
  // From the first step: Esc, and Yes in the box that asks.
  void Leave() { term.Key(tv::kbEsc).Key(tv::kbEnter); }
};

TEST_F(SetupScreens, ANewPointSetUpByKeys) {
  ExpectShown(" Who ");
  term.Type("Elin Vasko").Key(tv::kbTab).Type("2:280/1.7").Key(tv::kbEnter);
  ExpectShown(" The boss ");
  term.Type("2:280/1").Key(tv::kbTab).Type("127.0.0.1").Key(tv::kbTab).Type("24555");
  term.Key(tv::kbTab).Type("SECRET").Key(tv::kbEnter);
  // The proposed folders are accepted as they stand; the message base lies inside the point
  // folder.
  ExpectShown(folder + "/msgbase");
  term.Key(tv::kbEnter);
  ExpectShown(" Origin lines ");
  term.Type("Lamplight").Key(tv::kbEnter);
  ExpectShown(" Areas ");
  // Alt+A opens the area form, whose fields are reached in the order tag, description, board.
  term.Key(tv::kbAltA).Type("LOCAL.CHAT").Key(tv::kbTab).Type("Local chat").Key(tv::kbTab);
  term.Type("5").Key(tv::kbEnter);
  ExpectShown("  5  1 1  LOCAL.CHAT Local chat");
  Enters(5);  // the areas, the options, the message lines, the two ignore lists
  ExpectShown("ZOLT.CTL: new");
  term.Key(tv::kbEnter);
  EXPECT_EQ(RunApp(), SetupEnd::kWritten);

  // Loading the result with the configuration loader also proves that the written control file is
  // one it accepts.
  config::Configuration read_back;
  base::Status loaded = config::LoadConfiguration(folder, read_back, nullptr);
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  EXPECT_EQ(read_back.Config.UserName, "Elin Vasko");
  EXPECT_EQ(read_back.Config.Akas[0], "2:280/1.7");
  // Origin lines and areas are counted from 1, the addresses from 0.
  EXPECT_EQ(read_back.OriginLines[1], "Lamplight");
  ASSERT_EQ(read_back.AreaCount, 1);
  // Tag and description share one field, with a blank between them.
  EXPECT_EQ(read_back.AreaTable[1].Name, "LOCAL.CHAT Local chat");
  EXPECT_EQ(read_back.AreaTable[1].Board, 5);
  EXPECT_EQ(read_back.AreaTable[1].OriginIndex, 1);
  EXPECT_EQ(read_back.Config.MsgBaseDir, folder + "/msgbase");
  EXPECT_NE(ReadText(folder + "/ZOLTMAIL.CFG").find("Boss 2:280/1\nPassword SECRET\n"),
            std::string::npos);
  EXPECT_NE(ReadText(folder + "/binkd.conf").find("node 2:280/1@fidonet 127.0.0.1:24555 SECRET\n"),
            std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(folder + "/msgbase/MSGINFO.BBS"), 406u);
}

TEST_F(SetupScreens, AnExistingPointOpenedAnAreaAddedAndWrittenBack) {
  MakePoint();
  const std::string old_control = ReadText(folder + "/ZOLT.CTL");
  ExpectShown("Elin Vasko");
  Enters(4);  // who, the boss, folders, origin lines: as they were read
  ExpectShown("  5  1 1  LOCAL.CHAT");
  // The second Tab skips the description, so the stored name is the tag alone.
  term.Key(tv::kbAltA).Type("NEW.AREA").Key(tv::kbTab).Key(tv::kbTab).Type("9").Key(tv::kbEnter);
  Enters(5);
  ExpectShown("ZOLT.CTL: changes, the old one kept as ZOLT.CTL.bak");
  ExpectShown("  +   9 1 0 NEW.AREA");
  ExpectShown("ZOLTMAIL.CFG: unchanged");
  term.Key(tv::kbEnter);
  EXPECT_EQ(RunApp(), SetupEnd::kWritten);

  // The backup must hold the earlier bytes exactly, not a rewritten form of them.
  EXPECT_EQ(ReadText(folder + "/ZOLT.CTL.bak"), old_control);
  config::Configuration read_back;
  ASSERT_TRUE(config::LoadConfiguration(folder, read_back, nullptr).ok());
  ASSERT_EQ(read_back.AreaCount, 2);
  EXPECT_EQ(read_back.AreaTable[1].Name, "LOCAL.CHAT");
  EXPECT_EQ(read_back.AreaTable[2].Name, "NEW.AREA");
  EXPECT_EQ(read_back.AreaTable[2].Board, 9);
  EXPECT_EQ(read_back.Config.UserName, "Elin Vasko");
}

TEST_F(SetupScreens, EscLeavesEveryFileUntouched) {
  MakePoint();
  const auto before = Snapshot(folder);
  // Nine dialogs come before the changes: who, the boss, folders, origin lines, areas, options,
  // message lines and two ignore lists.
  Enters(9);  // to the changes
  ExpectShown(" Write the point ");
  for (int i = 0; i < 9; ++i) term.Key(tv::kbEsc);  // back to the first step
  ExpectShown(" Who ");
  Leave();
  EXPECT_EQ(RunApp(), SetupEnd::kCancelled);
  EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(SetupScreens, AnInvalidAddressIsRefusedWithAMessage) {
  term.Type("Elin Vasko").Key(tv::kbTab).Type("2:280/1").Key(tv::kbEnter);
  ExpectShown("\"2:280/1\" is a node;");
  term.Key(tv::kbEnter);
  ExpectShown(" Who ");  // back with what was typed
  // The blank after the address shows that the field ends there.
  ExpectShown("2:280/1 ");
  term.Key(tv::kbTab).Type("2:280/70000.1").Key(tv::kbEnter);
  ExpectShown("Invalid node-address");
  term.Key(tv::kbEnter);
  Leave();
  EXPECT_EQ(RunApp(), SetupEnd::kCancelled);
  // Even the point folder is not created before the user agrees to write.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(SetupScreens, ADuplicateBoardIsRefusedInTheAreaForm) {
  MakePoint();
  const auto before = Snapshot(folder);
  Enters(4);
  term.Key(tv::kbAltA).Type("DUP.AREA").Key(tv::kbTab).Key(tv::kbTab).Type("5").Key(tv::kbEnter);
  ExpectShown("Board 5 is used by LOCAL.CHAT");
  term.Key(tv::kbEnter);
  ExpectShown(" Add area ");
  term.Key(tv::kbEsc);  // the form: nothing added
  ExpectShown("  5  1 1  LOCAL.CHAT");
  // Areas is the fifth step, so four Escs lead back to the first.
  for (int i = 0; i < 4; ++i) term.Key(tv::kbEsc);  // back to the first step
  ExpectShown(" Who ");
  Leave();
  EXPECT_EQ(RunApp(), SetupEnd::kCancelled);
  EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(SetupScreens, ARejectedControlFileShowsTheLoadersReason) {
  std::filesystem::create_directories(folder);
  // The area entry is the fifteenth line of this text, which is the number the message has to
  // give.
  const std::string damaged =
      "Elin\r\nAddresses\r\n2:280/1.7\r\n.\r\n/p/msgbase\r\nvi\r\n/p\r\n"
      "t\r\ns\r\np\r\nl\r\nOrigins\r\n.\r\nAreas\r\n  0 1 1 BAD\r\n.\r\n";
  testing::WriteText(folder + "/ZOLT.CTL", damaged);
  ExpectShown("Error in ZOLT.CTL line 15: board 0");
  // One Esc ends the run here; there is no first step to leave and no box that asks.
  term.Key(tv::kbEsc);  // not from the defaults: nothing is written
  EXPECT_EQ(RunApp(), SetupEnd::kCancelled);
  EXPECT_EQ(ReadText(folder + "/ZOLT.CTL"), damaged);
  EXPECT_FALSE(std::filesystem::exists(folder + "/ZOLT.CTL.bak"));
}

TEST_F(SetupScreens, ARejectedMailFileIsShownAndItsValuesComeFromBinkd) {
  MakePoint();
  // This replaces the whole file, password included, so the boss and password shown later can only
  // come from binkd.conf.
  testing::WriteText(folder + "/ZOLTMAIL.CFG", "Boss 2:280/1.5\n");
  ExpectShown("ZOLTMAIL.CFG line 1: Boss");
  ExpectShown("2:280/1.5 is a point; the boss is a node");
  term.Key(tv::kbEnter);
  ExpectShown(" Who ");
  term.Key(tv::kbEnter);
  ExpectShown(" The boss ");
  // With the blank, the refused 2:280/1.5 would not match.
  ExpectShown("2:280/1 ");
  ExpectShown("SECRET");
  term.Key(tv::kbEsc);
  Leave();
  EXPECT_EQ(RunApp(), SetupEnd::kCancelled);
  EXPECT_EQ(ReadText(folder + "/ZOLTMAIL.CFG"), "Boss 2:280/1.5\n");
}

TEST_F(SetupScreens, TheBoardOfUnknownAreasIsOneOfTheAreas) {
  MakePoint();
  Enters(4);
  ExpectShown("Mail of unknown areas: kept under inbound/bad/");
  term.Key(tv::kbAltB).Type("7").Key(tv::kbEnter);
  ExpectShown("No area is on board 7");
  term.Key(tv::kbEnter);
  term.Type("5").Key(tv::kbEnter);  // the form is back, its field's text selected
  ExpectShown("Mail of unknown areas: on board 5");
  Enters(5);
  ExpectShown("  + BadBoard 5");
  term.Key(tv::kbEnter);
  EXPECT_EQ(RunApp(), SetupEnd::kWritten);
  // The line breaks on both sides make this match a whole line, not a longer number such as 50.
  EXPECT_NE(ReadText(folder + "/ZOLTMAIL.CFG").find("\nBadBoard 5\n"), std::string::npos);
}

}  // namespace
}  // namespace setup
