/*
 * Implements the base behaviour of a view: geometry relative to its owner, state changes, drawing
 * into its own cell buffer, and event loops. Drawing is deferred: DrawView only sets dirty flags
 * on the view and its owners, and the Write* helpers later fill buffer_, clipped to the view's
 * size. Colours and global positions are worked out by walking the owner_ chain, so their results
 * depend on where the view is inserted. Events are fetched upwards through the owners, and Execute
 * hands them to HandleEvent until EndModal, called from some handler, leaves a result in
 * end_state_.
 */
#include "platform/tv/view.h"

#include <algorithm>
#include <span>

#include "platform/tv/cell_text.h"
#include "platform/tv/group.h"
#include "platform/tv/program.h"
#include "platform/tv/text.h"

namespace tv {

View::View(const Rect& bounds) : origin_(bounds.a), size_(bounds.Size()) {
  // ResizeBuffer turns the size into a size_t product, where a negative side would become a huge
  // count.
  size_.x = std::max(size_.x, 0);
  size_.y = std::max(size_.y, 0);
}

View::~View() {
  // A borrowed view that dies while inserted takes itself out.
  if (owner_ != nullptr) owner_->Detach(this);
}

void View::ChangeBounds(const Rect& bounds) {
  origin_ = bounds.a;
  size_ = {std::max(bounds.Width(), 0), std::max(bounds.Height(), 0)};
  DrawView();
  MarkOwnersDirty();
}

void View::MoveTo(int x, int y) { ChangeBounds(Rect(Point{x, y}, Point{x, y} + size_)); }

Rect View::CalcBounds(Point delta, Point old_owner_size) const {
  Rect r = GetBounds();
  if (grow_mode_ & gfGrowRel) {
    Point now = old_owner_size + delta;
    auto scale = [](int v, int old_size, int new_size) {
      // Integer division drops the remainder, and resizes do not undo it: an edge at 33 goes to 20
      // when the owner shrinks from 80 to 50, and returns as 32. A former size of 0 has no ratio,
      // so the edge stays.
      return old_size == 0 ? v : v * new_size / old_size;
    };
    if (grow_mode_ & gfGrowLoX) r.a.x = scale(r.a.x, old_owner_size.x, now.x);
    if (grow_mode_ & gfGrowHiX) r.b.x = scale(r.b.x, old_owner_size.x, now.x);
    if (grow_mode_ & gfGrowLoY) r.a.y = scale(r.a.y, old_owner_size.y, now.y);
    if (grow_mode_ & gfGrowHiY) r.b.y = scale(r.b.y, old_owner_size.y, now.y);
    return r;
  }
  if (grow_mode_ & gfGrowLoX) r.a.x += delta.x;
  // With gfGrowHiX alone, a view at 10..70 becomes 10..90 when the owner gains 20 columns; with
  // gfGrowLoX as well it moves to 30..90 and keeps its width.
  if (grow_mode_ & gfGrowHiX) r.b.x += delta.x;
  if (grow_mode_ & gfGrowLoY) r.a.y += delta.y;
  if (grow_mode_ & gfGrowHiY) r.b.y += delta.y;
  return r;
}

Point View::MakeGlobal(Point local) const {
  Point p = local;
  // Origins are relative to the owner, so they add up: (0,0) in a view at (2,1) of a window at
  // (10,5) is (12,6), plus the origins above.
  for (const View* v = this; v != nullptr; v = v->owner_) p += v->origin_;
  return p;
}

Point View::MakeLocal(Point global) const {
  Point p = global;
  for (const View* v = this; v != nullptr; v = v->owner_) p -= v->origin_;
  return p;
}

bool View::MouseInView(Point global) const { return GetExtent().Contains(MakeLocal(global)); }

void View::SetState(uint16_t flags, bool enable) {
  const uint16_t before = state_;
  if (enable) {
    state_ |= flags;
  } else {
    state_ &= ~flags;
  }
  // A call that changes no bit has no effects, so repeating it sends no second focus broadcast.
  // The steps below test the flags passed in, not the bits that changed.
  if (before == state_) return;
  // Outside an owner only the bits change; there is nobody to notify or to compose the view.
  if (owner_ == nullptr) return;

  if (flags & sfVisible) {
    // A hidden view must not stay its owner's current one, so the owner is told to choose again.
    if (!enable && owner_->current() == this) owner_->ResetCurrent();
    MarkOwnersDirty();
    if (enable) DrawView();
  }
  // Selection turns into focus only below a focused owner. The nested call sends the broadcast and
  // then marks the view for drawing.
  if ((flags & sfSelected) && owner_->GetState(sfFocused)) SetState(sfFocused, enable);
  if (flags & sfFocused) {
    Message(owner_, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
  if (flags & (sfFocused | sfActive | sfSelected | sfDisabled | sfDefault | sfDragging | sfShadow |
               sfCursorVis | sfCursorIns)) {
    DrawView();
  }
}

bool View::Exposed() const {
  const View* v = this;
  for (; v != nullptr; v = v->owner_) {
    if (!v->GetState(sfVisible)) return false;
    // Stops on the root instead of running off the end, so that v can be asked whether it is a
    // program. A visible tree outside a program is not exposed.
    if (v->owner_ == nullptr) break;
  }
  return v != nullptr && const_cast<View*>(v)->AsProgram() != nullptr;
}

void View::Show() { SetState(sfVisible, true); }
void View::Hide() { SetState(sfVisible, false); }

void View::Select() {
  if (!(options_ & ofSelectable) || owner_ == nullptr) return;
  if (options_ & ofTopSelect) MakeFirst();
  owner_->SetCurrent(this);
}

void View::Focus() {
  for (View* v = this; v->owner_ != nullptr; v = v->owner_) {
    if (v->options_ & ofTopSelect) v->MakeFirst();
    // Works from the innermost view outwards and, unlike Select, does not ask for ofSelectable.
    v->owner_->SetCurrent(v);
  }
}

void View::MakeFirst() {
  if (owner_ != nullptr) owner_->BringToFront(this);
}

Program* View::program() const {
  const View* v = this;
  while (v->owner_ != nullptr) v = v->owner_;
  return const_cast<View*>(v)->AsProgram();
}

void View::Draw() {
  DrawBuffer b(size_.x);
  b.MoveChar(0, ' ', GetColor(1), size_.x);
  WriteLine(0, 0, size_.x, size_.y, b);
}

void View::DrawView() {
  dirty_ = true;
  MarkOwnersDirty();
}

void View::MarkOwnersDirty() {
  // The owners hold composed copies of this view's cells, so their buffers are stale as well, up
  // to the root.
  for (Group* g = owner_; g != nullptr; g = g->owner_) g->dirty_ = true;
}

uint8_t View::GetColor(uint8_t index) const {
  int color = index;
  for (const View* v = this; v != nullptr; v = v->owner_) {
    PaletteView pal = v->GetPalette();
    if (pal.empty()) continue;
    // Indices are 1-based and are translated at each level that has a palette: index 2 through {6,
    // 7} gives 7, which is then looked up in the next owner's palette. An index out of range or an
    // entry of 0 ends in kErrorAttr.
    if (color <= 0 || color > static_cast<int>(pal.size())) return kErrorAttr;
    color = pal[color - 1];
    if (color == 0) return kErrorAttr;
  }
  return static_cast<uint8_t>(color);
}

uint8_t View::GetAppColor(uint8_t entry) const {
  const View* root = this;
  while (root->owner_ != nullptr) root = root->owner_;
  PaletteView pal = root->GetPalette();
  // While the view is not inserted, the root is the topmost owner or the view itself; with no
  // palette there, the entry number serves as the attribute.
  if (pal.empty()) return entry;
  if (entry == 0 || entry > pal.size()) return kErrorAttr;
  return pal[entry - 1];
}

void View::ResizeBuffer() {
  const size_t n = static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y);
  // Only the number of cells is compared. Going from 10x4 to 8x5 keeps the 40 old cells, so Draw
  // has to write the whole view.
  if (buffer_.size() != n) buffer_.assign(n, Cell{' ', 0x07});
}

void View::WriteChar(int x, int y, uint8_t ch, uint8_t attr, int count) {
  if (y < 0 || y >= size_.y) return;
  ResizeBuffer();
  for (int i = 0; i < count; ++i) {
    int c = x + i;
    if (c >= 0 && c < size_.x) buffer_[y * size_.x + c] = Cell{ch, attr};
  }
}

void View::WriteStr(int x, int y, std::string_view text, uint8_t attr) {
  if (y < 0 || y >= size_.y) return;
  ResizeBuffer();
  int c = x;
  for (char ch : text) {
    // One byte makes one cell, so this is for single-byte text; Unicode goes through WriteText.
    // Characters left of the view are dropped but still advance the column.
    if (c >= 0 && c < size_.x) buffer_[y * size_.x + c] = Cell{static_cast<uint8_t>(ch), attr};
    ++c;
  }
}

void View::WriteText(int x, int y, std::u32string_view text, uint8_t attr) {
  if (y < 0 || y >= size_.y) return;
  ResizeBuffer();
  const std::span<Cell> row(buffer_.data() + static_cast<size_t>(y) * size_.x,
                            static_cast<size_t>(size_.x));
  (void)PutText(row, x, text, attr);
}

void View::WriteCStr(int x, int y, std::string_view text, uint8_t normal, uint8_t hilite) {
  // The buffer is as wide as the text without its '~' marks, so no extra cells are written after
  // it.
  DrawBuffer b(CStrLen(text));
  b.MoveCStr(0, text, normal, hilite);
  WriteLine(x, y, b.width(), 1, b);
}

void View::WriteLine(int x, int y, int w, int h, const DrawBuffer& line) {
  ResizeBuffer();
  w = std::min(w, line.width());
  // The part of the line's first w cells that falls inside the view.
  const int from = std::max(x, 0);
  const int to = std::min(x + w, size_.x);
  if (from >= to) return;
  // Cells cut off on the left are skipped in the source too: at x = -2 with w = 5, columns 0 to 2
  // receive cells 2 to 4 of the line.
  const auto first = line.cells().begin() + (from - x);
  for (int row = std::max(y, 0); row < std::min(y + h, size_.y); ++row) {
    std::copy(first, first + (to - from), buffer_.begin() + row * size_.x + from);
  }
}

void View::SetCursor(int x, int y) {
  cursor_ = {x, y};
  // GetState wants both flags set. The view's own cells do not change with the cursor, so only the
  // owners are marked.
  if (GetState(sfFocused | sfCursorVis)) MarkOwnersDirty();
}

void View::HandleEvent(Event& event) {
  if (event.what != evMouseDown) return;
  // A click selects a view; unless it wants the first click, that is all
  // the click does.
  if (!GetState(sfSelected) && !GetState(sfDisabled) && (options_ & ofSelectable)) {
    Focus();
    if (!(options_ & ofFirstClick)) ClearEvent(event);
  }
}

void View::ClearEvent(Event& event) {
  event.what = evNothing;
  // Leaves the taker in the event; Message returns it to the sender.
  event.info = this;
}

void View::GetEvent(Event& event) {
  if (owner_ != nullptr) {
    owner_->GetEvent(event);
  } else {
    event = Event{};
  }
}

void View::PutEvent(const Event& event) {
  if (owner_ != nullptr) owner_->PutEvent(event);
}

bool View::MouseEvent(Event& event, uint16_t mask) {
  Program* prog = program();
  if (prog == nullptr) return false;
  do {
    GetEvent(event);
    // Checked after each read, since without input neither a release nor an event of the mask
    // could end the loop. Other events read meanwhile are discarded.
    if (prog->InputEnded()) return false;
  } while (!(event.what & (mask | evMouseUp)));
  // A release gives false even when `mask` includes evMouseUp.
  return event.what != evMouseUp;
}

bool View::CommandEnabled(uint16_t command) const {
  const Program* prog = program();
  return prog == nullptr || prog->CommandEnabled(command);
}

uint16_t View::Execute() {
  Program* prog = program();
  if (prog == nullptr) return cmCancel;
  // Clears a result left from an earlier run, which would otherwise end this loop after its first
  // event.
  end_state_.reset();
  ++prog->loop_depth_;
  while (true) {
    Event event;
    GetEvent(event);
    HandleEvent(event);
    if (event.what != evNothing) EventError(event);
    // This way out does not ask Valid, whose refusal would keep the loop going. A result already
    // set by EndModal is kept.
    if (prog->InputEnded()) {
      // The input is gone for good: every loop ends so that nothing waits
      // for keys that cannot come.
      if (!end_state_) end_state_ = AsProgram() != nullptr ? cmQuit : cmCancel;
      break;
    }
    if (end_state_) {
      // A refused command is forgotten and the loop goes on; the next EndModal is judged afresh.
      if (Valid(*end_state_)) break;
      end_state_.reset();
    }
  }
  --prog->loop_depth_;
  return *end_state_;
}

void View::EndModal(uint16_t command) {
  View* v = this;
  while (v != nullptr && !v->GetState(sfModal)) v = v->owner_;
  // Only records the result on the nearest modal view, this one included; its loop ends once the
  // current event has been handled. Execute does not set sfModal itself, and without a view that
  // has it the call does nothing.
  if (v != nullptr) v->end_state_ = command;
}

bool View::Valid(uint16_t) { return true; }

void View::EventError(Event&) {}

bool View::SetData(const DataField&) { return false; }

void* Message(View* receiver, uint16_t what, uint16_t command, void* info) {
  if (receiver == nullptr) return nullptr;
  Event e;
  e.what = what;
  e.command = command;
  e.info = info;
  receiver->HandleEvent(e);
  // The cleared event is the sign that somebody took it; otherwise the caller's own `info` is not
  // handed back.
  return e.what == evNothing ? e.info : nullptr;
}

}  // namespace tv
