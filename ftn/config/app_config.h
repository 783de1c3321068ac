/*
 * Holds the settings and the per-area records that the ZOLT.CTL parser fills, in fixed-size arrays
 * whose limits the parser also uses to refuse lists that are too long.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/base/fixed_string.h"

namespace config {

// Also the highest board number accepted, so it must stay within the uint8_t of AreaRecord::Board.
inline constexpr int kMaxAreas = 200;
inline constexpr int kMaxAkas = 10;
inline constexpr int kMaxOrigins = 9;
inline constexpr int kMaxIgnores = 10;
inline constexpr int kMaxTextListLines = 3;

using Name35 = base::FixedString<35>;
using Text70 = base::FixedString<70>;
using Text80 = base::FixedString<80>;

// Everything ZOLT.CTL says, as loaded once at start-up.
struct AppConfig {
  Name35 UserName;
  std::array<Name35, kMaxAkas> Akas{};              // Akas[0] is address 1, the main one
  std::array<Text70, kMaxIgnores> IgnoreFrom{};     // upper-cased
  std::array<Text70, kMaxIgnores> IgnoreSubject{};  // upper-cased
  // Entries in use at the front of HeaderLines; 0 when the list is empty.
  uint8_t HeaderLineCount = 0;
  uint8_t ReplyCount = 0;
  uint8_t FooterCount = 0;
  std::array<Text80, kMaxTextListLines> HeaderLines{};
  std::array<Text80, kMaxTextListLines> ReplyLines{};
  std::array<Text80, kMaxTextListLines> FooterLines{};
  Text70 NetmailDir;
  Text70 MsgBaseDir;
  Text70 EditorProgram;
  Text70 ToolsDir;
  Text70 PackCommand;
  Text70 TossCommand;
  Text70 ScanCommand;
  Text70 LinkCommand;
  // Has no line in the file: the parser sets it to false.
  bool ShowHidden = false;
  bool QuoteInitials = false;
  bool QuoteControlLines = false;
  bool AreaStatistics = false;
};

struct AreaRecord {
  Text70 Name;
  uint8_t OriginIndex = 0;
  uint8_t Board = 0;
  // 1 to kMaxAkas, so 1 means Akas[0].
  uint8_t AkaIndex = 0;
  int16_t ReadCount = 0;
  int16_t UnreadCount = 0;
  int16_t DeletedCount = 0;
  int16_t ForMeCount = 0;
};

}  // namespace config
