/*
 * Wraps the editor as a dialog control whose text travels in a MemoData record.
 */
#include "platform/tv/memo.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {26, 27};

}  // namespace

Memo::Memo(const Rect& bounds, ScrollBar* h_bar, ScrollBar* v_bar, int buffer_size)
    : Editor(bounds, h_bar, v_bar, buffer_size) {}

std::optional<DataField> Memo::GetData() const {
  return DataField{MemoData::FromText(text().Text(), buffer_size())};
}

bool Memo::SetData(const DataField& field) {
  const auto* data = std::get_if<MemoData>(&field);
  // A field of another type is refused and the text stays as it was.
  if (data == nullptr) return false;
  SetText(data->Text());
  return true;
}

void Memo::HandleEvent(Event& event) {
  // Returning with the event uncleared leaves Tab to the dialog.
  if (event.what == evKeyDown && event.key_code == kbTab) return;
  Editor::HandleEvent(event);
}

PaletteView Memo::GetPalette() const { return kPalette; }

}  // namespace tv
