/*
 * Builds a complete point in a temporary folder and runs the real tosser on it, so that tests see
 * its effects on disk. A test makes messages with Echo and Netmail, joins them with Packet, drops
 * the bytes in with AddToInbound and calls Toss. Messages, NetmailNames and InboundNames then read
 * the folders afresh. The default addresses and password of PointSetup and of Packet agree with
 * each other; a change to one side alone makes the tosser refuse the packets.
 */
#pragma once

// A point's folders for the toss tests: ZOLT.CTL, ZOLTMAIL.CFG, an empty
// base, the netmail folder and the inbound, and helpers to make packets and
// read the base back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftn/common/recording_reporter.h"
#include "ftn/hudson/base_creation.h"
#include "ftn/hudson/message_base.h"
#include "ftn/outbound/temp_folder.h"
#include "ftn/packet/packet_writer.h"
#include "mail/mail_job.h"
#include "mail/tosser.h"
#include "mail/zoltmail_program.h"
#include "tools/base_check.h"

namespace mail::testing {

// The same address as PointSetup::aka, a point below kBoss; AddressedTo compares a packet's
// destination with it.
inline const ftn::Address kOurAka{2, 280, 1, 7};
inline const ftn::Address kBoss{2, 280, 1, 0};

// Keeps the log lines in memory, so that a test can search them or print them when an expectation
// fails.
class RecordingLog final : public MailLog {
 public:
  void Line(std::string_view text) override { lines.emplace_back(text); }
  std::string All() const {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }
  std::vector<std::string> lines;
};

struct StoredMessage {
  hudson::MessageHeader header;
  std::string text;
};

// What the point's two files say, where a test needs something else.
struct PointSetup {
  std::string aka = "2:280/1.7";
  std::string boss = "2:280/1";
  std::string password = "SECRET";
  bool bad_board = true;
  // The area lines of ZOLT.CTL.
  std::string areas =
      "  1 1 1 LOCAL.CHAT Chat of the local net\n"
      "  2 1 1 FIDOTEST Tests, anything goes\n";
};

class PointFolder {
 public:
  // Makes the folders before the base, which is created inside one of them, and then writes both
  // settings files with the paths of this temporary folder.
  explicit PointFolder(const PointSetup& setup = {}) {
    std::filesystem::create_directories(Base());
    std::filesystem::create_directories(Netmail());
    std::filesystem::create_directories(Inbound());
    std::filesystem::create_directories(dir_.File("out"));
    EXPECT_TRUE(hudson::CreateBase(Base()).ok());
    dir_.Write("ZOLT.CTL", "Jane Point\nAddresses\n" + setup.aka + "\n.\n" + Base() + "\nnano\n" +
                               dir_.path() +
                               "\ntoss\nscan\npack\nlink\nOrigins\nJane's point\n.\nAreas\n" +
                               setup.areas + ".\nIgnore from\n.\nIgnore subject\n.\n" + Netmail() +
                               "\nHeader\n.\nReply\n.\nFooter\n.\nY\nN\nN\n0\n");
    // An empty password or a false bad_board leaves its line out altogether. Without BadBoard,
    // echomail of an unknown area goes into a packet under "bad" and not onto board 200.
    dir_.Write("ZOLTMAIL.CFG",
               "Inbound " + Inbound() + "\nOutbound " + dir_.File("out") + "\nBoss " + setup.boss +
                   "\n" + (setup.password.empty() ? "" : "Password " + setup.password + "\n") +
                   "DupeRing 100\n" + (setup.bad_board ? "BadBoard 200\n" : ""));
  }

  std::string Base() const { return dir_.File("base"); }
  std::string Netmail() const { return dir_.File("netmail"); }
  std::string Inbound() const { return dir_.File("in"); }
  std::string ControlFile() const { return dir_.File("ZOLT.CTL"); }
  const ftn::testing::TempFolder& dir() const { return dir_; }

  void AddToInbound(const std::string& name, const std::string& bytes) const {
    dir_.Write("in/" + name, bytes);
  }

  // Loads the settings and tosses; the log is kept in `log`.
  int Toss(const TossOptions& options = {}) {
    // The job is loaded from the files at each call, so a second Toss behaves like a new run of
    // the program and knows only what the first one left on disk. The log is not cleared between
    // calls. Settings that cannot be loaded give -1, which RunToss, returning 0 or 1, does not
    // use.
    MailJob job;
    base::Status loaded = LoadMailJob(ControlFile(), job);
    EXPECT_TRUE(loaded.ok()) << loaded.message();
    if (!loaded.ok()) return -1;
    // Must be set before RunToss, since the tosser dereferences the pointer as it is constructed.
    job.log = &log;
    return RunToss(job, options);
  }

  // Returns the messages in the order of their header records, with the text joined from its
  // blocks. Blocks are counted from 1 and header records from 0.
  std::vector<StoredMessage> Messages() const {
    ftn::RecordingReporter reporter;
    hudson::MessageBase base(reporter);
    base.Open(Base());
    std::vector<StoredMessage> messages;
    for (uint16_t r = 0; r < base.HeaderCount(); ++r) {
      StoredMessage m{base.ReadHeader(r), ""};
      for (uint16_t b = 1; b <= m.header.NumBlocks; ++b) {
        m.text += std::string(base.ReadTextBlock(m.header, b).view());
      }
      messages.push_back(std::move(m));
    }
    base.Close();
    // An error box shown while reading means that the base is damaged or unreadable, so it fails
    // the test even if the messages look right.
    EXPECT_TRUE(reporter.boxes.empty());
    return messages;
  }

  // The names of the netmail folder's files, sorted.
  std::vector<std::string> NetmailNames() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Netmail())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Lists folders as well as files, so "bad" appears once a packet of kept messages was written.
  // The names are sorted because a directory iterator gives them in no fixed order.
  std::vector<std::string> InboundNames() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Inbound())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  RecordingLog log;

 private:
  ftn::testing::TempFolder dir_;
};

// Makes echomail from 2:5020/2 with the AREA line first. An empty msgid leaves the MSGID line out,
// and the tosser then never takes the message for a dupe.
inline ftn::PackedMessage Echo(const std::string& area, const std::string& msgid,
                               const std::string& body, const std::string& subject = "Hello") {
  ftn::PackedMessage m;
  m.orig_net = 5020;
  m.orig_node = 2;
  m.dest_net = 280;
  m.dest_node = 1;
  m.date_time = "05 Jan 27  06:30:15";
  m.from = "Ann Sender";
  m.to = "All";
  m.subject = subject;
  m.text = "AREA:" + area + "\r";
  if (!msgid.empty()) m.text += "\x01MSGID: " + msgid + "\r";
  m.text += body + "\r--- test\r * Origin: a test (2:5020/2)\rSEEN-BY: 280/1\r\x01PATH: 5020/2\r";
  return m;
}

inline ftn::PackedMessage Netmail(const ftn::Address& to, const std::string& body) {
  ftn::PackedMessage m;
  m.orig_net = 5020;
  m.orig_node = 2;
  m.dest_net = to.net;
  m.dest_node = to.node;
  // NetmailHeader clears Local, so 0x0101 is stored as 0x0001.
  m.attribute = 0x0101;  // Private, Local
  m.date_time = "05 Jan 27  07:00:00";
  m.from = "Ann Sender";
  m.to = "Jane Point";
  m.subject = "Personal";
  // The net and node fields set above hold no zone or point, so these travel in control lines: for
  // kOurAka the text begins with "INTL 2:280/1 2:5020/2" and then "TOPT 7".
  m.text = "\x01INTL " + std::to_string(to.zone) + ":" + std::to_string(to.net) + "/" +
           std::to_string(to.node) + " 2:5020/2\r";
  if (to.point != 0) m.text += "\x01TOPT " + std::to_string(to.point) + "\r";
  m.text += "\x01MSGID: 2:5020/2 abcd0001\r" + body + "\r";
  return m;
}

// The defaults pass the tosser's checks of destination, sender and password; a test of a refused
// packet changes one of them.
inline std::string Packet(const std::vector<ftn::PackedMessage>& messages,
                          const ftn::Address& from = kBoss, const ftn::Address& to = kOurAka,
                          const std::string& password = "SECRET") {
  // The date is fixed so that equal arguments give equal bytes; the kill test compares a kept
  // packet with one built here.
  auto header = ftn::MakePacketHeader(from, to, password, {2027, 1, 5, 6, 30, 0, 0});
  EXPECT_TRUE(header.ok());
  ftn::PacketWriter writer(*header);
  for (const ftn::PackedMessage& m : messages) writer.Add(m);
  return writer.Bytes();
}

}  // namespace mail::testing
