#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/tv/command_set.h"
#include "platform/tv/draw_buffer.h"
#include "platform/tv/event.h"
#include "platform/tv/memo_data.h"
#include "platform/tv/palette.h"
#include "platform/tv/rect.h"

namespace tv {

class Group;
class Program;

// View state flags (View::state()).
inline constexpr uint16_t sfVisible = 0x0001;
inline constexpr uint16_t sfCursorVis = 0x0002;
inline constexpr uint16_t sfCursorIns = 0x0004;  // block cursor (insert mode off)
inline constexpr uint16_t sfShadow = 0x0008;
inline constexpr uint16_t sfActive = 0x0010;
inline constexpr uint16_t sfSelected = 0x0020;
inline constexpr uint16_t sfFocused = 0x0040;
inline constexpr uint16_t sfDragging = 0x0080;
inline constexpr uint16_t sfDisabled = 0x0100;
inline constexpr uint16_t sfModal = 0x0200;
inline constexpr uint16_t sfDefault = 0x0400;

// View option flags (View::options()).
inline constexpr uint16_t ofSelectable = 0x0001;
inline constexpr uint16_t ofTopSelect = 0x0002;    // selecting it brings it to the front
inline constexpr uint16_t ofFirstClick = 0x0004;   // the click that selects it also acts
inline constexpr uint16_t ofFramed = 0x0008;       // the owner draws a line around it
inline constexpr uint16_t ofPreProcess = 0x0010;   // sees focused events before the focus
inline constexpr uint16_t ofPostProcess = 0x0020;  // and after it
inline constexpr uint16_t ofCenterX = 0x0100;      // centred in its owner when inserted
inline constexpr uint16_t ofCenterY = 0x0200;
inline constexpr uint16_t ofCentered = 0x0300;

// Grow modes: which edges follow the owner's bottom-right corner when the
// owner changes size (gfGrowRel: proportionally instead).
inline constexpr uint8_t gfGrowLoX = 0x01;
inline constexpr uint8_t gfGrowLoY = 0x02;
inline constexpr uint8_t gfGrowHiX = 0x04;
inline constexpr uint8_t gfGrowHiY = 0x08;
inline constexpr uint8_t gfGrowAll = 0x0F;
inline constexpr uint8_t gfGrowRel = 0x10;

// One field of a dialog's data record: a text control's string, the 16-bit
// value of a cluster or list, or a memo's record.
using DataField = std::variant<std::string, uint16_t, MemoData>;
using DataRecord = std::vector<DataField>;

// A rectangle of the screen that draws itself and handles events. A view
// draws into its own buffer of cells (Draw, with the Write* helpers); its
// owner composes the buffers of its views, back to front, into its own, up
// to the Program, whose buffer is the screen. DrawView marks a view for
// drawing; the drawing happens before the next frame is shown.
class View {
 public:
  explicit View(const Rect& bounds);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Geometry, in the owner's coordinates.
  Point origin() const { return origin_; }
  Point size() const { return size_; }
  Rect GetBounds() const { return Rect(origin_, origin_ + size_); }
  Rect GetExtent() const { return Rect(Point{0, 0}, size_); }
  // Moves and sizes the view; a group also adjusts its views by their grow
  // modes.
  virtual void ChangeBounds(const Rect& bounds);
  void Locate(const Rect& bounds) { ChangeBounds(bounds); }
  void MoveTo(int x, int y);
  // The bounds this view should get when its owner's size changes by delta.
  virtual Rect CalcBounds(Point delta, Point old_owner_size) const;
  Point MakeGlobal(Point local) const;
  Point MakeLocal(Point global) const;
  bool MouseInView(Point global) const;

  // State and options.
  uint16_t state() const { return state_; }
  bool GetState(uint16_t flags) const { return (state_ & flags) == flags; }
  virtual void SetState(uint16_t flags, bool enable);
  uint16_t options() const { return options_; }
  void SetOptions(uint16_t options) { options_ = options; }
  uint8_t grow_mode() const { return grow_mode_; }
  void SetGrowMode(uint8_t mode) { grow_mode_ = mode; }
  uint16_t event_mask() const { return event_mask_; }
  void SetEventMask(uint16_t mask) { event_mask_ = mask; }
  uint16_t help_ctx() const { return help_ctx_; }
  void SetHelpCtx(uint16_t context) { help_ctx_ = context; }
  // The help context that applies while this view has the focus: a group
  // gives its focused view's, when that has one.
  virtual uint16_t GetHelpCtx() const { return help_ctx_; }
  // Visible on the screen: it and all its owners are visible, up to the
  // program.
  bool Exposed() const;

  void Show();
  void Hide();
  // Makes this view the selected one of its owner (and the focused one when
  // the owner has the focus). Does nothing for views that are not selectable.
  void Select();
  // Selects this view and every owner above it.
  void Focus();
  void MakeFirst();  // to the front of its owner's views

  Group* owner() const { return owner_; }
  // The program this view belongs to, or nullptr while it is not inserted.
  Program* program() const;
  virtual Program* AsProgram() { return nullptr; }
  virtual Group* AsGroup() { return nullptr; }

  // Drawing. Draw writes the whole view into its buffer; it is called
  // before a frame is shown for views marked by DrawView. It must not mark
  // views itself (a full redraw is Program::Redraw); a group's Draw
  // composes its views, and an override may write over them afterwards.
  virtual void Draw();
  virtual void DrawView();
  bool NeedsDraw() const { return dirty_; }
  // Empty (the default) passes indices through to the owner.
  virtual PaletteView GetPalette() const { return {}; }
  // The attribute for this view's colour index, mapped through the
  // palettes of this view and its owners.
  uint8_t GetColor(uint8_t index) const;
  // The attribute of an entry of the application palette, whatever the
  // palettes in between: the way to reach the program's entries 64..80.
  uint8_t GetAppColor(uint8_t entry) const;
  const std::vector<Cell>& buffer() const { return buffer_; }

  void WriteChar(int x, int y, uint8_t ch, uint8_t attr, int count);
  void WriteStr(int x, int y, std::string_view text, uint8_t attr);
  void WriteCStr(int x, int y, std::string_view text, uint8_t normal, uint8_t hilite);
  // Unicode text by display columns, as DrawBuffer::MoveText writes it.
  void WriteText(int x, int y, std::u32string_view text, uint8_t attr);
  // `h` rows of the first `w` cells of `line`.
  void WriteLine(int x, int y, int w, int h, const DrawBuffer& line);

  // Cursor (shown only for the focused view with sfCursorVis).
  void SetCursor(int x, int y);
  Point cursor() const { return cursor_; }
  void ShowCursor() { SetState(sfCursorVis, true); }
  void HideCursor() { SetState(sfCursorVis, false); }

  // Events.
  virtual void HandleEvent(Event& event);
  void ClearEvent(Event& event);
  virtual void GetEvent(Event& event);
  virtual void PutEvent(const Event& event);
  // Reads events until one of `mask` or a mouse release arrives; false on
  // the release (or when input has ended). For tracking a held button.
  bool MouseEvent(Event& event, uint16_t mask);
  bool CommandEnabled(uint16_t command) const;

  // Modal execution: Execute runs an event loop on this view until
  // EndModal; Valid lets a view refuse to end (or to be created, cmValid).
  virtual uint16_t Execute();
  void EndModal(uint16_t command);
  virtual bool Valid(uint16_t command);
  // Called for an event that the modal view left unhandled.
  virtual void EventError(Event& event);

  // Dialog data (see Group::GetData). Views without data return nullopt.
  virtual std::optional<DataField> GetData() const { return std::nullopt; }
  // Takes a field of the view's type; returns false (and changes nothing)
  // for a field of the wrong type.
  virtual bool SetData(const DataField& field);

  // Called when the view (or its owner) has been inserted into a program,
  // so that it can match its state to the program's (enabled commands ...).
  virtual void Awaken() {}

 protected:
  // Gives the buffer the view's size (new cells are blanks).
  void ResizeBuffer();
  void ClearDirty() { dirty_ = false; }

  Group* owner_ = nullptr;
  Point origin_;
  Point size_;
  Point cursor_;
  uint16_t state_ = sfVisible;
  uint16_t options_ = 0;
  uint16_t event_mask_ = evMouseDown | evKeyDown | evCommand | evBroadcast;
  uint16_t help_ctx_ = hcNoContext;
  uint8_t grow_mode_ = 0;
  std::optional<uint16_t> end_state_;

 private:
  friend class Group;
  void MarkOwnersDirty();

  std::vector<Cell> buffer_;
  bool dirty_ = true;
};

// Sends an event to a view directly and returns the `info` the handler left
// when it cleared the event (the view that took it), or nullptr when nobody
// took it.
void* Message(View* receiver, uint16_t what, uint16_t command, void* info);

}  // namespace tv
