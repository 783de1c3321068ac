// The Russian echomail of real type-2 packets, read in place from the shared
// test data when it is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ftn/charset/charset_line.h"
#include "ftn/charset/converter.h"

namespace charset {
namespace {

namespace fs = std::filesystem;

const fs::path kPackets = fs::path(ZOLT_SHARED_TESTDATA) / "msg/pkt/fido4java-2011";

constexpr std::size_t kPacketHeaderSize = 58;
constexpr std::size_t kMessageHeaderSize = 14;  // type 2, nodes, nets, attribute, cost

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The texts of a packet's messages: after each message's fixed header come
// the date, the addressee, the sender and the subject, then the text, each
// ended by a NUL.
std::vector<std::string_view> MessageTexts(std::string_view packet) {
  std::vector<std::string_view> texts;
  std::size_t at = kPacketHeaderSize;
  while (at + kMessageHeaderSize <= packet.size() && packet[at] == 2 && packet[at + 1] == 0) {
    at += kMessageHeaderSize;
    for (int field = 0; field < 4 && at != std::string_view::npos; ++field) {
      at = packet.find('\0', at);
      if (at != std::string_view::npos) ++at;
    }
    if (at == std::string_view::npos) break;
    const std::size_t end = packet.find('\0', at);
    if (end == std::string_view::npos) break;
    texts.push_back(packet.substr(at, end - at));
    at = end + 1;
  }
  return texts;
}

TEST(RealPackets, Cp866MessagesDecodeToTheirRussianText) {
  if (!fs::is_directory(kPackets)) GTEST_SKIP() << kPackets << " is not there";
  struct Case {
    const char* file;
    std::u32string_view word;
  };
  const Case cases[] = {
      {"BFE3702F.PKT", U"\u041F\u043E\u0441\u043C\u043E\u0442\u0440\u0435\u043B"},  // Посмотрел
      {"C04B424C.PKT",  // Присоединение
       U"\u041F\u0440\u0438\u0441\u043E\u0435\u0434\u0438\u043D\u0435\u043D\u0438\u0435"},
      {"C08E0041.PKT", U"\u0410\u043D\u0438\u043C\u0435"},  // Аниме
      {"C0DF930C.PKT",
       U"\u041E\u0431\u043D\u0430\u0440\u0443\u0436\u0435\u043D\u043E"},  // Обнаружено
      {"C0E6FD7C.PKT", U"\u0432\u0430\u0437\u0435\u043B\u0438\u043D\u0430"},  // вазелина
  };
  Converter converter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string packet = ReadFile(kPackets / c.file);
    bool found = false;
    for (std::string_view text : MessageTexts(packet)) {
      if (CharsetOfText(text) != Charset::kCp866) continue;
      const Decoded decoded = converter.Decode(Charset::kCp866, text);
      EXPECT_TRUE(decoded.status.ok());
      EXPECT_EQ(decoded.replaced, 0u);
      if (decoded.text.find(c.word) != std::u32string::npos) found = true;
    }
    EXPECT_TRUE(found);
  }
}

TEST(RealPackets, EveryMessageNamesTheSetItIsIn) {
  if (!fs::is_directory(kPackets)) GTEST_SKIP() << kPackets << " is not there";
  std::size_t messages = 0;
  std::size_t cp866 = 0;
  std::size_t cp437 = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kPackets)) {
    const std::string packet = ReadFile(entry.path());
    for (std::string_view text : MessageTexts(packet)) {
      ++messages;
      const Charset set = CharsetOfText(text);
      cp866 += set == Charset::kCp866;
      cp437 += set == Charset::kCp437;
    }
  }
  EXPECT_EQ(messages, 53u);
  // Seven say "CP866 2"; one says "IBMPC 2" and the rest name none, which
  // both are CP437.
  EXPECT_EQ(cp866, 7u);
  EXPECT_EQ(cp437, 46u);
}

}  // namespace
}  // namespace charset
