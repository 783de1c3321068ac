#pragma once

#include <cstdint>
#include <string>

#include "ftn/config/configuration.h"

namespace setup {

inline constexpr uint16_t kBinkpPort = 24554;
inline constexpr std::size_t kMaxPasswordLength = 8;  // what a packet header holds
inline constexpr uint32_t kDupeRing = 1000;            // zoltmail's own default

// What ZOLTMAIL.CFG says, as text the way zoltmail reads it.
struct MailFile {
  std::string inbound;
  std::string outbound;
  std::string boss;        // the uplink node, zone:net/node
  std::string password;    // session and packet password; may be empty
  uint16_t bad_board = 0;  // 0: none
  uint32_t dupe_ring = kDupeRing;
  std::string log;
  std::string unpack;
};

// Everything zoltinst sets up for one point folder.
struct PointSetup {
  std::string folder;  // absolute
  config::Configuration control;
  MailFile mail;
  std::string boss_host;
  uint16_t boss_port = kBinkpPort;
  // Set when a folder did not fit its ZOLT.CTL line and was cut: the point
  // cannot be written then.
  std::string cut_folder;
};

// Stores `path` into a folder line of ZOLT.CTL, noting it in `cut_folder`
// when it is longer than the line holds.
void SetFolder(config::Text70& line, const std::string& path, std::string& cut_folder);

// The names of the files zoltinst writes beside ZOLT.CTL.
inline constexpr const char* kMailFileName = "ZOLTMAIL.CFG";
inline constexpr const char* kBinkdFileName = "binkd.conf";

// A new point in `folder` (absolute): the folders msgbase, netmail, inbound
// and outbound inside it, the toss/scan/pack/link lines calling zoltmail in
// the point folder, `editor`, and what the sample files have: the options
// Y, N, N, their reply line, no header or footer, a log in the point
// folder; no Unpack line, since zoltmail reads the usual bundles itself.
PointSetup DefaultPointSetup(const std::string& folder, const std::string& editor);

// Where binkd puts what comes in a session without the password: beside
// the inbound, so that zoltmail never tosses it.
std::string UnsecureInbound(const PointSetup& point);

// `path` as seen from the point folder, where the reader and zoltmail run:
// a relative one is joined to it.
std::string InPointFolder(const PointSetup& point, const std::string& path);

// The number of AKAs in use (up to the first empty one).
int AkaCount(const config::Configuration& control);

}  // namespace setup
