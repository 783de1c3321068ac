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
  if (row >= state.RowCount[reader::vmAreaList] || row >= reader::kRowTableSize) return {};
  const std::string& text = state.RowTables[reader::vmAreaList][row];
  if (text.size() <= 2) return {};
  std::string area = text.substr(2, echo::kAreaRowTextWidth - 2);
  area.erase(area.find_last_not_of(' ') + 1);
  return area;
}

}  // namespace

std::vector<std::string> ForwardLines(const reader::ReaderState& state,
                                      const hudson::MessageHeader& shown) {
  const charset::Charset set = state.RowCharset[reader::vmEchoMessage];
  charset::Converter converter;
  // The message's own texts, in the form of the work file.
  const auto message_text = [&](std::string_view stored) {
    return PreparedInUtf8(set) ? converter.DecodeToUtf8(set, stored).text : std::string(stored);
  };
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
  const std::vector<std::string> text = ShownTextLines(state);
  lines.insert(lines.end(), text.begin(), text.end());
  lines.emplace_back(kForwardSeparator);
  lines.emplace_back();
  return lines;
}

base::Status PrepareForwardBody(const std::string& path, const reader::ReaderState& state,
                                const hudson::MessageHeader& shown) {
  base::Status status =
      WriteHeaderLines(path, state.Config, state.RowCharset[reader::vmEchoMessage]);
  if (status.ok()) status = AppendLines(path, ForwardLines(state, shown));
  return status;
}

}  // namespace compose
