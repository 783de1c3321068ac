#pragma once

#include <string>

#include "platform/tv/group.h"

namespace tv {

class Frame;
class ScrollBar;

// Window flags: what the user may do with a window.
inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;

// Window palettes.
inline constexpr int wpBlueWindow = 0;
inline constexpr int wpCyanWindow = 1;
inline constexpr int wpGrayWindow = 2;

inline constexpr int wnNoNumber = 0;

// Scroll bar placement for Window::StandardScrollBar.
inline constexpr uint16_t sbHorizontal = 0x0000;
inline constexpr uint16_t sbVertical = 0x0001;
inline constexpr uint16_t sbHandleKeyboard = 0x0002;

// A framed, titled group on the desktop. Its palette has 8 entries: frame
// passive, frame active, frame icons, scroll bar page, scroll bar icons,
// scroller normal, scroller selected, reserved.
class Window : public Group {
 public:
  // The smallest size a window can be dragged to.
  static constexpr Point kMinSize{16, 6};

  Window(const Rect& bounds, std::string title, int number);

  const std::string& title() const { return title_; }
  void SetTitle(std::string title);
  int number() const { return number_; }
  uint8_t flags() const { return flags_; }
  void SetFlags(uint8_t flags);
  int palette() const { return palette_; }
  void SetPalette(int palette);
  Frame* frame() const { return frame_; }
  // The interior: the extent less the frame.
  Rect Interior() const;

  // Switches between the normal bounds and ZoomedBounds().
  virtual void Zoom();
  // The bounds a zoom goes to: by default the owner's whole extent.
  virtual Rect ZoomedBounds() const;
  bool IsZoomed() const;
  // Takes the window off its owner and disposes of it (if Valid(cmClose)).
  virtual void Close();

  // A scroll bar on the right (sbVertical) or bottom edge of the frame.
  ScrollBar* StandardScrollBar(uint16_t options);

  PaletteView GetPalette() const override;
  void HandleEvent(Event& event) override;
  void SetState(uint16_t flags, bool enable) override;

 private:
  std::string title_;
  int number_;
  uint8_t flags_ = wfMove | wfGrow | wfClose | wfZoom;
  int palette_ = wpBlueWindow;
  Rect normal_bounds_;
  Frame* frame_;
};

}  // namespace tv
