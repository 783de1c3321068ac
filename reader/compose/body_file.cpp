/*
 * Builds the body work file in steps: WriteHeaderLines and WriteReplyTemplate create it, the
 * Append functions add to its end. The steps share nothing but the file, so a creating call has to
 * come first and each call for one file needs the same `original`. OwnText and MessageText bring
 * texts from two sources, the configuration and the answered message, into one encoding before a
 * line is written.
 */
#include "reader/compose/body_file.h"

#include <vector>

#include "ftn/charset/converter.h"
#include "reader/compose/control_lines.h"
#include "reader/compose/editor_text.h"
#include "reader/compose/reply_template.h"
#include "reader/compose/stored_text.h"
#include "reader/compose/work_file.h"

namespace compose {
namespace {

// The count is cut to the array's size because first() is undefined for a longer range. The span
// points into the configuration's own array, which has to outlive it.
std::span<const reader::Text80> Used(
    const std::array<reader::Text80, reader::kMaxTextListLines>& lines, uint8_t count) {
  return std::span<const reader::Text80>(lines).first(
      std::min<std::size_t>(count, reader::kMaxTextListLines));
}

// The program's own CP437 text for a file prepared in `original`'s way.
std::string OwnText(std::string_view cp437, charset::Charset original) {
  return PreparedInUtf8(original) ? Cp437TextToUtf8(cp437) : std::string(cp437);
}

// The answered message's text for a file prepared in `original`'s way.
std::string MessageText(charset::Converter& converter, std::string_view stored,
                        charset::Charset original) {
  return PreparedInUtf8(original) ? converter.DecodeToUtf8(original, stored).text
                                  : std::string(stored);
}

}  // namespace

// With a count of 0 the file is still created, empty, so text left from an earlier message cannot
// stay in front of the lines appended next.
base::Status WriteHeaderLines(const std::string& path, const reader::AppConfig& config,
                              charset::Charset original) {
  std::vector<std::string> lines;
  for (const reader::Text80& line : Used(config.HeaderLines, config.HeaderLineCount)) {
    lines.push_back(OwnText(line.view(), original));
  }
  return WriteWorkLines(path, lines);
}

base::Status WriteReplyTemplate(const std::string& path, const reader::AppConfig& config,
                                std::string_view from, std::string_view to, std::string_view date,
                                std::string_view time, charset::Charset original) {
  charset::Converter converter;
  // Template line and values are converted before ExpandTemplateLine joins them; joined first,
  // CP437 and message bytes would be mixed in one string and could no longer be converted apart.
  const std::string from_text = MessageText(converter, from, original);
  const std::string to_text = MessageText(converter, to, original);
  std::vector<std::string> lines;
  for (const reader::Text80& line : Used(config.ReplyLines, config.ReplyCount)) {
    lines.push_back(ExpandTemplateLine(OwnText(line.view(), original), from_text, to_text,
                                       MessageText(converter, date, original),
                                       MessageText(converter, time, original)));
  }
  return WriteWorkLines(path, lines);
}

base::Status AppendQuote(const std::string& path, std::span<const std::string> lines,
                         std::span<const uint8_t> kinds, int count, std::string_view sender,
                         const reader::AppConfig& config, charset::Charset original,
                         bool to_last_line) {
  // A UTF-8 message's stored text is UTF-8: it is quoted by characters.
  std::vector<std::string> quoted = QuoteLines(lines, kinds, count, sender,
                                               {config.QuoteInitials, config.QuoteControlLines,
                                                original == charset::Charset::kUtf8, to_last_line});
  charset::Converter converter;
  // Decoding comes after quoting: QuoteLines gets lines and sender both as stored, so the initials
  // it may add are in the same set as the text.
  for (std::string& line : quoted) line = MessageText(converter, line, original);
  return AppendLines(path, quoted);
}

base::Status AppendEmptyLines(const std::string& path, int count) {
  // A negative count is taken as 0; cast to size_t as it is, it would ask for a huge vector.
  return AppendLines(path, std::vector<std::string>(static_cast<std::size_t>(std::max(count, 0))));
}

base::Status AppendLines(const std::string& path, std::span<const std::string> lines) {
  WorkFile file(path, WorkFile::Mode::kAppend);
  file.WriteLines(lines);
  // The result of Close is the only one handed on, so it must not be dropped.
  return file.Close();
}

base::Status AppendTearAndOrigin(const std::string& path, const reader::AppConfig& config,
                                 std::string_view origin, std::string_view address,
                                 charset::Charset original) {
  std::vector<std::string> lines;
  for (const reader::Text80& line : Used(config.FooterLines, config.FooterCount)) {
    lines.push_back(line.str());
  }
  lines.emplace_back();
  lines.push_back(TearLine());
  lines.push_back(OriginLine(origin, address));
  // The lines are gathered as CP437 and converted together, the origin included. In a UTF-8 file
  // the version's byte E1h so becomes the two bytes C3h 9Fh.
  for (std::string& line : lines) line = OwnText(line, original);
  return AppendLines(path, lines);
}

}  // namespace compose
