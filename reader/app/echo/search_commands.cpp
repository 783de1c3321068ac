#include "reader/app/echo/search_commands.h"

#include <memory>
#include <string>
#include <variant>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/static_text.h"
#include "reader/app/reader_app.h"
#include "reader/echo/text_search.h"

namespace reader {
namespace {

// The scan with the current text; the view is drawn with the hit while
// SearchActive is still set, and the box says when nothing was found.
void Scan(ReaderApp& app) {
  ReaderState& state = app.state();
  state.SearchActive = true;
  const bool found = echo::ScanForText(state, app.progress());
  // Drawn now, while SearchActive is set; the hit look stays on screen until
  // the view is drawn again.
  app.RedrawList(state.ViewMode);
  app.Flush();
  if (!found) app.reporter().Warning(echo::TextNotFoundText());
  state.SearchActive = false;
}

}  // namespace

void SearchText(ReaderApp& app) {
  ReaderState& state = app.state();
  state.SearchActive = true;
  tv::Dialog dialog(tv::Rect(15, 6, 57, 17), "Search for a text");
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.SetHelpCtx(hcDialog);
  // The input line first, so that the dialog opens with the focus in it.
  // Any character can be typed: a message in another set is searched for it.
  tv::InputLine* line = dialog.Insert(std::make_unique<tv::InputLine>(
      tv::Rect(3, 5, 40, 6), static_cast<int>(echo::kSearchTextLength)));
  line->SetUtf8(true);
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(8, 8, 18, 10), "O~K~", tv::cmOK, tv::bfDefault));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(23, 8, 33, 10), "Cancel", tv::cmCancel, tv::bfNormal));
  dialog.Insert(
      std::make_unique<tv::StaticText>(tv::Rect(9, 3, 33, 4), "Enter text to search for"));

  state.SearchText.clear();
  state.SearchCharacters.clear();
  tv::DataRecord data{state.SearchText};
  if (app.ExecuteDialog(dialog, &data) == tv::cmOK) {
    const std::string* text = std::get_if<std::string>(&data[0]);
    state.SearchRow = 0;
    echo::SetSearchText(state, text != nullptr ? *text : std::string());
    Scan(app);
  }
  state.SearchActive = false;
}

void SearchNext(ReaderApp& app) { Scan(app); }

}  // namespace reader
