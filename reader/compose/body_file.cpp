/*
 * Builds the lines of each part of a message body and hands them to the work-file code.
 * WriteHeaderLines or WriteReplyTemplate has to come first, since they start the file anew; the
 * append functions then add to it in the order they are called, with the tearline and origin last.
 */
#include "reader/compose/body_file.h"

#include <vector>

#include "reader/compose/control_lines.h"
#include "reader/compose/reply_template.h"
#include "reader/compose/work_file.h"

namespace compose {
namespace {

// Limits the count to the table size, so a count of 5 gives 3 lines. The span points into the
// configuration and is valid only as long as that is.
std::span<const reader::Text80> Used(
    const std::array<reader::Text80, reader::kMaxTextListLines>& lines, uint8_t count) {
  return std::span<const reader::Text80>(lines).first(
      std::min<std::size_t>(count, reader::kMaxTextListLines));
}

}  // namespace

base::Status WriteHeaderLines(const std::string& path, const reader::AppConfig& config) {
  std::vector<std::string> lines;
  for (const reader::Text80& line : Used(config.HeaderLines, config.HeaderLineCount)) {
    lines.push_back(line.str());
  }
  return WriteWorkLines(path, lines);
}

base::Status WriteReplyTemplate(const std::string& path, const reader::AppConfig& config,
                                std::string_view from, std::string_view to, std::string_view date,
                                std::string_view time) {
  std::vector<std::string> lines;
  for (const reader::Text80& line : Used(config.ReplyLines, config.ReplyCount)) {
    // Only reply lines go through macro expansion; header and footer lines are copied as
    // configured.
    lines.push_back(ExpandTemplateLine(line, from, to, date, time));
  }
  return WriteWorkLines(path, lines);
}

base::Status AppendQuote(const std::string& path, std::span<const std::string> lines,
                         std::span<const uint8_t> kinds, int count, std::string_view sender,
                         const reader::AppConfig& config) {
  return AppendLines(path, QuoteLines(lines, kinds, count, sender,
                                      {config.QuoteInitials, config.QuoteControlLines}));
}

base::Status AppendEmptyLines(const std::string& path, int count) {
  // A negative count becomes 0 before the cast, which would otherwise turn -1 into a huge size.
  return AppendLines(path, std::vector<std::string>(static_cast<std::size_t>(std::max(count, 0))));
}

base::Status AppendLines(const std::string& path, std::span<const std::string> lines) {
  WorkFile file(path, WorkFile::Mode::kAppend);
  file.WriteLines(lines);
  // The status returned by Close is the only one the caller gets, so its result must not be
  // dropped.
  return file.Close();
}

base::Status AppendTearAndOrigin(const std::string& path, const reader::AppConfig& config,
                                 std::string_view origin, std::string_view address) {
  std::vector<std::string> lines;
  for (const reader::Text80& line : Used(config.FooterLines, config.FooterCount)) {
    lines.push_back(line.str());
  }
  // Added even without footer lines, so an empty line stands before the tearline in either case.
  lines.emplace_back();
  lines.push_back(TearLine());
  lines.push_back(OriginLine(origin, address));
  return AppendLines(path, lines);
}

}  // namespace compose
