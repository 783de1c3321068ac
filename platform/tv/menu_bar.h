#pragma once

#include <memory>
#include <vector>

#include "platform/tv/menu.h"
#include "platform/tv/menu_box.h"
#include "platform/tv/view.h"

namespace tv {

// The first screen line: the titles of the top-level menus. F10 (or
// cmMenu) makes the bar active; Alt with a title's hot key (Alt-Space for
// the system menu titled F0h) drops that title's menu. While a menu is
// open, arrows move, Enter chooses, a letter chooses the entry with that
// hot key, Esc closes. Entry hot keys work whenever the bar sees the key.
// A command that is disabled is drawn disabled and never given.
// Colours: 1 normal, 2 disabled, 3 shortcut, 4 selected, 5 selected
// disabled, 6 shortcut selected (application entries 2..7).
class MenuBar : public View {
 public:
  MenuBar(const Rect& bounds, std::vector<MenuItem> menus);
  ~MenuBar() override;

  const std::vector<MenuItem>& menus() const { return menus_; }
  // Opens the menu at title `index`, dropping its box when `drop`; returns
  // when the menu has closed (queuing the chosen command, if any).
  void Open(int index, bool drop);
  bool IsOpen() const { return selected_ >= 0; }
  // The help context of the highlighted entry while the menu is open.
  uint16_t ActiveHelpCtx() const;
  // Column of a title on the bar, and the title under a column (-1: none).
  int TitleX(int index) const;
  int TitleAt(int x) const;

  void Draw() override;
  void HandleEvent(Event& event) override;
  PaletteView GetPalette() const override;

 private:
  // Each returns true when the menu is to close; *chosen gets a command.
  bool OnKey(const Event& event, uint16_t* chosen);
  bool OnMouse(const Event& event, uint16_t* chosen);
  bool Activate(uint16_t* chosen);
  bool ChooseByHotKey(KeyCode key, uint16_t* chosen);
  void Drop();
  void OpenSubmenu(const MenuItem& item);
  void CloseTop();
  void CloseAll();
  void SwitchTitle(int index);
  int TitleWithHotKey(uint8_t hot) const;

  std::vector<MenuItem> menus_;
  int selected_ = -1;
  int last_selected_ = 0;
  std::vector<std::unique_ptr<MenuBox>> boxes_;
};

}  // namespace tv
