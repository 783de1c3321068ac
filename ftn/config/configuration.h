#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ftn/config/app_config.h"
#include "platform/base/status.h"

namespace config {

inline constexpr std::string_view kConfigFileName = "ZOLT.CTL";

// Status codes of LoadConfiguration. Each is fatal: the app shows the
// status's message in an error box (centred when it begins with
// ftn::kCentre) and ends with exit code 0.
inline constexpr int kConfigNotFound = 1;   // the file cannot be opened or read
inline constexpr int kConfigEndOfFile = 2;  // the file ends where a value line is due
inline constexpr int kConfigBadLine = 3;    // an area line out of range, a list too long

inline constexpr std::size_t kMaxLineLength = 255;

// Everything ZOLT.CTL holds, as a plain value that every program can read.
struct Configuration {
  AppConfig Config;
  std::array<std::string, 10> OriginLines{};  // 0..9; the file fills 1..9
  // Slot k (1..AreaCount) is the k-th configured area: its name, board, AKA
  // and origin index; its counters stay 0. Slot 0 is unused.
  std::array<AreaRecord, kMaxAreas + 1> AreaTable{};
  uint16_t AreaCount = 0;
};

// Called with MsgBaseDir as soon as it has been read, before the rest of the
// file is, so that a program can open the base it names. May be empty.
using OpenBaseHook = std::function<void(const std::string& directory)>;

// Reads ZOLT.CTL from `directory` (empty: the current directory), by its
// exact name first, then in any letter case, into `configuration`, which
// starts from its empty value. On an error it holds what was read before it.
// Shows nothing.
[[nodiscard]] base::Status LoadConfiguration(std::string_view directory,
                                             Configuration& configuration,
                                             const OpenBaseHook& open_base);

// The same from the file's contents (lines ended by CR LF or LF; a ^Z ends
// the text as in a DOS text file).
[[nodiscard]] base::Status ParseConfiguration(std::string_view contents,
                                              Configuration& configuration,
                                              const OpenBaseHook& open_base);

// A directory as configured, without one trailing "\" or "/" ("C:\" becomes
// "C:"). A lone "/" or "\" is the root and stays, so that it never turns into
// the current directory.
std::string RemoveTrailingSeparator(std::string_view directory);

}  // namespace config
