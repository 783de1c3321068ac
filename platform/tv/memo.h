#pragma once

#include "platform/tv/editor.h"

namespace tv {

// An editor as a dialog control. Its data is a MemoData record of
// DataSize() bytes (the text length, then the buffer zero-filled behind
// the text). Tab (0F09h) goes on to the dialog, so it moves the focus;
// Ctrl-I (1709h) stays with the editor. Colours: 1 normal, 2 selected
// (dialog entries 26, 27).
//
// In a dialog, give it a label and, where the text can run longer than the
// view, a vertical scroll bar beside it; its field of the dialog's data
// record is a MemoData (MemoData::FromText("", buffer_size) for an empty
// one), read back with std::get<MemoData>(data[i]).Text(). A memo made to
// hold any character (SetUtf8(true)) takes and gives UTF-8 text; build its
// record with MemoData::FromUtf8Text, which never cuts a character.
class Memo : public Editor {
 public:
  Memo(const Rect& bounds, ScrollBar* h_bar, ScrollBar* v_bar, int buffer_size);

  int DataSize() const { return buffer_size() + 2; }
  std::optional<DataField> GetData() const override;
  // Takes a MemoData record (its text cut to this buffer); the cursor goes
  // to the start and the text counts as unmodified.
  bool SetData(const DataField& field) override;

  void HandleEvent(Event& event) override;
  PaletteView GetPalette() const override;
};

}  // namespace tv
