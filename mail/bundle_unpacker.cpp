/*
 * Turns a bundle into packet files in the inbound folder. UnpackBundle first has libarchive read
 * the archive into memory, then places the packets in name order. If that reading fails and an
 * unpack command is set, the command runs in a temporary folder and the packets found there are
 * placed instead. Either way the caller gets the placed packets or an error status.
 */
#include "mail/bundle_unpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "mail/inbound_files.h"
#include "platform/os/file_lookup.h"
#include "platform/os/whole_file.h"

namespace mail {
namespace {

// The name of an entry without the folders before it.
std::string BaseName(std::string_view path) {
  // Both kinds of slash count, as archives may come from DOS: "mail\A.PKT" and "../A.PKT" both
  // give "A.PKT", so an entry's folders have no say in where it is placed. A path ending in a
  // slash gives an empty name.
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

struct Entry {
  std::string name;
  std::string bytes;
};

// Every packet of the archive, read whole into memory first, so that a
// damaged archive places none of them.
base::Result<std::vector<Entry>> ReadArchive(const std::string& path, UnpackedBundle& result) {
  archive* reader = archive_read_new();
  archive_read_support_filter_all(reader);
  archive_read_support_format_all(reader);
  // Taking `why` as a string copies libarchive's message, which belongs to the reader, before the
  // reader is freed here.
  auto fail = [&](const std::string& why) {
    base::Status status = base::Status::Error(EIO, path + ": " + why);
    archive_read_free(reader);
    return status;
  };
  if (archive_read_open_filename(reader, path.c_str(), 64 * 1024) != ARCHIVE_OK) {
    const char* why = archive_error_string(reader);
    return fail(why != nullptr ? why : "not an archive");
  }
  std::vector<Entry> entries;
  archive_entry* entry = nullptr;
  for (;;) {
    const int next = archive_read_next_header(reader, &entry);
    if (next == ARCHIVE_EOF) break;
    // After ARCHIVE_WARN the entry is still usable; other results give up the whole archive,
    // including the packets already read.
    if (next != ARCHIVE_OK && next != ARCHIVE_WARN) {
      const char* why = archive_error_string(reader);
      return fail(why != nullptr ? why : "damaged archive");
    }
    const std::string name =
        BaseName(archive_entry_pathname(entry) != nullptr ? archive_entry_pathname(entry) : "");
    // Entries passed over are noted in `skipped`, except those without a name, such as a folder
    // stored as "mail/". Their data need not be read, since the next header call moves past it.
    if (archive_entry_filetype(entry) != AE_IFREG || !IsPacketName(name)) {
      if (!name.empty()) result.skipped.push_back(name);
      continue;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
      const la_ssize_t got = archive_read_data(reader, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        const char* why = archive_error_string(reader);
        return fail(name + ": " + (why != nullptr ? why : "cannot be read"));
      }
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    entries.push_back({name, std::move(bytes)});
  }
  archive_read_free(reader);
  // Names compare byte by byte, capitals first: "B.PKT" comes before "a.pkt". Packets of the same
  // name from different folders keep their archive order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

// Goes through the command once, so a "%d" inside an inserted path is not replaced in turn. A "%"
// before another character, or at the end, stays as it is: "50% %a" changes only in its "%a".
std::string Substitute(std::string_view command, const std::string& archive,
                       const std::string& folder) {
  std::string out;
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] == '%' && i + 1 < command.size()) {
      const char what = command[i + 1];
      if (what == 'a' || what == 'A') {
        out += archive;
        ++i;
        continue;
      }
      if (what == 'd' || what == 'D') {
        out += folder;
        ++i;
        continue;
      }
    }
    out += command[i];
  }
  return out;
}

base::Result<UnpackedBundle> RunUnpackCommand(const std::string& bundle_path,
                                              const std::string& inbound,
                                              const std::string& command,
                                              os::ProcessRunner& runner) {
  const std::string folder = os::JoinPath(inbound, ".unpack-" + BaseName(bundle_path));
  std::error_code error;
  // Clears what an interrupted run may have left, or its packets would be taken for part of this
  // bundle.
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directory(folder, error);
  if (error) {
    return base::Status::Error(error.value(), "cannot make " + folder + ": " + error.message());
  }
  // The program runs in `folder`, where a relative bundle path would no longer lead to the bundle.
  const std::string absolute = std::filesystem::absolute(bundle_path, error).string();
  const std::string line = Substitute(command, absolute, folder);
  // The program name ends at the first space: "myunarc x %a %d" runs "myunarc" with the rest as
  // arguments. Without a space the whole line is the program and the arguments are empty.
  const std::size_t space = line.find(' ');
  const std::string program = line.substr(0, space);
  const std::string arguments = space == std::string::npos ? "" : line.substr(space + 1);
  const os::SpawnResult ran = runner.Run(folder, program, arguments);
  UnpackedBundle result;
  base::Status status = base::Status::Ok();
  if (ran.error != os::kDosOk) {
    status =
        base::Status::Error(EIO, "Unpack program " + program + " could not be started (DOS error " +
                                     std::to_string(ran.error) + ")");
  } else if (ran.exit_status != 0) {
    status = base::Status::Error(
        EIO, "Unpack program " + program + " ended with " + std::to_string(ran.exit_status));
  }
  if (status.ok()) {
    // Errors leave the loop with `break` and not `return`, so that the folder is still removed
    // below.
    for (const std::string& name : ListPackets(folder)) {
      base::Result<std::string> bytes = os::ReadWholeFile(os::JoinPath(folder, name));
      if (!bytes.ok()) {
        status = bytes.status();
        break;
      }
      base::Result<std::string> placed = PlaceFile(inbound, name, *bytes);
      if (!placed.ok()) {
        status = placed.status();
        break;
      }
      result.packets.push_back(*placed);
    }
  }
  // The outcome of the removal is not looked at, so a folder that cannot be deleted does not turn
  // a good unpacking into an error.
  std::filesystem::remove_all(folder, error);
  if (!status.ok()) return status;
  return result;
}

}  // namespace

base::Result<UnpackedBundle> UnpackBundle(const std::string& bundle_path,
                                          const std::string& inbound,
                                          const std::string& unpack_command,
                                          os::ProcessRunner& runner) {
  UnpackedBundle result;
  base::Result<std::vector<Entry>> entries = ReadArchive(bundle_path, result);
  if (!entries.ok()) {
    // Without a command the caller gets libarchive's reason. With one, the command's result
    // replaces it, and names skipped before the failure are dropped with `result`.
    if (unpack_command.empty()) return entries.status();
    return RunUnpackCommand(bundle_path, inbound, unpack_command, runner);
  }
  for (const Entry& entry : *entries) {
    base::Result<std::string> placed = PlaceFile(inbound, entry.name, entry.bytes);
    if (!placed.ok()) return placed.status();
    result.packets.push_back(*placed);
  }
  return result;
}

}  // namespace mail
