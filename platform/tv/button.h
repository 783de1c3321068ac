#pragma once

#include <string>

#include "platform/tv/view.h"

namespace tv {

inline constexpr uint8_t bfNormal = 0x00;
inline constexpr uint8_t bfDefault = 0x01;    // pressed by Enter in its dialog
inline constexpr uint8_t bfLeftJust = 0x02;   // title at the left, not centred
inline constexpr uint8_t bfBroadcast = 0x04;  // pressing broadcasts instead of a command

// A push button with a shadow. Its title's '~X~' letter presses it with
// Alt-X, and with the plain letter when the focused view did not take the
// key (so not while the focus is in an input line); Space presses the
// focused button. A focused button takes over the default role, so Enter
// presses it. A button whose command is disabled is drawn disabled and
// cannot be pressed. Colours: 1 normal, 2 default, 3 selected, 4 disabled,
// 5..7 shortcut, 8 shadow (dialog entries 10..15).
class Button : public View {
 public:
  Button(const Rect& bounds, std::string title, uint16_t command, uint8_t flags);

  const std::string& title() const { return title_; }
  uint16_t command() const { return command_; }
  bool is_default() const { return am_default_; }
  // Gives the command (queued) or broadcasts it (bfBroadcast).
  virtual void Press();

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(uint16_t flags, bool enable) override;
  PaletteView GetPalette() const override;
  void Awaken() override;

 private:
  std::string title_;
  uint16_t command_;
  uint8_t flags_;
  bool am_default_;
};

}  // namespace tv
