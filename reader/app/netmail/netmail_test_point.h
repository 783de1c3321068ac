#pragma once

// A point for the netmail writing tests: one netmail in the folder (so that
// the netmail list opens), a nodelist index compiled by the compiler itself,
// and the editor played by the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ftn/msg/msg_file.h"
#include "ftn/msg/msg_file_header.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/test_point.h"
#include "reader/nodelist/test_index.h"

namespace reader::testing {

using netmail::MsgFileHeader;

// The MSGID serial of the fake clock's moment (1 January 2026, 12:00:00);
// each further message of the run gets the next one.
inline const std::string kSerial = "696ccb40";
inline const std::string kPid = "\x01PID: ZOLT 1.10\xE1\r";

// A point with one netmail in its folder (so that the list opens), a
// nodelist index, and the editor played by the test.
class NetmailPoint : public TestPoint {
 public:
  explicit NetmailPoint(std::string aka = "2:280/1.7") : TestPoint({}) {
    std::string config = DefaultConfig();
    config.replace(config.find("2:280/1.7"), 9, aka);
    WriteConfig(config);
    MsgFileHeader welcome;
    welcome.FromUserName = "Sysop One";
    welcome.ToUserName = "Elin Vasko";
    welcome.Subject = "Welcome";
    welcome.DateTime = "05 Mar 94  09:07:03";
    welcome.Attribute = netmail::kMsgPrivate;
    welcome.OrigNet = 280;
    welcome.OrigNode = 1;
    Write(1, welcome, "\x01MSGID: 2:280/1 0badcafe\rWelcome to the net.\r");
    CompileNodelist(
        "Zone,2,Z,T,Zone_Coord,-,300,\r\nHost,280,N,T,Net_Host,-,300,\r\n"
        ",1,Sys,Town,Sysop_One,-,300,\r\n,2,Sys,Town,Sysop_Two,-,300,\r\n"
        ",3,Sys,Town,Point_Keeper,-,300,\r\nHost,281,N,T,Other_Host,-,300,\r\n"
        ",7,Sys,Town,Sysop_One,-,300,\r\n");
  }

  std::string Netmail(uint16_t number) const {
    return dir() + "/netmail/" + std::to_string(number) + ".msg";
  }
  void Write(uint16_t number, const MsgFileHeader& header, std::string_view text) const {
    const netmail::MsgFileHeaderBytes head = netmail::EncodeMsgFileHeader(header);
    std::ofstream(Netmail(number), std::ios::binary)
        << std::string(head.begin(), head.end()) << text;
  }
  void CompileNodelist(std::string_view text) const {
    EXPECT_TRUE(nodelist::testing::CompileNameIndex(dir(), text));
  }
  MsgFileHeader Header(uint16_t number) const {
    base::Result<MsgFileHeader> h = netmail::ReadMsgHeader(Netmail(number));
    EXPECT_TRUE(h.ok()) << number;
    return h.ok() ? *h : MsgFileHeader{};
  }
  std::string Text(uint16_t number) const { return ReadText(Netmail(number)).substr(190); }
  bool Has(uint16_t number) const { return std::filesystem::exists(Netmail(number)); }
};

// The editor as the tests play it: it appends a line to the body.
inline void SetEditor(Session& s, std::string line = "My text.") {
  s.runner.SetAction([line](const os::FakeProcessRunner::Call& call) {
    std::ofstream(call.arguments, std::ios::binary | std::ios::app) << line << "\r\n";
    return os::SpawnResult{};
  });
}

// The box on screen shows `text`; `close` closes it.
inline void ExpectBox(Session& s, const std::string& text, tv::KeyCode close = tv::kbEnter) {
  s.term.Then([&s, text] {
    EXPECT_TRUE(tv::testing::FindText(s.term, text).has_value()) << s.term.Dump();
  });
  s.term.Key(close);
}

// Ins in the netmail list, then the dialog's To, Address and Subject.
inline void NewNetmailDialog(Session& s, const std::string& to, const std::string& address,
                             const std::string& subject) {
  s.term.Keys({tv::kbAltN, tv::kbIns});
  s.term.Type(to).Key(tv::kbTab).Type(address).Key(tv::kbTab).Type(subject);
}

}  // namespace reader::testing
