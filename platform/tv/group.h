#pragma once

#include <memory>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

// A view made of views. Its views are kept in insertion order, which is
// also their z-order (the last one is in front), their Tab order and the
// order of the group's data record. One of them is the current (selected)
// view; it has the focus when the group has it.
class Group : public View {
 public:
  enum class Phase { kFocused, kPreProcess, kPostProcess };

  explicit Group(const Rect& bounds);
  ~Group() override;

  Group* AsGroup() override { return this; }

  // Inserts in front of the others; the group owns the view. Returns it.
  // A selectable view with ofTopSelect (a window) becomes the selected one;
  // other selectable views only when nothing is selected yet.
  template <typename T>
  T* Insert(std::unique_ptr<T> view) {
    T* raw = view.get();
    InsertOwned(std::move(view), nullptr);
    return raw;
  }
  // Inserts just behind `target` (in front of all when target is nullptr).
  template <typename T>
  T* InsertBefore(std::unique_ptr<T> view, View* target) {
    T* raw = view.get();
    InsertOwned(std::move(view), target);
    return raw;
  }
  // Inserts a view the group does not own (it must outlive its stay here,
  // or take itself out when destroyed, which every view does). A view that
  // another group owns is moved here together with its ownership.
  void InsertBorrowed(View& view);
  // Takes a view out; returns it when the group owned it.
  std::unique_ptr<View> Remove(View* view);
  bool Contains(const View* view) const;

  const std::vector<View*>& views() const { return order_; }
  View* current() const { return current_; }
  void SetCurrent(View* view);
  // Moves the selection to the next (or previous) selectable view.
  void SelectNext(bool backwards);
  // Selects the frontmost selectable view.
  void ResetCurrent();
  void BringToFront(View* view);
  // Moves a view of this group so that it lies just behind `target`.
  void PlaceBehind(View* view, View* target);
  Phase phase() const { return phase_; }

  // Runs `view` modally inside this group: inserts it for the duration
  // unless it is inserted here already, selects it, and returns the command
  // that ended it. The enabled commands are restored afterwards.
  virtual uint16_t ExecView(View& view);

  void ChangeBounds(const Rect& bounds) override;
  void SetState(uint16_t flags, bool enable) override;
  void HandleEvent(Event& event) override;
  void Draw() override;
  void DrawView() override;
  // Marks this group and every view in it for drawing.
  void Redraw();
  uint16_t GetHelpCtx() const override;
  bool Valid(uint16_t command) override;
  void Awaken() override;

  // The data of every view that has data, in insertion order; SetData hands
  // the fields out in the same order. SetData returns false when the record
  // does not match (count or types); the matching fields are taken.
  DataRecord GetAllData() const;
  [[nodiscard]] bool SetAllData(const DataRecord& record);

 private:
  friend class View;
  // Forgets a view that is being destroyed, without calling into it.
  void Detach(View* view);
  void InsertOwned(std::unique_ptr<View> view, View* target);
  void InsertView(View* view, View* target);
  void Deliver(View* view, Event& event);
  void Compose(View& view);

  std::vector<View*> order_;
  std::vector<std::unique_ptr<View>> owned_;
  View* current_ = nullptr;
  Phase phase_ = Phase::kFocused;
};

}  // namespace tv
