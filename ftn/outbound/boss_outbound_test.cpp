/*
 * Runs BossOutbound and BusyFlag in a temporary folder and checks file names, contents and error
 * texts. The other program is played by a .bsy file put there beforehand, and time by
 * CountingWaiter, whose callback can remove that file in the middle of a wait. Most tests compare
 * the full list of names, which also shows that the busy flag is gone after the work.
 */
#include "ftn/outbound/boss_outbound.h"

#include <gtest/gtest.h>

#include <functional>

#include "ftn/outbound/temp_folder.h"
#include "ftn/packet/packet_reader.h"

namespace ftn {
namespace {

// Net and node give the flow names in hexadecimal: 467 is 01d3 and 70 is 0046, hence 01d30046 in
// the tests below.
constexpr Address kBoss{2, 467, 70, 0};
constexpr Address kPoint{2, 467, 70, 113};

// Counts the waits and runs `on_wait` at each: no test sleeps.
class CountingWaiter final : public Waiter {
 public:
  void WaitOneSecond() override {
    ++waits;
    if (on_wait) on_wait(waits);
  }
  int waits = 0;
  // Called with the number of waits so far, the current one included; may be left empty.
  std::function<void(int)> on_wait;
};

PackedMessage Message(const std::string& subject) {
  PackedMessage m;
  m.orig_net = 467;
  m.orig_node = 70;
  m.dest_net = 467;
  m.dest_node = 70;
  m.date_time = "04 Mar 25  05:06:07";
  m.to = "Boss";
  m.from = "Point";
  m.subject = subject;
  m.text = "AREA:TEST\r" + subject + "\r";
  return m;
}

// `minute` goes into the header's time, so two packets can be given headers that differ.
PacketWriter Packet(const std::vector<std::string>& subjects, int minute = 6) {
  auto header = MakePacketHeader(kPoint, kBoss, "SECRET", {2025, 3, 4, 5, minute, 7, 0});
  PacketWriter writer(*header);
  for (const std::string& s : subjects) writer.Add(Message(s));
  return writer;
}

std::vector<std::string> Subjects(const PacketContents& contents) {
  std::vector<std::string> subjects;
  for (const PackedMessage& m : contents.messages) subjects.push_back(m.subject);
  return subjects;
}

TEST(BossOutbound, QueuesANewPacketUnderItsFlowName) {
  testing::TempFolder folder;
  CountingWaiter waiter;
  BossOutbound outbound(folder.path(), kBoss, 10, waiter);
  const PacketWriter packet = Packet({"one", "two"});
  ASSERT_TRUE(outbound.QueuePacket(packet, Flavour::kNormal).ok());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"01d30046.out"});
  EXPECT_EQ(folder.Read("01d30046.out"), packet.Bytes());
  // With no flag in the way, the packet is queued without a single wait.
  EXPECT_EQ(waiter.waits, 0);
}

TEST(BossOutbound, AddsToThePacketTheMailerHasNotSent) {
  testing::TempFolder folder;
  CountingWaiter waiter;
  BossOutbound outbound(folder.path(), kBoss, 10, waiter);
  const PacketWriter first = Packet({"one"}, 6);
  ASSERT_TRUE(outbound.QueuePacket(first, Flavour::kCrash).ok());
  // The second packet has minute 9 in its header against 6 in the first, so the header comparison
  // at the end can tell which one was kept.
  ASSERT_TRUE(outbound.QueuePacket(Packet({"two", "three"}, 9), Flavour::kCrash).ok());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"01d30046.cut"});
  const PacketContents contents = ReadPacket(folder.Read("01d30046.cut"));
  EXPECT_TRUE(contents.whole()) << contents.Description();
  EXPECT_EQ(Subjects(contents), (std::vector<std::string>{"one", "two", "three"}));
  // The header is the first packet's.
  EXPECT_EQ(folder.Read("01d30046.cut").substr(0, kPacketHeaderSize),
            first.Bytes().substr(0, kPacketHeaderSize));
}

TEST(BossOutbound, LeavesADamagedPacketAsItIs) {
  testing::TempFolder folder;
  // 70 bytes are the 58 of the packet header and 12 of the first message, which therefore breaks
  // off inside its fixed fields.
  const std::string damaged = Packet({"one"}).Bytes().substr(0, 70);
  folder.Write("01d30046.out", damaged);
  CountingWaiter waiter;
  BossOutbound outbound(folder.path(), kBoss, 10, waiter);
  const base::Status status = outbound.QueuePacket(Packet({"two"}), Flavour::kNormal);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(),
            folder.File("01d30046.out") +
                " is damaged (message 1 at byte 58 is cut off in its fixed fields (the packet "
                "ends at byte 70)); it was left as it is and nothing was added to it");
  EXPECT_EQ(folder.Read("01d30046.out"), damaged);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"01d30046.out"});
}

// A flag that stays gives an error after the full wait, and nothing is queued. The foreign flag
// must survive with its content, since the call did not create it.
TEST(BossOutbound, HonoursTheMailersBusyFlag) {
  testing::TempFolder folder;
  folder.Write("01d30046.bsy", "4242 binkd\n");
  CountingWaiter waiter;
  BossOutbound outbound(folder.path(), kBoss, 3, waiter);
  const base::Status status = outbound.QueuePacket(Packet({"one"}), Flavour::kNormal);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "2:467/70 is busy: " + folder.File("01d30046.bsy") +
                                  " is held by another program (waited 3 seconds)");
  EXPECT_EQ(waiter.waits, 3);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"01d30046.bsy"});
  EXPECT_EQ(folder.Read("01d30046.bsy"), "4242 binkd\n");

  std::vector<FileToSend> files = {{"/tmp/a.zip", AfterSending::kDelete}};
  // Attaching files obeys the same flag as queueing a packet.
  EXPECT_FALSE(outbound.AttachFiles(files, Flavour::kNormal).ok());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"01d30046.bsy"});
}

TEST(BossOutbound, GoesOnWhenTheMailerLetsGoWithinTheWait) {
  testing::TempFolder folder;
  folder.Write("01d30046.bsy", "4242 binkd\n");
  CountingWaiter waiter;
  waiter.on_wait = [&](int waits) {
    // Removed during the second wait, so the next attempt gets the flag and the count stops at 2
    // of the 10 seconds allowed.
    if (waits == 2) std::filesystem::remove(folder.File("01d30046.bsy"));
  };
  BossOutbound outbound(folder.path(), kBoss, 10, waiter);
  ASSERT_TRUE(outbound.QueuePacket(Packet({"one"}), Flavour::kHold).ok());
  EXPECT_EQ(waiter.waits, 2);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"01d30046.hut"});
}

TEST(BossOutbound, HoldsItsOwnBusyFlagWhileItWorks) {
  testing::TempFolder folder;
  CountingWaiter waiter;
  // A wait of 0 seconds still makes one attempt.
  auto flag = BusyFlag::Take(folder.path(), kBoss, 0, waiter);
  ASSERT_TRUE(flag.ok());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"01d30046.bsy"});
  // A second taker (the mailer, or another run) is kept out.
  auto second = BusyFlag::Take(folder.path(), kBoss, 0, waiter);
  EXPECT_FALSE(second.ok());
  { BusyFlag moved = std::move(*flag); }
  // The moved flag was destroyed at the end of its block, and that removed the file, although
  // `flag` is still in scope: ownership went with the move.
  EXPECT_TRUE(folder.Names().empty());
}

TEST(BossOutbound, AddsLinesToTheReferenceFlowFile) {
  testing::TempFolder folder;
  // Without an added line end, the first new path would run on from old.txt.
  folder.Write("01d30046.flo", "/home/point/old.txt");  // no line end after the last line
  CountingWaiter waiter;
  BossOutbound outbound(folder.path(), kBoss, 10, waiter);
  // The prefix tells what happens after sending: # for truncate, ^ for delete, none for keep.
  const std::vector<FileToSend> files = {{"/var/spool/out/0000ff8f.mo0", AfterSending::kTruncate},
                                         {"/home/point/a.zip", AfterSending::kDelete},
                                         {"/home/point/b.txt", AfterSending::kKeep}};
  ASSERT_TRUE(outbound.AttachFiles(files, Flavour::kNormal).ok());
  EXPECT_EQ(folder.Read("01d30046.flo"),
            "/home/point/old.txt\n#/var/spool/out/0000ff8f.mo0\n^/home/point/a.zip\n"
            "/home/point/b.txt\n");
  const std::vector<FileToSend> relative = {{"a.zip", AfterSending::kKeep}};
  // A relative path is refused, and the name list shows that no crash flow file was created for
  // it.
  EXPECT_FALSE(outbound.AttachFiles(relative, Flavour::kCrash).ok());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"01d30046.flo"});
}

}  // namespace
}  // namespace ftn
