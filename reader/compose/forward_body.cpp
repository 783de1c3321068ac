/*
 * Builds the body of a forwarded message: header lines first, then a block naming the original
 * area, sender, addressee, subject and date, then the message text between separators. The set of
 * the open message decides the form of the whole file: CP437 bytes stay as they are, and texts in
 * another set are decoded to UTF-8.
 */
#include "reader/compose/forward_body.h"

#include "ftn/charset/converter.h"
#include "reader/compose/body_file.h"
#include "reader/compose/echo_bodies.h"
#include "reader/compose/editor_text.h"
#include "reader/compose/stored_text.h"
#include "reader/echo/area_rows.h"

namespace compose {
namespace {

// The open area's tag and description: its area-list row from the third
// character to the count columns, without the blanks that pad it to them.
std::string OpenAreaText(const reader::ReaderState& state) {
  const uint16_t row = state.CurrentRow[reader::vmAreaList];
  // Without a valid row the area is empty, and the block still gets its line.
  if (row >= state.RowCount[reader::vmAreaList] || row >= reader::kRowTableSize) return {};
  const std::string& text = state.RowTables[reader::vmAreaList][row];
  if (text.size() <= 2) return {};
  // The length is cut by the two skipped characters, so the text still ends at column
  // kAreaRowTextWidth.
  std::string area = text.substr(2, echo::kAreaRowTextWidth - 2);
  // For a text of blanks only, npos + 1 wraps to 0 and everything is erased.
  area.erase(area.find_last_not_of(' ') + 1);
  return area;
}

}  // namespace

// Splits the raw bytes first and decodes line by line afterwards, so control lines are dropped
// before any decoding.
std::vector<std::string> StoredTextLines(std::string_view text, charset::Charset set) {
  const bool cp437 = !PreparedInUtf8(set);
  std::vector<std::string> raw;
  std::string line;
  bool after_cr = false;
  for (char c : text) {
    // CR, CR LF and a lone LF each end one line: "a\r\nb\nc" gives a, b and c, since the LF after
    // the CR adds no empty line.
    const bool ends = c == '\r' || (c == '\n' && !after_cr);
    after_cr = c == '\r';
    if (ends) {
      raw.push_back(std::move(line));
      // A moved-from string has no certain content, so it is cleared before reuse.
      line.clear();
    } else if (c != '\n' && !(cp437 && (c == '\x8D' || c == '\x8A'))) {
      // 8Dh and 8Ah are dropped only in CP437 text; elsewhere they can be part of a character, as
      // in UTF-8 C3h 8Ah.
      line += c;
    }
  }
  if (!line.empty()) raw.push_back(std::move(line));
  charset::Converter converter;
  std::vector<std::string> lines;
  for (std::string& stored : raw) {
    if (!stored.empty() && stored.front() == '\x01') continue;
    lines.push_back(cp437 ? std::move(stored) : converter.DecodeToUtf8(set, stored).text);
  }
  return lines;
}

std::vector<std::string> ForwardLines(const reader::ReaderState& state,
                                      const hudson::MessageHeader& shown,
                                      const std::string* stored_text) {
  const charset::Charset set = state.RowCharset[reader::vmEchoMessage];
  charset::Converter converter;
  // The message's own texts, in the form of the work file.
  const auto message_text = [&](std::string_view stored) {
    return PreparedInUtf8(set) ? converter.DecodeToUtf8(set, stored).text : std::string(stored);
  };
  // The area row is CP437 whatever the message's set is, so it is converted on its own and not
  // through `message_text`.
  const std::string area = OpenAreaText(state);
  std::vector<std::string> lines = {
      "",
      std::string(kForwardSeparator),
      " > Original area   : " + (PreparedInUtf8(set) ? Cp437TextToUtf8(area) : area),
      " > Original from   : " + message_text(shown.WhoFrom.view()),
      " > Original to     : " + message_text(shown.WhoTo.view()),
      " > Original subject: " + message_text(shown.Subject.view()),
      " > Original date   : " + message_text(shown.PostDate.view()) + " " +
          message_text(shown.PostTime.view()),
      std::string(kForwardSeparator),
      "",
  };
  // A null `stored_text` means the lines come from the reader's state instead.
  const std::vector<std::string> text =
      stored_text != nullptr ? StoredTextLines(*stored_text, set) : ShownTextLines(state);
  lines.insert(lines.end(), text.begin(), text.end());
  lines.emplace_back(kForwardSeparator);
  lines.emplace_back();
  return lines;
}

base::Status PrepareForwardBody(const std::string& path, const reader::ReaderState& state,
                                const hudson::MessageHeader& shown,
                                const std::string* stored_text) {
  // Both steps use the same row's set, so the file has one encoding. The lines are appended only
  // if the header was written; otherwise its error is returned.
  base::Status status =
      WriteHeaderLines(path, state.Config, state.RowCharset[reader::vmEchoMessage]);
  if (status.ok()) status = AppendLines(path, ForwardLines(state, shown, stored_text));
  return status;
}

}  // namespace compose
