#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "setup/point_setup.h"

namespace setup {

// binkd.conf for the point: its own address (the main AKA) and the others,
// the boss's node line with host, port and password, the inbound and the
// outbound of the boss's zone, and the exec that runs `zoltmail toss` in the
// point folder on every received packet or bundle. Every path is absolute, so
// binkd may be started from any folder. A point only polls: nothing listens.
// Refused when a path holds blanks or quotes, which binkd's lines cannot.
[[nodiscard]] base::Result<std::string> WriteBinkdConfig(const PointSetup& point);

// What a binkd.conf this program wrote says of the boss and the folders:
// the first node line (address, host, port, password) and the inbound and
// outbound lines. Nothing when it has no node line.
struct BinkdLink {
  std::string boss;
  std::string host;
  uint16_t port = kBinkpPort;
  std::string password;
  std::string inbound;
  std::string outbound;
};
std::optional<BinkdLink> ReadBinkdLink(std::string_view binkd_conf);

}  // namespace setup
