/*
 * Plays the whole reader against a temporary point folder and a scripted terminal, then checks the
 * screen, the message files and the end notes. A test queues keys and Then steps first; they are
 * played once the reader is built, so a Then lambda sees the screen as it stands between two keys.
 * Results that must outlast the reader, such as header bits and end notes, are checked after the
 * run. A test that changes the folder does so before the run, because the reader loads its
 * configuration at start-up.
 */
#include "reader/app/reader_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "ftn/hudson/message_base.h"
#include "platform/os/clock.h"
#include "platform/os/spawn.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/end_notes.h"
#include "reader/app/test_point.h"

namespace reader {
namespace {

using reader::testing::Msg;
using reader::testing::Session;
using reader::testing::TestPoint;
using tv::testing::FindText;
using tv::testing::HeadlessTerminal;
using tv::testing::ShowsText;

// Board 5 gets one read message (0x10), one unread (0) and one both read and deleted (0x11); board
// 12 gets one deleted while unread (0x01). The order fixes the numbers used below: message n is
// header record n - 1, so Olaf Brink's is message 2, record 1.
std::vector<tools::MessageSpec> ThreeLocalMessages() {
  return {Msg(5, "Henk Bakkerveen", "Welcome", 0x10), Msg(5, "Olaf Brink", "Re: Welcome", 0),
          Msg(5, "Bas Terlouw", "Old news", 0x11), Msg(12, "Test Robot", "Removed", 0x01)};
}

TEST(ReaderApp, StartsOnTheAreaListWithItsCounts) {
  auto messages = ThreeLocalMessages();
  messages.push_back(Msg(5, "Wim Zandbergen", "Deleted, then removed", 0x11));
  TestPoint point(messages);
  {
    // Removed by a purge: still counted as deleted until the base is packed.
    reader::testing::NullReporter quiet;
    hudson::MessageBase base(quiet);
    base.Open(point.base_dir());
    // The argument is a header record counted from 0, so 4 is the fifth message, the one just
    // added.
    base.RemoveMessage(4);
    base.Close();
  }
  // Work files left behind by an earlier run are removed at exit.
  std::ofstream(point.dir() + "/TEMPIE") << "body";
  // The unnamed streams are destroyed at the end of their statements, which flushes and closes
  // both files before the reader starts.
  std::ofstream(point.dir() + "/TEMPIE.OOK") << "kludges";
  Session s(point);
  s.term.Then([&] {
    // The columns are unread, read, deleted and total: Olaf's, Henk's, then Bas's plus the removed
    // one, 1 + 1 + 2 = 4.
    EXPECT_TRUE(ShowsText(s.term, 0, 1,
                          "  LOCAL.CHAT Local chat area                              "
                          "│   1│   1│   2│   4│"));
    // A message removed while unread is counted nowhere.
    EXPECT_TRUE(ShowsText(s.term, 58, 2, "│   0│   0│   0│   0│"));
    EXPECT_TRUE(ShowsText(s.term, 2, 0, "≡"));
    // The clock on columns 70..78 of the top line, the heap figure on 59..67.
    EXPECT_TRUE(ShowsText(s.term, 71, 0, "12:00:00"));
    // Unlike the fake clock, the heap figure is not fixed by the test, so a digit somewhere in its
    // nine columns is enough.
    EXPECT_NE(s.term.Text(59, 0, 9).find_first_of("0123456789"), std::string::npos);
    EXPECT_TRUE(FindText(s.term, "Maintenance").has_value());
    EXPECT_TRUE(ShowsText(s.term, 1, 24, "@X Exit"));
    EXPECT_TRUE(FindText(s.term, "@N Netmail").has_value());
    // The cursor row in "Echolist Current", the others in "Echolist Normal".
    EXPECT_EQ(s.term.AttrAt(0, 1), 0x6F);
    // Column 79 is the last one, so the cursor bar must reach the right edge.
    EXPECT_EQ(s.term.AttrAt(79, 1), 0x6F);
    EXPECT_EQ(s.term.AttrAt(0, 2), 0x1E);
  });
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_TRUE(s.ready);
  EXPECT_FALSE(std::ifstream(point.dir() + "/TEMPIE").good());
  EXPECT_FALSE(std::ifstream(point.dir() + "/TEMPIE.OOK").good());
}

TEST(ReaderApp, TheClockAndTheHeapFigureKeepToTheRightEdge) {
  TestPoint point(ThreeLocalMessages());
  Session s(point);
  s.term.Resize(100, 25);
  s.term.Then([&] {
    // On 100 columns: the clock on 90..98, the heap figure on 79..87.
    EXPECT_TRUE(ShowsText(s.term, 91, 0, "12:00:00")) << s.term.Dump();
    EXPECT_NE(s.term.Text(79, 0, 9).find_first_of("0123456789"), std::string::npos);
    // Columns 64..78 end just left of the heap figure. They include 70..78, the clock's place on
    // 80 columns, so a clock that did not move would fail here.
    EXPECT_EQ(s.term.Text(64, 0, 15).find_first_of("0123456789"), std::string::npos);
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(ReaderApp, AreaStatisticsFollowTheOpening) {
  TestPoint point(ThreeLocalMessages());
  // The point has already written a configuration with statistics off; this one replaces it and
  // must be in place before the run.
  point.WriteConfig(point.DefaultConfig(/*statistics=*/true));
  Session s(point);
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "Unread:   1     Read:   1").has_value()) << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "Deleted:   1   For me:   0").has_value());
  });
  // This Enter closes the statistics box, after which the first row of the message list shows.
  s.term.Key(tv::kbEnter);
  s.term.Then([&] { EXPECT_TRUE(ShowsText(s.term, 0, 1, "    3│Bas Terlouw")) << s.term.Dump(); });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(ReaderApp, ConfigurationErrorsEndTheProgram) {
  struct Case {
    const char* name;
    bool remove;
    std::string config;
    const char* box;
    std::string note;  // on stderr after the exit
  };
  TestPoint point({});
  const std::string folder = std::filesystem::absolute(point.dir()).lexically_normal().string();
  // The truncated file stops inside the AKA list, before the "." line that ends it. Both cases
  // share one folder: the second writes the file that the first removed.
  const Case cases[] = {
      {"missing", true, "", "ZOLT.CTL not found, please copy it",
       "ZOLT.CTL not found in " + folder + ": 'zoltinst' sets up a point in this folder"},
      {"truncated", false, "Elin Vasko\r\nAKAs\r\n2:280/1.7\r\n", "Error in ZOLT.CTL. Delete it",
       "ZOLT.CTL in " + folder +
           " was refused: 'zoltinst' shows the line and why, and sets the point up again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.remove) point.RemoveConfig();
    else point.WriteConfig(c.config);
    os::FakeClock clock;
    HeadlessTerminal term({80, 25}, &clock);
    os::FakeProcessRunner runner;
    term.Then([&] { EXPECT_TRUE(FindText(term, c.box).has_value()) << term.Dump(); });
    term.Key(tv::kbEnter);
    // The error box runs inside this constructor, so the check and the Enter that answers it have
    // to be queued beforehand. Run is not called; ScriptDone shows that both steps were consumed.
    ReaderApp app(term, clock, runner, point.dir());
    EXPECT_FALSE(app.ready());
    EXPECT_TRUE(term.ScriptDone());
    EXPECT_EQ(EndOfRunNotes(app), std::vector<std::string>{c.note});
  }
}

// The stream error boxes name a file of the base; the line at the end names
// its folder.
TEST(ReaderApp, AfterStreamErrorsTheEndNamesTheBaseFolder) {
  TestPoint point(ThreeLocalMessages());
  // The point has created the complete base by now, so the reader finds just the header file
  // missing.
  std::filesystem::remove(point.base_dir() + "/MSGHDR.BBS");
  Session s(point);
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, "MSGHDR.BBS").has_value()) << s.term.Dump(); });
  s.term.Keys({tv::kbEnter, tv::kbEnter});  // the error box, then the About box
  s.term.Key(tv::kbAltX);
  s.Run();
  const std::string folder =
      std::filesystem::absolute(point.base_dir()).lexically_normal().string();
  // The whole vector is compared: the run must leave one note, naming the folder and not the file.
  EXPECT_EQ(s.end_notes,
            std::vector<std::string>{"the message base in " + folder + " had stream errors"});
}

TEST(ReaderApp, AltNFollowsTheContext) {
  TestPoint point(ThreeLocalMessages());
  Session s(point);
  s.term.Key(tv::kbAltN);
  // The point's netmail folder is created empty, so Alt-N from the area list leads to this box.
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, "No netmail-messages found!").has_value()); });
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbEsc);    // close the empty netmail list
  s.term.Key(tv::kbEnter);  // open LOCAL.CHAT
  s.term.Key(tv::kbAltN);
  s.term.Then([&] {
    // Search next, with no text yet.
    EXPECT_TRUE(FindText(s.term, "Text not found!").has_value()) << s.term.Dump();
  });
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(ReaderApp, MarkingWritesTheHeaderBitsBackAndMovesTheCounts) {
  TestPoint point(ThreeLocalMessages());
  Session s(point);
  s.term.Key(tv::kbEnter);  // open LOCAL.CHAT, sorted by subject: Old news, Welcome, Re: Welcome
  // "Re: Welcome" follows "Welcome", although plain byte order would put "Re:" ahead of "W": the
  // reply prefix does not count in the subject sort.
  s.term.Then([&] {
    EXPECT_TRUE(ShowsText(s.term, 0, 1, "    3│Bas Terlouw"));
    EXPECT_TRUE(ShowsText(s.term, 0, 2, "    1│Henk Bakkerveen"));
    EXPECT_TRUE(ShowsText(s.term, 0, 3, "    2│Olaf Brink"));
  });
  // Two Downs lead from row 0 to row 2, the last one. Alt-U and the second Alt-M therefore act on
  // the same message, and the Up after them reaches message 1.
  s.term.Keys({tv::kbDown, tv::kbDown, tv::kbAltM});  // message 2 read
  s.term.Key(tv::kbAltU);                             // cursor stays on the last row: unread again
  s.term.Key(tv::kbAltM);                             // and read
  s.term.Key(tv::kbUp);
  s.term.Key(tv::kbAltD);  // message 1 deleted
  s.term.Key(tv::kbEsc);
  s.term.Then([&] {
    EXPECT_TRUE(ShowsText(s.term, 58, 1, "│   0│   1│   2│   3│")) << s.term.Dump();
  });
  s.term.Key(tv::kbAltX);
  s.Run();
  // Deleting adds 0x01 to the read bit message 1 already had, 0x10 + 0x01 = 0x11. Message 2 goes
  // from 0 to 0x10, and message 3 keeps its bits.
  EXPECT_EQ(s.Header(0).MsgAttr, 0x11);
  EXPECT_EQ(s.Header(1).MsgAttr, 0x10);
  EXPECT_EQ(s.Header(2).MsgAttr, 0x11);
}

TEST(ReaderApp, QuittingFromAMessageWritesItsReadMarkBack) {
  TestPoint point(ThreeLocalMessages());
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbDown, tv::kbDown, tv::kbEnter});  // show message 2
  s.term.Then([&] {
    EXPECT_TRUE(ShowsText(s.term, 0, 1, "From   : Olaf Brink")) << s.term.Dump();
    EXPECT_EQ(s.term.AttrAt(0, 1), 0x1A);  // "Text Header"
  });
  // No Esc comes between showing the message and Alt-X, so the read mark, on a record that began
  // as 0, has to reach the file through quitting alone.
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_EQ(s.Header(1).MsgAttr, 0x10);
}

TEST(ReaderApp, DisabledMenuEntryIsDrawnDisabledAndDoesNothing) {
  TestPoint point(ThreeLocalMessages());
  Session s(point);
  s.term.Key(tv::kbAltW);
  s.term.Then([&] {
    auto at = FindText(s.term, "Close Window");
    // A failed ASSERT returns from this lambda only, not from the test; here it keeps the empty
    // optional from being dereferenced below.
    ASSERT_TRUE(at.has_value());
    // The highlighted entry in "Selected disabled", the enabled one below it
    // in "Normal" (colour palette entries 6 and 2).
    EXPECT_EQ(s.term.AttrAt(at->x, at->y), 0x28) << s.term.Dump();
    EXPECT_EQ(s.term.AttrAt(at->x, at->y + 1), 0x70);
  });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    // Had the disabled entry acted, the area list would no longer be on the screen.
    EXPECT_TRUE(ShowsText(s.term, 0, 1, "  LOCAL.CHAT")) << s.term.Dump();
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(ReaderApp, TossRunsInTheToolsDirectoryAndReportsFailures) {
  TestPoint point(ThreeLocalMessages());
  Session s(point);
  s.runner.SetResult({os::kDosFileNotFound, 0});
  s.term.Key(tv::kbAltA);
  s.term.Type("t");
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "File not found").has_value()) << s.term.Dump();
    ASSERT_EQ(s.runner.calls().size(), 1u);
    EXPECT_EQ(s.runner.calls()[0].directory, point.dir() + "/tools");
    EXPECT_EQ(s.runner.calls()[0].program, "toss");
    // The configured line is "toss -a  b": the program name is split off, and the two blanks
    // inside the arguments must survive.
    EXPECT_EQ(s.runner.calls()[0].arguments, "-a  b");
    EXPECT_EQ(s.term.suspend_count(), 1);
  });
  s.term.Key(tv::kbEnter);
  // A second failure of the same program is not named twice.
  s.term.Key(tv::kbAltA);
  s.term.Type("t");
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltX);
  s.Run();
  const std::string tools =
      std::filesystem::absolute(point.dir() + "/tools").lexically_normal().string();
  // Two failed runs give one note.
  EXPECT_EQ(s.end_notes, std::vector<std::string>{"toss not found (run in " + tools + ")"});
}

// The later levels' windows are stood in by hand: a netmail list of one
// message whose received bit must reach its file, and a shown netmail
// message on top of it.
TEST(ReaderApp, QuittingUnwindsEveryOpenLevelDeepestFirst) {
  TestPoint point(ThreeLocalMessages());
  const std::string msg_file = point.dir() + "/netmail/1.msg";
  // The message is a header of 190 zero bytes and then its text, so the attribute byte at offset
  // 186 starts as 0.
  std::ofstream(msg_file, std::ios::binary) << std::string(190, '\0') << "Hello\r";
  Session s(point);
  s.term.Then([&] {
    // The pointer is read when the step runs, since no reader exists yet while the script is being
    // queued.
    ReaderApp* app = s.app;
    ReaderState& st = app->state();
    app->SetViewMode(vmNetmailList);
    st.RowTables[vmNetmailList][0] = "    1\xB3Somebody";
    st.RowCount[vmNetmailList] = 1;
    // The third field marks the entry as changed. The file still has the bit clear, so the 0x04
    // checked at the end can only come from the write-back on quitting.
    st.EntryStates[0] = EntryState{esRead, 1, true, 1};
    app->OpenViewWindow(vmNetmailList, "1 messages available", hcNetmailList, tv::wfZoom);
    app->SetViewMode(vmNetmailMessage);
    st.RowTables[vmNetmailMessage][0] = "From   : Somebody";
    st.RowCount[vmNetmailMessage] = 1;
    st.HiddenLines[0] = "MSGID: 2:280/1 1";
    st.HiddenLineUsed[0] = true;
    app->OpenViewWindow(vmNetmailMessage, " Message #1 ", hcNetmailMessage, tv::wfZoom);
  });
  s.term.Key(tv::kbAltX);
  // The reader is kept past its shutdown to look at what it left.
  ReaderApp reader(s.term, s.clock, s.runner, point.dir());
  // Session::Run would normally set this pointer, but its reader is gone when it returns, so the
  // test does that work itself.
  s.app = &reader;
  reader.Run();
  reader.Shutdown();
  const ReaderState& st = reader.state();
  EXPECT_EQ(st.ViewMode, vmAreaList);
  // The area list is included: its window and rows must be gone too, even though ViewMode comes to
  // rest on it.
  for (uint16_t mode = vmAreaList; mode <= vmNetmailMessage; ++mode) {
    EXPECT_EQ(reader.ViewWindow(mode), nullptr) << mode;
    EXPECT_EQ(st.RowCount[mode], 0) << mode;
  }
  EXPECT_FALSE(st.HiddenLineUsed[0]);
  std::ifstream in(msg_file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Guards the index 186 below against a file that came back short.
  ASSERT_GE(bytes.size(), 190u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[186]), 0x04);  // received
}

TEST(ReaderApp, AfterPostingQuitOffersTheScanProgram) {
  struct Case {
    tv::KeyCode answer;
    std::size_t scans;
  };
  for (const Case& c : {Case{tv::kbEnter, 1}, Case{tv::kbEsc, 0}}) {
    TestPoint point(ThreeLocalMessages());
    Session s(point);
    // The flag is set from a step because the state belongs to the reader, which Run creates.
    s.term.Then([&] { s.app->state().MessagesPosted = true; });
    s.term.Key(tv::kbAltX);
    s.term.Then([&] {
      EXPECT_TRUE(FindText(s.term, "One or more messages are posted.").has_value()) << s.term.Dump();
      EXPECT_TRUE(FindText(s.term, "Scan the messagebase now?").has_value());
    });
    s.term.Key(c.answer);
    s.Run();
    // Esc declines the scan and must start no program. The ASSERT also ensures that calls()[0]
    // exists when one scan is expected.
    ASSERT_EQ(s.runner.calls().size(), c.scans);
    if (c.scans == 1) {
      EXPECT_EQ(s.runner.calls()[0].program, "scan");
    }
  }
}

}  // namespace
}  // namespace reader
