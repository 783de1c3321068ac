/*
 * Draws the entries for the current help context and turns bound keys and clicks into commands by
 * rewriting the event in place. Drawing, hit testing and key lookup each ask CurrentDef afresh, so
 * they follow the focus without being told. shown_ only records what was last drawn, for Update to
 * compare. Both shown_ and pressed_ point into defs_.
 */
#include "platform/tv/status_line.h"

#include "platform/tv/program.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {2, 3, 4, 5, 6, 7};

}  // namespace

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusDef> defs)
    : View(bounds), defs_(std::move(defs)) {
  options_ |= ofPreProcess;
  event_mask_ |= evBroadcast;
  grow_mode_ = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

void StatusLine::SetDefs(std::vector<StatusDef> defs) {
  defs_ = std::move(defs);
  // Pointed into the old definitions, which are gone now.
  shown_ = nullptr;
  DrawView();
}

const StatusDef* StatusLine::DefFor(uint16_t help_ctx) const {
  // The first match wins, so a narrow range must stand before a wider one that overlaps it.
  for (const StatusDef& d : defs_) {
    if (help_ctx >= d.min && help_ctx <= d.max) return &d;
  }
  return nullptr;
}

const StatusDef* StatusLine::CurrentDef() const {
  const Program* prog = program();
  return DefFor(prog != nullptr ? prog->CurrentHelpCtx() : hcNoContext);
}

void StatusLine::Update() {
  const StatusDef* d = CurrentDef();
  if (d != shown_) DrawView();
}

void StatusLine::Draw() {
  shown_ = CurrentDef();
  DrawBuffer b(size_.x);
  b.MoveChar(0, ' ', GetColor(1), size_.x);
  if (shown_ != nullptr) {
    int x = 0;
    for (const StatusItem& item : shown_->items) {
      if (item.text.empty()) continue;
      const int len = CStrLen(item.text);
      // An entry is shown when its text fits; its closing space may fall off.
      if (x + len + 1 > size_.x) break;
      const bool enabled = CommandEnabled(item.command);
      // Compared by address, so two entries with the same text are not both lit.
      const bool pressed = &item == pressed_;
      uint8_t normal = enabled ? GetColor(1) : GetColor(2);
      uint8_t hilite = GetColor(3);
      if (pressed) {
        normal = enabled ? GetColor(4) : GetColor(5);
        hilite = GetColor(6);
      }
      b.MoveChar(x, ' ', normal, 1);
      b.MoveCStr(x + 1, item.text, normal, hilite);
      b.MoveChar(x + len + 1, ' ', normal, 1);
      x += len + 2;
    }
  }
  WriteLine(0, 0, size_.x, 1, b);
}

const StatusItem* StatusLine::ItemAt(int x) const {
  const StatusDef* d = CurrentDef();
  if (d == nullptr) return nullptr;
  int left = 0;
  for (const StatusItem& item : d->items) {
    if (item.text.empty()) continue;
    // Must match the spacing in Draw: the text without its '~' marks and a space on either side.
    // "~Alt-X~ Exit" is 10 columns long, takes columns 0..11, and the next entry starts at 12.
    const int width = CStrLen(item.text) + 2;
    if (x >= left && x < left + width) return &item;
    left += width;
  }
  return nullptr;
}

void StatusLine::HandleEvent(Event& event) {
  View::HandleEvent(event);
  switch (event.what) {
    case evKeyDown: {
      const StatusDef* d = CurrentDef();
      if (d == nullptr) return;
      for (const StatusItem& item : d->items) {
        // A disabled entry does not end the search, and when none matches the key goes on
        // unchanged. Entries with no text are searched too.
        if (item.key != kbNoKey && item.key == event.key_code && CommandEnabled(item.command)) {
          event = Event::Command(item.command);
          return;
        }
      }
      break;
    }
    case evMouseDown: {
      // The entry under the pointer lights up while the button is held; it
      // gives its command when the button is released over it.
      Event e = event;
      const StatusItem* item = nullptr;
      bool held = true;
      // The first pass handles the press itself, so the entry lights up before the mouse moves.
      while (held) {
        const Point p = MakeLocal(e.where);
        item = p.y == 0 ? ItemAt(p.x) : nullptr;
        if (item != pressed_) {
          pressed_ = item;
          DrawView();
        }
        held = MouseEvent(e, evMouseMove | evMouseAuto);
      }
      pressed_ = nullptr;
      DrawView();
      // A disabled entry lights up too, but its click is used up without a command.
      if (item != nullptr && CommandEnabled(item->command)) {
        event = Event::Command(item->command);
      } else {
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      // Enabling or disabling a command changes the colours of its entry.
      if (event.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

PaletteView StatusLine::GetPalette() const { return kPalette; }

}  // namespace tv
