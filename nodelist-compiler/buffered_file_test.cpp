/*
 * Checks that BufferedReader returns fixed-size records unchanged across buffer refills, and that
 * it tells a clean end of file from one inside a record. Both tests read back numbered records and
 * use each returned pointer before the next read, which may invalidate it.
 */
#include "nodelist-compiler/buffered_file.h"

#include <gtest/gtest.h>

#include <string>

#include "nodelist-compiler/test_support.h"

namespace nodelist {
namespace {

constexpr std::size_t kRecord = 80;
// More than the reader's buffer holds, which is no multiple of 80: one
// record lies across two fills.
constexpr std::size_t kRecords = BufferedReader::kBufferSize / kRecord + 100;

std::string NumberedRecords(std::size_t count) {
  std::string bytes;
  for (std::size_t k = 0; k < count; ++k) {
    // Number and filler both vary, so a shifted or repeated record shows up: record 27 is "27" and
    // 78 times 'b'.
    std::string record = std::to_string(k);
    record.resize(kRecord, static_cast<char>('a' + k % 26));
    bytes += record;
  }
  return bytes;
}

TEST(BufferedReader, RecordsInPlaceAcrossFillsThenTheEnd) {
  TempDir dir;
  const std::string bytes = NumberedRecords(kRecords);
  BufferedReader reader;
  ASSERT_TRUE(reader.Open(dir.Put("WORK", bytes)).ok());
  for (std::size_t k = 0; k < kRecords; ++k) {
    const uint8_t* record = nullptr;
    ASSERT_TRUE(reader.NextRecord(kRecord, &record).ok());
    ASSERT_NE(record, nullptr) << k;
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(record), kRecord),
              bytes.substr(k * kRecord, kRecord))
        << k;
  }
  // The end is an Ok status with a null record, so a caller must test the pointer too.
  const uint8_t* record = nullptr;
  ASSERT_TRUE(reader.NextRecord(kRecord, &record).ok());
  EXPECT_EQ(record, nullptr);
}

TEST(BufferedReader, AFileEndingInsideARecordIsAReadFault) {
  TempDir dir;
  BufferedReader reader;
  // 85 bytes: one whole record, then 5 bytes of the second.
  ASSERT_TRUE(reader.Open(dir.Put("WORK", NumberedRecords(2).substr(0, kRecord + 5))).ok());
  const uint8_t* record = nullptr;
  ASSERT_TRUE(reader.NextRecord(kRecord, &record).ok());
  ASSERT_NE(record, nullptr);
  base::Status second = reader.NextRecord(kRecord, &record);
  EXPECT_EQ(second.code(), kRunTimeReadFault);
  EXPECT_NE(second.message().find("ends inside a record"), std::string::npos);
}

}  // namespace
}  // namespace nodelist
