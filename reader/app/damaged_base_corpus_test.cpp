// The reader over bases damaged in known ways, each opened headlessly with
// the same keys: close the boxes, open the first area and its first message,
// follow the reply links, go back, end. Each kind gives the boxes named for
// it (and no stream error where none is named), and afterwards the five
// files hold what they held before, but for the read bits of the headers of
// messages that were shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ftn/hudson/index_stream.h"
#include "ftn/hudson/message_header.h"
#include "ftn/hudson/test_support.h"
#include "platform/os/testing/mounts.h"
#include "reader/app/test_point.h"

namespace reader {
namespace {

using hudson::testing::Bytes;
using hudson::testing::kBaseFiles;
using hudson::testing::ReadBaseFiles;
using hudson::testing::ReadFileBytes;
using hudson::testing::WriteFileBytes;
using reader::testing::Msg;
using reader::testing::Session;
using reader::testing::TestPoint;

// Changes file `name` of the base in `dir`.
void Change(const std::string& dir, const char* name, const std::function<void(Bytes&)>& change) {
  Bytes bytes = ReadFileBytes(dir + "/" + name);
  change(bytes);
  WriteFileBytes(dir + "/" + name, bytes);
}

// A 16-bit field of header record `record`.
void PutWord(Bytes& headers, int record, std::size_t offset, uint16_t value) {
  const std::size_t at = static_cast<std::size_t>(record) * hudson::kMessageHeaderSize + offset;
  if (at + 1 >= headers.size()) return;
  headers[at] = static_cast<uint8_t>(value & 0xFF);
  headers[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Whether `after` is `before` but for bit 10h (received) of header
// attribute bytes.
bool SameButReadBits(const Bytes& before, const Bytes& after, bool headers) {
  if (before.size() != after.size()) return false;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const bool attribute = headers && i % hudson::kMessageHeaderSize == 24;
    const uint8_t mask = attribute ? static_cast<uint8_t>(~hudson::kAttrReceived) : 0xFF;
    if ((before[i] & mask) != (after[i] & mask)) return false;
  }
  return true;
}

struct Kind {
  const char* name;
  // Damages the base in the folder given (the base of a three-message point).
  std::function<void(const std::string& dir)> damage;
  // Texts that must have been on the screen, each in a box.
  std::vector<std::string> boxes;
  // How far the keys get: a message shown, or only the list of the area.
  uint16_t deepest = vmEchoMessage;
};

std::vector<Kind> Kinds() {
  auto remove = [](const char* name) {
    return [name](const std::string& dir) { std::filesystem::remove(dir + "/" + name); };
  };
  auto headers = [](std::function<void(Bytes&)> change) {
    return [change](const std::string& dir) { Change(dir, "MSGHDR.BBS", change); };
  };
  return {
      {"MSGINFO.BBS missing", remove("MSGINFO.BBS"), {}},
      {"MSGIDX.BBS missing",
       remove("MSGIDX.BBS"),
       {"Physical stream error on MSGIDX.BBS", "[code: -2 info: 2]"},
       vmEchoList},
      {"MSGTOIDX.BBS missing",
       remove("MSGTOIDX.BBS"),
       {"Stream error on MSGTOIDX.BBS", "[code: -2 info: 2]"}},
      {"MSGHDR.BBS missing",
       remove("MSGHDR.BBS"),
       {"Stream error on MSGHDR.BBS", "[code: -2 info: 2]"},
       vmEchoList},
      {"MSGTXT.BBS missing",
       remove("MSGTXT.BBS"),
       {"Stream error on MSGTXT.BBS", "[code: -2 info: 2]"}},
      {"MSGINFO.BBS of 10 bytes",
       [](const std::string& dir) { Change(dir, "MSGINFO.BBS", [](Bytes& b) { b.resize(10); }); },
       {}},
      {"header file cut in the first record",
       headers([](Bytes& b) { b.resize(100); }),
       {"Stream error on MSGHDR.BBS", "[code: -3 info: 0]"},
       vmEchoList},
      {"text file empty",
       [](const std::string& dir) { Change(dir, "MSGTXT.BBS", [](Bytes& b) { b.clear(); }); },
       {"Stream error on MSGTXT.BBS", "[code: -3 info: 0]"}},
      {"first message claims 65535 blocks",
       headers([](Bytes& b) { PutWord(b, 0, 10, 65535); }),
       {"Stream error on MSGTXT.BBS", "[code: -3 info: 0]"}},
      {"first message starts past the text",
       headers([](Bytes& b) { PutWord(b, 0, 8, 60000); }),
       {"Stream error on MSGTXT.BBS", "[code: -3 info: 0]"}},
      {"index longer than the headers",
       [](const std::string& dir) {
         Change(dir, "MSGIDX.BBS", [](Bytes& b) {
           for (int n = 0; n < 4; ++n) b.insert(b.end(), {static_cast<uint8_t>(10 + n), 0, 5});
         });
       },
       {"Stream error on MSGHDR.BBS", "[code: -3 info: 0]"}},
      {"every index record removed",
       [](const std::string& dir) {
         Change(dir, "MSGIDX.BBS", [](Bytes& b) {
           for (std::size_t i = 0; i + 1 < b.size(); i += 3) b[i] = b[i + 1] = 0xFF;
         });
       },
       {},
       vmEchoList},
      {"headers naming boards 0 and 201 (the index says 5)",
       headers([](Bytes& b) {
         b[26] = 0;
         b[187 + 26] = 201;
       }),
       {}},
      {"reply links that loop",
       headers([](Bytes& b) {
         PutWord(b, 0, 2, 2);
         PutWord(b, 0, 4, 2);
         PutWord(b, 1, 2, 1);
         PutWord(b, 1, 4, 1);
       }),
       {}},
      {"text lengths of 255 in every field",
       headers([](Bytes& b) {
         for (std::size_t at : {27u, 33u, 42u, 78u, 114u}) b[at] = 255;
       }),
       {}},
      {"MSGIDX.BBS of more than 16384 records",
       [](const std::string& dir) {
         Change(dir, "MSGIDX.BBS", [](Bytes& b) {
           // Records of a board no area shows, so that only the limit speaks.
           for (uint32_t n = 0; n < hudson::kMaxIndexRecords; ++n) {
             b.insert(b.end(),
                      {static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>(n >> 8 & 0x7F), 99});
           }
         });
       },
       {"MSGIDX.BBS holds 16387 records;", "only the first 16384 are read."}},
  };
}

// Runs the session's keys, noting the screen whenever the reader waits, and
// the deepest view mode reached.
std::vector<std::string> RunWithScreens(Session& s, std::function<void()> midway = {},
                                        uint16_t* deepest = nullptr) {
  std::vector<std::string> screens;
  auto note = [&] {
    screens.push_back(s.term.Dump());
    if (deepest != nullptr && s.app != nullptr) {
      *deepest = std::max(*deepest, s.app->state().ViewMode);
    }
  };
  using namespace tv;
  for (KeyCode k : {kbEsc, kbEsc, kbEsc, kbEsc, kbEnter}) s.term.Then(note).Key(k);
  if (midway) s.term.Then(midway);
  for (KeyCode k : {kbEnter, kbEnter, kbEnter, kbGrayPlus, kbEnter, kbGrayMinus, kbEnter, kbEsc,
                    kbEnter, kbEsc, kbEnter, kbEsc, kbEsc}) {
    s.term.Then(note).Key(k);
  }
  s.term.Then(note);
  s.term.ExpectEndOfInput();
  s.Run();
  return screens;
}

// The visible ASCII characters of a text; of a screen dump, without the row
// numbers, so that a text the box wrapped is found all the same (frames and
// shading are not ASCII).
std::string Squeezed(std::string_view text, bool dump) {
  std::string out;
  std::size_t column = 0;
  for (const char c : text) {
    if (c == '\n') {
      column = 0;
      continue;
    }
    if (dump && ++column <= 3) continue;  // "NN|"
    if (c > ' ' && c < 0x7F && c != '|') out += c;
  }
  return out;
}

bool Shown(const std::vector<std::string>& screens, const std::string& text) {
  const std::string wanted = Squeezed(text, false);
  return std::any_of(screens.begin(), screens.end(), [&](const std::string& s) {
    return Squeezed(s, true).find(wanted) != std::string::npos;
  });
}

TEST(DamagedBaseCorpus, EachKindGivesItsBoxAndWritesNothingButReadBits) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    TestPoint point({Msg(5, "Henk Bakkerveen", "Welcome"), Msg(5, "Olaf Brink", "Re: Welcome"),
                     Msg(12, "Jane Doe", "Testing")});
    kind.damage(point.base_dir());
    const std::vector<Bytes> before = ReadBaseFiles(point.base_dir());

    Session s(point, false);
    uint16_t deepest = vmAreaList;
    const std::vector<std::string> screens = RunWithScreens(s, {}, &deepest);
    EXPECT_EQ(deepest, kind.deepest);
    for (const std::string& text : kind.boxes) {
      EXPECT_TRUE(Shown(screens, text)) << "never shown: " << text;
    }
    if (kind.boxes.empty()) {
      EXPECT_FALSE(Shown(screens, "error on MSG"));
    }
    for (std::size_t i = 0; i < std::size(kBaseFiles); ++i) {
      const Bytes after = ReadFileBytes(point.base_dir() + "/" + kBaseFiles[i]);
      EXPECT_TRUE(SameButReadBits(before[i], after, i == 3)) << kBaseFiles[i] << " changed";
    }
  }
}

TEST(DamagedBaseCorpus, ReadOnlyBaseSaysSoOnceAndReadsOn) {
  TestPoint point({Msg(5, "Henk Bakkerveen", "Welcome"), Msg(5, "Olaf Brink", "Re: Welcome")});
  os::testing::ReadOnlyView view(point.base_dir());
  if (!view.ok()) GTEST_SKIP() << "needs the right to mount a read-only view";
  std::string config = point.DefaultConfig();
  config.replace(config.find(point.base_dir()), point.base_dir().size(), view.path());
  point.WriteConfig(config);
  const std::vector<Bytes> before = ReadBaseFiles(point.base_dir());

  Session s(point, false);
  bool shown_message = false;
  // The read-only box comes first, before the About box.
  std::vector<std::string> screens;
  auto note = [&] { screens.push_back(s.term.Dump()); };
  using namespace tv;
  s.term.Then(note).Key(kbEnter).Then(note).Keys({kbEsc, kbEnter, kbEnter});
  s.term.Then([&] {
    shown_message = s.app->state().ViewMode == vmEchoMessage;
    note();
  });
  s.term.Keys({kbEsc, kbAltM, kbEsc}).Then(note).Key(kbAltX).Then(note);
  s.Run();
  EXPECT_TRUE(shown_message);
  EXPECT_TRUE(Shown(screens, "The message base is read-only:"));
  EXPECT_TRUE(Shown(screens, "changes cannot be saved."));
  EXPECT_FALSE(Shown(screens, "error on MSG")) << "no stream error box";
  int read_only_boxes = 0;
  for (const std::string& screen : screens) {
    if (screen.find("read-only") != std::string::npos) ++read_only_boxes;
  }
  EXPECT_EQ(read_only_boxes, 1);
  for (std::size_t i = 0; i < std::size(kBaseFiles); ++i) {
    EXPECT_EQ(ReadFileBytes(point.base_dir() + "/" + kBaseFiles[i]), before[i]) << kBaseFiles[i];
  }
}

TEST(DamagedBaseCorpus, BaseEmptiedWhileOpen) {
  TestPoint point({Msg(5, "Henk Bakkerveen", "Welcome"), Msg(5, "Olaf Brink", "Re: Welcome")});
  Session s(point, false);
  // Another program empties the base while the area list shows it.
  auto empty = [&] {
    for (const char* f : {"MSGIDX.BBS", "MSGTOIDX.BBS", "MSGHDR.BBS", "MSGTXT.BBS"}) {
      WriteFileBytes(point.base_dir() + "/" + f, {});
    }
  };
  const std::vector<std::string> screens = RunWithScreens(s, empty);
  EXPECT_TRUE(Shown(screens, "Stream error on MSGHDR.BBS"));
  for (const char* f : {"MSGIDX.BBS", "MSGTOIDX.BBS", "MSGHDR.BBS", "MSGTXT.BBS"}) {
    EXPECT_EQ(ReadFileBytes(point.base_dir() + "/" + f).size(), 0u) << f << " was written";
  }
}

}  // namespace
}  // namespace reader
