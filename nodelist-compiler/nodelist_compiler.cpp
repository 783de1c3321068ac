/*
 * Turns nodelist texts into two sorted index files in three stages: the lines become fixed-size
 * records in one work file, that file is sorted twice, by name and by address, and the two results
 * are renamed into place. Run drives the stages through Convert, Pass and Install, and a non-zero
 * exit code in the CompileOutcome keeps the later ones from starting. Both passes read the same
 * work file and share one sort object, so the work file stays until the indexes are installed. The
 * work names are unlinked at the end on success and failure alike.
 */
#include "nodelist-compiler/nodelist_compiler.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "ftn/nodelist/index_record.h"
#include "nodelist-compiler/buffered_file.h"
#include "nodelist-compiler/external_sort.h"
#include "nodelist-compiler/nodelist_parser.h"
#include "nodelist-compiler/text_line_reader.h"
#include "nodelist-compiler/work_record.h"
#include "platform/base/text.h"
#include "platform/os/file_lookup.h"

namespace nodelist {

namespace {

// An I/O failure: the run-time error number is the exit code.
CompileOutcome Failed(const base::Status& status) {
  return {status.code(), "run-time error " + std::to_string(status.code()) + ": " +
                             base::Printable(status.message())};
}

}  // namespace

// Takes the digits first and then at most one suffix letter, which becomes a shift: "64K" is 64 <<
// 10 = 65536. No leading digit, an unknown suffix or more than one character after the digits
// gives nullopt.
std::optional<std::size_t> ParseMemorySize(std::string_view text) {
  std::size_t value = 0;
  std::size_t at = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // Tested before the multiplication: up to (SIZE_MAX - 9) / 10 even a digit 9 still fits, so
    // the value cannot wrap to a small one.
    if (value > (SIZE_MAX - 9) / 10) return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(text[at] - '0');
  }
  if (at == 0) return std::nullopt;
  int shift = 0;
  if (at + 1 == text.size()) {
    switch (text[at]) {
      case 'K':
      case 'k':
        shift = 10;
        break;
      case 'M':
      case 'm':
        shift = 20;
        break;
      case 'G':
      case 'g':
        shift = 30;
        break;
      default:
        return std::nullopt;
    }
  } else if (at != text.size()) {
    return std::nullopt;
  }
  // The shift would silently drop high bits, so the value must fit beforehand; without a suffix
  // the shift is 0 and every value passes.
  if (value > (SIZE_MAX >> shift)) return std::nullopt;
  return value << shift;
}

NodelistCompiler::NodelistCompiler(CompilerOptions options, Console& console,
                                   const os::Clock& clock)
    : options_(std::move(options)), console_(console), spinner_(console, clock) {}

std::string NodelistCompiler::PathOf(const char* name) const {
  return os::JoinPath(options_.directory, name);
}

CompileOutcome NodelistCompiler::Run(const std::vector<std::string>& files) {
  if (files.empty()) {
    console_.Write("Usage: ZOLTNC <nodelistfile>\n");
    return {};
  }
  CompileOutcome outcome = Convert(files);
  {
    // One sort object for both passes: the second sort reuses the page
    // buffers. Gone before the work files are removed, its own included.
    ExternalSort sort({options_.sort_memory, options_.directory});
    if (outcome.exit_code == 0) outcome = Pass(sort, 1, kNameIndexWorkName, true);
    if (outcome.exit_code == 0) outcome = Pass(sort, 2, kAddressIndexWorkName, false);
  }
  if (outcome.exit_code == 0) outcome = Install();
  // Both sorts are done with the work file here, and failing to remove it counts as an error.
  // RemoveWorkFiles below ignores what unlink returns, since after a success these names are
  // already gone.
  if (outcome.exit_code == 0 && ::unlink(PathOf(kWorkFileName).c_str()) != 0) {
    outcome = Failed(FileError(PathOf(kWorkFileName), errno, kRunTimeAccessDenied));
  }
  RemoveWorkFiles();
  console_.Flush();
  return outcome;
}

CompileOutcome NodelistCompiler::Install() {
  const std::pair<const char*, const char*> renames[] = {
      {kNameIndexWorkName, kNameIndexFileName}, {kAddressIndexWorkName, kAddressIndexFileName}};
  // rename replaces an existing target in one step, so a program opening an index finds the old or
  // the new file, not a half-written one.
  for (const auto& [from, to] : renames) {
    if (::rename(PathOf(from).c_str(), PathOf(to).c_str()) != 0) {
      return Failed(FileError(PathOf(to), errno, kRunTimeAccessDenied));
    }
  }
  return {};
}

void NodelistCompiler::RemoveWorkFiles() {
  for (const char* name :
       {kWorkFileName, kSortWorkFileName, kNameIndexWorkName, kAddressIndexWorkName}) {
    (void)::unlink(PathOf(name).c_str());
  }
}

CompileOutcome NodelistCompiler::Convert(const std::vector<std::string>& files) {
  BufferedWriter work;
  if (base::Status s = work.Create(PathOf(kWorkFileName)); !s.ok()) return Failed(s);
  // One parser serves all files, so zone, net and line number carry over from one to the next.
  NodelistParser parser(console_, spinner_);
  TextLineReader reader;
  std::array<uint8_t, kWorkRecordSize> bytes;
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    console_.Write("Converting " + base::Printable(*file) + "... ");
    if (base::Status s = reader.Open(*file); !s.ok()) return Failed(s);
    while (true) {
      std::string_view line;
      base::Result<bool> got = reader.Next(&line);
      if (!got.ok()) return Failed(got.status());
      if (!*got) break;
      std::optional<WorkRecord> record = parser.ParseLine(line);
      if (!record) continue;
      EncodeWorkRecord(*record, bytes);
      if (base::Status s = work.Write(bytes); !s.ok()) return Failed(s);
    }
    reader.Close();
    console_.Write("\b Done\n");
  }
  if (base::Status s = work.Close(); !s.ok()) return Failed(s);
  return {};
}

CompileOutcome NodelistCompiler::Pass(ExternalSort& sort, int number, const char* index_name,
                                      bool by_name) {
  console_.Write("Pass " + std::to_string(number) + " of 2: ");
  BufferedReader work;
  if (base::Status s = work.Open(PathOf(kWorkFileName)); !s.ok()) return Failed(s);
  BufferedWriter index;
  if (base::Status s = index.Create(PathOf(index_name)); !s.ok()) return Failed(s);

  base::Status io;  // the first I/O failure inside the sort's procedures

  auto input = [&] {
    console_.Write("Reading... ");
    while (true) {
      const uint8_t* record = nullptr;
      if (base::Status s = work.NextRecord(kWorkRecordSize, &record); !s.ok()) {
        // The procedures return nothing to the sort, so a failure is kept in io and reported after
        // SortRecords comes back.
        io = std::move(s);
        return;
      }
      if (record == nullptr) break;
      sort.SortRelease({record, kWorkRecordSize});
      spinner_.Step();
    }
    console_.Write("\b Sorting... ");
  };
  auto by_name_less = [this](const uint8_t* a, const uint8_t* b) {
    spinner_.Step();
    return NameKeyLess(a, b);
  };
  auto by_address_less = [this](const uint8_t* a, const uint8_t* b) {
    spinner_.Step();
    return AddressLess(a, b);
  };
  auto output = [&] {
    // After a failed read the sort may still call this procedure; the index would then hold only
    // part of the records.
    if (!io.ok()) return;
    console_.Write("\b Writing... ");
    std::array<uint8_t, kIndexRecordSize> entry;
    while (const uint8_t* record = sort.SortReturnInPlace()) {
      CopyIndexRecord(std::span<const uint8_t, kWorkRecordSize>(record, kWorkRecordSize), entry);
      if (base::Status s = index.Write(entry); !s.ok()) {
        io = std::move(s);
        return;
      }
      if (entry[kIndexNameOffset] == 0) console_.Write("HUH? Zero-length sysopname! \n");
      spinner_.Step();
    }
    console_.Write("\b Done!\n");
  };

  // The two comparison lambdas have different types, so a single call cannot pick between them at
  // run time.
  SortError result = by_name ? sort.SortRecords(kWorkRecordSize, input, by_name_less, output)
                             : sort.SortRecords(kWorkRecordSize, input, by_address_less, output);
  // io goes first because it carries the file and the reason of the failure, which the sort's
  // result does not.
  if (!io.ok()) return Failed(io);
  if (result != SortError::kNone) {
    console_.Write("\nSome error has occured during sorting!\n");
    // Not success: the index of this pass is incomplete. The exit code is the
    // sort's error code; a work-file failure also names its reason.
    CompileOutcome outcome{static_cast<int>(result), ""};
    if (sort.os_error() != 0) {
      outcome.error = "sort error " + std::to_string(static_cast<int>(result)) + ": " +
                      base::Printable(PathOf(kSortWorkFileName)) + ": " +
                      std::strerror(sort.os_error());
    }
    return outcome;
  }
  work.Close();
  // Checked because a write error may show up only when the last buffered bytes go out.
  if (base::Status s = index.Close(); !s.ok()) return Failed(s);
  return {};
}

}  // namespace nodelist
