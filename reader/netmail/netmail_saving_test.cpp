/*
 * Runs the saving of a netmail against temporary folders on disk, once with both work files in
 * place and once for each of them missing. The stored file is compared byte for byte with the
 * expected header and text, and a failure has to name the missing file and add no message.
 */
#include "reader/netmail/netmail_saving.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ftn/msg/msg_folder.h"
#include "ftn/msg/test_support.h"

namespace netmail {
namespace {

using testing::MakeHeader;
using testing::MsgFileBytes;
using testing::ReadFileBytes;
using testing::TempDir;

TEST(SaveNetmail, StoresTheWorkFilesUnderTheNextNumberAndLeavesThem) {
  TempDir folder;
  TempDir work;
  // The literal is split after the second \x01 because F is a hex digit and would be taken into
  // the escape.
  hudson::testing::WriteFileText(work.File("TEMPIE.OOK"),
                                 "\x01INTL 2:3/4 1:5/6\r\n\x01"
                                 "FMPT 7\r\n");
  hudson::testing::WriteFileText(work.File("TEMPIE"), "Hello\tthere\r\n\r\nBye\r\n");
  MsgFileHeader header = MakeHeader("Joe Point", "Test User", "hello", 0x0101);

  base::Result<uint16_t> saved =
      SaveNetmail(folder.path(), header, work.File("TEMPIE.OOK"), work.File("TEMPIE"));
  ASSERT_TRUE(saved.ok()) << saved.status().message();
  // Numbering starts at 2 in an empty folder; 1.msg is not used.
  EXPECT_EQ(*saved, 2);
  // Each CR LF is stored as a lone CR, the tab between the two words is dropped, and the empty
  // line stays as a CR of its own.
  EXPECT_EQ(ReadFileBytes(folder.File("2.msg")), MsgFileBytes(header,
                                                              "\x01INTL 2:3/4 1:5/6\r\x01"
                                                              "FMPT 7\rHellothere\r\rBye\r"));
  EXPECT_TRUE(std::filesystem::exists(work.File("TEMPIE")));
  EXPECT_TRUE(std::filesystem::exists(work.File("TEMPIE.OOK")));
}

TEST(SaveNetmail, AWorkFileThatCannotBeReadIsNamedAndNothingIsSaved) {
  const struct {
    const char* name;
    bool control;
    bool body;
    const char* named;
  } cases[] = {
      {"no control-line file", false, true, "TEMPIE.OOK"},
      {"no body file", true, false, "TEMPIE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    TempDir work;
    if (c.control) hudson::testing::WriteFileText(work.File("TEMPIE.OOK"), "");
    if (c.body) hudson::testing::WriteFileText(work.File("TEMPIE"), "body\n");
    base::Result<uint16_t> saved = SaveNetmail(folder.path(), MakeHeader("Joe", "Bob", "hi"),
                                               work.File("TEMPIE.OOK"), work.File("TEMPIE"));
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.status().message().find(work.File(c.named)), std::string::npos)
        << saved.status().message();
    // Checked in the folder itself, since an error result alone would not show that a message file
    // had been left there.
    EXPECT_TRUE(ListMessages(folder.path()).empty());
  }
}

}  // namespace
}  // namespace netmail
