/*
 * Tests the message text parser on its own, then runs the command-line entry point in-process with
 * string streams and checks its exit code, output and the base files left on disk. Tests that need
 * a base put it in a temporary directory or on a small mounted disk, write a message file, post
 * it, and judge the outcome through the listing, the checker or raw file bytes. Exit code 2 stands
 * for wrong usage, 1 for a run that failed and 0 for success.
 */
#include "tools/base_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <memory>
#include <sstream>

#include "ftn/hudson/base_creation.h"
#include "ftn/hudson/message_base.h"
#include "ftn/hudson/test_support.h"
#include "platform/os/testing/mounts.h"
#include "tools/base_check.h"

namespace tools {
namespace {

using hudson::testing::Bytes;
using hudson::testing::PutWord;
using hudson::testing::ReadFileBytes;
using hudson::testing::RecordingReporter;
using hudson::testing::TempDir;
using hudson::testing::WriteFileText;

// Covers both line endings: the first message uses CRLF, the second bare LF. Keys match in any
// letter case, and flags may be separated by commas or spaces.
TEST(ParseMessages, FieldsAndBody) {
  auto parsed = ParseMessages(
      "# a comment before the first message\r\n"
      "Board: 7\r\n"
      "FROM: Jane Doe\r\n"
      "to: Joe\r\n"
      "Subject:  Spaces trimmed  \r\n"
      "Date: 03-07-95\r\n"
      "Time: 09:05\r\n"
      "Attr: read, deleted private\r\n"
      "NetAttr: kill-sent sent\r\n"
      "Prev: 4\r\n"
      "Next: 6\r\n"
      "Orig: 2:280/1\r\n"
      "Dest: 1:123/456\r\n"
      "\r\n"
      "^AMSGID: 2:280/1 12345678\r\n"
      "Line ^A stays\r\n"
      "\r\n"
      "last\r\n"
      "\r\n"
      "%%\r\n"
      "Board: 1\n"
      "Attr: 0x60\n"
      "ReplyTo: 3\n");
  ASSERT_TRUE(parsed.ok()) << parsed.status().message();
  ASSERT_EQ(parsed->size(), 2u);
  const MessageSpec& a = (*parsed)[0];
  EXPECT_EQ(a.Board, 7);
  EXPECT_EQ(a.From, "Jane Doe");
  EXPECT_EQ(a.To, "Joe");
  EXPECT_EQ(a.Subject, "Spaces trimmed");
  EXPECT_EQ(a.Date, "03-07-95");
  EXPECT_EQ(a.Time, "09:05");
  // Flag names are combined into one value: the three names give 0x19, which has three bits set.
  // The second message shows that a plain hex number works too.
  EXPECT_EQ(a.MsgAttr, 0x19);
  EXPECT_EQ(a.NetAttr, 0x03);
  EXPECT_EQ(a.PrevReply, 4);
  EXPECT_EQ(a.NextReply, 6);
  EXPECT_EQ(a.OrigZone, 2);
  EXPECT_EQ(a.OrigNet, 280);
  EXPECT_EQ(a.OrigNode, 1);
  EXPECT_EQ(a.DestZone, 1);
  EXPECT_EQ(a.DestNet, 123);
  EXPECT_EQ(a.DestNode, 456);
  // "^A" turns into byte 0x01 only at the start of a line; inside a line it stays as two
  // characters. The blank line between paragraphs is kept, while the one just before "%%" is
  // dropped.
  EXPECT_EQ(a.Body, "\x01MSGID: 2:280/1 12345678\r\nLine ^A stays\r\n\r\nlast\r\n");
  const MessageSpec& b = (*parsed)[1];
  EXPECT_EQ(b.Board, 1);
  // Without a To line the addressee defaults to "All".
  EXPECT_EQ(b.To, "All");
  EXPECT_EQ(b.MsgAttr, 0x60);
  EXPECT_EQ(b.ReplyTo, 3);
  // One ReplyTo line fills both ReplyTo and PrevReply.
  EXPECT_EQ(b.PrevReply, 3);
  EXPECT_EQ(b.Body, "");
}

TEST(ParseMessages, Errors) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {"no board", "From: x\n\nbody\n", "line 1: message without a Board line"},
      {"board 0", "Board: 0\n", "line 1: board: not a number in 1..200"},
      {"board 201", "\n\nBoard: 201\n", "line 3: board: not a number in 1..200"},
      {"unknown key", "Board: 1\nColour: red\n", "line 2: unknown key \"colour\""},
      {"no colon", "Board: 1\nnonsense\n", "line 2: expected \"Key: value\""},
      {"bad date", "Board: 1\nDate: 1995-03-07\n", "line 2: date: expected mm-dd-yy"},
      {"bad time", "Board: 1\nTime: 9:05\n", "line 2: time: expected hh:mm"},
      {"unknown flag", "Board: 1\nAttr: local shiny\n",
       "line 2: attr: unknown flag in \"local shiny\""},
      {"bad address", "Board: 1\nOrig: 2:280\n", "line 2: orig: expected zone:net/node"},
      {"second message", "Board: 1\n%%\nSubject: x\n", "line 3: message without a Board line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parsed = ParseMessages(c.text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.status().message(), c.message);
  }
}

TEST(RunBaseTool, UsageAndErrors) {
  std::ostringstream out, err;
  EXPECT_EQ(RunBaseTool({}, out, err), 2);
  EXPECT_EQ(err.str(), kUsage);
  EXPECT_EQ(RunBaseTool({"post", "dir"}, out, err), 2);
  TempDir dir;
  // A fresh stream is used because err already holds the usage text of the calls above.
  std::ostringstream err2;
  EXPECT_EQ(RunBaseTool({"post", dir.path(), dir.File("none.txt")}, out, err2), 1);
  EXPECT_NE(err2.str().find("cannot read"), std::string::npos);
  std::ostringstream err3;
  WriteFileText(dir.File("m.txt"), "Board: 1\n\nx\n");
  EXPECT_EQ(RunBaseTool({"post", dir.path(), dir.File("m.txt")}, out, err3), 1);  // no base
  EXPECT_NE(err3.str().find("Stream error on MSGHDR.BBS [code: -2 info: 2]"), std::string::npos);
}

// Posting onto a file system that fills up: zoltbase stops at the message
// that does not fit, says so, exits 1, and the base holds exactly the
// messages before it, consistent and readable. Every message takes 8 text
// blocks (half a page); the first write to an empty file takes a page.
TEST(BaseToolEndToEnd, FullDiskStopsAtTheFirstMessageThatDoesNotFit) {
  struct Case {
    const char* name;
    int seeded;  // times the file is posted before the disk fills
    int posted;  // of the eight of the file
    std::string errors;
  };
  // Three pages are free in each case. With one seeding, eight messages fill four text pages
  // exactly, so the free pages hold six more and the seventh fails. With two seedings, messages 17
  // to 21 take text pages one, two and three; message 22 still fits the half page left there, but
  // its header needs a fourth page.
  const Case cases[] = {
      {"empty base: the index is the fourth file to need a page", 0, 0,
       "zoltbase: Physical stream error on MSGIDX.BBS [code: -4 info: 28]\n"
       "zoltbase: message of line 1: The message could not be written; the base is as it "
       "was.\n"},
      {"six messages fill the text file's three pages", 1, 6,
       "zoltbase: Stream error on MSGTXT.BBS [code: -4 info: 28]\n"
       "zoltbase: message of line 31: The message could not be written; the base is as it "
       "was.\n"},
      {"the 22nd header needs a page when the text has taken the last", 2, 5,
       "zoltbase: Stream error on MSGHDR.BBS [code: -4 info: 28]\n"
       "zoltbase: message of line 26: The message could not be written; the base is as it "
       "was.\n"},
  };
  TempDir dir;
  std::string messages;
  for (int n = 1; n <= 8; ++n) {
    messages += "Board: 3\nSubject: number " + std::to_string(n) + "\n\n" +
                std::string(2000, static_cast<char>('a' + n)) + "\n%%\n";
  }
  WriteFileText(dir.File("m.txt"), messages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Mounted anew for each case, so no case inherits files or used pages. The message file lives
    // in the other directory and takes no space here.
    os::testing::SmallFileSystem disk(512 * 1024);
    if (!disk.ok()) GTEST_SKIP() << "needs the right to mount a tmpfs";
    std::ostringstream out, err;
    ASSERT_EQ(RunBaseTool({"create", disk.path()}, out, err), 0);
    for (int n = 0; n < c.seeded; ++n) {
      ASSERT_EQ(RunBaseTool({"post", disk.path(), dir.File("m.txt")}, out, err), 0);
    }
    ASSERT_TRUE(disk.Fill(3 * 4096));
    const int high = c.seeded * 8;

    // Separate streams keep the output of creating and seeding out of the exact comparisons below.
    std::ostringstream posted, errors;
    EXPECT_EQ(RunBaseTool({"post", disk.path(), dir.File("m.txt")}, posted, errors), 1);
    std::string want;
    // Numbering continues after the seeded messages: with two seedings, high is 16 and the five
    // posted are 17 to 21.
    for (int n = high + 1; n <= high + c.posted; ++n) {
      want += "Posted message " + std::to_string(n) + " on board 3\n";
    }
    EXPECT_EQ(posted.str(), want);
    EXPECT_EQ(errors.str(), c.errors);
    EXPECT_EQ(CheckBase(disk.path()), std::vector<std::string>{});
    std::ostringstream listing;
    ASSERT_EQ(RunBaseTool({"list", disk.path()}, listing, err), 0);
    const std::string lines = listing.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), high + c.posted);
  }
}

TEST(RunBaseTool, ControlBytesOfTheInputAreShownAsQuestionMarks) {
  TempDir dir;
  ASSERT_TRUE(hudson::CreateBase(dir.path()).ok());
  WriteFileText(dir.File("m.txt"), "Board: 1\nCol\x1b[2Jour\x07: red\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunBaseTool({"post", dir.path(), dir.File("m.txt")}, out, err), 1);
  EXPECT_EQ(err.str(),
            "zoltbase: " + dir.File("m.txt") + ", line 2: unknown key \"col?[2jour?\"\n");

  // The literal is split after \x9b because a hex escape takes in every hex digit that follows, so
  // "31" would become part of it.
  WriteFileText(dir.File("ok.txt"),
                "Board: 1\nFrom: \x1b]0;x\x07\x9b"
                "31m\n\nx\n");
  ASSERT_EQ(RunBaseTool({"post", dir.path(), dir.File("ok.txt")}, out, err), 0);
  std::ostringstream listing;
  ASSERT_EQ(RunBaseTool({"list", dir.path()}, listing, err), 0);
  EXPECT_NE(listing.str().find(" ?]0;x??31m | All | "), std::string::npos) << listing.str();
}

// On a UTF-8 terminal the listing shows the code page's letters and line
// characters in UTF-8; only the control bytes become "?".
TEST(RunBaseTool, ListShowsCp437InTheTerminalsCharacterSet) {
  TempDir dir;
  ASSERT_TRUE(hudson::CreateBase(dir.path()).ok());
  WriteFileText(dir.File("m.txt"),
                "Board: 1\nFrom: Fran\x87ois \x9B\x1b\nSubject: \xC4\xC4 \x81\n\nx\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunBaseTool({"post", dir.path(), dir.File("m.txt")}, out, err), 0) << err.str();
  // Copied into a string because a later setlocale call may overwrite the buffer the pointer
  // refers to.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  std::ostringstream listing;
  const int listed = RunBaseTool({"list", dir.path()}, listing, err);
  // Restored before the assertion, since a failed ASSERT returns at once and would leave the
  // changed locale to later tests.
  std::setlocale(LC_CTYPE, saved.c_str());
  ASSERT_EQ(listed, 0) << err.str();
  EXPECT_NE(listing.str().find(" Fran\xC3\xA7ois \xC2\xA2? | All | \xE2\x94\x80\xE2\x94\x80 "
                               "\xC3\xBC\n"),
            std::string::npos)
      << listing.str();
}

TEST(BaseToolEndToEnd, PostRefusedPastTheLastNumber) {
  TempDir dir;
  ASSERT_TRUE(hudson::CreateBase(dir.path()).ok());
  Bytes info(406, 0);
  // 32767 is the largest signed 16-bit value. With it as the highest number in use, the next
  // message would need 32768.
  PutWord(info, 2, 32767);
  hudson::testing::WriteFileBytes(dir.File("MSGINFO.BBS"), info);
  WriteFileText(dir.File("m.txt"), "Board: 1\n\nx\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunBaseTool({"post", dir.path(), dir.File("m.txt")}, out, err), 1);
  EXPECT_NE(err.str().find("No message number left"), std::string::npos) << err.str();
  // The refusal has to come before anything is written: the header file stays empty and the info
  // file keeps its bytes.
  EXPECT_EQ(std::filesystem::file_size(dir.File("MSGHDR.BBS")), 0u);
  EXPECT_EQ(ReadFileBytes(dir.File("MSGINFO.BBS")), info);
}

}  // namespace
}  // namespace tools
