#pragma once

#include "platform/tv/editor.h"

namespace tv {

// An editor as a dialog control. Its data is a MemoData record of
// DataSize() bytes (the text length, then the buffer zero-filled behind
// the text). Tab (0F09h) goes on to the dialog, so it moves the focus;
// Ctrl-I (1709h) stays with the editor. Colours: 1 normal, 2 selected
// (dialog entries 26, 27).
//
// In a dialog, give it a frame line of its own and optional scroll bars:
//   auto* bar = dialog.Insert(std::make_unique<tv::ScrollBar>(tv::Rect(61, 3, 62, 8)));
//   auto* memo = dialog.Insert(std::make_unique<tv::Memo>(tv::Rect(3, 3, 61, 8), nullptr, bar,
//   501)); dialog.Insert(std::make_unique<tv::Label>(tv::Rect(2, 2, 20, 3), "~C~rossposted in:",
//   memo)); tv::DataRecord data{..., tv::MemoData::FromText("", 501), ...}; if
//   (app.ExecuteDialog(dialog, &data) != tv::cmCancel)
//     text = std::get<tv::MemoData>(data[i]).Text();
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
