// The reader over message bases of random bytes: whatever the files hold,
// it shows its boxes and goes on, and never reads or writes out of bounds
// (the sanitizers of the test build watch that).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>

#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/test_point.h"

namespace reader {
namespace {

using reader::testing::Session;
using reader::testing::TestPoint;

void WriteRandomFile(const std::string& path, std::mt19937& random, std::size_t max_size,
                     uint8_t board_hint) {
  std::uniform_int_distribution<std::size_t> size(0, max_size);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size(random), '\0');
  for (char& b : bytes) {
    // Many small values, so that numbers and boards often look plausible.
    int v = byte(random);
    b = static_cast<char>(v < 128 ? v % 8 : v == 200 ? board_hint : v);
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(DamagedBase, RandomFilesNeverCrashTheReader) {
  // The deepest level any run reached: the files must let some runs show a
  // message, or the test would only prove that the area list survives.
  uint16_t deepest = vmAreaList;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    TestPoint point({});
    std::mt19937 random(seed);
    const std::string dir = point.base_dir() + "/";
    WriteRandomFile(dir + "MSGINFO.BBS", random, 500, 5);
    WriteRandomFile(dir + "MSGIDX.BBS", random, 300, 5);
    WriteRandomFile(dir + "MSGTOIDX.BBS", random, 300, 5);
    WriteRandomFile(dir + "MSGHDR.BBS", random, 187 * 6, 5);
    WriteRandomFile(dir + "MSGTXT.BBS", random, 256 * 4, 5);
    Session s(point);
    // Open each area, a message or two, follow links, mark, and back out;
    // boxes on the way take some of the Enters and Escs.
    auto note_depth = [&] { deepest = std::max(deepest, s.app->state().ViewMode); };
    for (int round = 0; round < 2; ++round) {
      s.term.Keys({tv::kbEnter, tv::kbEnter});
      s.term.Then(note_depth);
      s.term.Keys({tv::kbEnter});
      s.term.Then(note_depth);
      s.term.Keys({tv::kbGrayPlus, tv::kbEnter,
                   tv::kbGrayMinus, tv::kbEnter, tv::kbDel, tv::kbEnter, tv::kbEsc, tv::kbAltM,
                   tv::kbEnter, tv::kbEsc, tv::kbEnter, tv::kbEsc, tv::kbDown});
    }
    s.term.Key(tv::kbAltX);
    s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbEsc, tv::kbEsc, tv::kbAltX});
    s.term.ExpectEndOfInput();
    s.Run();
  }
  EXPECT_EQ(deepest, vmEchoMessage);
}

TEST(ScreenSizes, TheReaderWorksOnSmallAndLargeTerminals) {
  for (tv::ScreenSize size : {tv::ScreenSize{40, 10}, tv::ScreenSize{132, 50}}) {
    SCOPED_TRACE(size.columns);
    TestPoint point({reader::testing::Msg(5, "Henk Bakkerveen", "Welcome"),
                     reader::testing::Msg(5, "Olaf Brink", "Re: Welcome")});
    Session s(point);
    s.term.Resize(size.columns, size.rows);
    s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbPgDn, tv::kbGrayPlus, tv::kbEsc, tv::kbEsc});
    s.term.Then([&] {
      EXPECT_EQ(s.app->state().ViewMode, vmAreaList);
      EXPECT_TRUE(tv::testing::ShowsText(s.term, 0, 1, "  LOCAL.CHAT")) << s.term.Dump();
    });
    s.term.Key(tv::kbAltX);
    s.Run();
  }
}

}  // namespace
}  // namespace reader
