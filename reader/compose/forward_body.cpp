/*
 * Builds the body of a forwarded message and writes it to the work file. The frame combines two
 * sources: the sender, recipient, subject and date come from the header passed in, while the area
 * and the text are read from the reader's state, so both must belong to the same shown message.
 */
#include "reader/compose/forward_body.h"

#include "reader/compose/body_file.h"
#include "reader/compose/echo_bodies.h"

namespace compose {
namespace {

// The open area's row of the area list from its third character on: the
// name, its description and whatever the row holds after them.
std::string OpenAreaText(const reader::ReaderState& state) {
  const uint16_t row = state.CurrentRow[reader::vmAreaList];
  // A current row outside the list or the table gives an empty area name, so the "Original area"
  // line stays but ends after its label.
  if (row >= state.RowCount[reader::vmAreaList] || row >= reader::kRowTableSize) return {};
  const std::string& text = state.RowTables[reader::vmAreaList][row];
  return text.size() > 2 ? text.substr(2) : std::string();
}

}  // namespace

std::vector<std::string> ForwardLines(const reader::ReaderState& state,
                                      const hudson::MessageHeader& shown) {
  std::vector<std::string> lines = {
      "",
      std::string(kForwardSeparator),
      " > Original area   : " + OpenAreaText(state),
      " > Original from   : " + shown.WhoFrom.str(),
      " > Original to     : " + shown.WhoTo.str(),
      " > Original subject: " + shown.Subject.str(),
      " > Original date   : " + shown.PostDate.str() + " " + shown.PostTime.str(),
      std::string(kForwardSeparator),
      "",
  };
  const std::vector<std::string> text = ShownTextLines(state);
  lines.insert(lines.end(), text.begin(), text.end());
  lines.emplace_back(kForwardSeparator);
  lines.emplace_back();
  return lines;
}

base::Status PrepareForwardBody(const std::string& path, const reader::ReaderState& state,
                                const hudson::MessageHeader& shown) {
  base::Status status = WriteHeaderLines(path, state.Config);
  // The header lines go first because that step creates the file this one appends to; if it fails,
  // nothing is appended and its error is returned.
  if (status.ok()) status = AppendLines(path, ForwardLines(state, shown));
  return status;
}

}  // namespace compose
