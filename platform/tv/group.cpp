/*
 * Keeps a list of child views, passes events and state changes to them and composes their cell
 * buffers into the group's own. order_ runs from back to front: drawing walks it forwards so that
 * later views cover earlier ones, while mouse hits search it backwards. owned_ separately holds
 * the views the group must delete; a borrowed view is in order_ alone. current_ is the selected
 * child or null, and receives keys and commands between the pre-process and post-process passes.
 * Changes to the list mark the group and its owners dirty, and the next composition redraws them.
 */
#include "platform/tv/group.h"

#include <algorithm>

#include "platform/tv/palette.h"
#include "platform/tv/program.h"

namespace tv {

Group::Group(const Rect& bounds) : View(bounds) {}

Group::~Group() {
  // Views go front to back; each forgets its owner first so that its own
  // destructor does not call back into this half-destroyed group.
  for (View* v : order_) v->owner_ = nullptr;
  // Both are emptied before any deletion, so a lookup made meanwhile finds no view. Owned views
  // then go last one first; borrowed ones only lose their owner.
  current_ = nullptr;
  order_.clear();
  while (!owned_.empty()) owned_.pop_back();
}

void Group::InsertOwned(std::unique_ptr<View> view, View* target) {
  if (!view) return;
  View* raw = view.get();
  InsertView(raw, target);
  owned_.push_back(std::move(view));
}

void Group::InsertBorrowed(View& view) { InsertView(&view, nullptr); }

void Group::InsertView(View* view, View* target) {
  if (view->owner_ != nullptr) {
    // Moving from another group: ownership, if that group had it, moves too.
    if (std::unique_ptr<View> taken = view->owner_->Remove(view))
      owned_.push_back(std::move(taken));
  }
  if (view->options_ & ofCenterX) view->origin_.x = (size_.x - view->size_.x) / 2;
  if (view->options_ & ofCenterY) view->origin_.y = (size_.y - view->size_.y) / 2;
  // Searched only after the Remove above, which may have erased from this same list. The view
  // lands directly behind target: [A, B] with target B gives [A, view, B]. A null or unknown
  // target puts it in front.
  auto it = target != nullptr ? std::find(order_.begin(), order_.end(), target) : order_.end();
  order_.insert(it, view);
  view->owner_ = this;
  view->DrawView();
  // A window (ofTopSelect) comes up selected; any other selectable view
  // only when the group has no selected view yet, so that a dialog starts
  // with its first control focused.
  if (view->GetState(sfVisible) && (view->options_ & ofSelectable) &&
      (current_ == nullptr || (view->options_ & ofTopSelect))) {
    SetCurrent(view);
  }
  // A subtree built outside a program is skipped here; once its top group is inserted under one,
  // Group::Awaken reaches the children.
  if (program() != nullptr) view->Awaken();
}

// Hands ownership back to the caller, so dropping the result deletes an owned view. Null means the
// view was borrowed or is not in this group.
std::unique_ptr<View> Group::Remove(View* view) {
  auto it = std::find(order_.begin(), order_.end(), view);
  if (it == order_.end()) return nullptr;
  if (current_ == view) {
    view->SetState(sfSelected, false);
    current_ = nullptr;
  }
  // Looked up again because SetState may run view code that reorders the list and invalidates the
  // first iterator.
  order_.erase(std::find(order_.begin(), order_.end(), view));
  view->owner_ = nullptr;
  dirty_ = true;
  MarkOwnersDirty();
  if (current_ == nullptr) ResetCurrent();
  std::unique_ptr<View> result;
  for (auto o = owned_.begin(); o != owned_.end(); ++o) {
    if (o->get() == view) {
      result = std::move(*o);
      owned_.erase(o);
      break;
    }
  }
  return result;
}

// Unlike Remove, this gives up ownership without deleting and sends the view no state change, so
// it can serve a view already being destroyed. current_ is cleared before ResetCurrent, else
// SetCurrent would call SetState on that view.
void Group::Detach(View* view) {
  order_.erase(std::remove(order_.begin(), order_.end(), view), order_.end());
  for (auto& o : owned_) {
    if (o.get() == view) o.release();
  }
  owned_.erase(std::remove(owned_.begin(), owned_.end(), nullptr), owned_.end());
  view->owner_ = nullptr;
  dirty_ = true;
  MarkOwnersDirty();
  if (current_ == view) {
    current_ = nullptr;
    ResetCurrent();
  }
}

bool Group::Contains(const View* view) const {
  return std::find(order_.begin(), order_.end(), view) != order_.end();
}

void Group::SetCurrent(View* view) {
  if (view == current_) return;
  if (view != nullptr && !Contains(view)) return;
  View* old = current_;
  // Set before the notifications, so that handlers see the new selection. Deselecting the old view
  // may itself change current_, hence the second check below.
  current_ = view;
  if (old != nullptr) old->SetState(sfSelected, false);
  if (view != nullptr && current_ == view) view->SetState(sfSelected, true);
}

void Group::SelectNext(bool backwards) {
  if (order_.empty()) return;
  const int n = static_cast<int>(order_.size());
  int start = static_cast<int>(std::find(order_.begin(), order_.end(), current_) - order_.begin());
  // With no current view, start is chosen so that the first step lands on an end of the list: for
  // three views, index 0 forwards and index 2 backwards. The current view itself is tried last.
  if (start >= n) start = backwards ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    int i = ((backwards ? start - step : start + step) % n + n) % n;
    View* v = order_[i];
    if (v->GetState(sfVisible) && !v->GetState(sfDisabled) && (v->options_ & ofSelectable)) {
      v->Select();
      return;
    }
  }
}

// Picks the frontmost view that is visible, enabled and selectable, or clears the selection if
// there is none.
void Group::ResetCurrent() {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    View* v = *it;
    if (v->GetState(sfVisible) && !v->GetState(sfDisabled) && (v->options_ & ofSelectable)) {
      SetCurrent(v);
      return;
    }
  }
  SetCurrent(nullptr);
}

void Group::BringToFront(View* view) {
  auto it = std::find(order_.begin(), order_.end(), view);
  if (it == order_.end() || it + 1 == order_.end()) return;
  order_.erase(it);
  order_.push_back(view);
  dirty_ = true;
  MarkOwnersDirty();
}

void Group::PlaceBehind(View* view, View* target) {
  if (view == target || !Contains(view) || !Contains(target)) return;
  order_.erase(std::find(order_.begin(), order_.end(), view));
  // The target is searched after the erase, which shifts positions: placing C behind A turns [A,
  // B, C] into [C, A, B].
  order_.insert(std::find(order_.begin(), order_.end(), target), view);
  dirty_ = true;
  MarkOwnersDirty();
}

// Runs a view modally and returns what its Execute returned. A view without an owner is borrowed
// for the run, so the caller keeps ownership; one already in a group stays there.
uint16_t Group::ExecView(View& view) {
  Program* prog = program();
  Group* const saved_owner = view.owner_;
  View* const saved_current = current_;
  const bool inserted_here = saved_owner == nullptr;
  std::optional<CommandSet> saved_commands;
  if (prog != nullptr) saved_commands = prog->GetCommands();

  if (inserted_here) InsertBorrowed(view);
  view.SetState(sfModal, true);
  view.Focus();
  const uint16_t result = view.Execute();
  view.SetState(sfModal, false);
  if (inserted_here && view.owner_ == this) (void)Remove(&view);
  // Comes after Remove, whose ResetCurrent may have picked another view. The saved view may have
  // left the group during the run, so membership is checked before it is used.
  if (saved_current != nullptr && Contains(saved_current)) {
    saved_current->Focus();
  }
  if (saved_commands) prog->SetCommands(*saved_commands);
  return result;
}

void Group::ChangeBounds(const Rect& bounds) {
  const Point old_size = size_;
  const Point delta = bounds.Size() - size_;
  origin_ = bounds.a;
  size_ = {std::max(bounds.Width(), 0), std::max(bounds.Height(), 0)};
  if (delta.x != 0 || delta.y != 0) {
    // Children are placed relative to the group, so a pure move leaves them alone. Growing from
    // 80x25 to 100x30 passes each a delta of (20, 5). The loop uses a copy because a child's
    // override may change order_.
    for (View* v : std::vector<View*>(order_)) v->ChangeBounds(v->CalcBounds(delta, old_size));
  }
  DrawView();
}

void Group::SetState(uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  if (flags & (sfActive | sfDragging)) {
    for (View* v : std::vector<View*>(order_)) v->SetState(flags & (sfActive | sfDragging), enable);
  }
  // Focus goes down to the current child alone, whereas active and dragging reach every child.
  if ((flags & sfFocused) && current_ != nullptr) current_->SetState(sfFocused, enable);
}

void Group::Deliver(View* view, Event& event) {
  // Contains compares pointers only and must precede any access to the view, as the callers'
  // copied lists may name one that an earlier handler removed. A disabled view still gets
  // broadcasts.
  if (view == nullptr || event.what == evNothing || !Contains(view)) return;
  if (view->GetState(sfDisabled) && (event.what & (kPositionalEvents | kFocusedEvents))) return;
  if (phase_ == Phase::kPreProcess && !(view->options_ & ofPreProcess)) return;
  if (phase_ == Phase::kPostProcess && !(view->options_ & ofPostProcess)) return;
  if (event.what & view->event_mask_) view->HandleEvent(event);
}

void Group::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evNothing) return;
  if (event.what & kFocusedEvents) {
    const std::vector<View*> views = order_;
    phase_ = Phase::kPreProcess;
    // An ofPreProcess view that is also current gets an unconsumed event again in the focused
    // pass.
    for (View* v : views) Deliver(v, event);
    phase_ = Phase::kFocused;
    Deliver(current_, event);
    phase_ = Phase::kPostProcess;
    for (View* v : views) Deliver(v, event);
    phase_ = Phase::kFocused;
  } else if (event.what & kPositionalEvents) {
    phase_ = Phase::kFocused;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      View* v = *it;
      if (v->GetState(sfVisible) && v->MouseInView(event.where)) {
        Deliver(v, event);
        // The frontmost visible view under the pointer ends the search even if it ignores the
        // event, so nothing reaches views behind it.
        break;
      }
    }
  } else {
    phase_ = Phase::kFocused;
    for (View* v : std::vector<View*>(order_)) Deliver(v, event);
  }
}

void Group::Compose(View& view) {
  if (!view.GetState(sfVisible)) return;
  if (view.size_.x <= 0 || view.size_.y <= 0) return;
  // A view that is not dirty and whose buffer has the right size is copied from that buffer
  // without calling Draw.
  if (view.dirty_ || view.buffer_.size() != static_cast<size_t>(view.size_.x * view.size_.y)) {
    view.ResizeBuffer();
    view.Draw();
    view.dirty_ = false;
  }
  const Rect r = view.GetBounds();
  Rect clip = r;
  clip.Intersect(GetExtent());
  for (int y = clip.a.y; y < clip.b.y && clip.a.x < clip.b.x; ++y) {
    // Skips the clipped part: a view spanning columns -2 to 8 starts copying at its own column 2
    // and gives 8 cells.
    const auto from = view.buffer_.begin() + (y - r.a.y) * view.size_.x + (clip.a.x - r.a.x);
    std::copy(from, from + (clip.b.x - clip.a.x), buffer_.begin() + y * size_.x + clip.a.x);
  }
  // Changes only the attribute, so the characters already composed underneath stay visible in the
  // shadow.
  auto shade = [this](int x, int y) {
    if (x >= 0 && y >= 0 && x < size_.x && y < size_.y) buffer_[y * size_.x + x].attr = kShadowAttr;
  };
  if (view.GetState(sfShadow)) {
    // Two columns to the right and one row below, offset by one row / two
    // columns, as the PC screens always showed it.
    for (int y = r.a.y + 1; y <= r.b.y; ++y) {
      shade(r.b.x, y);
      shade(r.b.x + 1, y);
    }
    for (int x = r.a.x + 2; x < r.b.x; ++x) shade(x, r.b.y);
  }
  // The frame lies one cell outside the view, in the group's buffer and colour: bounds (2, 2)-(12,
  // 6) put corners at (1, 1) and (12, 6). Parts beyond the group are dropped.
  if (view.options_ & ofFramed) {
    const uint8_t attr = GetColor(1);
    auto put = [&](int x, int y, uint8_t ch) {
      if (x >= 0 && y >= 0 && x < size_.x && y < size_.y) buffer_[y * size_.x + x] = Cell{ch, attr};
    };
    put(r.a.x - 1, r.a.y - 1, 0xDA);
    put(r.b.x, r.a.y - 1, 0xBF);
    put(r.a.x - 1, r.b.y, 0xC0);
    put(r.b.x, r.b.y, 0xD9);
    for (int x = r.a.x; x < r.b.x; ++x) {
      put(x, r.a.y - 1, 0xC4);
      put(x, r.b.y, 0xC4);
    }
    for (int y = r.a.y; y < r.b.y; ++y) {
      put(r.a.x - 1, y, 0xB3);
      put(r.b.x, y, 0xB3);
    }
  }
}

void Group::Draw() {
  ResizeBuffer();
  for (View* v : order_) Compose(*v);
}

void Group::DrawView() {
  Redraw();
  MarkOwnersDirty();
}

// Descends into nested groups, since marking only this one would recompose its children from their
// old buffers.
void Group::Redraw() {
  dirty_ = true;
  for (View* v : order_) {
    if (Group* g = v->AsGroup()) {
      g->Redraw();
    } else {
      v->dirty_ = true;
    }
  }
}

uint16_t Group::GetHelpCtx() const {
  uint16_t h = current_ != nullptr ? current_->GetHelpCtx() : hcNoContext;
  return h != hcNoContext ? h : help_ctx_;
}

// Stops at the first refusal, so views further to the front are not asked. An empty group accepts.
bool Group::Valid(uint16_t command) {
  for (View* v : std::vector<View*>(order_)) {
    if (!v->Valid(command)) return false;
  }
  return true;
}

void Group::Awaken() {
  for (View* v : std::vector<View*>(order_)) v->Awaken();
}

// Fields follow order_, so restacking data views changes their positions in the record.
DataRecord Group::GetAllData() const {
  DataRecord record;
  for (const View* v : order_) {
    if (auto field = v->GetData()) record.push_back(std::move(*field));
  }
  return record;
}

// Expects the order GetAllData produced. A refused field does not stop the rest, but a short
// record does: with two fields for three data views, both are set before false is returned.
// Surplus fields also give false.
bool Group::SetAllData(const DataRecord& record) {
  size_t i = 0;
  bool ok = true;
  for (View* v : order_) {
    if (!v->GetData()) continue;
    if (i >= record.size()) return false;
    if (!v->SetData(record[i++])) ok = false;
  }
  return ok && i == record.size();
}

}  // namespace tv
