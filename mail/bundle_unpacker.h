#pragma once

#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/os/spawn.h"

namespace mail {

// What came out of a bundle.
struct UnpackedBundle {
  std::vector<std::string> packets;  // the names they got in the inbound, in name order
  std::vector<std::string> skipped;  // other files of the bundle, not taken
};

// Reads the archive at `bundle_path` (ZIP, ARJ, LHA, RAR, 7z ... whatever
// libarchive reads) and writes each packet in it into `inbound`, durably,
// under its own name (or a free one beside it, see PlaceFile), in name
// order. Other entries are skipped. An archive libarchive cannot read is an
// error; then, when `unpack_command` is set, it is run instead ("%a" the
// bundle, "%d" a fresh folder in the inbound; without a shell) and the
// packets it leaves there are moved into the inbound. The bundle itself is
// left for the caller to remove.
base::Result<UnpackedBundle> UnpackBundle(const std::string& bundle_path,
                                          const std::string& inbound,
                                          const std::string& unpack_command,
                                          os::ProcessRunner& runner);

}  // namespace mail
