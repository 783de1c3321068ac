#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

// One entry of a status line: its text ("~Alt-X~ Exit", '~' marks the
// highlighted part), the key it binds and the command the key gives. An
// entry with an empty text is not shown and only binds its key.
struct StatusItem {
  std::string text;
  KeyCode key = kbNoKey;
  uint16_t command = 0;
};

// The entries that apply while the help context is within min..max.
struct StatusDef {
  uint16_t min = 0;
  uint16_t max = 0xFFFF;
  std::vector<StatusItem> items;
};

// The last screen line. The definition is that of the first range that
// holds the current help context (Program::CurrentHelpCtx). Before any
// view sees a key, Program::GetEvent lets the status line turn a bound key
// whose command is enabled into that command; clicking a shown entry gives
// its command too. Colours: 1 normal, 2 disabled, 3 shortcut, 4 selected,
// 5 selected disabled, 6 shortcut selected (application entries 2..7).
class StatusLine : public View {
 public:
  StatusLine(const Rect& bounds, std::vector<StatusDef> defs);

  const std::vector<StatusDef>& defs() const { return defs_; }
  void SetDefs(std::vector<StatusDef> defs);
  // The definition for a help context, or nullptr when no range holds it.
  const StatusDef* DefFor(uint16_t help_ctx) const;
  // Follows the current help context; redraws when the definition changed.
  void Update();

  void Draw() override;
  void HandleEvent(Event& event) override;
  PaletteView GetPalette() const override;

 private:
  const StatusDef* CurrentDef() const;
  // The shown entry under a column, or nullptr.
  const StatusItem* ItemAt(int x) const;

  std::vector<StatusDef> defs_;
  const StatusDef* shown_ = nullptr;
  const StatusItem* pressed_ = nullptr;
};

}  // namespace tv
