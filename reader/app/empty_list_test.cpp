// A message list without rows: an empty netmail folder or an empty echo
// area opens after its box, takes its first message by Ins, and no command
// that acts on a row reaches a row that is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/netmail/netmail_test_point.h"
#include "reader/app/reader_app.h"
#include "reader/app/test_point.h"
#include "reader/common/commands.h"

namespace reader {
namespace {

using reader::testing::ExpectBox;
using reader::testing::Msg;
using reader::testing::NetmailPoint;
using reader::testing::ReadText;
using reader::testing::Session;
using reader::testing::SetEditor;
using reader::testing::TestPoint;
using tv::testing::FindText;
using tv::testing::RowIs;

// A point whose netmail folder is empty: a new point.
class EmptyFolderPoint : public NetmailPoint {
 public:
  EmptyFolderPoint() { std::filesystem::remove(Netmail(1)); }
  int FolderSize() const {
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(dir() + "/netmail");
         it != std::filesystem::directory_iterator(); ++it) {
      ++n;
    }
    return n;
  }
};

// LOCAL.CHAT (board 5) holds one message; DEMO.TEST (board 12) none.
std::vector<tools::MessageSpec> OneChatMessage() { return {Msg(5, "Peter Smith", "Apples")}; }

// Alt-N on an empty folder, its box closed.
void OpenEmptyFolder(Session& s) {
  s.term.Key(tv::kbAltN);
  ExpectBox(s, "No netmail-messages found!");
}

// Enter on DEMO.TEST, its box closed.
void OpenEmptyArea(Session& s) {
  s.term.Keys({tv::kbDown, tv::kbEnter});
  ExpectBox(s, "No messages in this area");
}

void ExpectEmptyList(Session& s, uint16_t mode) {
  s.term.Then([&s, mode] {
    const ReaderState& state = s.app->state();
    EXPECT_EQ(state.ViewMode, mode);
    EXPECT_EQ(state.RowCount[mode], 0);
    ASSERT_NE(s.app->ViewWindow(mode), nullptr);
    EXPECT_EQ(s.app->ViewWindow(mode)->title(), "0 messages available");
    // The title is on the frame, off the screen: the list's first row says it.
    EXPECT_TRUE(RowIs(s.term, 1, std::string(30, ' ') + "0 messages available"));
    EXPECT_TRUE(RowIs(s.term, 2, ""));
  });
}

TEST(EmptyList, FirstNetmailOfANewPoint) {
  EmptyFolderPoint point;
  Session s(point);
  SetEditor(s);
  OpenEmptyFolder(s);
  ExpectEmptyList(s, vmNetmailList);
  s.term.Key(tv::kbIns);
  s.term.Type("Test User").Key(tv::kbTab).Type("2:280/5").Key(tv::kbTab).Type("first");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    const ReaderState& state = s.app->state();
    EXPECT_EQ(state.ViewMode, vmNetmailList);
    EXPECT_EQ(state.RowCount[vmNetmailList], 1);
    EXPECT_EQ(state.CurrentRow[vmNetmailList], 0);
    EXPECT_EQ(state.EntryStates[0].MsgNum, 2);
    EXPECT_EQ(s.app->ViewWindow(vmNetmailList)->title(), "1 messages available");
    EXPECT_TRUE(RowIs(s.term, 1, "    2│Elin Vasko         │26-01-01│  │    first"))
        << s.term.Dump();
    // With a row the list's row commands are back.
    EXPECT_TRUE(s.app->CommandEnabled(cmMarkDeleted));
    EXPECT_TRUE(s.app->CommandEnabled(cmSearchText));
  });
  s.term.Key(tv::kbEsc);
  s.term.Then([&] { EXPECT_EQ(s.app->state().ViewMode, vmAreaList); });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();
  ASSERT_EQ(s.runner.calls().size(), 1u);
  EXPECT_EQ(point.Header(2).ToUserName, "Test User");
  EXPECT_EQ(point.Header(2).Subject, "first");
  EXPECT_NE(point.Text(2).find("My text.\r"), std::string::npos);
}

TEST(EmptyList, FirstMessageOfAnEmptyArea) {
  TestPoint point(OneChatMessage());
  Session s(point);
  s.runner.SetAction([](const os::FakeProcessRunner::Call& call) {
    if (call.program == "nano") {
      std::ofstream(call.arguments, std::ios::binary | std::ios::app) << "Hello.\r\n";
    }
    return os::SpawnResult{};
  });
  OpenEmptyArea(s);
  ExpectEmptyList(s, vmEchoList);
  s.term.Key(tv::kbIns);
  s.term.Type("Opening");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    const ReaderState& state = s.app->state();
    EXPECT_EQ(state.ViewMode, vmEchoList);
    EXPECT_EQ(state.RowCount[vmEchoList], 1);
    EXPECT_TRUE(state.MessagesPosted);
    EXPECT_TRUE(FindText(s.term, "Opening").has_value()) << s.term.Dump();
    EXPECT_TRUE(s.app->CommandEnabled(cmMarkDeleted));
  });
  s.term.Key(tv::kbEsc);
  s.term.Then([&] { EXPECT_EQ(s.app->state().ViewMode, vmAreaList); });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEnter);  // Yes: scan the message base
  s.Run();
  const hudson::MessageHeader h = s.Header(1);
  EXPECT_EQ(h.Board, 12);
  EXPECT_EQ(h.Subject.str(), "Opening");
}

// Every key and click that acts on a row leaves an empty list exactly as it
// was drawn (no box, no window, no cursor move) and writes nothing; the
// menu's row commands are disabled, so that they cannot be chosen either.
TEST(EmptyList, RowCommandsDoNothing) {
  struct Input {
    const char* name;
    tv::KeyCode key;  // kbNoKey: a click on view row 2
  };
  const Input inputs[] = {
      {"Enter", tv::kbEnter},        {"Down", tv::kbDown},        {"Up", tv::kbUp},
      {"PgDn", tv::kbPgDn},          {"PgUp", tv::kbPgUp},        {"Ctrl-PgDn", tv::kbCtrlPgDn},
      {"Ctrl-PgUp", tv::kbCtrlPgUp}, {"Alt-M", tv::kbAltM},       {"Alt-D", tv::kbAltD},
      {"Alt-U", tv::kbAltU},         {"Del", tv::kbDel},          {"Alt-S", tv::kbAltS},
      {"Alt-N", tv::kbAltN},         {"Alt-R", tv::kbAltR},       {"Alt-F", tv::kbAltF},
      {"Gray +", tv::kbGrayPlus},    {"Gray -", tv::kbGrayMinus}, {"click", tv::kbNoKey},
  };
  const uint16_t row_commands[] = {
      cmUnmarkAll,    cmMarkRead,       cmUnmark,           cmSearchText,  cmSearchNext,
      cmPurgeDeleted, cmMsgToFile,      cmPurgeReadDeleted, cmMarkDeleted, cmNextReply,
      cmPrevReply,    cmSortNumber,     cmSortFrom,         cmSortDate,    cmSortSubject,
      cmEchoReply,    cmShowNotes,      cmDeleteGlobal,     cmNextNetmail, cmPrevNetmail,
      cmNetmailReply, cmReplyByNetmail, cmForward,          cmEditMessage};
  struct List {
    const char* name;
    uint16_t mode;
    uint16_t insert;
  };
  for (const List list : {List{"netmail", vmNetmailList, cmNewNetmail},
                          List{"echomail", vmEchoList, cmNewEchoMessage}}) {
    SCOPED_TRACE(list.name);
    EmptyFolderPoint point;
    Session s(point);
    if (list.mode == vmNetmailList) {
      OpenEmptyFolder(s);
    } else {
      OpenEmptyArea(s);
    }
    ExpectEmptyList(s, list.mode);
    auto drawn = std::make_shared<std::string>();
    s.term.Then([&s, drawn, list, &row_commands] {
      *drawn = tv::testing::DumpWithoutGadgets(s.term);
      for (uint16_t c : row_commands) EXPECT_FALSE(s.app->CommandEnabled(c)) << c;
      EXPECT_TRUE(s.app->CommandEnabled(cmCloseView));
      EXPECT_TRUE(s.app->CommandEnabled(list.insert));
    });
    for (const Input& input : inputs) {
      if (input.key == tv::kbNoKey) {
        s.term.Click(10, 3);
      } else {
        s.term.Key(input.key);
      }
      s.term.Then([&s, drawn, list, name = input.name] {
        EXPECT_EQ(s.app->state().ViewMode, list.mode) << name;
        EXPECT_EQ(s.app->state().CurrentRow[list.mode], 0) << name;
        EXPECT_EQ(tv::testing::DumpWithoutGadgets(s.term), *drawn) << name;
      });
    }
    s.term.Key(tv::kbEsc);
    s.term.Then([&] { EXPECT_EQ(s.app->state().ViewMode, vmAreaList); });
    s.term.Key(tv::kbAltX);
    s.Run();
    EXPECT_TRUE(s.runner.calls().empty());
    EXPECT_EQ(point.FolderSize(), 0);
  }
}

}  // namespace
}  // namespace reader
