/*
 * Draws a row of menu titles and, once opened, runs the menu in an event loop of its own. Open
 * reads events and hands them to OnKey and OnMouse, which return true to end the loop and put a
 * chosen command in *chosen. The dropped boxes form a stack in boxes_, one for each level, and the
 * last one gets the keys. A choice is posted as a command event after the boxes are closed, so the
 * menu is gone before it is handled.
 */
#include "platform/tv/menu_bar.h"

#include <algorithm>

#include "platform/base/cp437.h"
#include "platform/tv/program.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {2, 3, 4, 5, 6, 7};

}  // namespace

const MenuItem* FindMenuHotKey(const std::vector<MenuItem>& items, KeyCode key) {
  // Entries without a key hold kbNoKey, so this value would otherwise find the first of them.
  if (key == kbNoKey) return nullptr;
  for (const MenuItem& item : items) {
    if (item.IsSubmenu()) {
      // A submenu entry's own key is not compared; only the entries inside it count.
      if (const MenuItem* found = FindMenuHotKey(item.items, key)) return found;
    } else if (!item.IsSeparator() && item.key == key) {
      return &item;
    }
  }
  return nullptr;
}

MenuBar::MenuBar(const Rect& bounds, std::vector<MenuItem> menus)
    : View(bounds), menus_(std::move(menus)) {
  // Pre-processing lets the bar see its keys before the focused view can use them.
  options_ |= ofPreProcess;
  event_mask_ |= evBroadcast;
  grow_mode_ = gfGrowHiX;
}

MenuBar::~MenuBar() { CloseAll(); }

int MenuBar::TitleX(int index) const {
  // A title takes its text and a blank on each side. A first title of 4 columns starts at 1, so
  // the second starts at 1 + 4 + 2 = 7.
  int x = 1;
  for (int i = 0; i < index && i < static_cast<int>(menus_.size()); ++i) {
    x += CStrLen(menus_[i].text) + 2;
  }
  return x;
}

int MenuBar::TitleAt(int x) const {
  int left = 1;
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    const int w = CStrLen(menus_[i].text) + 2;
    // The widths must agree with TitleX and Draw, or a click would open a neighbour. A first title
    // of 4 columns covers 1 to 6.
    if (x >= left && x < left + w) return i;
    left += w;
  }
  return -1;
}

int MenuBar::TitleWithHotKey(uint8_t hot) const {
  // Zero stands for a key without a letter.
  if (hot == 0) return -1;
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    if (HotKeyOf(menus_[i].text) == hot) return i;
  }
  return -1;
}

// The innermost box decides; if it has no highlighted entry, the title's context applies.
uint16_t MenuBar::ActiveHelpCtx() const {
  if (!boxes_.empty()) {
    const MenuBox& box = *boxes_.back();
    if (box.current() >= 0) return box.items()[box.current()].help_ctx;
  }
  if (selected_ >= 0) return menus_[selected_].help_ctx;
  return hcNoContext;
}

void MenuBar::Draw() {
  DrawBuffer b(size_.x);
  b.MoveChar(0, ' ', GetColor(1), size_.x);
  int x = 1;
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    const MenuItem& m = menus_[i];
    const int len = CStrLen(m.text);
    // A title that does not fit is left out, together with those after it.
    if (x + len + 2 > size_.x) break;
    // Titles that open a submenu are never shown as disabled.
    const bool disabled = m.kind == MenuItem::Kind::kCommand && !CommandEnabled(m.command);
    const bool selected = i == selected_;
    uint8_t normal = disabled ? GetColor(2) : GetColor(1);
    uint8_t hilite = disabled ? GetColor(2) : GetColor(3);
    if (selected) {
      normal = disabled ? GetColor(5) : GetColor(4);
      hilite = disabled ? GetColor(5) : GetColor(6);
    }
    b.MoveChar(x, ' ', normal, 1);
    b.MoveCStr(x + 1, m.text, normal, hilite);
    b.MoveChar(x + len + 1, ' ', normal, 1);
    x += len + 2;
  }
  WriteLine(0, 0, size_.x, 1, b);
}

void MenuBar::HandleEvent(Event& event) {
  View::HandleEvent(event);
  switch (event.what) {
    case evKeyDown: {
      if (event.key_code == kbF10) {
        ClearEvent(event);
        // F10 only highlights the last used title, while an Alt letter or a click also drops its
        // box.
        Open(last_selected_, false);
        return;
      }
      const int title = TitleWithHotKey(AltCharOf(event.key_code));
      if (title >= 0) {
        // Cleared before Open, which returns only when the whole menu is finished.
        ClearEvent(event);
        Open(title, true);
        return;
      }
      const MenuItem* item = FindMenuHotKey(menus_, event.key_code);
      // The key of a disabled command stays uncleared and goes on to other views.
      if (item != nullptr && CommandEnabled(item->command)) {
        ClearEvent(event);
        PutEvent(Event::Command(item->command));
      }
      break;
    }
    case evCommand:
      if (event.command == cmMenu) {
        ClearEvent(event);
        Open(last_selected_, false);
      }
      break;
    case evMouseDown: {
      const int title = TitleAt(MakeLocal(event.where).x);
      ClearEvent(event);
      if (title >= 0) Open(title, true);
      break;
    }
    case evBroadcast:
      if (event.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

void MenuBar::Open(int index, bool drop) {
  Program* prog = program();
  // The loop needs the program as its source of events, and the bar must not be opened a second
  // time from within it.
  if (prog == nullptr || menus_.empty() || IsOpen()) return;
  selected_ = std::clamp(index, 0, static_cast<int>(menus_.size()) - 1);
  DrawView();
  if (drop) Drop();
  uint16_t chosen = 0;
  bool done = false;
  while (!done) {
    Event e;
    prog->GetEvent(e);
    // When the input has ended no event can close the menu, so the loop has to stop itself.
    if (prog->InputEnded()) break;
    switch (e.what) {
      case evKeyDown:
        done = OnKey(e, &chosen);
        break;
      case evMouseDown:
        done = OnMouse(e, &chosen);
        break;
      case evCommand:
        // A command from elsewhere (a status-line key) closes the menu and
        // is handled once it is closed.
        prog->PutEvent(e);
        done = true;
        break;
      default:
        break;
    }
  }
  CloseAll();
  // The title must be remembered before selected_ is reset to -1, which means closed.
  last_selected_ = selected_;
  selected_ = -1;
  DrawView();
  // Zero means that the menu was left without a choice.
  if (chosen != 0 && CommandEnabled(chosen)) prog->PutEvent(Event::Command(chosen));
}

void MenuBar::Drop() {
  // Only one title's box may be down at a time. A title that is itself a command gets no box.
  CloseAll();
  const MenuItem& title = menus_[selected_];
  if (!title.IsSubmenu()) return;
  Program* prog = program();
  // Row 1 of the bar's own coordinates is the line just below it.
  const Point at = MakeGlobal(Point{TitleX(selected_), 1});
  auto box = std::make_unique<MenuBox>(MenuBox::BoundsFor(title.items, at, prog->GetExtent()),
                                       title.items);
  // The program only borrows the box; boxes_ owns it. Moving the pointer into the vector leaves
  // the box at the same address.
  prog->InsertBorrowed(*box);
  boxes_.push_back(std::move(box));
}

void MenuBar::OpenSubmenu(const MenuItem& item) {
  Program* prog = program();
  const MenuBox& parent = *boxes_.back();
  const Rect pb = parent.GetBounds();
  // The new box overlaps the parent's right edge and starts one row below the current entry's
  // offset. With right edge 20, top 1 and entry 2, it is asked for at column 17, row 4.
  const Point at{pb.b.x - 3, pb.a.y + 1 + parent.current()};
  auto box =
      std::make_unique<MenuBox>(MenuBox::BoundsFor(item.items, at, prog->GetExtent()), item.items);
  prog->InsertBorrowed(*box);
  boxes_.push_back(std::move(box));
}

void MenuBar::CloseTop() {
  if (boxes_.empty()) return;
  boxes_.pop_back();  // its destructor takes it off the screen
}

void MenuBar::CloseAll() {
  while (!boxes_.empty()) CloseTop();
}

void MenuBar::SwitchTitle(int index) {
  const int n = static_cast<int>(menus_.size());
  // Adding n before the second remainder handles negative numbers: with 4 titles, -1 becomes 3,
  // and 4 becomes 0.
  selected_ = ((index % n) + n) % n;
  DrawView();
  Drop();
}

// Acts on the highlighted entry, or on the title when no box is down. True means that *chosen is
// set and the menu can end; opening a submenu returns false, which keeps the loop going.
bool MenuBar::Activate(uint16_t* chosen) {
  if (boxes_.empty()) {
    const MenuItem& title = menus_[selected_];
    if (title.IsSubmenu()) {
      Drop();
      return false;
    }
    if (!CommandEnabled(title.command)) return false;
    *chosen = title.command;
    return true;
  }
  MenuBox& box = *boxes_.back();
  if (box.current() < 0) return false;
  const MenuItem& item = box.items()[box.current()];
  if (item.IsSubmenu()) {
    OpenSubmenu(item);
    return false;
  }
  // Enter on a disabled entry leaves the menu open.
  if (item.IsSeparator() || !CommandEnabled(item.command)) return false;
  *chosen = item.command;
  return true;
}

bool MenuBar::OnKey(const Event& e, uint16_t* chosen) {
  const KeyCode key = e.key_code;
  // F10 leaves the menu from any level, whereas Esc goes back one box at a time.
  if (key == kbF10) return true;
  const uint8_t alt = AltCharOf(key);
  if (boxes_.empty()) {
    switch (key) {
      case kbLeft:
        // Adding size - 1 steps left without going below zero: with 4 titles, 0 becomes 3.
        selected_ = (selected_ + static_cast<int>(menus_.size()) - 1) % menus_.size();
        DrawView();
        return false;
      case kbRight:
        selected_ = (selected_ + 1) % menus_.size();
        DrawView();
        return false;
      case kbEnter:
      case kbDown:
        return Activate(chosen);
      case kbEsc:
        return true;
      default: {
        // With no box down, a plain letter picks a title just as Alt with that letter does.
        const uint8_t hot = alt != 0 ? alt : base::Cp437UpperCase(e.char_code());
        const int title = TitleWithHotKey(hot);
        if (title >= 0) {
          selected_ = title;
          DrawView();
          return Activate(chosen);
        }
        return ChooseByHotKey(key, chosen);
      }
    }
  }
  MenuBox& box = *boxes_.back();
  switch (key) {
    case kbUp:
      box.Step(-1);
      return false;
    case kbDown:
      box.Step(1);
      return false;
    case kbHome:
      // Starting outside the list, at -1 here and at the size for End, makes the first step reach
      // an end entry.
      box.StepFrom(-1, 1);
      return false;
    case kbEnd:
      box.StepFrom(static_cast<int>(box.items().size()), -1);
      return false;
    case kbEnter:
      return Activate(chosen);
    case kbEsc:
      CloseTop();
      // The menu ends only when the last box has been closed.
      return boxes_.empty();
    case kbLeft:
      // In a submenu Left goes back to the parent box; in a title's own box it moves to the title
      // before.
      if (boxes_.size() > 1) {
        CloseTop();
      } else {
        SwitchTitle(selected_ - 1);
      }
      return false;
    case kbRight:
      if (box.current() >= 0 && box.items()[box.current()].IsSubmenu()) {
        OpenSubmenu(box.items()[box.current()]);
      } else {
        SwitchTitle(selected_ + 1);
      }
      return false;
    default:
      break;
  }
  // With Alt the titles come first, so a box entry with the same letter is reached by the plain
  // key.
  if (alt != 0) {
    const int title = TitleWithHotKey(alt);
    if (title >= 0) {
      SwitchTitle(title);
      return false;
    }
  }
  const uint8_t hot = alt != 0 ? alt : base::Cp437UpperCase(e.char_code());
  const int i = box.ItemWithHotKey(hot);
  if (i >= 0) {
    // Activate works on the current entry, so the entry has to be highlighted first.
    box.SetCurrent(i);
    return Activate(chosen);
  }
  return ChooseByHotKey(key, chosen);
}

bool MenuBar::ChooseByHotKey(KeyCode key, uint16_t* chosen) {
  // An entry's own key works while the menu is open, too.
  const MenuItem* item = FindMenuHotKey(menus_, key);
  if (item == nullptr || !CommandEnabled(item->command)) return false;
  *chosen = item->command;
  return true;
}

bool MenuBar::OnMouse(const Event& e, uint16_t* chosen) {
  if (MouseInView(e.where)) {
    const int title = TitleAt(MakeLocal(e.where).x);
    // A click on the bar beside the titles closes the menu.
    if (title < 0) return true;
    selected_ = title;
    DrawView();
    Drop();
    return false;
  }
  // Boxes may overlap, so the innermost one gets the click first. Boxes opened from the one that
  // was hit are closed before it is used.
  for (int level = static_cast<int>(boxes_.size()) - 1; level >= 0; --level) {
    MenuBox& box = *boxes_[level];
    if (!box.MouseInView(e.where)) continue;
    while (static_cast<int>(boxes_.size()) > level + 1) CloseTop();
    int item = box.ItemAtRow(box.MakeLocal(e.where).y);
    box.SetCurrent(item);
    // The entry under the pointer when the button comes up is chosen.
    Event m = e;
    // Follows the pointer until the button comes up; -1 takes the highlight away while the pointer
    // is outside the box.
    while (box.MouseEvent(m, evMouseMove | evMouseAuto)) {
      item = box.MouseInView(m.where) ? box.ItemAtRow(box.MakeLocal(m.where).y) : -1;
      box.SetCurrent(item);
    }
    // Ends the menu without a choice, as the button's release may never have come.
    if (program()->InputEnded()) return true;
    item = box.MouseInView(m.where) ? box.ItemAtRow(box.MakeLocal(m.where).y) : -1;
    // A release off the entries chooses nothing and leaves the menu open.
    if (item < 0) return false;
    box.SetCurrent(item);
    return Activate(chosen);
  }
  // A click outside the bar and the boxes closes the menu.
  return true;
}

PaletteView MenuBar::GetPalette() const { return kPalette; }

}  // namespace tv
