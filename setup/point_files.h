#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "setup/point_setup.h"

namespace setup {

// One file zoltinst writes: its new text and, when it exists, its old one.
struct PlannedFile {
  std::string name;  // ZOLT.CTL, ZOLTMAIL.CFG, binkd.conf
  std::string path;
  std::string text;
  std::optional<std::string> old_text;
  bool Changes() const { return !old_text || *old_text != text; }
};

// The three files for `point`, checked first (CheckPoint), each with the
// text of the file it replaces (found by its exact name, then in any letter
// case). Nothing is written.
[[nodiscard]] base::Result<std::vector<PlannedFile>> PlanPointFiles(const PointSetup& point);

// What changes between two texts, line by line: "- line" for a line that
// goes, "+ line" for one that comes, in file order; lines both have in the
// same places are left out.
std::vector<std::string> LineChanges(const std::string& old_text, const std::string& new_text);

// Makes the point's folders that are missing (the point folder, the base,
// netmail, inbound, unsecure for binkd, outbound), an empty base when
// the base folder has none, and writes each file that changes, the old one
// first kept whole as NAME.bak. Each file is replaced at once, never left
// half written.
[[nodiscard]] base::Status WritePointFiles(const PointSetup& point,
                                           const std::vector<PlannedFile>& files);

}  // namespace setup
