#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/commands.h"
#include "platform/tv/terminal/keys.h"

namespace tv {

// One entry of a menu, as menus are written down: its text with the
// '~X~' hot-key mark, the command it gives, an optional key that gives the
// command from anywhere (and the key text shown beside the entry), the
// help context while it is highlighted, or a submenu, or a separator line.
struct MenuItem {
  enum class Kind { kCommand, kSubmenu, kSeparator };

  Kind kind = Kind::kCommand;
  std::string text;
  uint16_t command = 0;
  KeyCode key = kbNoKey;
  std::string key_text;
  uint16_t help_ctx = hcNoContext;
  std::vector<MenuItem> items;  // of a submenu

  static MenuItem Item(std::string text, uint16_t command, KeyCode key = kbNoKey,
                       std::string key_text = {}, uint16_t help_ctx = hcNoContext) {
    MenuItem m;
    m.text = std::move(text);
    m.command = command;
    m.key = key;
    m.key_text = std::move(key_text);
    m.help_ctx = help_ctx;
    return m;
  }
  static MenuItem Submenu(std::string text, std::vector<MenuItem> items,
                          uint16_t help_ctx = hcNoContext) {
    MenuItem m;
    m.kind = Kind::kSubmenu;
    m.text = std::move(text);
    m.items = std::move(items);
    m.help_ctx = help_ctx;
    return m;
  }
  static MenuItem Separator() {
    MenuItem m;
    m.kind = Kind::kSeparator;
    return m;
  }

  bool IsSubmenu() const { return kind == Kind::kSubmenu; }
  bool IsSeparator() const { return kind == Kind::kSeparator; }
};

// The entry bound to `key` anywhere in the tree (depth first), or nullptr.
const MenuItem* FindMenuHotKey(const std::vector<MenuItem>& items, KeyCode key);

}  // namespace tv
