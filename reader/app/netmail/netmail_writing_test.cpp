#include "reader/app/netmail/netmail_writing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ftn/msg/msg_file.h"
#include "ftn/msg/msg_file_header.h"
#include "ftn/msg/test_support.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/netmail/netmail_test_point.h"

namespace reader {
namespace {

using namespace std::string_literals;
using netmail::MsgFileHeader;
using reader::testing::ExpectBox;
using reader::testing::kPid;
using reader::testing::kSerial;
using reader::testing::NetmailPoint;
using reader::testing::NewNetmailDialog;
using reader::testing::ReadText;
using reader::testing::Session;
using reader::testing::SetEditor;
using reader::testing::TestPoint;
using tv::testing::FindText;
using tv::testing::RowIs;

// The 190 header bytes as the layout gives them.
std::string GoldenHeader(const std::string& from, const std::string& to, const std::string& subject,
                         const std::string& date_time, std::vector<uint16_t> words) {
  // Cuts or pads with NULs to the exact field size; a text that fills its field has no NUL after
  // it.
  auto field = [](const std::string& text, std::size_t size) {
    std::string f = text.substr(0, size);
    f.resize(size, '\0');
    return f;
  };
  std::string bytes = field(from, 36) + field(to, 36) + field(subject, 72) + field(date_time, 20);
  // The words are stored low byte first. The texts take 36 + 36 + 72 + 20 = 164 bytes, so 13 words
  // are needed to reach 190.
  for (uint16_t w : words) {
    bytes += static_cast<char>(w & 0xFF);
    bytes += static_cast<char>(w >> 8);
  }
  return bytes;
}

// A netmail from Olaf Brink, as a tosser would have put it in the folder.
MsgFileHeader Incoming(const std::string& to, const std::string& subject, uint16_t attribute) {
  return netmail::testing::MakeHeader("Olaf Brink", to, subject, attribute);
}

TEST(WriteNetmail, NewNetmailInOurZoneByteForByte) {
  NetmailPoint point("2:280/1");
  Session s(point);
  SetEditor(s);
  NewNetmailDialog(s, "Test User", "2:280/5", "hello");
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, " New netmail message ").has_value()) << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "From:     Elin Vasko").has_value());
    EXPECT_TRUE(FindText(s.term, "[X] Kill/Sent").has_value());
    EXPECT_TRUE(FindText(s.term, "[ ] Crash").has_value());
  });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    // The new row sorts before the one the cursor is on, which keeps it.
    const ReaderState& state = s.app->state();
    EXPECT_EQ(state.RowCount[vmNetmailList], 2);
    EXPECT_EQ(state.EntryStates[state.CurrentRow[vmNetmailList]].MsgNum, 1);
    EXPECT_EQ(state.ViewMode, vmNetmailList);
    EXPECT_TRUE(RowIs(s.term, 1, "    2│Elin Vasko         │26-01-01│  │    hello"))
        << s.term.Dump();
    EXPECT_TRUE(RowIs(s.term, 2, "    1│Sysop One          │94-03-05│  │    Welcome"));
    EXPECT_EQ(ReadText(point.dir() + "/TEMPIE.OOK"),
              "\x01MSGID: 2:280/1 " + kSerial + "\r\n\x01PID: ZOLT 1.10\xE1\r\n");
  });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();

  EXPECT_EQ(ReadText(point.Netmail(2)),
            GoldenHeader("Elin Vasko", "Test User", "hello", "01 Jan 26  12:00:00",
                         {0, 5, 1, 0, 280, 280, 0, 0, 0, 0, 0, 0x0181, 0}) +
                "\x01MSGID: 2:280/1 " + kSerial + "\r" + kPid + "\r\r\r\r--- ZOLT 1.10\xE1\r" +
                " * Origin: A test point (2:280/1)\rMy text.\r");
}

// A list longer than its window: the new row sorts in after the last one,
// and the cursor and the rows on screen stay where they were.
TEST(WriteNetmail, TheListDoesNotScrollWhenTheNewRowSortsOutOfView) {
  NetmailPoint point("2:280/1");
  for (uint16_t n = 2; n <= 40; ++n) {
    point.Write(n, Incoming("Elin Vasko", "Subject " + std::to_string(n), 0), "Text\r");
  }
  Session s(point);
  SetEditor(s);
  s.term.Keys({tv::kbAltN, tv::kbCtrlPgUp});
  for (int i = 0; i < 15; ++i) s.term.Key(tv::kbDown);
  std::string top_row;
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().CurrentRow[vmNetmailList], 15);
    top_row = s.term.RowText(1);
  });
  s.term.Key(tv::kbIns).Type("Test User").Key(tv::kbTab).Type("2:280/5").Key(tv::kbTab).Type("zz");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    const ReaderState& state = s.app->state();
    EXPECT_EQ(state.RowCount[vmNetmailList], 41);
    EXPECT_EQ(state.CurrentRow[vmNetmailList], 15);
    EXPECT_EQ(s.term.RowText(1), top_row) << s.term.Dump();
  });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();
}

TEST(WriteNetmail, AFolderThatCannotTakeTheMessageEndsTheRunAndKeepsTheText) {
  NetmailPoint point("2:280/1");
  Session s(point);
  SetEditor(s, "Words worth keeping.");
  NewNetmailDialog(s, "Test User", "2:280/5", "hello");
  // The folder goes away while the dialog is open, after the list was read from it. The editor
  // still runs, and the failure comes only when the message is stored.
  s.term.Then([&] { std::filesystem::rename(point.dir() + "/netmail", point.dir() + "/gone"); });
  s.term.Key(tv::kbEnter);
  ExpectBox(s, "Cannot write");
  // No Alt-X is queued: the program has to end by itself after the box.
  s.term.ExpectEndOfInput();
  s.Run();
  EXPECT_EQ(s.fatal_file_error, ENOENT);
  // The text survives in the body work file, where the user can find it again.
  EXPECT_NE(ReadText(point.dir() + "/TEMPIE").find("Words worth keeping.\r\n"), std::string::npos);
}

// Entries that are no message file still take their names: a folder, a
// link and a pipe named 3.msg, 4.msg and 5.msg beside 1.msg and 2.msg. The
// new netmail is stored as 6.msg, and the reader goes on.
TEST(WriteNetmail, NamesTakenByAFolderALinkOrAPipeAreNotReused) {
  NetmailPoint point("2:280/1");
  point.Write(2, Incoming("Elin Vasko", "Hello", 0), "Text\r");
  std::filesystem::create_directory(point.Netmail(3));
  std::filesystem::create_symlink(point.dir() + "/nowhere", point.Netmail(4));
  ASSERT_EQ(::mkfifo(point.Netmail(5).c_str(), 0644), 0);
  Session s(point);
  SetEditor(s);
  NewNetmailDialog(s, "Test User", "2:280/5", "hello");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmNetmailList) << s.term.Dump();
    EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 3);
  });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();
  ASSERT_TRUE(point.Has(6));
  EXPECT_EQ(point.Header(6).Subject, "hello");
  EXPECT_TRUE(std::filesystem::is_directory(point.Netmail(3)));
  EXPECT_FALSE(std::filesystem::exists(point.dir() + "/nowhere"));
  EXPECT_TRUE(std::filesystem::is_fifo(point.Netmail(5)));
}

// A stored netmail waits for the scan program: quitting offers it, as
// after a posting.
TEST(WriteNetmail, AfterNetmailAloneQuitOffersTheScanProgram) {
  NetmailPoint point("2:280/1");
  Session s(point);
  SetEditor(s);
  NewNetmailDialog(s, "Test User", "2:280/5", "hello");
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltX);
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "One or more messages are posted.").has_value()) << s.term.Dump();
  });
  s.term.Key(tv::kbEnter);
  s.Run();
  ASSERT_TRUE(point.Has(2));
  ASSERT_FALSE(s.runner.calls().empty());
  EXPECT_EQ(s.runner.calls().back().program, "scan");
}

// The subject field has 72 bytes with its NUL: a typed subject of 72
// characters is stored with 71, so that a tosser reads the field whole.
TEST(WriteNetmail, ASubjectKeepsItsFieldsNul) {
  NetmailPoint point("2:280/1");
  Session s(point);
  SetEditor(s);
  const std::string subject = std::string(70, 's') + "xy";
  NewNetmailDialog(s, "Test User", "2:280/5", subject);
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();
  const std::string bytes = ReadText(point.Netmail(2));
  ASSERT_GE(bytes.size(), 190u);
  EXPECT_EQ(bytes.substr(72, 72), subject.substr(0, 71) + '\0');
}

// The cases of the control lines, the attribute and the subject, each
// written from the netmail list's Ins with the keys of its row.
TEST(WriteNetmail, ControlLinesAttributesAndFileAttach) {
  struct Case {
    const char* what;
    std::string aka;
    std::string address;
    std::function<void(Session&, const NetmailPoint&)> options;  // after the subject
    std::string control_file;
    uint16_t attribute;
    std::string subject;
  };
  const std::string msgid = "\x01MSGID: 2:280/1.7 " + kSerial + "\r\n";
  const std::string pid = "\x01PID: ZOLT 1.10\xE1\r\n";
  auto attach = [](tv::KeyCode flags_key) {
    return [flags_key](Session& s, const NetmailPoint& point) {
      std::ofstream(point.dir() + "/a.zip") << "zip";
      s.term.Keys({tv::kbAltC, tv::kbAltA, tv::kbEnter});  // Crash, File Attached, OK
      s.term.Then([&s] {
        EXPECT_TRUE(FindText(s.term, " Select file ").has_value()) << s.term.Dump();
        EXPECT_TRUE(FindText(s.term, "/*.*").has_value());  // the empty subject's wildcard
        EXPECT_EQ(s.app->GetCommands(), (tv::CommandSet{10, 11, 12, 13}));
      });
      s.term.Type("a.zip").Key(tv::kbEnter);
      s.term.Then([&s] {
        EXPECT_TRUE(FindText(s.term, "What to do with the file after sending it?").has_value())
            << s.term.Dump();
      });
      s.term.Key(flags_key);
    };
  };
  auto ok = [](Session& s, const NetmailPoint&) { s.term.Key(tv::kbEnter); };
  const Case cases[] = {
      {"another zone: INTL first, the address as typed", "2:280/1", "1:2/3", ok,
       "\x01INTL 1:2/3 2:280/1\r\n\x01MSGID: 2:280/1 " + kSerial + "\r\n" + pid, 0x0181, "hi"},
      {"from a point to a point", "2:280/1.7", "2:281/5.3", ok,
       "\x01TOPT 3\r\n\x01"
       "FMPT 7\r\n" +
           msgid + pid,
       0x0181, "hi"},
      {"crash file attach, truncated", "2:280/1.7", "2:280/5", attach(tv::kbAltT),
       "\x01"
       "FMPT 7\r\n" +
           msgid + pid +
           "\x01"
           "FLAGS TFS\r\n",
       0x0193, ""},
      {"crash file attach, deleted", "2:280/1.7", "2:280/5", attach(tv::kbAltD),
       "\x01"
       "FMPT 7\r\n" +
           msgid + pid +
           "\x01"
           "FLAGS KFS\r\n",
       0x0193, ""},
      {"crash file attach, nothing", "2:280/1.7", "2:280/5", attach(tv::kbEnter),
       "\x01"
       "FMPT 7\r\n" +
           msgid + pid,
       0x0193, ""},
      {"hold, file request and confirmation without Kill/Sent", "2:280/1.7", "2:280/5",
       [](Session& s, const NetmailPoint&) {
         s.term.Keys({tv::kbAltH, tv::kbAltR, tv::kbAltN, tv::kbAltS, tv::kbEnter});
       },
       "\x01"
       "FMPT 7\r\n" +
           msgid + pid,
       0x1B01, "hi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NetmailPoint point(c.aka);
    Session s(point);
    SetEditor(s);
    NewNetmailDialog(s, "Test User", c.address, c.subject);
    c.options(s, point);
    s.term.Then([&] {
      EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 2) << s.term.Dump();
      EXPECT_EQ(ReadText(point.dir() + "/TEMPIE.OOK"), c.control_file);
    });
    s.term.Key(tv::kbAltX);
    s.term.Key(tv::kbEsc);  // no scan
    s.Run();
    const MsgFileHeader h = point.Header(2);
    EXPECT_EQ(h.Attribute, c.attribute);
    EXPECT_EQ(h.Subject, c.subject.empty() ? point.dir() + "/a.zip" : c.subject);
    std::string stored = c.control_file;
    std::erase(stored, '\n');
    EXPECT_EQ(point.Text(2).substr(0, stored.size()), stored);
  }
}

TEST(WriteNetmail, CcNamesAreLookedUpAndTheToNameTakesTheAddress) {
  NetmailPoint point;
  Session s(point);
  SetEditor(s);
  NewNetmailDialog(s, "Test User", "2:280/5", "meeting");
  s.term.Key(tv::kbTab).Type("sysop").Key(tv::kbEnter).Type("Point Keeper");
  s.term.Key(tv::kbAltO);
  // "sysop": Sysop One twice, then Sysop Two, which is chosen.
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, " Names ").has_value()) << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "Sysop One" + std::string(26, ' ') + "2:281/7.0").has_value());
    EXPECT_TRUE(FindText(s.term, "Sysop Two" + std::string(26, ' ') + "2:280/2.0").has_value());
  });
  s.term.Keys({tv::kbDown, tv::kbDown, tv::kbEnter});
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, "Point Keeper").has_value()); });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] { EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 4) << s.term.Dump(); });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();

  ASSERT_EQ(s.runner.calls().size(), 1u);  // one editor run for all three
  struct Stored {
    uint16_t number;
    std::string to;
    uint16_t net, node;
    std::string first_line;
  };
  const Stored stored[] = {
      {2, "Sysop Two", 280, 2,
       "\x01"
       "FMPT 7\r\x01MSGID: 2:280/1.7 " +
           kSerial + "\r"},
      {3, "Point Keeper", 280, 3,
       "\x01"
       "FMPT 7\r\x01MSGID: 2:280/1.7 696ccb41\r"},
      {4, "Test User", 280, 5,
       "\x01"
       "FMPT 7\r\x01MSGID: 2:280/1.7 696ccb42\r"},
  };
  for (const Stored& e : stored) {
    SCOPED_TRACE(e.to);
    const MsgFileHeader h = point.Header(e.number);
    EXPECT_EQ(h.ToUserName, e.to);
    EXPECT_EQ(h.Subject, "meeting");
    EXPECT_EQ(h.DestNet, e.net);
    EXPECT_EQ(h.DestNode, e.node);
    EXPECT_EQ(h.OrigNet, 280);
    EXPECT_EQ(h.OrigNode, 1);
    EXPECT_EQ(point.Text(e.number).substr(0, e.first_line.size()), e.first_line);
    EXPECT_NE(point.Text(e.number).find("My text.\r"), std::string::npos);
  }
}

// The dialog's names are UTF-8 and the nodelist's CP437: a CC name typed
// with characters CP437 lacks makes the message UTF-8, and a name chosen
// from the nodelist is stored in that set with its own characters.
TEST(WriteNetmail, NamesFromTheNodelistAndTypedNamesKeepTheirCharacters) {
  NetmailPoint point;
  point.CompileNodelist(
      "Zone,2,Z,T,Zone_Coord,-,300,\r\nHost,280,N,T,Net_Host,-,300,\r\n"
      ",4,Sys,Town,Hans_M\x81ller,-,300,\r\n");
  Session s(point);
  SetEditor(s);
  NewNetmailDialog(s, "Hans", "", "meeting");
  s.term.Key(tv::kbTab).TypeUtf8("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD");  // CC: Иван
  s.term.Key(tv::kbAltO);
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, " Name not found! ").has_value()); });
  s.term.Type("2:280/9").Key(tv::kbEnter);
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, " Names ").has_value()) << s.term.Dump(); });
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();

  EXPECT_EQ(point.Header(2).ToUserName, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD");
  EXPECT_NE(point.Text(2).find("\x01"
                               "CHRS: UTF-8 4\r"),
            std::string::npos);
  EXPECT_EQ(point.Header(3).ToUserName, "Hans M\xC3\xBCller");
}

// What the user does after the dialog's fields, the boxes seen, and the
// messages stored then.
struct Outcome {
  const char* what;
  std::string cc;
  std::string address;
  bool attach;  // File Attached checked
  std::function<void(Session&)> act;
  // `stored` and `to_names` run in parallel: the k-th number is expected to be addressed to the
  // k-th name.
  std::vector<uint16_t> stored;
  std::vector<std::string> to_names;
};

TEST(WriteNetmail, CancelledAndRejectedRecipients) {
  const Outcome outcomes[] = {
      {"a cancelled Names dialog skips only that recipient",
       "sysop two",
       "2:280/5",
       false,
       [](Session& s) {
         s.term.Key(tv::kbEsc);
         ExpectBox(s, "Message cancelled!");
       },
       {2},
       {"Test User"}},
      {"a name the nodelist lacks asks for its address",
       "Nobody Known",
       "2:280/5",
       false,
       [](Session& s) {
         s.term.Then([&s] { EXPECT_TRUE(FindText(s.term, " Name not found! ").has_value()); });
         s.term.Type("2:280/77").Key(tv::kbEnter);
       },
       {2, 3},
       {"Nobody Known", "Test User"}},
      {"no address for a name the nodelist lacks skips that recipient",
       "Nobody Known",
       "2:280/5",
       false,
       [](Session& s) {
         s.term.Then([&s] { EXPECT_TRUE(FindText(s.term, " Name not found! ").has_value()); });
         s.term.Type("  ").Key(tv::kbEnter);
         ExpectBox(s, "Message cancelled!");
       },
       {2},
       {"Test User"}},
      {"a rejected address is asked for again, before the editor runs",
       "",
       "x:1/2",
       false,
       [](Session& s) {
         ExpectBox(s, "Invalid zone-address (in \"x\")", tv::kbEsc);
         s.term.Then([&s] {
           EXPECT_TRUE(FindText(s.term, " New netmail message ").has_value()) << s.term.Dump();
           EXPECT_TRUE(s.runner.calls().empty());
         });
         s.term.Key(tv::kbTab).Type("2:280/5").Key(tv::kbEnter);
       },
       {2},
       {"Test User"}},
      {"a rejected address for a name the nodelist lacks is asked for again",
       "Nobody Known",
       "2:280/5",
       false,
       [](Session& s) {
         s.term.Type("abc").Key(tv::kbEnter);
         ExpectBox(s, "Invalid node-address (in \"abc\")", tv::kbEsc);
         s.term.Then([&s] { EXPECT_TRUE(FindText(s.term, " Name not found! ").has_value()); });
         s.term.Type("2:280/77").Key(tv::kbEnter);
       },
       {2, 3},
       {"Nobody Known", "Test User"}},
      {"a cancelled file dialog ends the writer",
       "sysop two",
       "2:280/5",
       true,
       [](Session& s) {
         s.term.Key(tv::kbEnter);  // Sysop Two in the Names dialog
         s.term.Key(tv::kbEsc);    // the file dialog
         ExpectBox(s, "Message cancelled!");
       },
       {},
       {}},
  };
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(o.what);
    NetmailPoint point;
    Session s(point);
    SetEditor(s);
    NewNetmailDialog(s, "Test User", o.address, "hi");
    s.term.Key(tv::kbTab).Type(o.cc);
    if (o.attach) s.term.Key(tv::kbAltA);
    s.term.Key(tv::kbAltO);
    o.act(s);
    s.term.Then([&] {
      EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 1 + o.stored.size()) << s.term.Dump();
    });
    s.term.Key(tv::kbAltX);
    if (!o.stored.empty()) s.term.Key(tv::kbEsc);  // no scan
    s.Run();
    for (std::size_t k = 0; k < o.stored.size(); ++k) {
      EXPECT_EQ(point.Header(o.stored[k]).ToUserName, o.to_names[k]);
    }
    EXPECT_FALSE(point.Has(static_cast<uint16_t>(2 + o.stored.size())));
  }
}

// The three ways out before the recipients are handled: the first two come before the editor, the
// third after it, which the number of editor runs tells apart.
TEST(WriteNetmail, NothingToStore) {
  struct Case {
    const char* what;
    std::function<void(Session&)> act;
    std::size_t editor_runs;
  };
  const Case cases[] = {
      {"the dialog cancelled", [](Session& s) { s.term.Key(tv::kbEsc); }, 0},
      {"no recipient at all", [](Session& s) { s.term.Key(tv::kbEnter); }, 0},
      {"the body left unchanged",
       [](Session& s) {
         // Replaces the action that SetEditor installed: this editor succeeds but leaves the body
         // file as it was.
         s.runner.SetAction([](const os::FakeProcessRunner::Call&) { return os::SpawnResult{}; });
         s.term.Type("Test User").Key(tv::kbEnter);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NetmailPoint point;
    Session s(point);
    SetEditor(s);
    s.term.Keys({tv::kbAltN, tv::kbIns});
    c.act(s);
    // The cancelled writer returns to the list, which the Alt-X further down then closes in the
    // usual way.
    ExpectBox(s, "Message cancelled!");
    s.term.Then([&] { EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 1); });
    s.term.Key(tv::kbAltX);
    s.Run();
    EXPECT_EQ(s.runner.calls().size(), c.editor_runs);
    EXPECT_FALSE(point.Has(2));
  }
}

TEST(WriteNetmail, AFileWhosePathIsTooLongIsNotAttached) {
  NetmailPoint point;
  // The folder name alone fills the 72 bytes of the subject field, so the full path is too long
  // wherever the test directory lies.
  const std::string folder = point.dir() + "/" + std::string(72, 'd');
  std::filesystem::create_directory(folder);
  Session s(point);
  SetEditor(s);
  NewNetmailDialog(s, "Test User", "2:280/5", "");
  s.term.Keys({tv::kbAltA, tv::kbEnter});
  s.term.Type(folder + "/a.zip").Key(tv::kbEnter);
  ExpectBox(s, "long for the subject line:");
  // The box skips the recipient and, as there is no other, nothing is stored; the program goes on
  // running.
  s.term.Then([&] { EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 1); });
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_FALSE(point.Has(2));
}

TEST(WriteNetmail, ReceiptIsStoredWithoutDialogOrEditor) {
  NetmailPoint point;
  point.Write(5,
              Incoming("Elin Vasko", "Please confirm",
                       netmail::kMsgPrivate | netmail::kMsgReturnReceiptRequest),
              "\x01MSGID: 2:280/9 12345678\rDid you get it?\r");
  Session s(point);
  SetEditor(s);
  s.term.Key(tv::kbAltN);
  // The list is sorted by subject: Please confirm, Welcome.
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmNetmailMessage);
    EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 3);
  });
  s.term.Keys({tv::kbEsc, tv::kbUp, tv::kbEnter});  // opened again: no second receipt
  s.term.Then([&] { EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 3); });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();

  EXPECT_TRUE(s.runner.calls().empty());
  const MsgFileHeader h = point.Header(6);
  EXPECT_EQ(h.Attribute, 0x2181);
  EXPECT_EQ(h.ToUserName, "Olaf Brink");
  EXPECT_EQ(h.FromUserName, "Elin Vasko");
  EXPECT_EQ(h.Subject, "Please confirm");
  EXPECT_EQ(h.DestNet, 280);
  EXPECT_EQ(h.DestNode, 9);
  EXPECT_EQ(point.Text(6),
            "\x01"
            "FMPT 7\r\x01MSGID: 2:280/1.7 " +
                kSerial + "\r\x01REPLY: 2:280/9 12345678\r" + kPid +
                "\rThis is an automaticly generated confirmation on your message\r"
                "to Elin Vasko\rIt was read on Thursday 1 Januari 2026 12:0\r"
                "Subject : Please confirm\rDateTime: 05 Mar 94  09:07:03\r"
                "\r--- ZOLT 1.10\xE1\r * Origin: A test point (2:280/1.7)\r");
  EXPECT_FALSE(point.Has(7));
}

// Without MSGID the receipt goes to the sender as the viewer shows him,
// zone from INTL and point from FMPT included.
TEST(WriteNetmail, AReceiptWithoutMsgidGoesToTheShownSender) {
  NetmailPoint point;
  MsgFileHeader asking = Incoming("Elin Vasko", "Please confirm",
                                  netmail::kMsgPrivate | netmail::kMsgReturnReceiptRequest);
  asking.OrigNet = 5;
  asking.OrigNode = 6;
  point.Write(5, asking,
              "\x01INTL 2:280/1 1:5/6\r\x01"
              "FMPT 3\rDid you get it?\r");
  Session s(point);
  SetEditor(s);
  s.term.Keys({tv::kbAltN, tv::kbEnter});
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "(1:5/6.3)").has_value()) << s.term.Dump();
    EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 3);
  });
  s.term.Keys({tv::kbAltX, tv::kbEsc});
  s.Run();
  const MsgFileHeader h = point.Header(6);
  EXPECT_EQ(h.DestNet, 5);
  EXPECT_EQ(h.DestNode, 6);
  const std::string lines =
      "\x01INTL 1:5/6 2:280/1\r\x01TOPT 3\r\x01"
      "FMPT 7\r";
  EXPECT_EQ(point.Text(6).substr(0, lines.size()), lines);
}

// Counterparts of the receipt test: the request bit is set in each case, and one other condition
// forbids the receipt.
TEST(WriteNetmail, ReceiptsAreNotSentForReceiptsNorForOthersMail) {
  struct Case {
    const char* what;
    std::string to;
    uint16_t attribute;
  };
  const Case cases[] = {
      {"a receipt asking for a receipt", "Elin Vasko",
       netmail::kMsgReturnReceiptRequest | netmail::kMsgIsReturnReceipt},
      {"already received", "Elin Vasko", netmail::kMsgReturnReceiptRequest | netmail::kMsgReceived},
      {"addressed to someone else", "Olaf Brink", netmail::kMsgReturnReceiptRequest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NetmailPoint point;
    point.Write(5, Incoming(c.to, "Please confirm", c.attribute),
                "\x01MSGID: 2:280/9 12345678\rDid you get it?\r");
    Session s(point);
    // The message is opened and the program left at once; a receipt would have been stored on
    // opening, as number 6.
    s.term.Keys({tv::kbAltN, tv::kbEnter, tv::kbAltX});
    s.Run();
    EXPECT_FALSE(point.Has(6));
  }
}

TEST(WriteNetmail, ReplyToANetmailWithoutMsgid) {
  NetmailPoint point;
  MsgFileHeader question = Incoming("Elin Vasko", "A question", 0);
  question.OrigNet = 280;
  question.OrigNode = 9;
  point.Write(5, question, "Line one\rLine two\rLine three\r\r");
  // A reply template, so that the names, date and time handed to it show.
  std::string config = point.DefaultConfig();
  config.replace(config.find("/netmail\r\n.\r\n.\r\n"), 16,
                 "/netmail\r\n.\r\nReply\r\nOn %Date at %Time, %From wrote to %To:\r\n.\r\n");
  point.WriteConfig(config);
  Session s(point);
  SetEditor(s);
  s.term.Keys({tv::kbAltN, tv::kbEnter, tv::kbAltR});
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, " New netmail message ").has_value()) << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "Olaf Brink").has_value());
    EXPECT_TRUE(FindText(s.term, "A question").has_value());
  });
  // The address starts as the viewer shows the sender: no lookup is needed.
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, "280/9").has_value()) << s.term.Dump(); });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmNetmailMessage);
    EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 3);
  });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();

  const MsgFileHeader h = point.Header(6);
  EXPECT_EQ(h.ToUserName, "Olaf Brink");
  EXPECT_EQ(h.Subject, "A question");
  EXPECT_EQ(h.Attribute, 0x0181);
  const std::string text = point.Text(6);
  EXPECT_EQ(text.substr(0, text.find(kPid)),
            "\x01"
            "FMPT 7\r\x01MSGID: 2:280/1.7 " +
                kSerial + "\r\x01REPLY: \r");
  // The date is the stored text up to its first blank, the time the rest.
  EXPECT_NE(text.find(kPid + "On 05 at Mar 94  09:07:03, Olaf Brink wrote to Elin Vasko:\r"),
            std::string::npos)
      << text;
  // A netmail has no tearline or origin: it is quoted to its last line.
  EXPECT_NE(text.find(" > Line one\r > Line two\r > Line three\r"), std::string::npos) << text;
}

// A reply to a CP866 netmail stays CP866: the quote reaches a UTF-8 editor
// decoded, the dialog shows the sender and subject decoded, and the copy is
// stored in CP866 with its CHRS line, the version without the sharp s, and
// the header fields in CP866.
TEST(WriteNetmail, ReplyToACp866NetmailIsStoredInCp866) {
  const std::string saved_locale = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  const std::string ivan = "\x88\xA2\xA0\xAD \x8F\xA5\xE2\xE0\xAE\xA2";  // Иван Петров
  const std::string apples = "\x9F\xA1\xAB\xAE\xAA\xA8";                 // Яблоки
  NetmailPoint point;
  point.Write(5, netmail::testing::MakeHeader(ivan, "Elin Vasko", apples, 0),
              "\x01"
              "CHRS: CP866 2\r\x8F\xE0\xA8\xA2\xA5\xE2.\rLine two\rLine three\r\r");
  Session s(point);
  std::string handed;
  s.runner.SetAction([&handed](const os::FakeProcessRunner::Call& call) {
    handed = ReadText(call.arguments);
    std::ofstream(call.arguments, std::ios::binary | std::ios::app)
        << "\xD0\xA1\xD0\xBF\xD0\xB0\xD1\x81\xD0\xB8\xD0\xB1\xD0\xBE\n";  // Спасибо
    return os::SpawnResult{};
  });
  // Sorted by subject, the CP866 one after "Welcome".
  s.term.Keys({tv::kbAltN, tv::kbDown, tv::kbEnter, tv::kbAltR});
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();
  std::setlocale(LC_CTYPE, saved_locale.c_str());

  EXPECT_NE(handed.find(" > \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.\r\n"),
            std::string::npos)
      << handed;
  const MsgFileHeader h = point.Header(6);
  EXPECT_EQ(h.ToUserName, ivan);
  EXPECT_EQ(h.Subject, apples);
  const std::string text = point.Text(6);
  EXPECT_NE(text.find("\x01PID: ZOLT 1.10b\r\x01"
                      "CHRS: CP866 2\r"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" > \x8F\xE0\xA8\xA2\xA5\xE2.\r"), std::string::npos) << text;
  EXPECT_NE(text.find("--- ZOLT 1.10b\r"), std::string::npos) << text;
  EXPECT_NE(text.find("\x91\xAF\xA0\xE1\xA8\xA1\xAE\r"), std::string::npos) << text;
}

TEST(WriteNetmail, NetmailReplyToEchomailLeavesFromTheAreasAddress) {
  auto echo = reader::testing::Msg(5, "Peter Smith", "Apples");
  echo.Body = "\x01MSGID: 2:280/5 0badcafe\r\nApples are red.\r\n";
  TestPoint point({echo});
  std::string config = point.DefaultConfig();
  config.replace(config.find("2:280/1.7\r\n."), 12, "2:280/1.7\r\n3:33/3\r\n.");
  config.replace(config.find("  5 1 1 LOCAL.CHAT"), 18, "  5 2 1 LOCAL.CHAT");
  point.WriteConfig(config);
  Session s(point);
  SetEditor(s);
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltE});
  s.term.Type("r");  // the Message menu's Netmail Reply
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "Peter Smith").has_value()) << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "2:280/5").has_value());
  });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmEchoMessage);
    EXPECT_EQ(s.app->state().CurrentAka, 2);
  });
  s.term.Key(tv::kbAltX);
  s.term.Key(tv::kbEsc);  // no scan
  s.Run();

  const std::string path = point.dir() + "/netmail/2.msg";
  base::Result<MsgFileHeader> h = netmail::ReadMsgHeader(path);
  ASSERT_TRUE(h.ok());
  EXPECT_EQ(h->ToUserName, "Peter Smith");
  EXPECT_EQ(h->DestNet, 280);
  EXPECT_EQ(h->DestNode, 5);
  EXPECT_EQ(h->OrigNet, 33);
  EXPECT_EQ(h->OrigNode, 3);
  const std::string text = ReadText(path).substr(190);
  EXPECT_EQ(text.substr(0, text.find(kPid)), "\x01INTL 2:280/5 3:33/3\r\x01MSGID: 3:33/3 " +
                                                 kSerial + "\r\x01REPLY: 2:280/5 0badcafe\r");
}

// The files in `dir` that keep texts the reader could not send.
std::vector<std::string> KeptFiles(const std::string& dir) {
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("ZOLT-", 0) == 0 && name.ends_with(".TXT")) kept.push_back(entry.path());
  }
  return kept;
}

// Several recipients and a failure after the first was stored: the boxes
// say for whom the netmail is stored and for whom not, so that a retry does
// not send it twice, and the text is kept with the same lines.
TEST(WriteNetmail, AFailureAfterSomeCopiesSaysWhichWereStoredAndKeepsTheText) {
  NetmailPoint point;
  Session s(point);
  SetEditor(s, "Words worth keeping.");
  NewNetmailDialog(s, "Test User", "2:280/5", "meeting");
  s.term.Key(tv::kbTab).Type("Nobody One").Key(tv::kbEnter).Type("Nobody Two");
  s.term.Key(tv::kbAltO);
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, " Name not found! ").has_value()); });
  s.term.Type("2:280/8").Key(tv::kbEnter);
  // The folder goes while the second recipient's address is asked for.
  s.term.Then([&] { std::filesystem::rename(point.dir() + "/netmail", point.dir() + "/gone"); });
  s.term.Type("2:280/9").Key(tv::kbEnter);
  ExpectBox(s, "Cannot write");
  s.term.Then([&] {
    for (const char* line :
         {"Stored for: Nobody One", "Not stored for: Nobody Two", "The text is kept in", "ZOLT-"}) {
      EXPECT_TRUE(FindText(s.term, line).has_value()) << line << "\n" << s.term.Dump();
    }
  });
  s.term.Key(tv::kbEnter);
  s.term.ExpectEndOfInput();
  s.Run();
  EXPECT_EQ(s.fatal_file_error, ENOENT);
  EXPECT_TRUE(std::filesystem::exists(point.dir() + "/gone/2.msg"));
  EXPECT_FALSE(std::filesystem::exists(point.dir() + "/gone/3.msg"));
  const std::vector<std::string> kept = KeptFiles(point.dir());
  ASSERT_EQ(kept.size(), 1u);
  const std::string text = ReadText(kept[0]);
  const std::string heading =
      "Cc: Nobody One\nCc: Nobody Two\nTo: Test User, 2:280/5\nSubject: meeting\n"
      "Stored for: Nobody One\nNot stored for: Nobody Two, Test User\n\n";
  EXPECT_EQ(text.substr(0, heading.size()), heading);
  EXPECT_NE(text.find("\nWords worth keeping.\n"), std::string::npos) << text;
  // TEMPIE holds the text too, and the lines at the end say so.
  const std::vector<std::string> notes = {
      "ended on a file error", "the text being written stays in " + point.dir() + "/TEMPIE",
      "a text that was not sent is kept in " + kept[0]};
  EXPECT_EQ(s.end_notes, notes);
}

// A folder with no number left refuses the netmail; the text is kept and the
// reader goes on.
TEST(WriteNetmail, AFolderWithNoNumberLeftKeepsTheText) {
  NetmailPoint point;
  reader::testing::WriteText(point.dir() + "/netmail/65535.msg", "");
  Session s(point);
  SetEditor(s, "Words worth keeping.");
  NewNetmailDialog(s, "Test User", "2:280/5", "meeting");
  s.term.Key(tv::kbEnter);
  ExpectBox(s, "No netmail number is left");
  ExpectBox(s, "The text is kept in");
  s.term.Then([&] { EXPECT_EQ(s.app->state().ViewMode, vmNetmailList) << s.term.Dump(); });
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_EQ(s.fatal_file_error, 0);
  const std::vector<std::string> kept = KeptFiles(point.dir());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(ReadText(kept[0]).find("\nWords worth keeping.\n"), std::string::npos);
}

// A reply whose address is looked up after the editor: when a signal or a
// lost terminal ends the input while the editor runs, the lookup's dialog
// ends at once; the text is kept, and named in the lines at the end.
TEST(WriteNetmail, InputEndingBeforeTheAddressIsSettledKeepsTheText) {
  NetmailPoint point;
  point.Write(5, Incoming("Elin Vasko", "A question", 0), "Line one\r");
  Session s(point);
  SetEditor(s, "Answered before the hangup.");
  // The shown address is blanked out, so that the reader asks for one.
  s.term.Keys({tv::kbAltN, tv::kbEnter, tv::kbAltR, tv::kbTab});
  s.term.Type(" ").Key(tv::kbEnter);
  s.term.ExpectEndOfInput();
  s.Run();
  EXPECT_FALSE(point.Has(6));
  const std::vector<std::string> kept = KeptFiles(point.dir());
  ASSERT_EQ(kept.size(), 1u);
  const std::string text = ReadText(kept[0]);
  const std::string heading =
      "To: Olaf Brink\nSubject: A question\n"
      "Not sent: the reader was ended before the address was known.\n\n";
  EXPECT_EQ(text.substr(0, heading.size()), heading);
  EXPECT_NE(text.find("\nAnswered before the hangup.\n"), std::string::npos) << text;
  EXPECT_EQ(s.end_notes,
            std::vector<std::string>{"a text that was not sent is kept in " + kept[0]});
}

// The editor ends badly: no netmail is stored, and the text written is kept
// with its addressees.
TEST(WriteNetmail, AnEditorThatFailsStoresNothingAndKeepsTheText) {
  NetmailPoint point;
  Session s(point);
  s.runner.SetAction([](const os::FakeProcessRunner::Call& call) {
    std::ofstream(call.arguments, std::ios::binary | std::ios::app) << "Half written\r\n";
    return os::SpawnResult{os::kDosOk, 1};
  });
  NewNetmailDialog(s, "Test User", "2:280/5", "hello");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "Message cancelled!").has_value()) << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "The text is kept in").has_value());
  });
  s.term.Key(tv::kbEnter);
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_FALSE(point.Has(2));
  const std::vector<std::string> kept = KeptFiles(point.dir());
  ASSERT_EQ(kept.size(), 1u);
  const std::string text = ReadText(kept[0]);
  const std::string heading =
      "To: Test User, 2:280/5\nSubject: hello\nNot sent: the editor did not end normally.\n\n";
  EXPECT_EQ(text.substr(0, heading.size()), heading);
  EXPECT_NE(text.find("\nHalf written\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace reader
