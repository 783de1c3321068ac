#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace mail {

// A mail packet: "*.pkt" in any letter case.
bool IsPacketName(std::string_view name);
// An ARCmail bundle: an extension of a day of the week ("mo", "tu", "we",
// "th", "fr", "sa", "su") and one more character, in any letter case.
bool IsBundleName(std::string_view name);

// The packets, or the bundles, of `folder` in name order.
std::vector<std::string> ListPackets(const std::string& folder);
std::vector<std::string> ListBundles(const std::string& folder);

// `name` with its extension replaced by `extension` (".bad"): the name a
// packet or bundle is renamed to when it is kept.
std::string WithExtension(std::string_view name, std::string_view extension);

// Renames `folder`/`name` to `folder`/`new_name`, or, when that is taken, to
// the first free of new_name's stem with "-1", "-2" ... before its
// extension. The name it got is returned.
base::Result<std::string> RenameToFreeName(const std::string& folder, const std::string& name,
                                           const std::string& new_name);

// Writes `bytes` as a new file `name` in `folder` durably. When a file of
// that name holds the same bytes already (an earlier run wrote it before it
// was stopped), nothing is written; when it holds others, the next free
// name is taken as RenameToFreeName does. Returns the name used.
base::Result<std::string> PlaceFile(const std::string& folder, const std::string& name,
                                    std::string_view bytes);

// Flushes the folder's entries (new names, removed names) to the disk.
base::Status SyncFolder(const std::string& folder);
// Flushes a file's written bytes to the disk.
base::Status SyncFile(const std::string& path);

}  // namespace mail
