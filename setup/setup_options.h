#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "setup/point_setup.h"

namespace setup {

struct AreaOption {
  std::string tag;
  uint8_t board = 0;
  uint8_t aka = 1;
  std::optional<uint8_t> origin;  // 1 when left out for a new area
  bool aka_given = false;
};

// The command line of zoltinst.
struct SetupOptions {
  bool non_interactive = false;
  std::string folder;  // as given; empty: the current folder
  std::optional<std::string> name;
  std::vector<std::string> addresses;  // given: they replace the AKA list
  std::optional<std::string> boss;
  std::optional<std::string> boss_host;
  std::optional<uint16_t> boss_port;
  std::optional<std::string> password;
  std::vector<AreaOption> areas;
  std::vector<std::string> origins;  // given: they replace the origin lines
  std::optional<std::string> editor;
  std::optional<std::string> areas_file;
  // Given: they replace the list.
  std::vector<std::string> header_lines;
  std::vector<std::string> reply_lines;
  std::vector<std::string> footer_lines;
  std::vector<std::string> ignore_from;
  std::vector<std::string> ignore_subject;
  std::optional<bool> quote_initials;
  std::optional<bool> quote_control_lines;
  std::optional<bool> area_statistics;
  std::optional<std::string> base_folder;
  std::optional<std::string> netmail_folder;
  std::optional<std::string> inbound_folder;
  std::optional<std::string> outbound_folder;
  std::optional<uint16_t> bad_board;  // 0: none
};

extern const char* const kUsage;

// Reads the arguments (without the program's name). The status text says
// what is wrong, for "zoltinst: TEXT".
base::Result<SetupOptions> ParseSetupOptions(const std::vector<std::string>& args);

// Changes what the options name in `point` and keeps the rest: the name,
// the AKA list and the origin lines when given, the boss, its host and port,
// the password, the editor; an --area of a tag the point has changes that
// area, a new tag is added; `areas_file_text` (the file's contents, when
// --areas-file was given) adds its areas that are not there yet.
[[nodiscard]] base::Status ApplySetupOptions(const SetupOptions& options,
                                             const std::string& areas_file_text, PointSetup& point);

}  // namespace setup
