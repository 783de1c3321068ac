/*
 * Tosses bundles from a point's inbound folder and checks the stored messages, the names left in
 * the folder and the log. The ZIP case builds its archive in memory, the second case has a fake
 * process runner play the external unpacker, and the last gives bytes that are no archive. The
 * name tests cover the rules that sort files into bundles and packets.
 */
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "mail/inbound_files.h"
#include "mail/toss_test_support.h"
#include "platform/os/spawn.h"

namespace mail {
namespace {

using testing::Echo;
using testing::Packet;
using testing::PointFolder;

// A ZIP archive of `files` (name, bytes), made with libarchive's writer.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
  archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  // A fixed 1 MiB is the limit for a test archive; libarchive counts the bytes written in `used`.
  std::vector<char> buffer(1 << 20);
  size_t used = 0;
  EXPECT_EQ(archive_write_open_memory(writer, buffer.data(), buffer.size(), &used), ARCHIVE_OK);
  for (const auto& [name, bytes] : files) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    EXPECT_EQ(archive_write_header(writer, entry), ARCHIVE_OK);
    EXPECT_EQ(archive_write_data(writer, bytes.data(), bytes.size()),
              static_cast<la_ssize_t>(bytes.size()));
    archive_entry_free(entry);
  }
  // Closing writes the ZIP's closing directory and brings `used` up to date, so it has to come
  // before the buffer is copied out.
  archive_write_close(writer);
  archive_write_free(writer);
  return std::string(buffer.data(), used);
}

TEST(BundleNames, AreTheDaysOfTheWeekInAnyCase) {
  for (const char* name :
       {"00ac0001.mo0", "00AC0001.TU1", "x.we9", "x.Th0", "x.fra", "x.sa5", "x.su0"}) {
    EXPECT_TRUE(IsBundleName(name)) << name;
  }
  // Near misses: "x.mo" lacks the digit, "x.mon1" has a letter too many, ".mo0" has no name before
  // the dot and "mo0" has no dot.
  for (const char* name : {"x.pkt", "x.mo", "x.mon1", ".mo0", "x.zip", "mo0"}) {
    EXPECT_FALSE(IsBundleName(name)) << name;
  }
  EXPECT_TRUE(IsPacketName("A.PKT"));
  EXPECT_TRUE(IsPacketName("a.Pkt"));
  EXPECT_FALSE(IsPacketName(".pkt"));
}

TEST(BundleToss, TossesThePacketsOfAZipBundleInNameOrder) {
  PointFolder point;
  // b.pkt is stored ahead of A.PKT, so finding "first" before "second" shows that the names decide
  // and not the order in the archive.
  point.AddToInbound("00ac0001.MO0",
                     Zip({{"b.pkt", Packet({Echo("LOCAL.CHAT", "2:5020/2 2", "Hi", "second")})},
                          {"readme.txt", "not mail"},
                          {"A.PKT", Packet({Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "first")})}}));
  EXPECT_EQ(point.Toss(), 0) << point.log.All();
  std::vector<testing::StoredMessage> stored = point.Messages();
  ASSERT_EQ(stored.size(), 2u) << point.log.All();
  EXPECT_EQ(stored[0].header.Subject.view(), "first");
  EXPECT_EQ(stored[1].header.Subject.view(), "second");
  EXPECT_EQ(point.InboundNames(), std::vector<std::string>{});
  EXPECT_NE(point.log.All().find("00ac0001.MO0: 2 packets, 1 other file left out"),
            std::string::npos)
      << point.log.All();
}

TEST(BundleToss, RunsUnpackForWhatLibarchiveCannotRead) {
  PointFolder point;
  // Appended to the settings: a made-up unpacker, played by the runner.
  point.dir().Write("ZOLTMAIL.CFG", point.dir().Read("ZOLTMAIL.CFG") + "Unpack myunarc x %a %d\n");
  point.AddToInbound("00ac0001.we1", "an archive of a kind libarchive does not know");
  const std::string packet = Packet({Echo("LOCAL.CHAT", "", "Hi", "unpacked")});
  os::FakeProcessRunner runner;
  // Stands in for the unpacker by leaving a packet in the directory it is run in, which is where
  // packets are looked for afterwards. The default result counts as a successful run.
  runner.SetAction([&](const os::FakeProcessRunner::Call& call) {
    std::ofstream(call.directory + "/inside.pkt", std::ios::binary) << packet;
    return os::SpawnResult{};
  });
  TossOptions options;
  options.runner = &runner;
  EXPECT_EQ(point.Toss(options), 0) << point.log.All();
  ASSERT_EQ(runner.calls().size(), 1u);
  EXPECT_EQ(runner.calls()[0].program, "myunarc");
  // %a has become the absolute path of the bundle and %d the folder the program runs in; "myunarc"
  // was split off at the first space.
  EXPECT_EQ(runner.calls()[0].arguments,
            "x " + std::filesystem::absolute(point.Inbound() + "/00ac0001.we1").string() + " " +
                runner.calls()[0].directory);
  ASSERT_EQ(point.Messages().size(), 1u);
  EXPECT_EQ(point.InboundNames(), std::vector<std::string>{});
}

TEST(BundleToss, KeepsABundleThatCannotBeReadAsBad) {
  PointFolder point;
  point.AddToInbound("00ac0001.fr0", "not an archive");
  EXPECT_EQ(point.Toss(), 1);
  // The extension "bad" is no day of the week, so a later toss does not take the file for a bundle
  // again.
  EXPECT_EQ(point.InboundNames(), std::vector<std::string>{"00ac0001.bad"});
  EXPECT_NE(point.log.All().find("00ac0001.fr0: "), std::string::npos) << point.log.All();
}

}  // namespace
}  // namespace mail
