#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "mail/mail_job.h"
#include "platform/base/status.h"

namespace mail {

// The five files of a Hudson base as bytes, in this order.
inline constexpr std::array<const char*, 5> kBaseFileNames = {
    "MSGINFO.BBS", "MSGIDX.BBS", "MSGTOIDX.BBS", "MSGHDR.BBS", "MSGTXT.BBS"};
using BaseFiles = std::array<std::string, 5>;

struct PackCounts {
  std::size_t kept = 0;
  std::size_t removed = 0;
  std::size_t blocks_before = 0;
  std::size_t blocks_after = 0;
};

struct PackedFiles {
  BaseFiles files;
  PackCounts counts;
};

// The base without the messages marked deleted (and those already removed
// from the index), their text blocks dropped with them. The survivors keep
// their numbers, their order and every header byte but StartBlock; their
// text blocks are copied as they were. The index and to-index records are
// made again from the headers, and the info record counts the survivors
// (HighMsg stays, so that no number is given twice). A base whose files do
// not agree (partial records, different record counts, a surviving text
// beyond MSGTXT.BBS) is refused: packing it would lose mail.
base::Result<PackedFiles> PackBaseFiles(const BaseFiles& old_files);

// Writes a complete new file; the default writes it durably.
using NewFileWriter = std::function<base::Status(const std::string& path, std::string_view bytes)>;

// Packs the base in `directory`: reads the five files, writes the packed
// ones beside them (the old name + ".pack") and, only when all five are
// complete on disk, renames them over the old ones. Any failure before the
// renames leaves the old base as it was and the new files removed.
base::Result<PackCounts> PackBase(std::string_view directory, const NewFileWriter& write_new);
base::Result<PackCounts> PackBase(std::string_view directory);

// `zoltmail pack`: packs the base ZOLT.CTL names and says what it did.
// Returns the exit code: 0, or 1 when the base was left as it was.
int RunPack(const MailJob& job);

}  // namespace mail
