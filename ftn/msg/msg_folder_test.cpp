/*
 * Runs the numbering, listing, reading and writing of N.msg files against real files in temporary
 * folders. The tests first pin down which directory entries take a number and which are listed,
 * since the two rules differ: 0012.msg raises the next number to 13 but is not listed. Then they
 * follow a new message from its work text through StoredLines to the bytes on disk, and last the
 * reading and rewriting of single files. Expected bytes come from MsgFileBytes, so a stored file
 * is compared whole, header included.
 */
#include "ftn/msg/msg_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "ftn/msg/msg_file.h"
#include "ftn/msg/test_support.h"

namespace netmail {
namespace {

using testing::Bytes;
using testing::MakeHeader;
using testing::MsgFileBytes;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Makes a file of kMsgFileHeaderSize zero bytes, for tests in which the name matters and the
// content does not.
void Touch(const TempDir& dir, const std::string& name) {
  WriteFileBytes(dir.File(name), Bytes(kMsgFileHeaderSize, 0));
}

// The result is the highest number found plus one, raised to 2 where that gives less: 3 and 17
// give 18, while an empty folder counts as 0 and would give 1. Gaps are not filled, so 4 to 16
// stay unused in the first case.
TEST(NextFreeNumber, HighestNumberPlusOneAndNeverBelowTwo) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    uint16_t expected;
  } cases[] = {
      {"numbers and a name", {"3.msg", "17.msg", "readme.msg"}, 18},
      {"empty folder", {}, 2},
      {"only the high-water mark", {"1.msg"}, 2},
      {"upper case", {"41.MSG", "9.msg"}, 42},
      {"leading zeros count", {"0012.msg"}, 13},
      {"above 65535 counts as 0", {"70000.msg", "5.msg"}, 6},
      {"other extensions do not count", {"99.txt", "4.msg"}, 5},
      {"a number with a sign is no number", {"-7.msg", "+8.msg"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, or the files of one case would raise the number expected in the
    // next.
    TempDir dir;
    for (const std::string& f : c.files) Touch(dir, f);
    base::Result<uint16_t> next = NextFreeNumber(dir.path());
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(*next, c.expected);
  }
}

// Every entry named N.msg takes its number, whatever it is; SaveNewMessage
// stores the next message above it.
TEST(NextFreeNumber, EntriesOfEveryKindTakeTheirNumber) {
  struct Case {
    const char* name;
    // Gets the path to create and the folder, in which the link cases place or name their targets.
    // It returns void, as ASSERT_EQ requires of the function it stands in.
    std::function<void(const std::string&, const TempDir&)> make;
  } cases[] = {
      {"folder",
       [](const std::string& path, const TempDir&) { std::filesystem::create_directory(path); }},
      {"dangling link",
       [](const std::string& path, const TempDir& dir) {
         std::filesystem::create_symlink(dir.File("nowhere"), path);
       }},
      {"link to a folder",
       [](const std::string& path, const TempDir& dir) {
         std::filesystem::create_directory(dir.File("sub"));
         std::filesystem::create_directory_symlink(dir.File("sub"), path);
       }},
      {"pipe",
       [](const std::string& path, const TempDir&) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // With 2 to 6 taken by files, the entry 7.msg alone decides the result: 8 if it counts, 7 if
    // it is skipped.
    for (const char* name : {"2.msg", "3.msg", "4.msg", "5.msg", "6.msg"}) Touch(dir, name);
    c.make(dir.File("7.msg"), dir);
    base::Result<uint16_t> next = NextFreeNumber(dir.path());
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(*next, 8);
    base::Result<uint16_t> saved =
        SaveNewMessage(dir.path(), MakeHeader("Joe", "Bob", "hi"), "", "body\n");
    ASSERT_TRUE(saved.ok()) << saved.status().message();
    EXPECT_EQ(*saved, 8);
    // Only the dangling link names this target. It would exist if the save had written through the
    // link.
    EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
  }
}

// 65535 is the largest uint16_t, so one more would wrap to 0. The call must report kFolderFull
// instead of a number.
TEST(NextFreeNumber, AFolderUpTo65535HasNoneLeft) {
  TempDir dir;
  Touch(dir, "65535.msg");
  base::Result<uint16_t> next = NextFreeNumber(dir.path());
  ASSERT_FALSE(next.ok());
  EXPECT_EQ(next.status().code(), kFolderFull);
  EXPECT_EQ(next.status().message(), FolderFullText());
}

// A listed number must lead back to the same file. 0012.msg is refused because its number 12
// stands for 12.msg, a different name; 65536 is refused because it does not fit in 16 bits.
TEST(ListedNumber, OnlyPlainNumbersTheListCanOpenAgain) {
  struct Case {
    const char* name;
    // Empty where the name must not be listed.
    std::optional<uint16_t> expected;
  } cases[] = {
      {"12.msg", 12},   {"12.MSG", 12},     {"65535.msg", 65535}, {"1.msg", 1},
      {"0012.msg", {}}, {"readme.msg", {}}, {"65536.msg", {}},    {"123456.msg", {}},
      {"0.msg", {}},    {".msg", {}},       {"12.msg.bak", {}},   {"1 2.msg", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ListedNumber(c.name), c.expected);
  }
}

// Each number once, under the name MsgFilePath opens for it: the lower-case
// one whatever the directory lists first, else the first listed.
TEST(ListMessages, EachNumberOnceUnderTheNameThatIsOpened) {
  TempDir dir;
  // Both spellings of ten numbers: directory order is unlikely to put the lower-case name first in
  // all ten pairs, so a listing that just took the first name would show. The pairs need a file
  // system that tells case apart.
  for (int n = 20; n < 30; ++n) {
    Touch(dir, std::to_string(n) + ".MSG");
    Touch(dir, std::to_string(n) + ".msg");
  }
  for (const char* f : {"7.MSG", "9.Msg", "9.mSG", "readme.msg", "notes.txt"}) Touch(dir, f);
  std::map<uint16_t, std::string> listed;
  for (const ListedMessage& m : ListMessages(dir.path())) {
    // emplace reports false when the number is already in the map, which catches a number listed
    // twice.
    EXPECT_TRUE(listed.emplace(m.number, m.name).second) << m.name;
    EXPECT_EQ(dir.File(m.name), MsgFilePath(dir.path(), m.number)) << m.name;
  }
  // Ten pairs, 7 and 9 make 12; readme.msg and notes.txt add nothing. The size is checked before
  // the lookups below because operator[] inserts a missing number.
  EXPECT_EQ(listed.size(), 12u);
  for (int n = 20; n < 30; ++n) EXPECT_EQ(listed[n], std::to_string(n) + ".msg");
  EXPECT_EQ(listed[7], "7.MSG");
  // Which of 9.Msg and 9.mSG is listed depends on the directory's order, so only the number is
  // checked here; the loop above has already compared its name with MsgFilePath.
  EXPECT_TRUE(listed.count(9));
}

// Each line end becomes a single CR, and a last line without an end gets one. The cut at 255
// counts bytes before control bytes are removed: 250 x, tabs and yy are cut to 250 x and 5 tabs,
// then the tabs go and 250 x remain. Removal first would have kept yy and given 252 bytes.
TEST(StoredLines, CrOnlyNoLfNoNulControlBytesRemovedLinesCut) {
  struct Case {
    const char* name;
    // The case with a NUL passes its length, 26, because a std::string built from the bare literal
    // would end at that NUL.
    std::string work;
    std::string stored;
  } cases[] = {
      {"LF lines", "one\ntwo\n", "one\rtwo\r"},
      {"CR LF lines", "one\r\ntwo\r\n", "one\rtwo\r"},
      {"last line without an end", "one\ntwo", "one\rtwo\r"},
      {"empty lines kept", "a\n\nb\n", "a\r\rb\r"},
      {"tab lost", "col1\tcol2\n", "col1col2\r"},
      {"control bytes but 01h removed", std::string("\x01MSGID: 1:2/3 0badcafe\x07\0x\n", 26),
       "\x01MSGID: 1:2/3 0badcafex\r"},
      {"bytes from 80h kept", "caf\x82 \xFF\n", "caf\x82 \xFF\r"},
      {"empty file", "", ""},
      {"line of 300 cut at 255", std::string(300, 'x') + "\n", std::string(255, 'x') + "\r"},
      {"cut before the removal", std::string(250, 'x') + "\t\t\t\t\t\t\t\t\t\t\t\t" + "yy\n",
       std::string(250, 'x') + "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoredLines(c.work), c.stored);
  }
}

// Control lines and body both go through the line rules: CR LF becomes CR, the tab vanishes and
// the empty line stays. The control lines come first, directly after the header.
TEST(SaveNewMessage, WritesHeaderControlLinesAndBodyUnderTheNextNumber) {
  TempDir folder;
  Touch(folder, "3.msg");
  Touch(folder, "17.msg");
  MsgFileHeader header = MakeHeader("Joe Point", "Test User", "hello", 0x0101);

  // The literal is split after \x01 because F is a hexadecimal digit: written in one piece, \x01F
  // would be read as a single escape.
  base::Result<uint16_t> saved = SaveNewMessage(folder.path(), header,
                                                "\x01INTL 2:3/4 1:5/6\r\n\x01"
                                                "FMPT 7\r\n",
                                                "Hello\tthere\r\n\r\nBye\r\n");
  ASSERT_TRUE(saved.ok()) << saved.status().message();
  EXPECT_EQ(*saved, 18);
  EXPECT_EQ(ReadFileBytes(folder.File("18.msg")), MsgFileBytes(header,
                                                               "\x01INTL 2:3/4 1:5/6\r\x01"
                                                               "FMPT 7\rHellothere\r\rBye\r"));
}

// Unlike SaveNewMessage, this call must not apply the line rules. The LF and the 300 x would both
// be altered by StoredLines, so equal bytes prove that the text bypassed it.
TEST(SaveNewMessageText, StoresTheTextAsItIsAndLeavesNothingElse) {
  TempDir folder;
  Touch(folder, "4.msg");
  const MsgFileHeader header = MakeHeader("Joe Point", "Test User", "tossed", 0x0001);
  // A tossed message's text: CR line ends, an LF, a line longer than 255.
  const std::string text = "\x01INTL 2:3/4 1:5/6\rHello\r\n" + std::string(300, 'x') + "\r";
  base::Result<uint16_t> saved = SaveNewMessageText(folder.path(), header, text);
  ASSERT_TRUE(saved.ok()) << saved.status().message();
  EXPECT_EQ(*saved, 5);
  EXPECT_EQ(ReadFileBytes(folder.File("5.msg")), MsgFileBytes(header, text));
  // The whole folder is read back, so that a leftover work file under another name would show too.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no particular order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"4.msg", "5.msg"}));
}

TEST(SaveNewMessage, FailuresNameTheFileAndLeaveNoMessage) {
  TempDir folder;
  const MsgFileHeader header = MakeHeader("Joe Point", "Test User", "hello");

  // The folder does not exist, yet the error names 2.msg in it, the number an empty folder would
  // give.
  base::Result<uint16_t> no_folder = SaveNewMessage(folder.File("missing"), header, "", "body\n");
  ASSERT_FALSE(no_folder.ok());
  EXPECT_NE(no_folder.status().message().find("missing/2.msg"), std::string::npos);

  Touch(folder, "65535.msg");
  base::Result<uint16_t> full = SaveNewMessage(folder.path(), header, "", "body\n");
  ASSERT_FALSE(full.ok());
  EXPECT_EQ(full.status().code(), kFolderFull);
  // The one message is the 65535.msg put there above; the refused save added none.
  EXPECT_EQ(ListMessages(folder.path()).size(), 1u);
}

// Three lengths: a header with a 6-byte text, 189 bytes, which are too few for a header, and a
// text of 70000 bytes.
TEST(MsgFile, HeaderAndTextOfFilesOfEveryLength) {
  TempDir dir;
  const MsgFileHeader header = MakeHeader("Joe Point", "Test User", "hello", 0x0009);
  WriteFileBytes(dir.File("2.msg"), MsgFileBytes(header, std::string("line\r\0", 6)));
  WriteFileBytes(dir.File("3.msg"), Bytes(189, 0));
  WriteFileBytes(dir.File("4.msg"), MsgFileBytes(header, std::string(70000, 'x')));

  base::Result<MsgFileHeader> read = ReadMsgHeader(MsgFilePath(dir.path(), 2));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, header);
  base::Result<std::string> text = ReadMsgText(MsgFilePath(dir.path(), 2));
  ASSERT_TRUE(text.ok());
  // The closing NUL belongs to the text that is returned; the reader does not strip it.
  EXPECT_EQ(*text, std::string("line\r\0", 6));

  EXPECT_EQ(ReadMsgHeader(MsgFilePath(dir.path(), 3)).status().code(), kShortFile);
  EXPECT_EQ(ReadMsgText(MsgFilePath(dir.path(), 3)).status().code(), kShortFile);
  // No 9.msg exists. The status carries the errno value as its code and the file's name in its
  // message.
  EXPECT_EQ(ReadMsgHeader(MsgFilePath(dir.path(), 9)).status().code(), ENOENT);
  EXPECT_NE(ReadMsgHeader(MsgFilePath(dir.path(), 9)).status().message().find("9.msg"),
            std::string::npos);

  base::Result<std::string> long_text = ReadMsgText(MsgFilePath(dir.path(), 4));
  ASSERT_TRUE(long_text.ok());
  // A text over the limit is no error: the read succeeds and returns the first kMaxMsgTextLength
  // bytes' worth.
  EXPECT_EQ(long_text->size(), kMaxMsgTextLength);
}

TEST(MsgFile, WriteMsgHeaderLeavesTheTextAndFindsUpperCaseNames) {
  TempDir dir;
  const MsgFileHeader header = MakeHeader("Joe Point", "Test User", "hello");
  WriteFileBytes(dir.File("12.MSG"), MsgFileBytes(header, "text stays\r"));
  // The lookup must return the name that exists. With 12.msg instead, the header write below would
  // create a second file for number 12.
  const std::string path = MsgFilePath(dir.path(), 12);
  EXPECT_EQ(path, dir.File("12.MSG"));
  MsgFileHeader changed = header;
  changed.Subject = "changed";
  ASSERT_TRUE(WriteMsgHeader(path, changed).ok());
  EXPECT_EQ(ReadFileBytes(path), MsgFileBytes(changed, "text stays\r"));

  // Where no file exists the result is a bare header, which is a message with an empty text.
  ASSERT_TRUE(WriteMsgHeader(dir.File("20.msg"), header).ok());  // created
  EXPECT_EQ(ReadFileBytes(dir.File("20.msg")), MsgFileBytes(header, ""));
}

// A link named N.msg is neither read nor written through, whether it points
// to a file or nowhere; a pipe there gives an error at once instead of a
// wait for a writer.
TEST(MsgFile, LinksAreNotFollowedAndPipesDoNotStall) {
  // The link targets lie in a second folder, so that they can be checked apart from the links.
  TempDir dir;
  TempDir elsewhere;
  const MsgFileHeader header = MakeHeader("Joe Point", "Test User", "hello");
  const Bytes target = MsgFileBytes(header, "text\r");
  WriteFileBytes(elsewhere.File("target"), target);
  std::filesystem::create_symlink(elsewhere.File("target"), dir.File("5.msg"));
  std::filesystem::create_symlink(elsewhere.File("missing"), dir.File("6.msg"));
  ASSERT_EQ(::mkfifo(dir.File("7.msg").c_str(), 0644), 0);
  MsgFileHeader changed = header;
  changed.Subject = "changed";

  for (const char* name : {"5.msg", "6.msg"}) {
    SCOPED_TRACE(name);
    const base::Status written = WriteMsgHeader(dir.File(name), changed);
    // ELOOP is what open reports for a symbolic link under O_NOFOLLOW. Both links must give it,
    // the dangling one too, rather than ENOENT.
    EXPECT_EQ(written.code(), ELOOP);
    EXPECT_NE(written.message().find("it is a symbolic link"), std::string::npos)
        << written.message();
    EXPECT_EQ(ReadMsgHeader(dir.File(name)).status().code(), ELOOP);
    EXPECT_EQ(ReadMsgText(dir.File(name)).status().code(), ELOOP);
  }
  // The target keeps its old subject, and the dangling link's target has not been created.
  EXPECT_EQ(ReadFileBytes(elsewhere.File("target")), target);
  EXPECT_FALSE(std::filesystem::exists(elsewhere.File("missing")));
  EXPECT_FALSE(ReadMsgHeader(dir.File("7.msg")).ok());
  // A pipe opened without waiting and with no writer is at its end at once, so it yields fewer
  // bytes than a header needs.
  EXPECT_EQ(ReadMsgText(dir.File("7.msg")).status().code(), kShortFile);
}

}  // namespace
}  // namespace netmail
