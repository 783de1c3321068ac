// Forward, Message to file and Show notes on the shown echo message.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/compose/message_to_file.h"
#include "reader/app/compose/notes_dialog.h"
#include "reader/app/reader_app.h"
#include "reader/app/test_point.h"
#include "reader/compose/message_file.h"

namespace reader {
namespace {

using reader::testing::Msg;
using reader::testing::NullReporter;
using reader::testing::ReadText;
using reader::testing::Session;
using reader::testing::TestPoint;
using reader::testing::WriteText;
using tv::testing::FindText;
using tv::testing::ShowsText;

// Board 5: Apples (with a MSGID and a PID) and Bananas (no control lines).
std::vector<tools::MessageSpec> TwoMessages() {
  auto first = Msg(5, "Peter Smith", "Apples");
  // Control lines begin with byte 0x01 and lines end in CR LF, as stored. The 0x81 is a CP437
  // letter in one byte, so a conversion on the way would show up in the comparisons.
  first.Body =
      "\x01MSGID: 2:280/5 0badcafe\r\n\x01PID: Other 1\r\nM\x81sli and apples.\r\n\r\n--- x\r\n";
  return {first, Msg(5, "Ans Visser", "Bananas")};
}

// The stored text of header record `record`.
std::string StoredText(const TestPoint& point, uint16_t record) {
  NullReporter quiet;
  hudson::MessageBase base(quiet);
  base.Open(point.base_dir());
  const hudson::MessageHeader h = base.ReadHeader(record);
  std::string text;
  // Blocks are numbered from 1 up to and including NumBlocks. They are joined with nothing between
  // them, so a search also finds text that crosses a block's edge.
  for (uint16_t b = 1; b <= h.NumBlocks; ++b) text += base.ReadTextBlock(h, b).view();
  base.Close();
  return text;
}

TEST(Forward, PostedLikeAReplyToTheSenderWithTheFramedOriginal) {
  TestPoint point(TwoMessages());
  Session s(point);
  std::string handed;
  // Plays the editor. The arguments are the bare path only because no options are given and the
  // path needs no quotes. Putting a line before the text leaves the file changed and not empty,
  // which EditorEnd::written asks for; without that nothing would be posted.
  s.runner.SetAction([&](const os::FakeProcessRunner::Call& call) {
    if (call.program == "nano") {
      handed = ReadText(call.arguments);
      WriteText(call.arguments, "FYI.\r\n" + handed);
    }
    return os::SpawnResult{};
  });
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltE});  // the area, Apples, the Message menu
  s.term.Type("f");
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "New Message").has_value()) << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "Peter Smith").has_value());
  });
  // Accepts the dialog as it was filled in, so the addressee and subject checked below are the
  // ones Forward put there.
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan now
  s.Run();

  const std::string separator =
      " > ===========================================================================<";
  EXPECT_NE(handed.find(separator + "\r\n > Original area   : LOCAL.CHAT Local chat area"),
            std::string::npos)
      << handed;
  // The frame line stands three times: above the original's details, between them and the text,
  // and after the text. The body is expected byte for byte, with its 0x81 and its own "---" line.
  EXPECT_NE(handed.find(" > Original date   : 03-07-95 09:05\r\n" + separator +
                        "\r\n\r\nM\x81sli and apples.\r\n\r\n--- x\r\n" + separator + "\r\n\r\n"),
            std::string::npos)
      << handed;
  EXPECT_EQ(handed.find("MSGID: 2:280/5"), std::string::npos);  // control lines left out

  // Records count from 0: the two prepared messages are 0 and 1, so the forwarded one is 2.
  const hudson::MessageHeader posted = s.Header(2);
  EXPECT_EQ(posted.WhoTo.str(), "Peter Smith");
  EXPECT_EQ(posted.Subject.str(), "Apples");
  const std::string stored = StoredText(point, 2);
  // The original's MSGID is left out of the quoted text but comes back here as the REPLY line that
  // links the two messages.
  EXPECT_NE(stored.find("\x01REPLY: 2:280/5 0badcafe\r"), std::string::npos) << stored;
  EXPECT_NE(stored.find("FYI.\r"), std::string::npos);
}

// Board 5: one message of 1100 text lines, more than the viewer shows.
std::vector<tools::MessageSpec> LongMessage() {
  auto long_one = Msg(5, "Peter Smith", "Long");
  long_one.Body.clear();
  // Numbered lines show where a text was cut: 1100 of them go well past the 1000 that the viewer
  // shows.
  for (int i = 1; i <= 1100; ++i) long_one.Body += "Line " + std::to_string(i) + "\r\n";
  return {long_one};
}

// A message cut at the lines shown is forwarded whole, from the base; Message
// to file writes the lines shown and says that only they are written.
TEST(OnlyPartShown, ForwardTakesTheWholeTextMessageToFileSaysSo) {
  // MessageToFile hands os::LocaleIsUtf8() to the writer, so the locale is fixed here rather than
  // taken from the machine.
  std::setlocale(LC_CTYPE, "C");
  TestPoint point(LongMessage());
  Session s(point);
  std::string handed;
  s.runner.SetAction([&](const os::FakeProcessRunner::Call& call) {
    if (call.program == "nano") {
      handed = ReadText(call.arguments);
      WriteText(call.arguments, "FYI.\r\n" + handed);
    }
    return os::SpawnResult{};
  });
  s.term.Keys({tv::kbEnter, tv::kbEnter});  // the area, the long message
  s.term.Then(
      [&] { EXPECT_TRUE(FindText(s.term, "too many lines").has_value()) << s.term.Dump(); });
  // Each box needs its own Enter before the next command: this one closes the "too many lines"
  // notice, a later one the notice that only a part was written.
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltF);
  s.term.Type("out.txt");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "this message are written.").has_value()) << s.term.Dump();
  });
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltE);
  s.term.Type("f");
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, "New Message").has_value()) << s.term.Dump(); });
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan now
  s.Run();
  const std::string text = ReadText(point.dir() + "/out.txt");
  // The written file has bare LF line ends, unlike the CR LF of the text handed to the editor
  // below.
  EXPECT_NE(text.find("\nLine 996\n"), std::string::npos) << text.substr(text.size() - 200);
  const std::string separator =
      " > ===========================================================================<";
  EXPECT_NE(handed.find("\r\n\r\nLine 1\r\nLine 2\r\n"), std::string::npos) << handed;
  // These three lines lie across the viewer's limit of 1000, so a forward built from the shown
  // rows would fail here.
  EXPECT_NE(handed.find("\r\nLine 999\r\nLine 1000\r\nLine 1001\r\n"), std::string::npos);
  EXPECT_NE(handed.find("\r\nLine 1100\r\n" + separator + "\r\n"), std::string::npos)
      << handed.substr(handed.size() - 300);
}

// A message that fits the viewer is written without a word more.
TEST(OnlyPartShown, TheLinesOfAWholeMessageAreNotMarked) {
  reader::ReaderState state;
  // A count equal to kMaxLines is already taken as cut; one row less is whole. The count is kept
  // for each view mode, so a full echo view says nothing about netmail.
  state.RowCount[vmEchoMessage] = kMaxLines - 1;
  EXPECT_FALSE(compose::OnlyPartShown(state, vmEchoMessage));
  state.RowCount[vmEchoMessage] = kMaxLines;
  EXPECT_TRUE(compose::OnlyPartShown(state, vmEchoMessage));
  EXPECT_FALSE(compose::OnlyPartShown(state, vmNetmailMessage));
}

// Common start of the Message to file tests. OpenAndAsk only queues keys and a check; they take
// effect in s.Run(), so a test adds its own keys after it and then runs.
class MessageToFileTest : public ::testing::Test {
 protected:
  // Opens Apples with hidden information on and asks for Message to file.
  void OpenAndAsk() {
    s.term.Key(tv::kbAltE);
    s.term.Type("h");
    s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltF});
    s.term.Then(
        [this] { EXPECT_TRUE(FindText(s.term, "Select file").has_value()) << s.term.Dump(); });
  }
  std::string Output() const { return ReadText(point.dir() + "/out.txt"); }

  // The point must be declared before the session, which is built on it and is destroyed first.
  TestPoint point{TwoMessages()};
  Session s{point};
};

// How a written message begins: a form feed on its own line, then the sender. The tests look for
// it to tell where a message starts in the file and whether a second one follows.
const char kWritten[] =
    "\x0C\n"
    "From   : Peter Smith";

TEST_F(MessageToFileTest, NewFileHoldsTheMessageAsDisplayed) {
  std::setlocale(LC_CTYPE, "C");
  OpenAndAsk();
  s.term.Type("out.txt");
  s.term.Key(tv::kbEnter);
  s.term.Keys({tv::kbAltX});
  s.Run();
  const std::string text = Output();
  // rfind with position 0 can match only at the start, so this means "begins with".
  EXPECT_EQ(text.rfind(kWritten, 0), 0u) << text;
  EXPECT_NE(text.find("\nSubject: Apples\n"), std::string::npos) << text;
  // The control lines appear because hidden information is on; their 0x01 byte is written as "@",
  // as displayed.
  EXPECT_NE(text.find("\n@MSGID: 2:280/5 0badcafe\n@PID: Other 1\nM\x81sli and apples.\n\n--- x\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(MessageToFileTest, ExistingFileNoAppendsCancelLeavesItYesReplaces) {
  std::setlocale(LC_CTYPE, "C");
  const std::string path = point.dir() + "/out.txt";
  WriteText(path, "kept\n");
  OpenAndAsk();
  s.term.Type("out.txt");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "File already exist. Overwrite?").has_value()) << s.term.Dump();
    // Only the question's buttons may end it.
    EXPECT_FALSE(s.app->GetCommands().Has(cmCloseView));
    EXPECT_TRUE(s.app->GetCommands().Has(tv::cmNo));
  });
  s.term.Type("n");
  // The file is read while the session still runs, so the writer must have closed it by now. The
  // command set from before the question must be back too.
  s.term.Then([&] {
    EXPECT_EQ(Output().rfind(std::string("kept\n") + kWritten, 0), 0u) << Output();
    EXPECT_TRUE(s.app->GetCommands().Has(cmCloseView));
  });
  // Cancel: the file stays as it is.
  s.term.Key(tv::kbAltF);
  s.term.Type("out.txt");
  // Esc answers neither Yes nor No, and MessageToFile then returns before it writes.
  s.term.Keys({tv::kbEnter, tv::kbEsc});
  s.term.Then([&] {
    EXPECT_EQ(Output().rfind(std::string("kept\n") + kWritten, 0), 0u);
    // "kept\n" takes bytes 0 to 4, so the first message begins at 5. A search from 6 passes over
    // it and would find only a second one.
    EXPECT_EQ(Output().find(kWritten, 6), std::string::npos);
  });
  // Yes: written anew.
  s.term.Key(tv::kbAltF);
  s.term.Type("out.txt");
  s.term.Key(tv::kbEnter);
  s.term.Type("y");
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_EQ(Output().rfind(kWritten, 0), 0u) << Output();
}

TEST_F(MessageToFileTest, FileThatCannotBeWrittenIsReportedAndTheReaderGoesOn) {
  OpenAndAsk();
  // No such file exists, so no overwrite question comes up and the write itself fails. The error
  // box must name the path.
  s.term.Type("/no/such/folder/out.txt");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "/no/such/folder/out.txt").has_value()) << s.term.Dump();
  });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] { EXPECT_EQ(s.app->state().ViewMode, vmEchoMessage); });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST_F(MessageToFileTest, CancelledFileDialogWritesNothing) {
  OpenAndAsk();
  s.term.Key(tv::kbEsc);
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_FALSE(std::filesystem::exists(point.dir() + "/out.txt"));
}

TEST(ShowNotes, ControlLinesOfTheShownMessage) {
  TestPoint point(TwoMessages());
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltE});
  s.term.Type("n");
  s.term.Then([&] {
    // The 41 x 18 dialog centred on the desktop: its corner at (19, 3).
    const auto title = FindText(s.term, " Notes ");
    ASSERT_TRUE(title.has_value()) << s.term.Dump();
    EXPECT_EQ(title->y, 3);
    EXPECT_TRUE(ShowsText(s.term, 19 + 2, 3 + 2, "MSGID: 2:280/5 0badcafe")) << s.term.Dump();
    EXPECT_TRUE(ShowsText(s.term, 19 + 2, 3 + 3, "PID: Other 1"));
    // The dialog's 41 columns less two at each side leave 37. A blank row of that width shows that
    // the list ends after the PID.
    EXPECT_TRUE(ShowsText(s.term, 19 + 2, 3 + 4, std::string(37, ' ')));
  });
  // What is typed there is dropped; OK closes it.
  s.term.Type("typed");
  // Tab leaves the text for the OK button, so that Enter closes the dialog.
  s.term.Keys({tv::kbTab, tv::kbEnter});
  s.term.Then([&] {
    EXPECT_FALSE(FindText(s.term, " Notes ").has_value()) << s.term.Dump();
    EXPECT_EQ(s.app->state().HiddenLines[0], "MSGID: 2:280/5 0badcafe");
  });
  // Bananas has no control lines: an empty dialog.
  s.term.Keys({tv::kbEsc, tv::kbEnter, tv::kbAltE});
  s.term.Type("n");
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, " Notes ").has_value()) << s.term.Dump();
    // The first row must be blank: control lines left over from Apples would show here.
    EXPECT_TRUE(ShowsText(s.term, 19 + 2, 3 + 2, std::string(37, ' ')));
  });
  s.term.Keys({tv::kbEsc, tv::kbAltX});
  s.Run();
}

}  // namespace
}  // namespace reader
