/*
 * Reads small files from a TempDir with TextLineReader and compares the complete list of lines.
 * Each text is read with a buffer of 600 bytes and again with one of 1 MiB, because the lines must
 * not depend on where a refill falls. The last two tests check that a failure to open or to read
 * gives its own code and a message that begins with the path.
 */
#include "nodelist-compiler/text_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nodelist-compiler/test_support.h"

namespace nodelist {
namespace {

std::vector<std::string> ReadAll(const std::string& path, std::size_t buffer_size) {
  TextLineReader reader(buffer_size);
  std::vector<std::string> lines;
  EXPECT_TRUE(reader.Open(path).ok());
  std::string_view line;
  while (true) {
    base::Result<bool> got = reader.Next(&line);
    EXPECT_TRUE(got.ok());
    if (!got.ok() || !*got) break;
    // The view is valid only until the next call, so the line is copied.
    lines.emplace_back(line);
  }
  return lines;
}

TEST(TextLineReader, LinesOfATextFile) {
  // 255 characters are the most a line keeps, and 2000 fill the small buffer more than three
  // times, so the skipping runs over several refills.
  const std::string a255(255, 'a');
  const std::string a2000(2000, 'a');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"CR LF and LF", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
      {"last line without an end", "one\nlast", {"one", "last"}},
      {"end mark on its own line", "one\r\n\x1a", {"one"}},
      {"end mark followed by CR LF", "one\r\n\x1a\r\n", {"one"}},
      {"end mark inside a line", "one\ntw\x1ao\nthree\n", {"one", "tw"}},
      {"empty lines are lines", "\n\r\nx\n", {"", "", "x"}},
      {"empty file", "", {}},
      {"a lone CR stays", "a\rb\n", {"a\rb"}},
      {"kept to 255 characters", a255 + "bbb\r\nnext\n", {a255, "next"}},
      {"longer than the buffer", a2000 + "\r\nnext\n", {a255, "next"}},
      {"end mark in the skipped part", a2000 + "\x1a" + "after\n", {a255}},
      {"file ends in an overlong line", a2000, {a255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = dir.Put("LIST", c.bytes);
    EXPECT_EQ(ReadAll(path, 600), c.lines);  // a small buffer: lines cross refills
    EXPECT_EQ(ReadAll(path, 1 << 20), c.lines);
  }
}

TEST(TextLineReader, MissingFileNamesTheFile) {
  TempDir dir;
  TextLineReader reader;
  base::Status s = reader.Open(dir.File("NODELIST.999"));
  // Open hands kRunTimeReadFault to FileError, yet a missing file must come back with this more
  // exact code.
  EXPECT_EQ(s.code(), kRunTimeFileNotFound);
  EXPECT_EQ(s.message(), dir.File("NODELIST.999") + ": No such file or directory");
}

TEST(TextLineReader, ReadFailureNamesTheFile) {
  TempDir dir;
  TextLineReader reader;
  ASSERT_TRUE(reader.Open(dir.path()).ok());  // a directory opens but cannot be read
  std::string_view line;
  // The buffer is empty after Open, so the first call has to refill and meets the failing read.
  base::Result<bool> got = reader.Next(&line);
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.status().code(), kRunTimeReadFault);
  EXPECT_EQ(got.status().message(), dir.path() + ": Is a directory");
}

}  // namespace
}  // namespace nodelist
