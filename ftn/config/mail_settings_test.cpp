/*
 * Runs the settings parser mostly on text in memory, with KnownFolder standing for the disk, so
 * that the table can name folders that need not exist. The fault table compares whole messages,
 * which ties it to the wording, the line numbers and the order of the checks in the parser. Two
 * tests touch real files: one writes its own in a temporary folder, the other reads the sample in
 * the source tree.
 */
#include "ftn/config/mail_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ftn/outbound/temp_folder.h"

namespace mail {
namespace {

// The folders that "exist" for the table.
bool KnownFolder(const std::string& path) { return path == "/fido/in" || path == "/fido/out"; }

constexpr const char* kGood =
    "# a comment\n"
    "Inbound /fido/in\n"
    "Outbound /fido/out\n"
    "Boss 2:467/70\n"
    "BadBoard 200\n";

// The text mixes what the reader must accept: CR LF ends, an indented comment, a blank line, keys
// in three styles of letter case, a tab after the key, blanks after a value, and "#" inside the
// password.
TEST(MailSettings, ReadsEveryKey) {
  const char* text =
      "  # settings of the point\r\n"
      "\r\n"
      "inbound   /fido/in\r\n"
      "OUTBOUND\t/fido/out  \r\n"
      "Boss 2:467/70@fidonet\r\n"
      "Password S#CRET\r\n"
      "badboard 12\r\n"
      "DupeRing 250\r\n"
      "Log /fido/zoltmail.log\r\n"
      "Unpack unzip -joqq %a -d %d\r\n";
  auto settings = ParseMailSettings(text, "ZOLTMAIL.CFG", KnownFolder);
  ASSERT_TRUE(settings.ok()) << settings.status().message();
  EXPECT_EQ(settings->inbound, "/fido/in");
  EXPECT_EQ(settings->outbound, "/fido/out");
  // The "@fidonet" part is accepted and leaves no trace in the compared address; the point is 0.
  EXPECT_EQ(settings->boss, (ftn::Address{2, 467, 70, 0}));
  EXPECT_EQ(settings->password, "S#CRET");
  EXPECT_EQ(settings->bad_board, 12);
  EXPECT_EQ(settings->dupe_ring, 250u);
  EXPECT_EQ(settings->log, "/fido/zoltmail.log");
  EXPECT_EQ(settings->unpack, "unzip -joqq %a -d %d");
}

TEST(MailSettings, LeavesOutTheOptionalKeys) {
  // kGood gives no optional key but BadBoard, so the other fields must show their defaults.
  auto settings = ParseMailSettings(kGood, "ZOLTMAIL.CFG", KnownFolder);
  ASSERT_TRUE(settings.ok()) << settings.status().message();
  EXPECT_EQ(settings->password, "");
  EXPECT_EQ(settings->dupe_ring, 1000u);
  EXPECT_EQ(settings->log, "");
  EXPECT_EQ(settings->unpack, "");

  // The same three required lines without BadBoard: leaving it out is no fault and gives 0.
  auto without_bad_board = ParseMailSettings(
      "Inbound /fido/in\nOutbound /fido/out\nBoss 2:467/70\n", "ZOLTMAIL.CFG", KnownFolder);
  ASSERT_TRUE(without_bad_board.ok()) << without_bad_board.status().message();
  EXPECT_EQ(without_bad_board->bad_board, 0);
}

TEST(MailSettings, NamesTheFileTheLineAndTheProblem) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  const std::string good = kGood;
  // Many texts hold one bad line and lack the required keys. They still report that line, because
  // missing keys are looked for only after all lines have passed. The missing Outbound folder
  // needs a good Inbound line before it to be reached. In "Inb\x1bound" the escape takes the "b"
  // as a hex digit, so the text is "Inb", the byte 0x1B and "ound", shown as "Inb?ound".
  const Case cases[] = {
      {"unknown key", good + "Outbund /fido/out\n", "ZOLTMAIL.CFG line 6: unknown key \"Outbund\""},
      {"key without value", "Inbound   \n", "ZOLTMAIL.CFG line 1: Inbound needs a value"},
      {"key twice", good + "boss 2:467/71\n",
       "ZOLTMAIL.CFG line 6: Boss is given twice (first on line 4)"},
      {"missing folder", "Inbound /fido/nowhere\n",
       "ZOLTMAIL.CFG line 1: Inbound folder /fido/nowhere does not exist"},
      {"missing outbound", "Inbound /fido/in\nOutbound /fido/in/x\n",
       "ZOLTMAIL.CFG line 2: Outbound folder /fido/in/x does not exist"},
      {"bad address", "Boss 2:467\n",
       "ZOLTMAIL.CFG line 1: Boss 2:467 is not an address (zone:net/node, as in 2:467/70)"},
      {"address without zone", "Boss 467/70\n",
       "ZOLTMAIL.CFG line 1: Boss 467/70 is not an address (zone:net/node, as in 2:467/70)"},
      {"boss is a point", "Boss 2:467/70.1\n",
       "ZOLTMAIL.CFG line 1: Boss 2:467/70.1 is a point; the boss is a node"},
      {"password too long", "Password NINECHARS\n",
       "ZOLTMAIL.CFG line 1: Password has 9 characters; at most 8 fit in a packet"},
      {"board 0", "BadBoard 0\n", "ZOLTMAIL.CFG line 1: BadBoard 0 is not a board 1..200"},
      {"board 201", "BadBoard 201\n", "ZOLTMAIL.CFG line 1: BadBoard 201 is not a board 1..200"},
      {"board not a number", "BadBoard ten\n",
       "ZOLTMAIL.CFG line 1: BadBoard ten is not a board 1..200"},
      {"ring 0", "DupeRing 0\n", "ZOLTMAIL.CFG line 1: DupeRing 0 is not a number 1..100000"},
      {"ring too big", "DupeRing 100001\n",
       "ZOLTMAIL.CFG line 1: DupeRing 100001 is not a number 1..100000"},
      {"control bytes shown harmless", "Inb\x1bound x\n",
       "ZOLTMAIL.CFG line 1: unknown key \"Inb?ound\""},
      {"no inbound", "Outbound /fido/out\nBoss 2:467/70\nBadBoard 1\n",
       "ZOLTMAIL.CFG: Inbound is missing"},
      {"empty file", "", "ZOLTMAIL.CFG: Inbound is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = ParseMailSettings(c.text, "ZOLTMAIL.CFG", KnownFolder);
    ASSERT_FALSE(settings.ok());
    EXPECT_EQ(settings.status().message(), c.error);
  }
}

TEST(MailSettings, ReadsTheFileAndChecksItsFolders) {
  // Here os::IsDirectory does the test, so both folders have to be made before the file is read.
  ftn::testing::TempFolder folder;
  std::filesystem::create_directory(folder.File("in"));
  std::filesystem::create_directory(folder.File("out"));
  folder.Write("ZOLTMAIL.CFG", "Inbound " + folder.File("in") + "\nOutbound " + folder.File("out") +
                                   "\nBoss 2:467/70\nBadBoard 3\n");
  auto settings = ReadMailSettings(folder.File("ZOLTMAIL.CFG"));
  ASSERT_TRUE(settings.ok()) << settings.status().message();
  EXPECT_EQ(settings->outbound, folder.File("out"));

  folder.Write("ZOLTMAIL.CFG",
               "Inbound " + folder.File("in") + "\nOutbound " + folder.File("ZOLTMAIL.CFG") + "\n");
  settings = ReadMailSettings(folder.File("ZOLTMAIL.CFG"));
  ASSERT_FALSE(settings.ok());
  EXPECT_EQ(settings.status().message(), folder.File("ZOLTMAIL.CFG") + " line 2: Outbound folder " +
                                             folder.File("ZOLTMAIL.CFG") + " does not exist");

  // No file of this name was written, so opening it fails; the text in brackets is the system's
  // own for ENOENT.
  settings = ReadMailSettings(folder.File("missing.cfg"));
  ASSERT_FALSE(settings.ok());
  EXPECT_EQ(settings.status().message(),
            folder.File("missing.cfg") + ": cannot be read (No such file or directory)");
}

// The sample shipped with the programs is a valid file.
TEST(MailSettings, TheSampleReads) {
  std::ifstream in(std::string(ZOLT_SOURCE_DIR) + "/doc/ZOLTMAIL.CFG.sample", std::ios::binary);
  ASSERT_TRUE(in.good());
  std::ostringstream text;
  text << in.rdbuf();
  // Any folder is accepted, because those named in the sample need not exist where the test runs.
  auto settings =
      ParseMailSettings(text.str(), "ZOLTMAIL.CFG.sample", [](const std::string&) { return true; });
  ASSERT_TRUE(settings.ok()) << settings.status().message();
  // These values are the sample's own; changing Boss or BadBoard there means changing them here.
  EXPECT_EQ(settings->boss, (ftn::Address{2, 280, 1, 0}));
  EXPECT_EQ(settings->bad_board, 200);
}

}  // namespace
}  // namespace mail
