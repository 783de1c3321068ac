#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ftn/address/address.h"
#include "platform/base/status.h"

// zoltmail's settings, here so that zoltinst reads them with the same parser;
// they keep the namespace of the program they belong to.
namespace mail {

inline constexpr const char* kMailSettingsFileName = "ZOLTMAIL.CFG";
inline constexpr uint16_t kMaxBoard = 200;
inline constexpr uint32_t kDefaultDupeRing = 1000;
inline constexpr uint32_t kMaxDupeRing = 100000;

// What ZOLTMAIL.CFG says.
struct MailSettings {
  std::string inbound;   // where the mailer leaves packets and bundles
  std::string outbound;  // the outbound folder of the boss's zone
  ftn::Address boss;     // the uplink, a node
  std::string password;  // the packet password, up to 8 characters; may be empty
  // The board (1..200) that takes echomail of unknown areas; 0 (no BadBoard
  // line): such mail stays in a packet kept under Inbound/bad/.
  uint16_t bad_board = 0;
  uint32_t dupe_ring = kDefaultDupeRing;  // MSGIDs kept per area
  std::string log;                        // the log file; empty: no log
  std::string unpack;                     // the command line that unpacks a bundle; empty: none
};

// Whether a path names an existing folder; tests pass their own.
using FolderTest = std::function<bool(const std::string&)>;

// Reads the settings from `text`. One "Key value" per line; keys in any
// letter case; the value is the rest of the line without the blanks around
// it; a line whose first non-blank is "#" is a comment, as is a blank line.
// Inbound, Outbound and Boss must be given. The first fault ends
// the reading: its status text is one line naming `file_name`, the line and
// the problem, for the program to print before it exits with 1.
base::Result<MailSettings> ParseMailSettings(std::string_view text, std::string_view file_name,
                                             const FolderTest& is_folder);

// Reads and parses the file at `path` (named as given in the messages).
base::Result<MailSettings> ReadMailSettings(const std::string& path);

}  // namespace mail
