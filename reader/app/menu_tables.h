#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/terminal/keys.h"

namespace reader {

// The menu bar and the status lines as declarative tables, in the form they
// are listed in; the application turns them into framework views.

struct MenuEntry {
  std::string text;      // with the ~hot key~ mark; empty for a separator
  std::string key_text;  // shown beside the entry
  tv::KeyCode key = tv::kbNoKey;  // the entry's own hot key
  uint16_t command = 0;
  std::vector<MenuEntry> submenu;

  bool IsSeparator() const { return text.empty() && submenu.empty(); }
};

struct StatusEntry {
  std::string text;  // empty: an invisible key binding
  tv::KeyCode key = tv::kbNoKey;
  uint16_t command = 0;
};

struct StatusDefinition {
  uint16_t min_context = 0;
  uint16_t max_context = 0;
  std::vector<StatusEntry> entries;
};

// The top-level menus, left to right; each entry's submenu is the menu's
// contents. Built anew on each call (the application builds its views from
// them once), so that no table outlives the application.
std::vector<MenuEntry> MenuBarTable();
std::vector<StatusDefinition> StatusLineTable();

}  // namespace reader
