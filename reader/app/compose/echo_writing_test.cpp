#include "reader/app/compose/echo_writing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <optional>

#include "platform/os/testing/mounts.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/reader_app.h"
#include "reader/app/test_point.h"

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

// The base as it is on disk: headers and the stored text of each message.
struct StoredBase {
  explicit StoredBase(const TestPoint& point) {
    NullReporter quiet;
    hudson::MessageBase base(quiet);
    base.Open(point.base_dir());
    for (uint16_t r = 0; r < base.HeaderCount(); ++r) {
      hudson::MessageHeader h = base.ReadHeader(r);
      std::string text;
      for (uint16_t b = 1; b <= h.NumBlocks; ++b) text += base.ReadTextBlock(h, b).view();
      headers.push_back(h);
      texts.push_back(text);
      index_numbers.push_back(base.FindMessage(h.MsgNum));
    }
    base.Close();
  }
  std::vector<hudson::MessageHeader> headers;
  std::vector<std::string> texts;
  std::vector<int32_t> index_numbers;
};

std::vector<tools::MessageSpec> TwoMessages() {
  auto first = Msg(5, "Peter Smith", "Apples");
  first.Body =
      "\x01MSGID: 2:280/5 0badcafe\r\nM\x81sli and apples.\r\n\r\n--- x\r\n * Origin: y\r\n";
  auto second = Msg(5, "Ans Visser", "Bananas");
  return {first, second};
}

// The editor as the tests play it: a function of the file it is given.
void SetEditor(Session& s, std::function<void(const std::string& path)> edit) {
  s.runner.SetAction([edit](const os::FakeProcessRunner::Call& call) {
    if (call.program == "nano") edit(call.arguments);
    return os::SpawnResult{};
  });
}

// The box on screen shows `text`; Enter closes it.
void ExpectBox(Session& s, const std::string& text) {
  s.term.Then([&s, text] { EXPECT_TRUE(tv::testing::FindText(s.term, text)) << s.term.Dump(); });
  s.term.Key(tv::kbEnter);
}

void AppendLine(const std::string& path, const std::string& line) {
  WriteText(path, ReadText(path) + line + "\r\n");
}

TEST(PostMessage, NewMessageFromTheListIsStoredListedAndOffersTheScan) {
  TestPoint point(TwoMessages());
  Session s(point);
  s.clock.Set({2026, 3, 4, 7, 8, 9});
  std::string handed;
  SetEditor(s, [&](const std::string& path) {
    handed = ReadText(path);
    AppendLine(path, "Hello from the point.");
  });
  s.term.Keys({tv::kbEnter, tv::kbIns});
  s.term.Then([&] {
    // The New Message dialog, centred: From, To (All) and an empty subject.
    EXPECT_TRUE(ShowsText(s.term, 34, 5, "New Message")) << s.term.Dump();
    EXPECT_TRUE(ShowsText(s.term, 17, 7, "From:     Elin Vasko"));
    EXPECT_TRUE(ShowsText(s.term, 17, 8, "To:"));
    EXPECT_TRUE(ShowsText(s.term, 27, 8, "All"));
    EXPECT_TRUE(ShowsText(s.term, 17, 9, "Subject:"));
  });
  s.term.Type("Plans");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    ASSERT_NE(s.app, nullptr);
    EXPECT_EQ(s.app->state().RowCount[vmEchoList], 3);
    EXPECT_TRUE(s.app->state().MessagesPosted);
    EXPECT_EQ(s.app->state().AreaTable[5].UnreadCount, 3);
    // Sorted by subject: Apples, Bananas, Plans.
    EXPECT_TRUE(ShowsText(s.term, 0, 3, "    3│Elin Vasko")) << s.term.Dump();
  });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEnter);  // Yes: scan the message base
  s.Run();

  EXPECT_EQ(handed, "\r\n\r\n\r\n\r\n--- ZOLT 1.10\xE1\r\n * Origin: A test point (2:280/1.7)\r\n");
  ASSERT_EQ(s.runner.calls().size(), 2u);
  EXPECT_EQ(s.runner.calls()[0].program, "nano");
  EXPECT_EQ(s.runner.calls()[0].arguments, point.dir() + "/TEMPIE");
  EXPECT_EQ(s.runner.calls()[1].program, "scan");

  StoredBase stored(point);
  ASSERT_EQ(stored.headers.size(), 3u);
  const hudson::MessageHeader& h = stored.headers[2];
  EXPECT_EQ(h.MsgNum, 3);
  EXPECT_EQ(h.Board, 5);
  EXPECT_EQ(h.WhoFrom.str(), "Elin Vasko");
  EXPECT_EQ(h.WhoTo.str(), "All");
  EXPECT_EQ(h.Subject.str(), "Plans");
  EXPECT_EQ(h.PostDate.str(), "03-04-26");
  EXPECT_EQ(h.PostTime.str(), "07:08");
  EXPECT_EQ(h.MsgAttr, 0x60);
  // The serial of 4 March 2026, 07:08:09.
  EXPECT_EQ(stored.texts[2],
            "\x01MSGID: 2:280/1.7 " + std::string("69bf9559") +
                "\r\x01PID: ZOLT 1.10\xE1\r\r"
                "\r\r\r\r--- ZOLT 1.10\xE1\r * Origin: A test point (2:280/1.7)\rHello from the "
                "point.\r");
  // The work files are gone at the end.
  EXPECT_NE(::access((point.dir() + "/TEMPIE").c_str(), F_OK), 0);
  EXPECT_NE(::access((point.dir() + "/TEMPIE.OOK").c_str(), F_OK), 0);
}

// A list longer than its window: after a new message the cursor keeps its
// row number, and the view scrolls so that the cursor's entry is its top line
// (as far as the rows below it fill the window).
TEST(PostMessage, AfterANewMessageTheCursorEntryIsTheListsTopLine) {
  TestPoint point(reader::testing::ThirtyMessages());
  Session s(point);
  SetEditor(s, [](const std::string& path) { AppendLine(path, "Late."); });
  s.term.Key(tv::kbEnter);
  for (int i = 0; i < 5; ++i) s.term.Key(tv::kbDown);
  std::string top_row;
  std::string cursor_row;
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 5);
    top_row = s.term.RowText(1);
    cursor_row = s.term.RowText(6);
    EXPECT_NE(top_row, cursor_row);
  });
  s.term.Key(tv::kbIns).Type("zz").Key(tv::kbEnter);
  s.term.Then([&] {
    const ReaderState& state = s.app->state();
    EXPECT_EQ(state.RowCount[vmEchoList], 31);
    EXPECT_EQ(state.CurrentRow[vmEchoList], 5);
    EXPECT_EQ(s.term.RowText(1), cursor_row) << s.term.Dump();
  });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();
}

// An open list that already shows its 1,000 rows: the message is stored,
// the list keeps its rows, and a box says so.
TEST(PostMessage, IntoAFullListTheMessageIsStoredAndTheBoxSaysSo) {
  std::vector<tools::MessageSpec> messages;
  for (int i = 1; i <= kMaxEntries; ++i) messages.push_back(Msg(5, "Writer", "Topic"));
  TestPoint point(messages);
  Session s(point);
  SetEditor(s, [](const std::string& path) { AppendLine(path, "One more."); });
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbIns).Type("zz").Key(tv::kbEnter);
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, "The message is stored.")) << s.term.Dump(); });
  ExpectBox(s, "The list shows only 1000 messages.");
  s.term.Then([&] { EXPECT_EQ(s.app->state().RowCount[vmEchoList], kMaxEntries); });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);
  s.Run();
  StoredBase stored(point);
  ASSERT_EQ(stored.headers.size(), static_cast<std::size_t>(kMaxEntries) + 1);
  EXPECT_EQ(stored.headers.back().Subject.str(), "zz");
}

// One row of the failure table: what the user does, and the boxes seen.
struct Failure {
  const char* name;
  std::function<void(Session&)> act;
  std::vector<std::string> boxes;
};

TEST(PostMessage, FailuresStoreNothing) {
  const std::string cancelled = "Message cancelled!";
  const Failure failures[] = {
      {"dialog cancelled",
       [](Session& s) {
         s.term.Keys({tv::kbIns, tv::kbEsc});
       },
       {cancelled}},
      {"editor removes the file",
       [](Session& s) {
         SetEditor(s, [](const std::string& path) { std::remove(path.c_str()); });
         s.term.Keys({tv::kbIns, tv::kbEnter});
       },
       {cancelled}},
      {"editor empties the file",
       [](Session& s) {
         SetEditor(s, [](const std::string& path) { WriteText(path, ""); });
         s.term.Keys({tv::kbIns, tv::kbEnter});
       },
       {cancelled}},
      {"editor leaves the file alone",
       [](Session& s) {
         SetEditor(s, [](const std::string&) {});
         s.term.Keys({tv::kbIns, tv::kbEnter});
       },
       {cancelled}},
      {"editor cannot be started",
       [](Session& s) {
         s.runner.SetResult({os::kDosFileNotFound, 0});
         s.term.Keys({tv::kbIns, tv::kbEnter});
       },
       {"File not found", cancelled}},
      {"empty crosspost list",
       [](Session& s) {
         // Into the list, delete its line, on to To and Enter.
         s.term.Keys({tv::kbIns, tv::kbTab, tv::kbCtrlY, tv::kbTab, tv::kbEnter});
       },
       {"You have to post a message into an"}},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    TestPoint point(TwoMessages());
    Session s(point);
    s.term.Key(tv::kbEnter);
    f.act(s);
    for (const std::string& box : f.boxes) ExpectBox(s, box);
    s.term.Then([&] {
      EXPECT_EQ(s.app->state().RowCount[vmEchoList], 2);
      EXPECT_FALSE(s.app->state().MessagesPosted);
    });
    s.term.Key(tv::kbAltX);  // no scan question
    s.Run();
    EXPECT_EQ(StoredBase(point).headers.size(), 2u);
    // Only the editor ran (or was tried).
    for (const auto& call : s.runner.calls()) EXPECT_EQ(call.program, "nano");
  }
}

TEST(PostMessage, ReadOnlyBaseRefusesBeforeAnythingIsWritten) {
  TestPoint point(TwoMessages());
  os::testing::ReadOnlyView view(point.base_dir());
  if (!view.ok()) GTEST_SKIP() << "needs the right to mount a read-only view";
  std::string config = point.DefaultConfig();
  config.replace(config.find(point.base_dir()), point.base_dir().size(), view.path());
  point.WriteConfig(config);
  Session s(point);       // its first Esc closes the read-only warning of the start
  s.term.Key(tv::kbEsc);  // the About box
  s.term.Keys({tv::kbEnter, tv::kbIns});
  ExpectBox(s, "the message cannot be stored.");
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_TRUE(s.runner.calls().empty());
  EXPECT_EQ(StoredBase(point).headers.size(), 2u);
}

// Ins in the list, then in the dialog's "Crossposted in:" list a new line
// after the open area holding `more`; Tab and Enter (on To) post.
void NewMessageCrossposted(Session& s, const std::string& more) {
  s.term.Keys({tv::kbIns, tv::kbTab, tv::kbCtrlPgDn, tv::kbEnter});
  s.term.Type(more);
  s.term.Keys({tv::kbTab, tv::kbEnter});
}

TEST(PostMessage, CrosspostStoresOneCopyPerAreaUnderOneSerial) {
  TestPoint point(TwoMessages());
  Session s(point);
  SetEditor(s, [](const std::string& path) { AppendLine(path, "To both areas."); });
  s.term.Key(tv::kbEnter);
  s.term.Keys({tv::kbIns, tv::kbTab});
  s.term.Then([&] {
    // The list starts with the open area.
    EXPECT_TRUE(ShowsText(s.term, 17, 13, "Crossposted in:")) << s.term.Dump();
    EXPECT_TRUE(ShowsText(s.term, 17, 14, "LOCAL.CHAT Local chat area"));
  });
  s.term.Keys({tv::kbCtrlPgDn, tv::kbEnter});
  s.term.Type("demo.test");
  s.term.Keys({tv::kbTab, tv::kbEnter});
  s.term.Then([&] {
    ReaderState& st = s.app->state();
    EXPECT_EQ(st.RowCount[vmEchoList], 3);   // one row: the open area's copy
    EXPECT_EQ(st.EntryStates[0].MsgNum, 3);  // no subject: sorted first
    EXPECT_EQ(st.AreaTable[5].UnreadCount, 3);
    EXPECT_EQ(st.AreaTable[12].UnreadCount, 1);
  });
  s.term.Key(tv::kbAltX);
  s.term.Type("n");  // No: the scan program is not run
  s.Run();
  ASSERT_EQ(s.runner.calls().size(), 1u);
  EXPECT_EQ(s.runner.calls()[0].program, "nano");

  StoredBase stored(point);
  ASSERT_EQ(stored.headers.size(), 4u);
  EXPECT_EQ(stored.headers[2].Board, 5);
  EXPECT_EQ(stored.headers[3].Board, 12);
  EXPECT_EQ(stored.headers[3].MsgNum, 4);
  // The same control lines, the same serial, in both.
  EXPECT_EQ(stored.texts[2], stored.texts[3]);
  EXPECT_NE(stored.texts[2].find(
                "\r * Crossposted in LOCAL.CHAT Local chat area\r * Crossposted in demo.test\r\r"),
            std::string::npos)
      << stored.texts[2];
}

TEST(PostMessage, ALineNamingNoAreaIsReportedAndTheOthersStored) {
  TestPoint point(TwoMessages());
  Session s(point);
  SetEditor(s, [](const std::string& path) { AppendLine(path, "Text."); });
  s.term.Key(tv::kbEnter);
  NewMessageCrossposted(s, "no.such");
  s.term.Then([&] {
    EXPECT_TRUE(tv::testing::FindText(s.term, "Area not found")) << s.term.Dump();
    EXPECT_TRUE(tv::testing::FindText(s.term, "NO.SUCH"));
  });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] { EXPECT_EQ(s.app->state().RowCount[vmEchoList], 3); });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);
  s.Run();
  StoredBase stored(point);
  ASSERT_EQ(stored.headers.size(), 3u);
  EXPECT_EQ(stored.headers[2].Board, 5);
  EXPECT_NE(stored.texts[2].find(" * Crossposted in no.such\r"), std::string::npos);
}

TEST(PostMessage, ACopyOnlyInAnotherAreaIsNotListedInTheOpenOne) {
  TestPoint point(TwoMessages());
  Session s(point);
  SetEditor(s, [](const std::string& path) { AppendLine(path, "Elsewhere."); });
  s.term.Key(tv::kbEnter);
  s.term.Keys({tv::kbIns, tv::kbTab, tv::kbCtrlY});
  s.term.Type("demo.test");
  s.term.Keys({tv::kbTab, tv::kbEnter});
  s.term.Then([&] {
    ReaderState& st = s.app->state();
    // Stored and counted in DEMO.TEST only; the open list and its counts
    // stay as they were, so that reading a row never moves another area's
    // message between the open area's counts.
    EXPECT_EQ(st.RowCount[vmEchoList], 2);
    EXPECT_EQ(st.AreaTable[5].UnreadCount, 2);
    EXPECT_EQ(st.AreaTable[12].UnreadCount, 1);
    EXPECT_TRUE(st.MessagesPosted);
  });
  s.term.Key(tv::kbAltX);
  s.term.Then([&] { EXPECT_TRUE(tv::testing::FindText(s.term, "Scan the messagebase now?")); });
  s.term.Type("n");
  s.Run();
  StoredBase stored(point);
  ASSERT_EQ(stored.headers.size(), 3u);
  EXPECT_EQ(stored.headers[2].Board, 12);
}

TEST(PostMessage, ReEditNamingNoAreaKeepsTheOldMessage) {
  auto messages = TwoMessages();
  messages[0].From = "Elin Vasko";
  TestPoint point(messages);
  Session s(point);
  SetEditor(s, [](const std::string& path) { AppendLine(path, "More."); });
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltE});
  s.term.Type("e");
  s.term.Keys({tv::kbTab, tv::kbCtrlY});
  s.term.Type("NOWHERE");
  s.term.Keys({tv::kbTab, tv::kbEnter});
  // Said before the editor runs; the dialog comes back with what was typed.
  ExpectBox(s, "Area not found");
  s.term.Then([&] {
    EXPECT_TRUE(s.runner.calls().empty());
    EXPECT_TRUE(tv::testing::FindText(s.term, " New Message ")) << s.term.Dump();
    EXPECT_TRUE(tv::testing::FindText(s.term, "NOWHERE"));
  });
  s.term.Key(tv::kbEsc);
  ExpectBox(s, "Message cancelled!");
  s.term.Then([&] {
    ReaderState& st = s.app->state();
    EXPECT_EQ(st.ViewMode, vmEchoMessage);
    EXPECT_EQ(st.RowCount[vmEchoList], 2);
    EXPECT_EQ(st.EntryStates[0].MsgNum, 1);
    EXPECT_FALSE(st.MessagesPosted);
  });
  s.term.Key(tv::kbAltX);  // nothing posted: no question
  s.Run();
  StoredBase stored(point);
  ASSERT_EQ(stored.headers.size(), 2u);
  EXPECT_EQ(stored.headers[0].MsgAttr & hudson::kAttrDeleted, 0);
  EXPECT_EQ(stored.index_numbers[0], 0);
}

// Switches the process's character set to UTF-8 for one test.
class Utf8Locale {
 public:
  Utf8Locale() : saved_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  }
  ~Utf8Locale() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string saved_;
  bool ok_ = false;
};

TEST(PostMessage, ReplyThroughAUtf8EditorIsStoredInTheCodePage) {
  TestPoint point(TwoMessages());
  Utf8Locale utf8;
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  Session s(point);
  std::string handed;
  SetEditor(s, [&](const std::string& path) {
    handed = ReadText(path);
    WriteText(path, handed +
                        "Gr\xC3\xBC\xC3\x9F"
                        "e\n");  // typed on Linux
  });
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltR});
  s.term.Then([&] {
    EXPECT_TRUE(ShowsText(s.term, 27, 8, "Peter Smith")) << s.term.Dump();
    EXPECT_TRUE(ShowsText(s.term, 27, 9, "Apples"));
  });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    // The reply joins the list; the viewer stays on the message answered.
    EXPECT_EQ(s.app->state().RowCount[vmEchoList], 3);
    EXPECT_EQ(s.app->state().ViewMode, vmEchoMessage);
  });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();

  // The quote reached the editor in UTF-8: 81h as C3 BC, E1h as C3 9F.
  EXPECT_EQ(handed,
            "\r\n > M\xC3\xBCsli and apples.\r\n\r\n"
            "\r\n--- ZOLT 1.10\xC3\x9F\r\n * Origin: A test point (2:280/1.7)\r\n");
  StoredBase stored(point);
  ASSERT_EQ(stored.headers.size(), 3u);
  EXPECT_EQ(stored.headers[2].WhoTo.str(), "Peter Smith");
  EXPECT_EQ(stored.headers[2].Subject.str(), "Apples");
  const std::string& text = stored.texts[2];
  EXPECT_NE(text.find("\r\x01REPLY: 2:280/5 0badcafe\r\x01PID: ZOLT 1.10\xE1\r\r\r > M\x81sli"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("--- ZOLT 1.10\xE1\r * Origin: A test point (2:280/1.7)\rGr\x81\xE1"
                      "e\r"),
            std::string::npos)
      << text;
}

// A reply keeps every character: the quote reaches the editor in UTF-8 from
// the original's set, and a text CP437 cannot hold is stored in the
// original's set when it holds it, else in UTF-8, with its CHRS line, the
// header fields in the same set and cut between two characters.
struct KeptCharactersCase {
  const char* name;
  tools::MessageSpec original;
  std::string subject_typed;  // UTF-8; empty: the subject is kept
  std::string typed;          // UTF-8, added to the body by the editor
  std::string handed_quote;   // the quote line as the editor got it
  std::vector<std::string> stored_parts;
  std::string to;  // the header fields as stored
  std::string subject;
};

std::string Repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::vector<KeptCharactersCase> KeptCharactersCases() {
  auto cp866 = Msg(5, "\x88\xA2\xA0\xAD \x8F\xA5\xE2\xE0\xAE\xA2", "\x9F\xA1\xAB\xAE\xAA\xA8");
  cp866.Body =
      "\x01MSGID: 2:280/5 0badcafe\r\n\x01"
      "CHRS: CP866 2\r\n\x8F\xE0\xA8\xA2\xA5\xE2.\r\n\r\n--- x\r\n * Origin: y\r\n";
  auto cp437 = TwoMessages()[0];
  return {
      {"a reply to a CP866 message stays CP866, its version without the sharp s",
       cp866,
       "",
       "\xD0\xA1\xD0\xBF\xD0\xB0\xD1\x81\xD0\xB8\xD0\xB1\xD0\xBE\n",  // Спасибо
       " > \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.\r\n",    // Привет.
       {"\r\x01PID: ZOLT 1.10b\r\x01"
        "CHRS: CP866 2\r\r\r > \x8F\xE0\xA8\xA2\xA5\xE2.\r",
        "\r--- ZOLT 1.10b\r * Origin: A test point (2:280/1.7)\r\x91\xAF\xA0\xE1\xA8\xA1\xAE\r"},
       "\x88\xA2\xA0\xAD \x8F\xA5\xE2\xE0\xAE\xA2",
       "\x9F\xA1\xAB\xAE\xAA\xA8"},
      {"a euro sign typed into a reply to a CP437 message: UTF-8",
       cp437,
       "A" + Repeated("\xD0\x96", 40),
       "5 \xE2\x82\xAC\n",
       " > M\xC3\xBCsli and apples.\r\n",
       {"\r\x01PID: ZOLT 1.10\xC3\x9F\r\x01"
        "CHRS: UTF-8 4\r\r\r > M\xC3\xBCsli and apples.\r",
        "\r--- ZOLT 1.10\xC3\x9F\r * Origin: A test point (2:280/1.7)\r5 \xE2\x82\xAC\r"},
       "Peter Smith",
       "A" + Repeated("\xD0\x96", 35)},
  };
}

TEST(PostMessage, ReplyKeepsEveryCharacterInTheSetItIsStoredIn) {
  Utf8Locale utf8;
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  for (const KeptCharactersCase& c : KeptCharactersCases()) {
    SCOPED_TRACE(c.name);
    TestPoint point({c.original});
    Session s(point);
    std::string handed;
    SetEditor(s, [&](const std::string& path) {
      handed = ReadText(path);
      WriteText(path, handed + c.typed);
    });
    s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltR});
    if (!c.subject_typed.empty()) s.term.TypeUtf8(c.subject_typed);
    s.term.Key(tv::kbEnter);
    s.term.Key(tv::kbAltX);
    s.term.Key(tv::kbEsc);  // no scan
    s.Run();

    EXPECT_NE(handed.find(c.handed_quote), std::string::npos) << handed;
    StoredBase stored(point);
    ASSERT_EQ(stored.headers.size(), 2u);
    for (const std::string& part : c.stored_parts) {
      EXPECT_NE(stored.texts[1].find(part), std::string::npos) << stored.texts[1];
    }
    EXPECT_EQ(stored.headers[1].WhoTo.str(), c.to);
    EXPECT_EQ(stored.headers[1].Subject.str(), c.subject);
  }
}

TEST(PostMessage, ReplySortedBeforeTheShownMessageKeepsTheCursorOnIt) {
  TestPoint point(TwoMessages());
  Session s(point);
  SetEditor(s, [](const std::string& path) { AppendLine(path, "Yes."); });
  s.term.Keys({tv::kbEnter, tv::kbDown, tv::kbEnter, tv::kbAltR});  // Bananas, row 1
  s.term.Type("Aardvarks");                                         // a new subject, sorted first
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    ReaderState& st = s.app->state();
    ASSERT_EQ(st.RowCount[vmEchoList], 3);
    EXPECT_EQ(st.EntryStates[0].MsgNum, 3);
    EXPECT_EQ(st.CurrentRow[vmEchoList], 2);
    EXPECT_EQ(st.EntryStates[2].MsgNum, 2);
  });
  // Marking in the viewer marks the message shown.
  s.term.Key(tv::kbDel);
  s.term.Then([&] { EXPECT_EQ(s.app->state().EntryStates[2].State, esDeleted) << s.term.Dump(); });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);
  s.Run();
}

TEST(PostMessage, ReEditReplacesTheMessageAtItsPlace) {
  auto messages = TwoMessages();
  messages[0].From = "Elin Vasko";
  TestPoint point(messages);
  Session s(point);
  std::string handed;
  SetEditor(s, [&](const std::string& path) {
    handed = ReadText(path);
    // The same length: a corrected letter still counts as written.
    std::string edited = handed;
    edited.replace(edited.find("apples"), 6, "Apples");
    WriteText(path, edited);
  });
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltE});
  s.term.Type("e");  // Message / Edit message
  s.term.Then([&] { EXPECT_TRUE(ShowsText(s.term, 27, 8, "All")) << s.term.Dump(); });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    ReaderState& st = s.app->state();
    EXPECT_EQ(st.ViewMode, vmEchoMessage);
    EXPECT_EQ(st.RowCount[vmEchoList], 2);
    EXPECT_EQ(st.CurrentRow[vmEchoList], 0);
    EXPECT_EQ(st.EntryStates[0], (EntryState{esUnread, 3, false, 2}));
    EXPECT_TRUE(ShowsText(s.term, 0, 6, "M\u00fcsli and Apples.")) << s.term.Dump();
    EXPECT_TRUE(ShowsText(s.term, 45, 2, "Status: Unmoved Local "));
    // Counted as the base has them: the new copy unread, the old one,
    // never read before, nowhere.
    EXPECT_EQ(st.AreaTable[5].UnreadCount, 2);
    EXPECT_EQ(st.AreaTable[5].ReadCount, 0);
    EXPECT_EQ(st.AreaTable[5].DeletedCount, 0);
  });
  s.term.Key(tv::kbEsc);
  s.term.Then(
      [&] { EXPECT_TRUE(ShowsText(s.term, 0, 1, "    3\u2502Elin Vasko")) << s.term.Dump(); });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);
  s.Run();

  // The old body from its first text line, without its control line.
  EXPECT_EQ(handed, "M\x81sli and apples.\r\n\r\n--- x\r\n * Origin: y\r\n");
  StoredBase stored(point);
  ASSERT_EQ(stored.headers.size(), 3u);
  EXPECT_EQ(stored.headers[0].MsgAttr & hudson::kAttrDeleted, hudson::kAttrDeleted);
  EXPECT_EQ(stored.index_numbers[0], -1);
  EXPECT_EQ(stored.headers[2].MsgNum, 3);
  EXPECT_EQ(stored.headers[2].MsgAttr, 0x60);  // unread
  // The old copy answered nothing, and neither does the new one.
  EXPECT_EQ(stored.texts[2].find("REPLY:"), std::string::npos);
  EXPECT_EQ(stored.texts[2].find("0badcafe"), std::string::npos);
  EXPECT_NE(stored.texts[2].find("\r\rM\x81sli and Apples.\r\r--- x\r"), std::string::npos);
}

// A re-edited message read in an earlier session stays in the base read and
// deleted: the running counts say so, as a restart would.
TEST(PostMessage, ReEditOfAReadMessageCountsTheOldCopyAsDeleted) {
  auto messages = TwoMessages();
  messages[0].From = "Elin Vasko";
  messages[0].MsgAttr = hudson::kAttrReceived;
  TestPoint point(messages);
  Session s(point);
  SetEditor(s, [](const std::string& path) { AppendLine(path, "More."); });
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltE});
  s.term.Type("e");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    const AreaRecord& area = s.app->state().AreaTable[5];
    EXPECT_EQ(area.UnreadCount, 2);
    EXPECT_EQ(area.ReadCount, 0);
    EXPECT_EQ(area.DeletedCount, 1);
  });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);
  s.Run();
  StoredBase stored(point);
  ASSERT_EQ(stored.headers.size(), 3u);
  EXPECT_EQ(stored.headers[0].MsgAttr & (hudson::kAttrDeleted | hudson::kAttrReceived),
            hudson::kAttrDeleted | hudson::kAttrReceived);
}

// Edit message replaces the message by a copy under the user's name and
// purges the original: only the user's own messages may be changed.
TEST(PostMessage, OnlyTheUsersOwnMessagesAreReEdited) {
  struct Case {
    std::string from;
    uint8_t attr;
    bool editable;
  };
  const Case cases[] = {
      {"Elin Vasko", 0, true},
      {"Peter Smith", 0, false},
      {"ELIN VASKO", 0, false},                        // compared as the "for me" test does
      {"Elin Vasko (old)", hudson::kAttrLocal, true},  // written here, under another name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    auto messages = TwoMessages();
    messages[0].From = c.from;
    messages[0].MsgAttr = c.attr;
    TestPoint point(messages);
    Session s(point);
    SetEditor(s, [](const std::string& path) { AppendLine(path, "Changed."); });
    s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltE});
    s.term.Type("e");  // Message / Edit message
    if (c.editable) {
      s.term.Then([&] { EXPECT_TRUE(FindText(s.term, "New Message")) << s.term.Dump(); });
      s.term.Key(tv::kbEnter);
    } else {
      ExpectBox(s, "Only your own messages can be");
    }
    s.term.Key(tv::kbAltX);
    if (c.editable) s.term.Key(tv::kbEsc);  // no scan
    s.Run();
    StoredBase stored(point);
    ASSERT_EQ(stored.headers.size(), c.editable ? 3u : 2u);
    EXPECT_EQ((stored.headers[0].MsgAttr & hudson::kAttrDeleted) != 0, c.editable);
    EXPECT_EQ(s.runner.calls().empty(), !c.editable);
  }
}

TEST(PostMessage, AMessageLongerThanTheLinesShownIsNotReEdited) {
  auto messages = TwoMessages();
  messages[0].From = "Elin Vasko";
  messages[0].Body.clear();
  for (int i = 1; i <= 1100; ++i) messages[0].Body += "Line " + std::to_string(i) + "\r\n";
  TestPoint point(messages);
  Session s(point);
  SetEditor(s, [](const std::string& path) { AppendLine(path, "More."); });
  s.term.Keys({tv::kbEnter, tv::kbEnter});
  ExpectBox(s, "only the first 1000 will");
  s.term.Key(tv::kbAltE);
  s.term.Type("e");
  ExpectBox(s, "shown: it cannot be edited here.");
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_TRUE(s.runner.calls().empty());
  StoredBase stored(point);
  ASSERT_EQ(stored.headers.size(), 2u);
  EXPECT_EQ(stored.headers[0].MsgAttr & hudson::kAttrDeleted, 0);
}

TEST(PostMessage, WorkFileErrorEndsTheRunInOrder) {
  TestPoint point(TwoMessages());
  ASSERT_EQ(::mkdir((point.dir() + "/TEMPIE").c_str(), 0755), 0);
  Session s(point);
  // Read the second message, back to the list, then a new message.
  s.term.Keys({tv::kbEnter, tv::kbDown, tv::kbEnter, tv::kbEsc, tv::kbIns});
  ExpectBox(s, "Cannot create");
  s.term.ExpectEndOfInput();
  s.Run();
  EXPECT_FALSE(s.term.InputEnded());  // the program ended by itself
  EXPECT_EQ(s.fatal_file_error, EISDIR);
  EXPECT_TRUE(s.runner.calls().empty());
  // The read mark was written back on the way out.
  EXPECT_EQ(s.Header(1).MsgAttr & hudson::kAttrReceived, hudson::kAttrReceived);
}

TEST(PostMessage, NoNumberLeftRefusesBeforeAnythingIsWritten) {
  TestPoint point(TwoMessages());
  {
    const std::string path = point.base_dir() + "/MSGINFO.BBS";
    std::string bytes = ReadText(path);
    bytes[2] = '\xFF';
    bytes[3] = '\x7F';  // HighMsg 32767
    WriteText(path, bytes);
  }
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbIns});
  ExpectBox(s, "The message base has no message");
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_TRUE(s.runner.calls().empty());
  EXPECT_EQ(StoredBase(point).headers.size(), 2u);
}

// The file that keeps a text the reader could not send, at the sessions'
// clock time.
std::string KeptPath(const TestPoint& point) { return point.dir() + "/ZOLT-20260304-070809.TXT"; }

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// An editor that ends badly (a crash, ":cq") is the user's "do not send":
// nothing is posted, and a text written before is kept in a file of its
// own, in the form the editor had it.
TEST(PostMessage, AnEditorThatFailsPostsNothingAndKeepsTheText) {
  struct Case {
    const char* name;
    int exit_status;
    bool writes;
    bool utf8;
  };
  const Case cases[] = {
      {"status 1 after writing", 1, true, false},
      {"ended by a signal after writing, UTF-8", 128 + 11, true, true},
      {"status 1, the file as handed over", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPoint point(TwoMessages());
    std::optional<Utf8Locale> utf8;
    if (c.utf8) {
      utf8.emplace();
      if (!utf8->ok()) continue;
    }
    Session s(point);
    s.clock.Set({2026, 3, 4, 7, 8, 9});
    s.runner.SetAction([&c](const os::FakeProcessRunner::Call& call) {
      if (c.writes) AppendLine(call.arguments, "Half a th\xC3\xBCght");
      return os::SpawnResult{os::kDosOk, c.exit_status};
    });
    s.term.Keys({tv::kbEnter, tv::kbIns});
    s.term.Type("Plans");
    s.term.Key(tv::kbEnter);
    s.term.Then([&] {
      EXPECT_TRUE(tv::testing::FindText(s.term, "Message cancelled!")) << s.term.Dump();
      EXPECT_EQ(tv::testing::FindText(s.term, "ZOLT-20260304-070809.TXT").has_value(), c.writes);
    });
    s.term.Key(tv::kbEnter);
    s.term.Then([&] {
      EXPECT_EQ(s.app->state().RowCount[vmEchoList], 2);
      EXPECT_FALSE(s.app->state().MessagesPosted);
    });
    s.term.Key(tv::kbAltX);
    s.Run();
    EXPECT_EQ(StoredBase(point).headers.size(), 2u);
    ASSERT_EQ(Exists(KeptPath(point)), c.writes);
    if (!c.writes) continue;
    const std::string tear = c.utf8 ? "--- ZOLT 1.10\xC3\x9F" : "--- ZOLT 1.10\xE1";
    // Typed in UTF-8 it is U+00FC; in the code page the two bytes stay.
    const std::string typed = "Half a th\xC3\xBCght";
    EXPECT_EQ(ReadText(KeptPath(point)),
              "To: All\nSubject: Plans\nArea: LOCAL.CHAT Local chat area\n"
              "Not sent: the editor did not end normally.\n\n\n\n\n\n" +
                  tear + "\n * Origin: A test point (2:280/1.7)\n" + typed + "\n");
  }
}

// MSGTXT.BBS with room for `blocks` more text blocks: the rest of its 65536
// is there, as a sparse file.
void LeaveTextBlocks(const TestPoint& point, int blocks) {
  const std::string path = point.base_dir() + "/MSGTXT.BBS";
  ASSERT_EQ(::truncate(path.c_str(), (65536 - blocks) * 256), 0);
}

// A body of three text blocks.
void WriteThreeBlocks(const std::string& path) {
  AppendLine(path, std::string(200, 'a'));
  AppendLine(path, std::string(200, 'b'));
  AppendLine(path, std::string(200, 'c'));
}

// Copies the base refuses: the box says which areas have the message and
// which have not, so that a retry does not post it twice, and where the
// text is kept; the kept file says the same.
TEST(PostMessage, RefusedCopiesKeepTheTextAndSayWhereItWasStored) {
  struct Case {
    const char* name;
    int room;  // text blocks left
    std::vector<std::string> box;
    std::string outcome;  // the kept file's lines after the areas
  };
  const Case cases[] = {
      {"the second area refused",
       4,
       {"Stored in: LOCAL.CHAT", "Not stored in: DEMO.TEST", "The text is kept in",
        "ZOLT-20260304-070809.TXT"},
       "Stored in: LOCAL.CHAT\nNot stored in: DEMO.TEST\n"},
      {"both refused",
       1,
       {"The message is not stored.", "The text is kept in", "ZOLT-20260304-070809.TXT"},
       "Not stored: the message base refused it.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPoint point(TwoMessages());
    LeaveTextBlocks(point, c.room);
    Session s(point);
    s.clock.Set({2026, 3, 4, 7, 8, 9});
    SetEditor(s, WriteThreeBlocks);
    s.term.Key(tv::kbEnter);
    NewMessageCrossposted(s, "demo.test");
    for (std::size_t i = c.room >= 3 ? 1 : 0; i < 2; ++i) ExpectBox(s, "MSGTXT.BBS is full.");
    s.term.Then([&] {
      for (const std::string& line : c.box) {
        EXPECT_TRUE(tv::testing::FindText(s.term, line)) << line << "\n" << s.term.Dump();
      }
    });
    s.term.Key(tv::kbEnter);
    s.term.Key(tv::kbAltX);
    s.term.Key(tv::kbEsc);  // no scan, when asked
    s.Run();
    EXPECT_EQ(StoredBase(point).headers.size(), c.room >= 3 ? 3u : 2u);
    const std::string kept = ReadText(KeptPath(point));
    const std::string heading =
        "To: All\nSubject: \nArea: LOCAL.CHAT Local chat area\nArea: demo.test\n" + c.outcome +
        "\n";
    EXPECT_EQ(kept.substr(0, heading.size()), heading);
    EXPECT_NE(kept.find(std::string(200, 'c') + "\n"), std::string::npos) << kept;
  }
}

// A full disk while the body is prepared: the run ends, and the lines at
// the end do not send the user to a TEMPIE that holds nothing of theirs.
TEST(PostMessage, AFullDiskEndsTheRunWithoutClaimingTheTextIsKept) {
  TestPoint point(TwoMessages());
  os::testing::SmallFileSystem disk(64 * 1024);
  if (!disk.ok()) GTEST_SKIP() << "needs the right to mount a small tmpfs";
  WriteText(disk.File("ZOLT.CTL"), ReadText(point.dir() + "/ZOLT.CTL"));
  ASSERT_TRUE(disk.Fill());
  Session s(point);
  s.directory = disk.path();
  s.term.Keys({tv::kbEnter, tv::kbIns});
  ExpectBox(s, "Cannot write");
  s.term.ExpectEndOfInput();
  s.Run();
  EXPECT_EQ(s.fatal_file_error, ENOSPC);
  EXPECT_EQ(ReadText(disk.File("TEMPIE")), "");
  const std::vector<std::string> notes = {"ended on a file error",
                                          "the text being written could not be kept"};
  EXPECT_EQ(s.end_notes, notes);
}

// The disk fills while the editor runs: the text cannot be taken back in the
// form the base stores, and stays in TEMPIE as the editor wrote it.
TEST(PostMessage, ADiskFullAfterTheEditorLeavesTheTextInTheBodyFile) {
  TestPoint point(TwoMessages());
  os::testing::SmallFileSystem disk(64 * 1024);
  if (!disk.ok()) GTEST_SKIP() << "needs the right to mount a small tmpfs";
  WriteText(disk.File("ZOLT.CTL"), ReadText(point.dir() + "/ZOLT.CTL"));
  Session s(point);
  s.directory = disk.path();
  std::string edited;
  SetEditor(s, [&](const std::string& path) {
    // Line ends as a Linux editor writes them, so the file is rewritten
    // after; with their CRs the lines no longer fit the page they took.
    edited = ReadText(path);
    while (edited.size() < 4000) edited += "Written by the user.\n";
    WriteText(path, edited);
    ASSERT_TRUE(disk.Fill());
  });
  s.term.Keys({tv::kbEnter, tv::kbIns});
  s.term.Key(tv::kbEnter);  // the New Message dialog's OK
  ExpectBox(s, "Cannot write");
  s.term.ExpectEndOfInput();
  s.Run();
  EXPECT_EQ(s.fatal_file_error, ENOSPC);
  EXPECT_EQ(ReadText(disk.File("TEMPIE")), edited);
  const std::vector<std::string> notes = {"ended on a file error",
                                          "the text being written stays in " + disk.File("TEMPIE")};
  EXPECT_EQ(s.end_notes, notes);
  EXPECT_EQ(StoredBase(point).headers.size(), 2u);
}

}  // namespace
}  // namespace reader
