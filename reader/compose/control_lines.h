#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace compose {

// The program's name and version as every written message carries them:
// "1.10" followed by the byte E1h.
inline constexpr std::string_view kProductName = "ZOLT";
inline constexpr std::string_view kVersionText = "1.10\xE1";

// The tail lines: "--- ZOLT 1.10ß" and " * Origin: <origin> (<address>)".
std::string TearLine();
std::string OriginLine(std::string_view origin, std::string_view address);

// Control lines, each starting with byte 01h.
std::string MsgidLine(std::string_view address, std::string_view serial);
std::string ReplyLine(std::string_view msgid_value);
std::string PidLine(std::string_view version = kVersionText);
// " * Crossposted in " and the line as typed.
std::string CrosspostLine(std::string_view typed);

// What goes into the control-line file of an echomail message.
struct EchoControlLines {
  std::string address;               // Akas[AkaIndex] of the open area
  std::string serial;                // MakeMsgSerial
  std::optional<std::string> reply;  // MsgidValue of the answered message
  // The "Crossposted in:" lines, when the user changed the list.
  std::optional<std::vector<std::string>> crossposts;
  // For a message not in CP437: the version text in its set
  // (VersionTextIn) and its CHRS line, which follows the PID.
  std::string version = std::string(kVersionText);
  std::optional<std::string> chrs;
};

// The control-line file's lines: MSGID, REPLY (when answering a message
// that had a MSGID), PID, CHRS, the crosspost lines, then one empty line.
std::vector<std::string> EchoControlFileLines(const EchoControlLines& lines);

}  // namespace compose
